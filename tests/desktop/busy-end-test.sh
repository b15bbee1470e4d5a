#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The programs end the moment they are closed, also on a computer busy with
# something else: on Xvfb under openbox, with two busy loops (`yes`) on the
# same two processors as the program, the quiz is closed by its close box
# one second after it starts, while it decodes the pictures of the questions
# to come at idle priority, and the picture manager as soon as its window is
# up, while it makes the thumbnails of thirty 12 MP photographs, and while
# it checks a photo set of them. Each must be gone within a second, every
# time. One line per case.
#
# Usage: tests/desktop/busy-end-test.sh [build-dir] [closes per program]
set -uo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build_dir="$(realpath "${1:-$root/build}")"
closes=${2:-5}
source "$root/tests/support/desktop-driving.sh"

if [[ "${ZELANOR_DESKTOP_RUN:-}" != inside ]]; then
    in_session_bus "${BASH_SOURCE[0]}" "$build_dir" "$closes"
    exit
fi

work="$(mktemp -d)"
pids=()
program_pid=
trap 'stop_program; stop_started; rm -rf "$work"' EXIT
trap 'exit 1' INT TERM
fail() {
    echo "busy-end: FAIL: $*"
    exit 1
}
for tool in openbox Xvfb xdotool xprop xwininfo convert taskset; do
    command -v "$tool" >/dev/null || fail "no $tool: $install_hint"
done

export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# The folder's thirty places, each a 12 MP progressive photograph of its own.
folder="$work/Fotky"
mkdir -p "$folder" && cp -r "$build_dir/demo/obr" "$folder/" || fail "no demo pictures at $build_dir/demo/obr"
convert -size 1008x756 xc: +noise Random -blur 0x2 -resize 4032x3024 -quality 92 -interlace JPEG "$work/photo.jpg" \
    || fail "convert could not make the photograph"
for place in "$folder"/obr/*/*.jpg; do cp "$work/photo.jpg" "$place"; done
"$build_dir/ui/zelanor-fotografie" --export "$folder" "$work/sada.zelanor" > "$work/export.log" 2>&1 \
    || fail "the set was not saved: $(cat "$work/export.log")"

# Two processors of those this test may use; both busy loops and the
# program run there alone.
cpus=$(taskset -pc $$ | sed 's/.*: //')
first=$(cut -d, -f1 <<< "$cpus" | cut -d- -f1)
cpus="$first,$((first + 1))"
taskset -c "$cpus" true 2>/dev/null || cpus="$first"

start_xvfb 1280 1024 96
start_window_manager openbox
for _ in 1 2; do
    taskset -c "$cpus" yes > /dev/null &
    pids+=($!)
done

# Starts the program ($4...) $closes times, closes its window captioned $2
# by the window manager's close (Alt+F4) $3 seconds after it came up and
# expects the process gone, with status 0, within a second; $1 says what
# the program was doing.
close_when_busy() {
    local doing=$1 title=$2 after=$3 try id status ended=0 slowest=0 tenths
    shift 3
    for ((try = 1; try <= closes; try++)); do
        taskset -c "$cpus" "$@" > "$work/program.log" 2>&1 &
        program_pid=$!
        id=$(await "$title" 300) || fail "\"$title\" did not come up: $(cat "$work/program.log")"
        sleep "$after"
        xdotool windowactivate --sync "$id" key alt+F4 2>/dev/null
        for ((tenths = 0; tenths < 10; tenths++)); do
            process_ended "$program_pid" && break
            sleep 0.1
        done
        if process_ended "$program_pid"; then
            wait "$program_pid"
            status=$?
            program_pid=
            ((status == 0)) || fail "\"$title\" ended with status $status"
            ((ended++))
            ((tenths > slowest)) && slowest=$tenths
        else
            stop_program
        fi
    done
    if ((ended == closes)); then
        echo "busy-end: $doing: gone within $(((slowest > 1 ? slowest : 1) * 100)) ms of the close, $closes of $closes: ok"
    else
        echo "busy-end: FAIL: $doing: gone within a second of the close $ended of $closes times"
        return 1
    fi
}

cd "$folder"
failed=0
manager="Zelanor – vlastní fotografie"
close_when_busy "the quiz decoding ahead" "Start page" 1 "$build_dir/ui/zelanor" || failed=1
close_when_busy "the picture manager making thumbnails" "$manager" 0 \
    "$build_dir/ui/zelanor-fotografie" "$folder" || failed=1
close_when_busy "the picture manager checking a photo set" "$manager" 0 \
    "$build_dir/ui/zelanor-fotografie" "$work/other" "$work/sada.zelanor" || failed=1
exit "$failed"
