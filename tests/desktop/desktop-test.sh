#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The built quiz on a real X server (Xvfb) under the window managers that
# schools and homes run — openbox, xfwm4 (Xfce), mutter (GNOME) and kwin_x11
# (KDE) — driven from outside with xdotool as a user would, once more at
# 192 dpi, published as a desktop does (XSETTINGS Xft/DPI through xsettingsd
# and the Xft.dpi resource), and once in a Wayland session of mutter, where
# the program runs through XWayland. Each run has its own session bus and
# stops only what it started. One line per run; the exit status is non-zero
# if any fails.
#
# In each run the journey of tests/support/desktop-journey.txt, which the
# Wine test takes too: the start page comes up centred → "OK" → the quiz
# window takes the focus at question 1 → each picture of question 1 opens as
# "Detajl" over the whole work area and closes again (by a click, by Escape,
# and after a double-click, which leaves it open) → the quiz window is back
# unchanged → a whole game of empty answers to the result page → "Konec"
# ends the program with status 0.
#
# Usage: tests/desktop/desktop-test.sh [build-dir] [screenshot-dir] [WM [DPI]]
#   WM: openbox, xfwm4, mutter, kwin_x11 or mutter-wayland; all runs without it.
set -uo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build_dir="$(realpath "${1:-$root/build}")"
# until_true, await, click_in, the desktop's start-up and the other ways of
# driving the windows; the journey's steps.
source "$root/tests/support/desktop-driving.sh"
source "$root/tests/support/desktop-journey.sh"
shots=$(screenshot_folder "${2:-}")

if [[ "${ZELANOR_DESKTOP_RUN:-}" != inside ]]; then
    mapfile -t runs < <(journey_runs)
    [[ -n "${3:-}" ]] && runs=("$3 ${4:-96}")
    failed=0
    for run in "${runs[@]}"; do
        # shellcheck disable=SC2086
        in_session_bus "${BASH_SOURCE[0]}" "$build_dir" "$shots" $run || failed=1
    done
    exit "$failed"
fi

# One run, inside its own session bus.
export NO_AT_BRIDGE=1  # the window managers need no accessibility bus
wm="$3"
dpi="${4:-96}"
scale=$((dpi / 96))
name="$wm at $dpi dpi"
program="$build_dir/ui/zelanor"
pictures="$build_dir/demo"
work="$(mktemp -d)"
pids=()
program_pid=
stop_all() {
    stop_program
    stop_started
    rm -rf "$work"
}
trap stop_all EXIT
fail() {
    echo "$name: FAIL: ${step:+$step: }$*"
    [[ -n "$shots" ]] && import -window root "$shots/failed-$wm-$dpi.png" 2>/dev/null
    exit 1
}

[[ -x "$program" ]] || fail "no program at $program"
case "$wm" in
    mutter-wayland) tools=(mutter Xwayland) ;;
    *) tools=("$wm" Xvfb) ;;
esac
for tool in "${tools[@]}" xsettingsd xrdb dbus-update-activation-environment xprop xwininfo xdotool import compare; do
    command -v "$tool" >/dev/null || fail "no $tool: $install_hint"
done
[[ -d "$pictures/obr" ]] || fail "no demo pictures at $pictures/obr"

if [[ "$wm" == mutter-wayland ]]; then
    # GNOME's compositor as a Wayland session of its own, with the XWayland
    # it starts for X11 programs. The program is started as a desktop starts
    # it there, with no platform chosen.
    export XDG_RUNTIME_DIR="$work/runtime" XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=wayland-zelanor-test
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    mutter --wayland --headless --virtual-monitor 1280x1024 --wayland-display="$WAYLAND_DISPLAY" \
        > "$work/wm.log" 2>&1 &
    pids+=($!)
    xwayland_ready() { grep -qs 'Using public X11 display' "$work/wm.log"; }
    until_true 150 xwayland_ready || fail "mutter did not start XWayland"
    DISPLAY=$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$work/wm.log")
    XAUTHORITY=$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -name '.mutter-Xwaylandauth*' | head -n 1)
    export DISPLAY XAUTHORITY
else
    # A screen large enough for the quiz window at twice the size.
    start_xvfb $((1280 * scale)) $((1024 * scale)) "$dpi"
fi

# Services the window manager starts through the bus (KDE's) find the display.
dbus-update-activation-environment DISPLAY XAUTHORITY 2> /dev/null

publish_dpi "$dpi"
start_window_manager "$wm"

# A screenshot of the whole screen; XWayland has none to take.
shot() { [[ -n "$shots" && "$wm" != mutter-wayland ]] && import -window root "$shots/$1-$wm-$dpi.png"; }

cd "$pictures"
"$program" > "$work/program.log" 2>&1 &
program_pid=$!

start=$(await "Start page") || fail "no start page"
start_page_seen=$SECONDS
journey
echo "$name: ok"
