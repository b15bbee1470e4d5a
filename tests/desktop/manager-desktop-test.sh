#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The picture manager on a real X server (Xvfb at 96 dpi under openbox),
# driven from outside with xdotool and the clipboard as a teacher would, in a
# home of its own and on a new folder:
# its window comes up → phones' and web pages' photographs (HEIC, AVIF, a
# grid of tiles, one on its side, print work in CMYK) copied as files and
# pasted with Ctrl+V into the first place (species 0, the middle picture)
# each become obr/0/0.jpg upright in sRGB → a magenta photograph on the
# clipboard, pasted over them, becomes obr/0/0.jpg, a magenta JPEG → "Hrát"
# starts the quiz in the folder → OK on the start page → after the start
# cover, the quiz window's middle picture is
# magenta (question 1 is always species 0). It has its own session bus, stops
# only what it started, and prints one line per step.
#
# Usage: tests/desktop/manager-desktop-test.sh [build-dir] [screenshot-dir]
set -uo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build_dir="$(realpath "${1:-$root/build}")"
source "$root/tests/support/desktop-driving.sh"
source "$root/tests/support/picture-colours.sh"
source "$root/tests/support/phone-photos-pasted.sh"
shots=$(screenshot_folder "${2:-}")

[[ "${ZELANOR_DESKTOP_RUN:-}" == inside ]] || { in_session_bus "${BASH_SOURCE[0]}" "$build_dir" "$shots"; exit; }

export NO_AT_BRIDGE=1
manager="$build_dir/ui/zelanor-fotografie"
title="Zelanor – vlastní fotografie"
work="$(mktemp -d)"
folder="$work/Fotky do kvízu"
pids=()
program_pid=
quiz_pid=

stop_all() {
    [[ -n "$quiz_pid" ]] && kill "$quiz_pid" 2>/dev/null
    stop_program
    stop_started
    rm -rf "$work"
}
trap stop_all EXIT
label=manager
source "$root/tests/support/desktop-report.sh"

[[ -x "$manager" ]] || fail "no picture manager at $manager"
for tool in Xvfb openbox xsettingsd xrdb xprop xwininfo xdotool xclip import convert identify; do
    command -v "$tool" >/dev/null || fail "no $tool: $install_hint"
done

# A teacher's account of its own: a new home, its Pictures folder the default.
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_CONFIG_DIRS XDG_DATA_DIRS

start_xvfb 1280 1024 96
publish_dpi 96
start_window_manager openbox

convert -size 800x600 xc:'#ff00ff' "$work/magenta.png"

"$manager" "$folder" > "$work/manager.log" 2>&1 &
program_pid=$!
window=$(await "$title" 150) || fail "no window \"$title\""
until_true 50 active_is "$window" || fail "the picture manager's window is not active"
sleep 1
shot manager
passed "window \"$title\" on $folder"

paste_phone_photos "$folder"
shot manager-phone-photos
passed "Ctrl+V: phones' and web pages' photographs copied as files went in upright and in sRGB"

# The photograph on the clipboard as an image, as a browser or an image
# viewer puts it there; xclip serves it until the test ends. Over the
# photographs before it, "Ano" (Enter) replaces them.
xclip -quiet -selection clipboard -t image/png -i "$work/magenta.png" > "$work/xclip.log" 2>&1 &
pids+=($!)
sleep 0.5
paste_over "the magenta picture"
photo="$folder/obr/0/0.jpg"
until_true 100 is_magenta_jpeg "$photo" || fail "Ctrl+V did not put the magenta photo into $photo (colour: $(colour_of "$photo"))"
shot manager-pasted
passed "Ctrl+V: obr/0/0.jpg is a magenta JPEG"

# "Hrát", the last button, two steps back from the list of places, where
# the focus rests: the quiz comes up in the folder.
xdotool key shift+Tab shift+Tab space
start=$(await "Start page" 150) || fail "no start page after Hrát"
quiz_pid=$(xprop -id "$start" _NET_WM_PID | sed -n 's/.* = //p')
[[ "$(readlink "/proc/$quiz_pid/cwd")" == "$folder" ]] || fail "the quiz plays in $(readlink "/proc/$quiz_pid/cwd")"
passed "Hrát: start page in the folder"

# OK by Enter, then the start cover's five seconds.
until_true 50 active_is "$start" || xdotool windowactivate --sync "$start"
xdotool key Return
quiz=$(await "Zelanor") || fail "no quiz window after OK"
sleep 6
import -window "$quiz" "$work/quiz.png"
shot quiz-window
# A point of the middle picture (Image1, 393x480 at 320,95) left of the
# right-hand one that lies over its right edge.
colour=$(colour_of "$work/quiz.png" 1x1+420+335)
is_magenta "$colour" || fail "the middle picture of question 1 is $colour, not magenta"
passed "question 1 shows the magenta photo in the middle"
echo "manager: ok"
