#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the Windows toolchain end to end: cross-builds tools/windows/hello
# against the cached Qt, runs it under Wine on an Xvfb of its own for a few
# seconds and saves a screenshot of the screen. Prints the program's own line
# (platform and style) and its exit status; fails unless it ends with 0.
# The Wine prefix lives in the cache folder, beside the libraries.
# Usage: tools/windows/hello.sh <work folder> [screenshot.png]
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
work="$1"
shot="${2:-$work/hello.png}"
mkdir -p "$work"

mapfile -t prefixes < <("$root/scripts/windows" --libraries-only)
((${#prefixes[@]} >= 14)) || { echo "hello: the Windows libraries are not built" >&2; exit 1; }
# Qt, libjpeg-turbo, and libpng with its zlib, which Qt reads PNG with.
prefix_list="${prefixes[0]};${prefixes[1]};${prefixes[13]};${prefixes[7]}"

cmake -S "$root/tools/windows/hello" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DZELANOR_WINDOWS_PREFIXES="$prefix_list" >/dev/null
cmake --build "$work/build" --parallel "${ZELANOR_JOBS:-2}" >/dev/null
exe="$work/build/hello.exe"
x86_64-w64-mingw32-strip -o "$work/hello-stripped.exe" "$exe"
echo "hello.exe: $(stat -c %s "$exe") bytes, stripped $(stat -c %s "$work/hello-stripped.exe"); DLLs it needs:" \
    "$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\tDLL Name: //p' | sort | tr '\n' ' ')"

source "$root/tools/windows/wine-prefix.sh"
make_wine_prefix

# An X display of our own, started as the desktop tests start theirs.
pids=()
fail() { echo "hello: $*" >&2; exit 1; }
source "$root/tests/support/desktop-driving.sh"
trap 'stop_started; wineserver -k 2>/dev/null || true' EXIT
start_xvfb 1024 768 96

started=$(date +%s.%N)
wine "$exe" 12000 >"$work/hello.out" 2>/dev/null &
program=$!
sleep 9
import -window root "$shot"
status=0
wait "$program" || status=$?
echo "hello under Wine: $(tr -d '\r' <"$work/hello.out"), exit status $status after" \
    "$(echo "$(date +%s.%N) - $started" | bc | cut -c1-5) s; screenshot: $shot"
exit "$status"
