# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# The journey through the quiz's windows that every desktop test takes, on
# Linux and under Wine alike, step by step as tests/support/desktop-journey.txt
# lists them. Sourced after desktop-driving.sh. The test starts the program
# ($program_pid), puts its start page's id in $start and the time it came up
# ($SECONDS) in $start_page_seen; it defines `fail`, `shot <state>`, and
# `step_done` where it reports each step. $window_frames is "windows" under
# Wine, where the frame around the client area is Windows' own and not the
# one the window manager draws.
# shellcheck disable=SC2154 # the test's variables

journey_table="$(dirname "${BASH_SOURCE[0]}")/desktop-journey.txt"
# The two fields after the name $2 in the table's row of kind $1.
journey_row() { awk -v kind="$1" -v name="$2" '$1 == kind && $2 == name {print $3, $4; exit}' "$journey_table"; }
# A size of the table at the run's scale: width height.
journey_size() {
    local w h
    read -r w h < <(journey_row size "$1")
    echo $((w * ${scale:-1})) $((h * ${scale:-1}))
}
# A point of the table at 96 dpi, as click_in takes it: x y.
journey_point() { journey_row point "$1"; }
journey_steps() { awk '$1 == "step" {print $2}' "$journey_table"; }
journey_runs() { awk '$1 == "run" {print $2, $3}' "$journey_table"; }
# Clicks the table's point $2 in the window $1 ($3 times where given).
click_point() {
    local x y
    read -r x y < <(journey_point "$2")
    click_in "$1" "$x" "$y" "${3:-}"
}
# The program's error box, captioned with its name (under Wine once with the
# .exe of its file name).
error_box() { [[ -n "$(visible zelanor)$(visible zelanor.exe)" ]]; }

# Takes the journey's steps in order, up to the step $1 where given.
journey() {
    local s
    for s in $(journey_steps); do
        step=$s
        "journey_${s//-/_}"
        ! declare -F step_done >/dev/null || step_done
        [[ "$s" == "${1:-}" ]] && break
    done
}

# The start page, centred on the screen within the frame's thickness; leaves
# the work area in ax ay aw ah. Under Wine the program centres the frame
# Windows would draw, not the window manager's, which at 192 dpi differ by
# more than the frame drawn: there the client area may lie off centre by up
# to Windows' own frame, 8 pixels a side and 40 for the caption and border
# at 96 dpi.
journey_start_page() {
    local w h off dx dy s=${scale:-1}
    if [[ "${window_frames:-}" == windows ]]; then
        read -r _ _ w h < <(client "$start")
        [[ "$w $h" == "$(journey_size start-page)" ]] || fail "start page is ${w}x$h"
        off=$(off_centre "$start")
        IFS=, read -r dx dy <<< "${off:-0,0}"
        ((${dx#-} <= 8 * s && ${dy#-} <= 40 * s)) || fail "start page not centred: off by $off"
        read -r ax ay aw ah < <(work_area)
    else
        # shellcheck disable=SC2046 # width and height
        expect_centred_start_page "$start" $(journey_size start-page)
    fi
    shot start-page
}

# "OK": the quiz window comes and takes the focus, its id in $quiz; the start
# page goes. The start cover lies over the pictures for the first five seconds
# after the start page came up, which this waits out.
journey_ok() {
    local w h cover_left
    click_point "$start" ok
    quiz=$(await "Zelanor") || fail "no quiz window after OK$(error_box && echo ": an error box is up")"
    until_true 50 active_is "$quiz" || fail "the quiz window is not active after OK"
    until_true 50 gone "Start page" || fail "the start page stays after OK"
    read -r _ _ w h < <(client "$quiz")
    [[ "$w $h" == "$(journey_size quiz-window)" ]] || fail "quiz window is ${w}x$h"
    cover_left=$((start_page_seen + 6 - SECONDS))
    ((cover_left > 0)) && sleep "$cover_left"
    error_box && fail "an error box over the quiz window"
    shot quiz-window
}

# Opens the table's picture $1 of the quiz window ($2 clicks) as $detail and
# waits until it covers the work area (Wine maximises it through the window
# manager).
open_picture() {
    click_point "$quiz" "$1" "${2:-}"
    detail=$(await "Detajl") || fail "no enlarged picture for $1"
    covers() {
        local x y w h fl fr ft fb
        read -r x y w h < <(client "$detail")
        read -r fl fr ft fb < <(frame "$detail")
        geometry="$((x - fl)) $((y - ft)) $((w + fl + fr)) $((h + ft + fb))"
        [[ "$geometry" == "$ax $ay $aw $ah" ]]
    }
    until_true 50 covers || fail "enlarged picture for $1 covers $geometry, the work area $ax $ay $aw $ah"
    # A click within the double-click time (half a second) of the one that
    # opened the picture would be taken for its second half.
    sleep 1
}
back_to_quiz() {
    until_true 50 gone "Detajl" || fail "the enlarged picture stays open after $1"
    until_true 50 active_is "$quiz" || fail "the quiz window is not active after $1"
}

# Question 1 is always species 0: its middle and right-hand pictures, closed
# by a click, by Escape, and after a double-click, which leaves it open; the
# quiz window is back unchanged.
journey_enlarge() {
    local changed
    import -window "$quiz" "$work/before.png"
    open_picture picture-centre
    shot enlarged
    click_point "$detail" enlarged
    back_to_quiz "a click"
    open_picture picture-right
    xdotool key Escape
    back_to_quiz "Escape"
    open_picture picture-centre 2
    gone "Detajl" && fail "a double-click closed the enlarged picture"
    xdotool key Return
    sleep 0.5
    gone "Detajl" && fail "Enter closed the enlarged picture"
    click_point "$detail" enlarged
    back_to_quiz "a click after a double-click"
    sleep 0.5
    import -window "$quiz" "$work/after.png"
    changed=$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1)
    [[ "$changed" == 0 ]] || fail "the quiz window changed while a picture was enlarged ($changed pixels)"
}

# A whole game of empty answers: Enter answers wrong and shows the right
# name, Enter again moves on; on question 18 the second Enter ends the game.
# Each Enter is waited for, so none falls on the result page, whose id goes
# to $result.
journey_game() {
    local question presses=0
    # Uncompressed pictures of the window, compared byte for byte: quick
    # enough to look after each Enter.
    answered() {
        import -window "$quiz" "$work/after-key.ppm"
        ! cmp -s "$work/before-key.ppm" "$work/after-key.ppm"
    }
    import -window "$quiz" "$work/before-key.ppm"
    for question in $(seq 18); do
        for _ in answer next; do
            xdotool key Return
            presses=$((presses + 1))
            ((presses == 36)) && break
            until_true 100 answered || fail "nothing changed after Enter $presses (question $question)"
            mv "$work/after-key.ppm" "$work/before-key.ppm"
            ((presses == 1)) && shot wrong-answer
        done
    done
    result=$(await "Start page") || fail "no result page after 36 Enters"
    until_true 50 gone "Zelanor" || fail "the quiz window stays after the game"
    sleep 0.5
    expect_result_page_size
    shot result
}

# The result page is as large as the table says with its frame. The window
# manager's frame, scaled, rounds its odd pixels to whole pixels of the
# program; Windows' frame is not the one drawn: its client area is what is
# left inside up to 8 pixels at each side and a caption and border of up to
# 40.
expect_result_page_size() {
    local w h fl fr ft fb want_w want_h dw dh s=${scale:-1}
    read -r want_w want_h < <(journey_size result-page)
    read -r _ _ w h < <(client "$result")
    if [[ "${window_frames:-}" == windows ]]; then
        ((w <= want_w && w >= want_w - 16 * s && h <= want_h && h >= want_h - 40 * s)) ||
            fail "result page is ${w}x$h"
        return
    fi
    read -r fl fr ft fb < <(frame "$result")
    dw=$((w + fl + fr - want_w))
    dh=$((h + ft + fb - want_h))
    ((${dw#-} <= 2 * (s - 1) && ${dh#-} <= 2 * (s - 1))) || fail "result page is ${w}x$h framed $fl $fr $ft $fb"
}

# "Konec" ends the program with status 0.
journey_konec() {
    click_point "$result" ok
    program_ended "Konec"
}

# Waits for the program to end after $1 and checks its status.
program_ended() {
    local status
    until_true 100 eval '! kill -0 "$program_pid" 2>/dev/null' || fail "the program runs on after $1"
    wait "$program_pid"
    status=$?
    program_pid=
    [[ $status -eq 0 ]] || fail "the program ended with status $status after $1"
}
