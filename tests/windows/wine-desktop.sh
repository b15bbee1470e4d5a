# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# A Windows user's desktop under Wine for the Wine tests: an Xvfb of its own
# with a Czech keyboard and openbox, a fresh 64-bit Wine prefix with a home
# and a temporary folder of its own, and starting the quiz in it; with the
# ways of driving the windows and the journey every desktop test takes
# (tests/support). Sourced as
#   source wine-desktop.sh <test name> <build-windows-dir> [screenshot-dir]
# with the test's own arguments: it sets $build_dir, $shots and $work (the
# test's files). A failure names the step ($step) and ends the test, which
# stops only what it started: the program, the prefix's Windows processes
# and its wineserver, openbox and Xvfb.

test_name=$1
[[ -n "${2:-}" ]] || { echo "usage: $0 <build-windows-dir> [screenshot-dir]" >&2; exit 2; }
build_dir="$(realpath "$2")"
shots="${3:-}"
[[ -n "$shots" ]] && mkdir -p "$shots" && shots="$(realpath "$shots")"
work="$(mktemp -d)"
source "$root/tests/support/desktop-driving.sh"
source "$root/tests/support/desktop-journey.sh"

pids=()
program_pid=
wineserver_started=
display_ready=
step="tools"
stop_all() {
    stop_program
    # Every Windows process of the prefix, an uninstaller's copy included.
    [[ -n "$wineserver_started" ]] && wineserver -k 2>/dev/null && wineserver -w
    stop_started
    rm -rf "$work"
}
trap stop_all EXIT
# A test runner's time-out stops what was started as well.
trap 'exit 1' INT TERM
shot() { [[ -n "$shots" ]] && import -window root "$shots/$test_name-$1.png"; }
fail() {
    echo "$test_name: FAIL: $step: $*"
    [[ -n "$display_ready" ]] && shot failed 2>/dev/null
    exit 1
}
ok() { echo "$test_name: $step: ok"; }
step_done() { ok; }
window_frames=windows

# Fails unless every tool named, as tool:package, is there.
need_tools() {
    local tool
    for tool in "$@"; do
        command -v "${tool%%:*}" >/dev/null || fail "no ${tool%%:*}: apt-get install ${tool#*:}"
    done
    [[ -x /usr/lib/wine/wine64 ]] || fail "no 64-bit Wine: apt-get install wine64"
}

# Fails unless each file or folder named is there; the tools step ends.
need_built() {
    local built
    for built in "$@"; do
        [[ -e "$built" ]] || fail "no $built: scripts/windows builds it"
    done
    ok
}

# Gives the X server a Czech keyboard on which every letter of the species'
# names has a key of its own: the Czech layout's accented small letters, and
# Č, Š and Ú on spare keys. xdotool types a character missing from the map
# by binding it to a spare key for the moment of the key press; Wine
# translates the key into a character only when the program reads the
# message, by which time the binding is gone, and the character is lost.
# Wine reads the map once, as it starts.
czech_keyboard() {
    local spare
    setxkbmap cz || fail "no Czech keyboard layout: apt-get install xkb-data"
    mapfile -t spare < <(xmodmap -pke | awk 'NF == 3 && $2 >= 100 {print $2}')
    printf 'keycode %s = Ccaron\nkeycode %s = Scaron\nkeycode %s = Uacute\n' "${spare[@]:0:3}" | xmodmap - ||
        fail "could not map Č, Š and Ú"
}

# A screen of $1 x $2 pixels first, as Wine draws on the display it finds
# when it starts; then a prefix of its own at $3 dots per inch, whose server
# stays up between the programs it runs. Its socket goes to the temporary
# folder, and that is ours too. Wine links the user's Pictures and Documents
# to the home folder: a home of its own keeps them in the test.
start_wine_desktop() {
    step="display"
    start_xvfb "$1" "$2" "$3"
    display_ready=1
    start_window_manager openbox
    czech_keyboard
    ok
    step="prefix"
    export TMPDIR="$work/tmp" HOME="$work/home"
    mkdir "$TMPDIR" "$HOME"
    wine_prefix="$work/prefix"
    source "$root/tools/windows/wine-prefix.sh"
    wineserver_started=1
    make_wine_prefix "$3" || fail "no prefix"
    wineserver --wait
    wineserver --persistent || fail "wineserver did not start"
    drive_c="$WINEPREFIX/drive_c"
    [[ -d "$drive_c/windows/system32" ]] || fail "no C:\\windows\\system32 in the prefix"
    ok
}

running() { kill -0 "$program_pid" 2>/dev/null; }
start_page_or_error() { [[ -n "$(visible 'Start page')" ]] || error_box; }
# Starts the quiz ($2, a Windows path or a file's; the one in Program Files
# where not given) in the folder $1; a shortcut ($2 ending in .lnk) starts it
# as the Start menu does, in the shortcut's own folder. The start page, or an
# error box over it, comes up within 30 s (a cold Wine may take long); the
# start page's id goes to $start, and an error box fails the test unless $3
# is "error box".
launch() {
    cd "$1" || fail "no folder $1"
    if [[ "${2:-}" == *.lnk ]]; then
        wine start /wait /unix "$2" > "$work/program.log" 2>&1 &
    else
        wine "${2:-C:\\Program Files\\Zelanor\\zelanor.exe}" > "$work/program.log" 2>&1 &
    fi
    program_pid=$!
    cd "$work" || exit 1
    until_true 300 start_page_or_error || fail "no start page within 30 s"
    start_page_seen=$SECONDS
    [[ "${3:-}" == "error box" ]] && return
    error_box && fail "an error box came up instead of the start page"
    start=$(visible 'Start page')
}
# "OK" of the start page (the journey's step).
play() { journey_ok; }
# Waits for the program to end after $1 and checks its status.
ended() { program_ended "$1"; }
# Closes the window captioned $1 with Alt+F4, as a user closes the window
# that has the focus, and waits for the program to end. On a busy machine
# Wine now and then misses the key: a window still up after five seconds
# gets it once more.
close_window() {
    local id
    id=$(visible "$1")
    [[ -n "$id" ]] || fail "no window $1 to close"
    until_true 50 active_is "$id" || fail "the window $1 is not active$(error_box && echo ": an error box is up")"
    xdotool key alt+F4
    until_true 50 gone "$1" || { xdotool key alt+F4 && until_true 50 gone "$1"; } ||
        fail "the window $1 stays after Alt+F4$(error_box && echo ": an error box is up")"
    ended "closing the window $1"
}
