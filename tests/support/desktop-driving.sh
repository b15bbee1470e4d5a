# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Driving a program's windows on an X display from outside, as a user would:
# xdotool for the mouse and keys, xwininfo and xprop for what the window
# manager made of the windows. Sourced by the desktop tests; $scale (the
# screen's dots per inch over 96, 1 where unset) scales the clicks. The
# functions that start a desktop keep their logs in $work, add what they
# start to $pids and report through the test's `fail`.
# shellcheck disable=SC2154 # $work is the test's

# What the tests start, they start as a desktop session does: Debian's
# desktops export QT_ACCESSIBILITY=1 to every program of the session.
export QT_ACCESSIBILITY=1

# Every tool the tests drive comes with ZELANOR_TEST_TOOLS=1 scripts/setup,
# which scripts/test runs; a missing one fails its run.
install_hint="ZELANOR_TEST_TOOLS=1 scripts/setup installs it"

# Runs a test script (with its arguments) again inside a session bus of its
# own, with ZELANOR_DESKTOP_RUN=inside so that it knows, and prints what it
# printed, without the bus's own messages, once it has ended. Through a file,
# not a pipe: a service the bus started for a window manager inherits the
# bus's output and may outlive the run for a moment, and whoever reads a
# pipe would wait for it.
in_session_bus() {
    command -v dbus-run-session >/dev/null || { echo "$1: FAIL: no dbus-run-session: $install_hint"; return 1; }
    local log status
    log=$(mktemp)
    ZELANOR_DESKTOP_RUN=inside dbus-run-session -- "$@" < /dev/null > "$log" 2>&1
    status=$?
    grep -v '^dbus-daemon' "$log"
    rm -f "$log"
    return "$status"
}

# The folder for screenshots, $1, made and given by its full path; nothing
# where $1 is empty.
screenshot_folder() { [[ -n "$1" ]] && mkdir -p "$1" && realpath "$1"; }

# Polls a command for up to $1 tenths of a second.
until_true() {
    local tries=$1
    shift
    while ((tries-- > 0)); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# Geometry of a window's client area: x y width height.
client() { xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
                                     /Width:/ {w = $NF} /Height:/ {h = $NF} END {print x, y, w, h}'; }
# The frame the window manager draws around it: left right top bottom.
frame() { xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ,; }
# The id of a visible window captioned exactly $1. xdotool's search ignores
# case: the quiz window "Zelanor" is not the error box "zelanor".
visible() {
    local id
    for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
        [[ "$(xdotool getwindowname "$id" 2>/dev/null)" == "$1" ]] && { echo "$id"; return; }
    done
}
# Waits up to $2 tenths of a second (10 s where not given) for a visible
# window captioned exactly $1 and prints its id.
await() {
    local id tries=${2:-100}
    while ((tries-- > 0)); do
        id=$(visible "$1")
        [[ -n "$id" ]] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}
gone() { [[ -z "$(visible "$1")" ]]; }
active_is() { [[ "$(xdotool getactivewindow 2>/dev/null)" == "$1" ]]; }
# Clicks at a point of a window's client area given in 96-dpi pixels, $4
# times where given.
click_in() {
    local x y w h s=${scale:-1}
    read -r x y w h < <(client "$1")
    xdotool mousemove $((x + $2 * s)) $((y + $3 * s)) click ${4:+--repeat "$4" --delay 120} 1
}
# The work area of the screen (the whole screen where the window manager
# publishes none): x y width height.
work_area() {
    local area
    area=$(xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/.*= //p' | tr -d , | cut -d' ' -f1-4)
    [[ -n "$area" ]] || area="0 0 $(xwininfo -root | awk '/Width:/ {w = $NF} /Height:/ {h = $NF} END {print w, h}')"
    echo "$area"
}
# How far the centre of a window's client area lies from the centre of the
# work area, "dx,dy", where that is more than its frame's thickness; nothing
# where it is centred.
off_centre() {
    local x y w h ax ay aw ah fl fr ft fb dx dy
    read -r x y w h < <(client "$1")
    read -r ax ay aw ah < <(work_area)
    read -r fl fr ft fb < <(frame "$1")
    dx=$((x + w / 2 - (ax + aw / 2)))
    dy=$((y + h / 2 - (ay + ah / 2)))
    ((${dx#-} <= fl + fr + 1 && ${dy#-} <= ft + fb + 1)) || echo "$dx,$dy"
}

# Fails (through the script's `fail`) unless the start page's client area is
# <width> x <height> and centred on the screen; leaves the work area in ax ay
# aw ah.
expect_centred_start_page() {
    local w h off
    read -r _ _ w h < <(client "$1")
    [[ "$w $h" == "$2 $3" ]] || fail "start page is ${w}x$h"
    off=$(off_centre "$1")
    [[ -z "$off" ]] || fail "start page not centred: off by $off"
    read -r ax ay aw ah < <(work_area)
}

# Starts an Xvfb screen of $1 x $2 pixels at $3 dots per inch and exports its
# DISPLAY; further arguments go to Xvfb.
start_xvfb() {
    exec 3> "$work/display"
    Xvfb -displayfd 3 -screen 0 "$1x$2x24" -dpi "$3" -nolisten tcp "${@:4}" > "$work/xvfb.log" 2>&1 &
    pids+=($!)
    exec 3>&-
    until_true 50 test -s "$work/display" || fail "Xvfb did not start"
    DISPLAY=":$(cat "$work/display")"
    export DISPLAY
}

# Publishes $1 dots per inch as a desktop does: XSETTINGS Xft/DPI through
# xsettingsd, and the Xft.dpi resource.
publish_dpi() {
    printf 'Xft/DPI %d\n' $(($1 * 1024)) > "$work/xsettingsd.conf"
    xsettingsd -c "$work/xsettingsd.conf" > "$work/xsettingsd.log" 2>&1 &
    pids+=($!)
    echo "Xft.dpi: $1" | xrdb -merge
}

wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
# Starts the window manager $1 (openbox, xfwm4, mutter, kwin_x11) without
# waiting for it; its pid goes to $wm_pid (none for mutter-wayland, the
# compositor of the session already started).
launch_window_manager() {
    wm_pid=
    case "$1" in
        openbox) openbox > "$work/wm.log" 2>&1 & ;;
        xfwm4) xfwm4 --compositor=off > "$work/wm.log" 2>&1 & ;;
        mutter) mutter --x11 --replace > "$work/wm.log" 2>&1 & ;;
        # Compositing needs OpenGL, which Xvfb does not have.
        kwin_x11) KWIN_COMPOSE=N kwin_x11 --replace > "$work/wm.log" 2>&1 & ;;
        mutter-wayland) return ;;
        *) fail "unknown window manager $1" ;;
    esac
    wm_pid=$!
}
# Starts the window manager $1 and waits until it manages the screen.
start_window_manager() {
    launch_window_manager "$1"
    [[ -n "$wm_pid" ]] && pids+=("$wm_pid")
    until_true 150 wm_ready || fail "the window manager did not start"
    sleep 1
}

# Whether the process $1 has ended (a child of the test that has ended stays
# a zombie until it is waited for).
process_ended() { [[ "$(ps -o stat= -p "$1" 2>/dev/null)" != [^Z]* ]]; }
# Ends the process $1 that the test started, where it still runs: asked with
# TERM, killed where it has not ended within 5 s (a window manager stopped in
# the middle of its start-up may not end otherwise), and waited for.
end_process() {
    kill "$1" 2>/dev/null || return 0
    if ! until_true 50 process_ended "$1"; then
        echo "note: $(ps -o comm= -p "$1") did not end on TERM within 5 s; killed" >&2
        kill -KILL "$1" 2>/dev/null
    fi
    wait "$1" 2>/dev/null
}
# Ends the program under test ($program_pid) where it still runs.
stop_program() {
    [[ -n "${program_pid:-}" ]] && end_process "$program_pid"
    program_pid=
}
# Ends the processes the test started ($pids), the latest first.
stop_started() {
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        end_process "${pids[i]}"
    done
    pids=()
}
