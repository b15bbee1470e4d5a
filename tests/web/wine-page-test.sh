#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The web page saved by the Windows build's picture manager under Wine, from
# a teacher's folder with a photograph of its own, played in Debian's
# Chromium at a phone's size as the Linux page is (page-test.py).
# Usage: tests/web/wine-page-test.sh <Windows build> AXE.js [SHOTS]
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
windows_build="$(cd "$1" && pwd)"
axe="$2"
shots="${3:-}"
windows_manager="$windows_build/ui/zelanor-fotografie.exe"
wine_run="$root/tools/windows/wine-run"
[[ -f $windows_manager ]] || { echo "missing: $windows_manager (build it first)"; exit 1; }
command -v convert >/dev/null || { echo "missing: convert (imagemagick)"; exit 1; }

work=$(mktemp -d /tmp/zelanor-stranka-XXXXXX)
trap 'rm -rf "$work"' EXIT
# Wine sees the Linux root as drive Z:.
"$wine_run" "$windows_manager" --prepare "Z:$work/učitelka"
convert -size 2000x1500 plasma:fractal -seed 5 "$work/učitelka/obr/0/0.jpg"
if ! "$wine_run" "$windows_manager" --web "Z:$work/učitelka" "Z:$work/kvíz z Windows.html"; then
    echo "FAILED: the page saved under Wine"
    exit 1
fi
echo "ok: the page saved under Wine"
/usr/bin/python3 "$root/tests/web/page-test.py" --page "$work/kvíz z Windows.html" --mode phone --axe "$axe" \
    ${shots:+--shots "$shots"}
