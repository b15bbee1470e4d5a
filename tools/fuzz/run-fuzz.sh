#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the JPEG decoder's fuzzer with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer, linked against libjpeg-turbo and libexif built
# from Debian's sources with the same sanitizers and coverage (see
# build-libraries.sh; the first run builds them), writes a fresh seed corpus
# and runs it for a bounded time. Findings land in <work>/findings; the exit
# code is libFuzzer's.
# Usage: tools/fuzz/run-fuzz.sh [seconds (default 600)] [extra libFuzzer options...]
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
seconds="${1:-600}"
shift || true
work="$root/fuzz-build"

"$root/tools/fuzz/build-libraries.sh" "$work"
libs="$work/libs"

PKG_CONFIG_PATH="$libs/lib/pkgconfig" cmake -S "$root/tools/fuzz" -B "$work" -G Ninja \
    -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=None \
    -DJPEG_INCLUDE_DIR="$libs/include" -DJPEG_LIBRARY="$libs/lib/libjpeg.a" >/dev/null
cmake --build "$work"

rm -rf "$work/seeds"
mkdir -p "$work/seeds" "$work/corpus" "$work/findings"
"$work/make_seed_corpus" "$work/seeds"

export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# A load must end within seconds and well inside the memory cap. With -jobs,
# each job's output goes to fuzz-<n>.log in the work folder.
cd "$work"
"$work/decode_jpeg_fuzzer" "$work/corpus" "$work/seeds" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=1024 -max_len=65536 \
    -artifact_prefix="$work/findings/" -print_final_stats=1 "$@"
