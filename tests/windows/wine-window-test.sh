#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows quiz's own windows under Wine held to what the Linux desktop
# tests check, on an Xvfb of its own with a Czech keyboard and openbox, in a
# fresh Wine prefix, with the pictures in C:\Users\Jiří\Plocha\můj kvíz:
#   - each bad picture of the table below in place of question 1's middle
#     picture brings up the error box that Linux shows, with the path written
#     the Windows way; after it is closed the start page and the quiz window
#     come up;
#   - an advanced game typed on the keyboard: every species' name, each
#     Czech letter of it reaching the answer field, judged right, to the
#     result page (each picture is one grey, by which the test knows the
#     species asked);
#   - at 192 dpi the start page and the quiz window come up at twice their
#     size.
# One line per step; the exit status is non-zero at the first that fails.
#
# Usage: tests/windows/wine-window-test.sh <build-windows-dir> [screenshot-dir]
set -uo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$root/tests/windows/wine-desktop.sh" wine-windows "$@"

need_tools wine:wine wineboot:wine wineserver:wine winepath:wine Xvfb:xvfb openbox:openbox xdotool:xdotool \
    setxkbmap:x11-xkb-utils xmodmap:x11-xserver-utils xprop:x11-utils xwininfo:x11-utils \
    xclip:xclip import:imagemagick convert:imagemagick
quiz_exe="$build_dir/zelanor.exe"
demo="$build_dir/demo/obr"
need_built "$quiz_exe" "$demo"

# Room for the quiz window at twice its size.
start_wine_desktop 2560 2048 96
tree="$drive_c/users/Jiří/Plocha/můj kvíz"
mkdir -p "$tree"
tree_win=$(winepath -w "$tree" 2>/dev/null)
[[ "$tree_win" == 'C:\users\Jiří\Plocha\můj kvíz' ]] || fail "the pictures' folder is $tree_win"

# The demo pictures into the folder afresh.
demo_tree() { rm -rf "$tree/obr" && cp -r "$demo" "$tree/obr"; }
# The text of the error box that is up, as Ctrl+C copies it: its caption,
# text and buttons between lines of dashes.
error_box_text() {
    xdotool key ctrl+c
    sleep 0.5
    xclip -o -selection clipboard -t UTF8_STRING 2>/dev/null | tr -d '\r' |
        awk '/^-+$/ {part++; next} part == 2'
}

# A bad picture in place of question 1's middle one, obr\0\0.jpg: how it is
# made, and the error box's text, with %s for the file's full path.
bad_pictures=(
    "missing|true|Cannot open file \"%s\". No such file or directory."
    "a folder|mkdir|Cannot open file \"%s\". Is a directory."
    "empty|: >|JPEG error #42."
    "not a JPEG|echo 'not a photograph' >|JPEG error #53."
    "cut short in its header|head -c 200 \"$demo/0/0.jpg\" >|JPEG error #59."
)
for row in "${bad_pictures[@]}"; do
    IFS='|' read -r case make text <<< "$row"
    step="bad picture: $case"
    demo_tree
    rm "$tree/obr/0/0.jpg"
    eval "$make \"\$tree/obr/0/0.jpg\"" || fail "could not make the picture"
    # shellcheck disable=SC2059 # the table's text is the format
    want=$(printf "$text" "$tree_win\\obr\\0\\0.jpg")
    launch "$tree" "$quiz_exe" "error box"
    until_true 100 error_box || fail "no error box"
    sleep 0.5
    shown=$(error_box_text)
    [[ "$shown" == "$want" ]] || fail "the error box says '$shown', not '$want'"
    [[ "$case" == missing ]] && shot error-box
    xdotool key Return
    until_true 50 eval '! error_box' || fail "the error box stays after Enter"
    start=$(await "Start page") || fail "no start page after the error box"
    play
    close_window Zelanor
    ok
done

# Every picture of species s one grey, 20 + 12 s, so that a pixel of the
# quiz window tells the species asked.
grey_tree() {
    local file s
    demo_tree
    while IFS= read -r file; do
        s=$(basename "$file" .jpg)
        convert -size 320x240 "xc:rgb($((20 + 12 * s)),$((20 + 12 * s)),$((20 + 12 * s)))" -quality 95 "$file" ||
            fail "could not draw $file"
    done < <(find "$tree/obr" -name '*.jpg')
}
# The species whose picture the quiz window $1 shows at its middle or
# right-hand picture; nothing where neither is a grey of the tree.
species_shown() {
    local point x y hex r g b
    import -window "$1" "$work/question.png"
    for point in picture-centre picture-right; do
        read -r x y < <(journey_point "$point")
        hex=$(convert "$work/question.png" -crop "1x1+$x+$y" -depth 8 txt:- | sed -n 's/.* #\([0-9A-F]\{6\}\) .*/\1/p')
        [[ -n "$hex" ]] || continue
        r=$((16#${hex:0:2})) g=$((16#${hex:2:2})) b=$((16#${hex:4:2}))
        if ((r - g < 3 && g - r < 3 && g - b < 3 && b - g < 3 && g >= 14 && g <= 230)); then
            echo $(((g - 20 + 6) / 12))
            return
        fi
    done
}
# The species' names, as the program's catalogue has them.
mapfile -t names < <(awk '/AllSpecies = \{\{/ {on = 1; next} on && /^\}\};/ {exit} on' "$root/quiz/Catalogue.cpp" |
    sed -n 's/^ *{"\(.*\)", [0-9]*},$/\1/p')
((${#names[@]} == 18)) || fail "${#names[@]} names in quiz/Catalogue.cpp"

# An advanced game: each name typed into the field, checked there, and
# answered; a right answer brings the next species at once (a wrong one
# would leave the pictures and show the right name).
step="advanced game by keyboard"
grey_tree
launch "$tree" "$quiz_exe"
until_true 50 active_is "$start" || fail "the start page is not active"
xdotool key Down
sleep 0.3
xdotool key Return
quiz=$(await "Zelanor") || fail "no quiz window after Enter"
sleep $((start_page_seen + 6 - SECONDS))
for question in $(seq 18); do
    species=$(species_shown "$quiz")
    [[ -n "$species" ]] || fail "question $question shows no species of the tree"
    name=${names[species]}
    xdotool key Tab
    sleep 0.3
    xdotool type --delay 40 "$name"
    xdotool key ctrl+a ctrl+c
    sleep 0.3
    typed=$(xclip -o -selection clipboard -t UTF8_STRING 2>/dev/null)
    [[ "$typed" == "$name" ]] || fail "'$typed' in the field after typing '$name' (question $question)"
    ((question == 7)) && shot typed-name
    xdotool key Return
    ((question == 18)) && break
    next_species() { local now; now=$(species_shown "$quiz"); [[ -n "$now" && "$now" != "$species" ]]; }
    until_true 50 next_species || fail "'$name' was not taken as right (question $question)"
done
result=$(await "Start page") || fail "no result page after 18 right answers"
shot advanced-result
close_window 'Start page'
ok

# At 192 dpi (the prefix's LogPixels) both windows come up at twice the size.
step="192 dpi"
set_wine_dpi 192 || fail "could not set 192 dpi"
scale=2
demo_tree
launch "$tree" "$quiz_exe"
journey ok
step="192 dpi"
close_window Zelanor
ok
