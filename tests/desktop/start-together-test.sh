#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The quiz and the picture manager started at the same moment as the window
# manager, as a session's autostart starts them at login: with the
# accessibility bus running and QT_ACCESSIBILITY=1, as on every Debian
# desktop. Under each window manager the desktop tests cover, several starts
# of each program, and every one must show its window (the start page, the
# manager's window) on the screen. Each window manager has its own Xvfb
# screen and session bus, and the test stops only what it started. One line
# per window manager and program.
#
# Usage: tests/desktop/start-together-test.sh [build-dir] [WM...]
#   WM: openbox, xfwm4, mutter, kwin_x11; all four without one.
set -uo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build_dir="$(realpath "${1:-$root/build}")"
source "$root/tests/support/desktop-driving.sh"

# How many times each program is started with each window manager.
starts=4

if [[ "${ZELANOR_DESKTOP_RUN:-}" != inside ]]; then
    wms=("${@:2}")
    ((${#wms[@]})) || wms=(openbox xfwm4 mutter kwin_x11)
    failed=0
    for wm in "${wms[@]}"; do
        in_session_bus "${BASH_SOURCE[0]}" "$build_dir" "$wm" || failed=1
    done
    exit "$failed"
fi

# One window manager, inside its own session bus.
wm="$2"
export NO_AT_BRIDGE=1  # the window managers' own toolkits keep off the bus
work="$(mktemp -d)"
pids=()
program_pid=
wm_pid=
stop_all() {
    stop_program
    stop_started
    rm -rf "$work"
}
trap 'stop_program; stop_wm; stop_all' EXIT
trap 'exit 1' INT TERM
fail() {
    echo "$wm: FAIL: $*"
    exit 1
}

bus_launcher=/usr/libexec/at-spi-bus-launcher
for tool in "$wm" Xvfb xprop xdotool xwininfo "$bus_launcher"; do
    command -v "$tool" >/dev/null || fail "no $tool: $install_hint"
done
[[ -d "$build_dir/demo/obr" ]] || fail "no demo pictures at $build_dir/demo/obr"

export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# A desktop's X server keeps its root window's properties, the accessibility
# bus's address among them, for the whole session; Xvfb would drop them
# whenever its last client went.
start_xvfb 1280 1024 96 -noreset
# The accessibility bus, as a desktop session starts it: it publishes its
# address on the screen's root window and on the session bus.
"$bus_launcher" --launch-immediately > "$work/bus.log" 2>&1 &
pids+=($!)
bus_ready() { xprop -root AT_SPI_BUS 2>/dev/null | grep -q '='; }
until_true 200 bus_ready || fail "the accessibility bus did not start: $(cat "$work/bus.log")"
dbus-update-activation-environment DISPLAY 2> /dev/null

stop_wm() {
    [[ -n "$wm_pid" ]] && end_process "$wm_pid"
    wm_pid=
    until_true 50 bash -c '! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"'
}

# Starts program $2 (with its arguments) $starts times, each together with
# the window manager, and expects the window captioned $1 on the screen.
start_together() {
    local title=$1 try shown=0
    shift
    for ((try = 1; try <= starts; try++)); do
        launch_window_manager "$wm"
        QT_ACCESSIBILITY=1 "$@" > "$work/program.log" 2>&1 &
        program_pid=$!
        await "$title" 200 > /dev/null && ((shown++))
        stop_program
        stop_wm
    done
    if ((shown == starts)); then
        echo "$wm: \"$title\" came up in $starts of $starts starts: ok"
    else
        echo "$wm: FAIL: \"$title\" came up in $shown of $starts starts"
        return 1
    fi
}

cd "$build_dir/demo"
failed=0
start_together "Start page" "$build_dir/ui/zelanor" || failed=1
start_together "Zelanor – vlastní fotografie" "$build_dir/ui/zelanor-fotografie" "$work/Fotky" || failed=1
exit "$failed"
