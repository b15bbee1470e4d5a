#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A photo set passed between Linux and Windows, without a window: own
# photographs saved as a set by the Linux picture manager go into a teacher's
# folder by the Windows one under Wine, byte for byte, and the other way round.
# Prints one line per step.
# Usage: tests/windows/wine-photoset-test.sh <Windows build> [<Linux zelanor-fotografie>]
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
windows_build="$(cd "$1" && pwd)"
linux_manager="${2:-${ZELANOR_LINUX_MANAGER:-$root/build/ui/zelanor-fotografie}}"
windows_manager="$windows_build/ui/zelanor-fotografie.exe"
wine_run="$root/tools/windows/wine-run"
for tool in "$linux_manager" "$windows_manager"; do
    [[ -x $tool || -f $tool ]] || { echo "missing: $tool (build it first)"; exit 1; }
done
command -v convert >/dev/null || { echo "missing: convert (imagemagick)"; exit 1; }

work=$(mktemp -d /tmp/zelanor-sada-XXXXXX)
trap 'rm -rf "$work"' EXIT
failed=0
check() {
    if "${@:2}"; then echo "ok: $1"; else echo "FAILED: $1"; failed=1; fi
}
# The photographs ($3...) of two folders, the same byte for byte.
same_photos() {
    local photo
    for photo in "${@:3}"; do
        cmp -s "$1/$photo" "$2/$photo" || return 1
    done
}

# A teacher on Linux with three photographs of their own.
"$linux_manager" --prepare "$work/linux učitelka"
convert -size 640x480 gradient:green-yellow "$work/linux učitelka/obr/0/1.jpg"
convert -size 480x640 gradient:red-blue "$work/linux učitelka/obr/2/12.jpg"
convert -size 800x600 plasma:fractal -seed 3 "$work/linux učitelka/obr/3/8.jpg"
check "set saved on Linux" "$linux_manager" --export "$work/linux učitelka" "$work/z Linuxu.zelanor"

# Wine sees the Linux root as drive Z:.
check "set put in under Wine" "$wine_run" "$windows_manager" --import \
    "Z:$work/z Linuxu.zelanor" "Z:$work/windows žák"
linux_photos=(obr/0/1.jpg obr/2/12.jpg obr/3/8.jpg)
check "Linux set lands byte for byte under Wine" same_photos "$work/linux učitelka" "$work/windows žák" \
    "${linux_photos[@]}"

convert -size 640x480 gradient:orange-purple "$work/windows žák/obr/0/5.jpg"
check "set saved under Wine" "$wine_run" "$windows_manager" --export "Z:$work/windows žák" "Z:$work/z Windows.zelanor"
check "Windows set put in on Linux" "$linux_manager" --import "$work/z Windows.zelanor" "$work/linux žák"
check "Windows set lands byte for byte on Linux" same_photos "$work/windows žák" "$work/linux žák" \
    "${linux_photos[@]}" obr/0/5.jpg

# A refusal says why on standard error, with a status other than 0.
printf 'not a set' >"$work/nic.zelanor"
if "$wine_run" "$windows_manager" --import "Z:$work/nic.zelanor" "Z:$work/windows žák" 2>"$work/error.txt"; then
    echo "FAILED: a file that is no set refused under Wine"; failed=1
else
    check "a file that is no set refused under Wine" grep -q "není sada fotografií" "$work/error.txt"
fi
exit "$failed"
