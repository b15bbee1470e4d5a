#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Rehearses the two programs' ends under Wine, round after round, on the
# desktop of the Wine tests (tests/windows/wine-desktop.sh): in each round
# the picture manager, started on a fresh copy of the demo drawings, gets
# the phones' photographs and print work in CMYK pasted into its first
# place and a magenta picture pasted over them, and is closed; then the quiz
# plays its whole journey on that folder (tests/support/desktop-journey.txt)
# and ends with "Konec". Each program must end within 10 s of its window
# closing. Given several program folders (each with zelanor.exe and
# zelanor-fotografie.exe), it takes them by turns, round for round, so that
# two builds meet the same desktop. One line per round and folder, then for
# each folder how many rounds ended.
# Usage: tools/windows/exit-rehearsal.sh <build-windows-dir> <rounds> [<program folder>...]
# (without a folder, the programs the build packs)
set -uo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
rounds="${2:?usage: $0 <build-windows-dir> <rounds> [<program folder>...]}"
source "$root/tests/windows/wine-desktop.sh" exit-rehearsal "$1"
source "$root/tests/support/picture-colours.sh"
source "$root/tests/support/phone-photos-pasted.sh"
shift 2
folders=("$@")
((${#folders[@]})) || folders=("$build_dir/windows/stage/programs")

need_tools wine:wine wineserver:wine Xvfb:xvfb openbox:openbox xdotool:xdotool xclip:xclip \
    import:imagemagick convert:imagemagick identify:imagemagick compare:imagemagick
drawings="$build_dir/demo/obr"
need_built "$drawings" "${folders[@]/%//zelanor.exe}" "${folders[@]/%//zelanor-fotografie.exe}"
start_wine_desktop 1280 1024 96
convert -size 800x600 xc:'#ff00ff' "$work/magenta.png" || fail "could not draw the magenta picture"
step_done() { :; }

# One round with the programs of the folder $1, in a subshell of its own: a
# failure ends the round, and a program that runs on is killed.
round() {
    (
        trap '[[ -n "$program_pid" ]] && kill -9 "$program_pid" 2>/dev/null' EXIT
        local teacher="$work/teacher" photo
        rm -rf "$teacher" && mkdir -p "$teacher" && cp -r "$drawings" "$teacher/" || fail "could not copy the drawings"
        step="picture manager"
        wine "$(winepath -w "$1/zelanor-fotografie.exe")" "$(winepath -w "$teacher")" > "$work/manager.log" 2>&1 &
        program_pid=$!
        manager=$(await "Zelanor – vlastní fotografie" 300) || fail "no picture manager within 30 s"
        until_true 50 active_is "$manager" || fail "the picture manager's window is not active"
        sleep 1
        paste_phone_photos "$teacher" > /dev/null
        xclip -quiet -selection clipboard -t image/png -i "$work/magenta.png" > "$work/xclip.log" 2>&1 &
        pids+=($!)
        sleep 0.5
        paste_over "the magenta picture"
        photo="$teacher/obr/0/0.jpg"
        until_true 100 is_magenta_jpeg "$photo" || fail "Ctrl+V did not put the magenta photo into obr\\0\\0.jpg"
        close_window "Zelanor – vlastní fotografie"
        launch "$teacher" "$(winepath -w "$1/zelanor.exe")"
        journey
        exit 0
    )
}

declare -A ended=()
for number in $(seq "$rounds"); do
    for folder in "${folders[@]}"; do
        if round "$folder"; then
            ended[$folder]=$((${ended[$folder]:-0} + 1))
            echo "round $number, $folder: both programs ended"
        fi
    done
done
for folder in "${folders[@]}"; do
    echo "$folder: ${ended[$folder]:-0} of $rounds rounds ended"
done
