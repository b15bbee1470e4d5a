#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzzers with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer, linked against libjpeg-turbo, libexif and
# libzip built from Debian's sources with the same sanitizers and coverage
# (see build-libraries.sh; the first run builds them), writes a fresh seed
# corpus and runs one fuzzer for a bounded time: "jpeg", the JPEG decoder
# (the default), "photo", the picture manager's photo intake (every format
# it reads), or "set", the photo set's check. Findings land in
# <work>/findings (jpeg), findings-photo or findings-set; the exit code is
# libFuzzer's.
# Usage: tools/fuzz/run-fuzz.sh [jpeg|photo|set] [seconds (default 600)] [extra libFuzzer options...]
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
target=jpeg
if [[ ${1:-} == jpeg || ${1:-} == photo || ${1:-} == set ]]; then
    target="$1"
    shift
fi
seconds="${1:-600}"
shift || true
work="$root/fuzz-build"

"$root/tools/fuzz/build-libraries.sh" "$work"
libs="$work/libs"

PKG_CONFIG_PATH="$libs/lib/pkgconfig" cmake -S "$root/tools/fuzz" -B "$work" -G Ninja \
    -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=None \
    -DJPEG_INCLUDE_DIR="$libs/include" -DJPEG_LIBRARY="$libs/lib/libjpeg.a" >/dev/null
cmake --build "$work"

# The photo intake works at the program's own limits: a small file may claim
# a 120 MP picture, which it decodes, shrinks and encodes in under a second
# in the program's build and in some ten seconds in the fuzzer's.
case $target in
jpeg) fuzzer=decode_jpeg_fuzzer suffix="" max_len=65536 timeout=10 seed_makers=(make_seed_corpus) ;;
photo) fuzzer=prepare_photo_fuzzer suffix=-photo max_len=262144 timeout=60
    seed_makers=(make_seed_corpus make_photo_seeds) ;;
set) fuzzer=check_set_fuzzer suffix=-set max_len=262144 timeout=10 seed_makers=(make_set_seeds) ;;
esac
seeds="$work/seeds$suffix" corpus="$work/corpus$suffix" findings="$work/findings$suffix"
rm -rf "$seeds"
mkdir -p "$seeds" "$corpus" "$findings"
for maker in "${seed_makers[@]}"; do
    "$work/$maker" "$seeds"
done
# The phones' and web pages' photographs the photo tests read.
if [[ $target == photo ]]; then
    cp "$root"/tests/folder/phone-photos/*.heic "$root"/tests/folder/phone-photos/*.avif "$seeds/"
fi

export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# A load must end within seconds and well inside the memory cap. With -jobs,
# each job's output goes to fuzz-<n>.log in the work folder.
cd "$work"
"$work/$fuzzer" "$corpus" "$seeds" \
    -max_total_time="$seconds" -timeout="$timeout" -rss_limit_mb=1024 -max_len="$max_len" \
    -artifact_prefix="$findings/" -print_final_stats=1 "$@"
