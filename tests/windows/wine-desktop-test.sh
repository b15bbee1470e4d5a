#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows build as a Windows user gets it, under Wine on an Xvfb of its
# own with openbox, driven from outside with xdotool as a user would:
#   - a fresh 64-bit Wine prefix at 96 dpi;
#   - the installer run silently: the program and its pictures in
#     C:\Program Files\Zelanor, the Start-menu shortcut, the uninstall entry;
#   - the installed program started as its shortcut starts it: the start page
#     comes up centred → "OK" → the quiz window takes the focus at question 1
#     → each picture of question 1 opens enlarged over the whole screen and
#     closes again at a click → a whole game of empty answers to the result
#     page → "Konec" ends the program with status 0;
#   - the pictures played from a folder whose path has Czech letters;
#   - the uninstaller run silently: the folder, the shortcut and the entry gone.
# One line per step; the exit status is non-zero at the first that fails. It
# stops only what it started: Xvfb, openbox and its own prefix's wineserver.
#
# Usage: tests/windows/wine-desktop-test.sh <build-windows-dir> [screenshot-dir]
set -uo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
[[ -n "${1:-}" ]] || { echo "usage: $0 <build-windows-dir> [screenshot-dir]" >&2; exit 2; }
build_dir="$(realpath "$1")"
shots="${2:-}"
[[ -n "$shots" ]] && mkdir -p "$shots" && shots="$(realpath "$shots")"

work="$(mktemp -d)"
pids=()
program_pid=
wineserver_started=
display_ready=
step="tools"

# until_true, await, click_in and the other ways of driving the windows.
source "$root/tests/support/desktop-driving.sh"
stop_all() {
    stop_program
    # Every Windows process of the prefix, the uninstaller's copy included.
    [[ -n "$wineserver_started" ]] && wineserver -k 2>/dev/null && wineserver -w
    stop_started
    rm -rf "$work"
}
trap stop_all EXIT
# A test runner's time-out stops what was started as well.
trap 'exit 1' INT TERM
shot() { [[ -n "$shots" ]] && import -window root "$shots/wine-$1.png"; }
fail() {
    echo "wine: FAIL: $step: $*"
    [[ -n "$display_ready" ]] && shot failed 2>/dev/null
    exit 1
}
ok() { echo "wine: $step: ok"; }

# Each tool with the Debian package that brings it.
for tool in wine:wine wineboot:wine wineserver:wine Xvfb:xvfb openbox:openbox xdotool:xdotool \
    xprop:x11-utils xwininfo:x11-utils import:imagemagick compare:imagemagick strings:binutils; do
    command -v "${tool%%:*}" >/dev/null || fail "no ${tool%%:*}: apt-get install ${tool#*:}"
done
[[ -x /usr/lib/wine/wine64 ]] || fail "no 64-bit Wine: apt-get install wine64"
version=$(sed -n 's/^project(Zelanor VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
installer="$build_dir/zelanor-$version-setup.exe"
[[ -f "$installer" ]] || fail "no installer at $installer: scripts/windows builds it"
ok

# The screen first: Wine draws on the display it finds when it starts. A
# display number between 50 and 99, chosen at random as others on the machine
# choose theirs; Xvfb writes it once it is ready and ends at once if the
# number is taken.
step="display"
for _ in $(seq 10); do
    : > "$work/display"
    Xvfb ":$((50 + RANDOM % 50))" -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp \
        3> "$work/display" > "$work/xvfb.log" 2>&1 &
    xvfb=$!
    ready_or_gone() { [[ -s "$work/display" ]] || ! kill -0 "$xvfb" 2>/dev/null; }
    until_true 100 ready_or_gone
    [[ -s "$work/display" ]] && break
    wait "$xvfb" 2>/dev/null
done
[[ -s "$work/display" ]] || fail "Xvfb did not start: $(tail -n 1 "$work/xvfb.log")"
pids+=("$xvfb")
DISPLAY=":$(cat "$work/display")"
export DISPLAY
display_ready=1
openbox > "$work/wm.log" 2>&1 &
pids+=($!)
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
until_true 150 wm_ready || fail "openbox did not start"
ok

# A prefix of its own, without Wine's .NET and HTML add-ons, which it would
# offer to download, and without its menu builder, which would copy the
# installer's shortcut into the menus of the user running the test. The
# server stays up between the programs it runs; its socket goes to the
# temporary folder, and that is ours too.
step="prefix"
export WINEPREFIX="$work/prefix" WINEARCH=win64 WINEDEBUG=-all TMPDIR="$work/tmp"
mkdir "$TMPDIR"
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
mkdir "$WINEPREFIX"
wineserver --persistent || fail "wineserver did not start"
wineserver_started=1
wineboot --init > "$work/wineboot.log" 2>&1 || fail "wineboot: $(tail -n 1 "$work/wineboot.log")"
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f > /dev/null 2>&1 ||
    fail "could not set 96 dpi"
drive_c="$WINEPREFIX/drive_c"
[[ -d "$drive_c/windows/system32" ]] || fail "no C:\\windows\\system32 in the prefix"
ok

# The installer, silently, as an administrator installs for everyone.
step="install"
program_files="$drive_c/Program Files/Zelanor"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zelanor'
start_menu="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
wine "$installer" /S > "$work/install.log" 2>&1
status=$?
[[ $status -eq 0 ]] || fail "the installer ended with status $status"
[[ -f "$program_files/zelanor.exe" ]] || fail "no C:\\Program Files\\Zelanor\\zelanor.exe"
for slot in 0 2 3; do
    [[ -n "$(find "$program_files/obr/$slot" -name '*.jpg' 2>/dev/null)" ]] ||
        fail "no pictures in C:\\Program Files\\Zelanor\\obr\\$slot"
done
shortcut=$(find "$start_menu" -iname 'Zelanor.lnk' | head -n 1)
[[ -n "$shortcut" ]] || fail "no Zelanor.lnk in the Start menu of all users"
# The shortcut names the program and the install folder as its working
# folder (Windows paths: the target in ANSI, the working folder in UTF-16).
strings -a "$shortcut" | grep -qxF 'C:\Program Files\Zelanor\zelanor.exe' ||
    fail "the shortcut does not start C:\\Program Files\\Zelanor\\zelanor.exe"
strings -a -el "$shortcut" | grep -qxF 'C:\Program Files\Zelanor' ||
    fail "the shortcut does not start in C:\\Program Files\\Zelanor"
wine reg query "$uninstall_key" > "$work/uninstall-key.txt" 2>&1 || fail "no registry key $uninstall_key"
tr -d '\r' < "$work/uninstall-key.txt" | grep -q 'DisplayName *REG_SZ *Zelanor' ||
    fail "the uninstall entry has no DisplayName Zelanor"
uninstaller=$(tr -d '\r' < "$work/uninstall-key.txt" | sed -n 's/^ *UninstallString *REG_SZ *"\?\([^"]*\)"\?.*/\1/p')
[[ -n "$uninstaller" ]] || fail "the uninstall entry has no UninstallString"
[[ -f "$(winepath -u "$uninstaller" 2>/dev/null)" ]] || fail "no uninstaller at $uninstaller"
ok

running() { kill -0 "$program_pid" 2>/dev/null; }
# A picture that cannot be read brings up the program's error box, captioned
# with the program's name (once with the .exe of its file name).
error_box() { [[ -n "$(visible zelanor)$(visible zelanor.exe)" ]]; }
start_page_or_error() { [[ -n "$(visible 'Start page')" ]] || error_box; }
# Starts the installed program with the working folder $1. The start page
# comes up within 30 s (a cold Wine may take long) and its id goes to $start.
launch() {
    cd "$1" || fail "no folder $1"
    wine "C:\\Program Files\\Zelanor\\zelanor.exe" > "$work/program.log" 2>&1 &
    program_pid=$!
    cd "$work" || exit 1
    until_true 300 start_page_or_error || fail "no start page within 30 s"
    error_box && fail "an error box came up instead of the start page"
    start=$(visible 'Start page')
    start_page_seen=$SECONDS
}
# "OK" of the start page: the quiz window comes, takes the focus, and its id
# goes to $quiz; the start cover lies over the pictures for the first five
# seconds after the program started, so this waits them out.
play() {
    click_in "$start" $((24 + 248 + 37)) $((24 + 72 + 12))
    quiz=$(await "Zelanor") || fail "no quiz window after OK$(error_box && echo ": an error box is up")"
    until_true 50 active_is "$quiz" || fail "the quiz window is not active after OK"
    until_true 50 gone "Start page" || fail "the start page stays after OK"
    local cover_left=$((start_page_seen + 6 - SECONDS))
    ((cover_left > 0)) && sleep "$cover_left"
    error_box && fail "an error box over the quiz window"
}
# Waits for the program to end and checks its status.
ended() {
    until_true 100 eval '! running' || fail "the program runs on after $1"
    wait "$program_pid"
    local status=$?
    program_pid=
    [[ $status -eq 0 ]] || fail "the program ended with status $status after $1"
}

# Started as its shortcut starts it: in the install folder.
step="start page"
launch "$program_files"
expect_centred_start_page "$start" 411 178
shot start-page
ok

step="quiz window"
play
read -r _ _ w h < <(client "$quiz")
[[ "$w $h" == "965 579" ]] || fail "quiz window is ${w}x$h"
shot quiz-window
import -window "$quiz" "$work/question-1.png"
ok

# Question 1 is always species 0: its centre and right-hand pictures.
step="enlarged pictures"
for at in "400 300" "800 300"; do
    read -r px py <<< "$at"
    click_in "$quiz" "$px" "$py"
    detail=$(await "Detajl") || fail "no enlarged picture for $px,$py"
    # Wine maximises it through the window manager: wait until it has.
    covers() {
        local x y w h fl fr ft fb
        read -r x y w h < <(client "$detail")
        read -r fl fr ft fb < <(frame "$detail")
        geometry="$((x - fl)) $((y - ft)) $((w + fl + fr)) $((h + ft + fb))"
        [[ "$geometry" == "$ax $ay $aw $ah" ]]
    }
    until_true 50 covers || fail "enlarged picture for $px,$py covers $geometry, the work area $ax $ay $aw $ah"
    [[ "$at" == "400 300" ]] && shot enlarged
    # A click within the double-click time (half a second) of the one that
    # opened the picture would be taken for its second half.
    sleep 1
    click_in "$detail" 600 400
    until_true 50 gone "Detajl" || fail "the enlarged picture for $px,$py stays open after a click"
    until_true 50 active_is "$quiz" || fail "the quiz window is not active after the enlarged picture"
done
sleep 0.5
import -window "$quiz" "$work/after.png"
changed=$(compare -metric AE "$work/question-1.png" "$work/after.png" null: 2>&1)
[[ "$changed" == 0 ]] || fail "the quiz window changed while a picture was enlarged ($changed pixels)"
ok

# A whole game of empty answers: Enter answers wrong and shows the right
# name, Enter again moves on; on question 18 the second Enter ends the game.
# Each Enter is waited for, so none falls on the result page.
step="whole game"
answered() {
    import -window "$quiz" "$work/after-key.png"
    [[ "$(compare -metric AE "$work/before-key.png" "$work/after-key.png" null: 2>&1)" != 0 ]]
}
presses=0
for question in $(seq 18); do
    for _ in answer next; do
        import -window "$quiz" "$work/before-key.png"
        xdotool key Return
        presses=$((presses + 1))
        ((presses == 36)) && break
        until_true 100 answered || fail "nothing changed after Enter $presses (question $question)"
        ((presses == 1)) && shot wrong-answer
    done
done
result=$(await "Start page") || fail "no result page after 36 Enters"
until_true 50 gone "Zelanor" || fail "the quiz window stays after the game"
sleep 0.5
# 392 × 183 with the frame as Windows counts it, which is not the frame the
# window manager draws: the client area is what is left inside a frame of
# up to 8 pixels at each side and a caption and border of up to 40.
read -r _ _ w h < <(client "$result")
((w <= 392 && w >= 392 - 16 && h <= 183 && h >= 183 - 40)) || fail "result page is ${w}x$h"
shot result
ok

step="Konec"
click_in "$result" $((24 + 248 + 37)) $((24 + 72 + 12))
ended "Konec"
ok

# The pictures copied to a folder of a Czech user, the program started there.
step="Czech path"
czech='C:\Users\Jiří\Plocha\kvíz'
czech_unix="$drive_c/users/Jiří/Plocha/kvíz"
{ mkdir -p "$czech_unix" && cp -r "$program_files/obr" "$czech_unix/"; } || fail "could not copy the pictures"
[[ "$(realpath "$(winepath -u "$czech" 2>/dev/null)")" == "$czech_unix" ]] || fail "$czech is not $czech_unix"
launch "$czech_unix"
play
import -window "$quiz" "$work/czech.png"
shot czech-path
changed=$(compare -metric AE -fuzz 5% "$work/question-1.png" "$work/czech.png" null: 2>&1)
[[ "$changed" == 0 ]] || fail "question 1 looks different from $czech ($changed pixels)"
# Closing the quiz window (Alt+F4: it has the focus) ends the program.
xdotool key alt+F4
ended "closing the quiz window"
ok

# NSIS's uninstaller copies itself to the temporary folder and returns at
# once; the copy does the work.
step="uninstall"
wine "$uninstaller" /S > "$work/uninstall.log" 2>&1
status=$?
[[ $status -eq 0 ]] || fail "the uninstaller ended with status $status"
all_gone() {
    [[ ! -e "$program_files" && ! -e "$shortcut" ]] && ! wine reg query "$uninstall_key" > /dev/null 2>&1
}
until_true 300 all_gone || fail "left behind after 30 s:$([[ -e $program_files ]] && echo " the install folder")$(
    [[ -e $shortcut ]] && echo " the shortcut")$(wine reg query "$uninstall_key" > /dev/null 2>&1 && echo " the registry key")"
ok
