#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows build as a Windows user gets it, under Wine on an Xvfb of its
# own with openbox, driven from outside with xdotool as a user would:
#   - a fresh 64-bit Wine prefix at 96 dpi, with a home of its own;
#   - the installer run silently for all users (/S /AllUsers): both programs
#     in C:\Program Files\Zelanor, the demo drawings in the teacher's folder
#     Public Pictures\Zelanor, the two Start-menu shortcuts (the quiz starting
#     in that folder, the picture manager opening it), the uninstall entry;
#   - the picture manager opened from its Start-menu shortcut; phones' and
#     web pages' photographs (HEIC, AVIF, a grid of tiles, one on its side,
#     print work in CMYK) copied as files and pasted into its first place
#     with Ctrl+V, each upright and in sRGB; over them a magenta picture
#     pasted from the X clipboard: a magenta JPEG in the teacher's folder; a
#     second file copied beside it;
#   - the installed quiz started as its shortcut starts it, on the journey
#     that the Linux desktop tests take (tests/support/desktop-journey.txt):
#     the start page comes up centred → "OK" → the quiz window takes the
#     focus at question 1, the teacher's magenta photo in the middle → each
#     picture of question 1 opens enlarged over
#     the whole screen and closes again → a whole game of empty answers to
#     the result page → "Konec" ends the program with status 0;
#   - the pictures played from a folder whose path has Czech letters and a
#     space;
#   - the installer run again, which keeps the folder it remembered in
#     HKLM\Software\Zelanor; then for a computer room, with /TEACHERFOLDER= a
#     folder on a mapped drive M: and /PHOTOSET= a set holding the magenta
#     photo: the drawings and the set's photo there, the shortcuts and the
#     HKLM value naming it; then the uninstaller: the program's folder, the
#     shortcuts, the entry and the HKLM value gone, both teacher's folders
#     left with the photos byte for byte as they were after each step;
#   - the installer run for the user alone (/S /CurrentUser): the programs in
#     the user's AppData\Local\Programs, the shortcuts in the user's Start
#     menu, the entry in HKCU, the drawings in the user's Pictures\Zelanor,
#     nothing in Program Files or HKLM; the quiz plays question 1 from its
#     shortcut; its uninstaller removes it;
#   - the MSI installed with msiexec /i /qn for a computer room, with
#     TEACHERFOLDER on the mapped drive, PHOTOSET and PHOTOEDITORS: the
#     folder remembered in HKLM, the shortcuts starting in it, an emptied
#     place filled, the quiz started from its shortcut shows the set's
#     magenta photo in question 1, and the picture manager started from its
#     shortcut shows it as the teacher's first photo; then one of the next version (built here
#     with wixl from the same template) over it without properties, which
#     keeps the folder and who may change it; then removed with msiexec /x: after each step the
#     programs are where the uninstall entry says, with the shortcuts, and
#     the teacher's photos are unchanged.
# One line per step; the exit status is non-zero at the first that fails. It
# stops only what it started: Xvfb, openbox and its own prefix's wineserver.
#
# Usage: tests/windows/wine-desktop-test.sh <build-windows-dir> [screenshot-dir]
set -uo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
# The Windows desktop under Wine, the journey every desktop test takes and
# the ways of driving the windows.
source "$root/tests/windows/wine-desktop.sh" wine "$@"
source "$root/tests/support/picture-colours.sh"
source "$root/tests/support/phone-photos-pasted.sh"

need_tools wine:wine wineboot:wine wineserver:wine Xvfb:xvfb openbox:openbox xdotool:xdotool \
    setxkbmap:x11-xkb-utils xmodmap:x11-xserver-utils xprop:x11-utils xwininfo:x11-utils \
    import:imagemagick compare:imagemagick convert:imagemagick identify:imagemagick xclip:xclip \
    strings:binutils wixl:wixl sha256sum:coreutils
version=$(sed -n 's/^project(Zelanor VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
installer="$build_dir/zelanor-$version-setup.exe"
msi="$build_dir/zelanor-$version.msi"
need_built "$installer" "$msi"

start_wine_desktop 1280 1024 96

# Where the installations go: for all users, and for the user alone.
program_files="$drive_c/Program Files/Zelanor"
machine_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zelanor'
machine_menu="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
public_folder="$drive_c/users/Public/Pictures/Zelanor"
public_folder_win='C:\users\Public\Pictures\Zelanor'
user_dir="$drive_c/users/$(id -un)"
user_programs="$user_dir/AppData/Local/Programs/Zelanor"
user_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zelanor'
user_menu="$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
manager_shortcut_name='Zelanor – vlastní fotografie.lnk'
# A computer room's folder on a share mapped as the drive M:; Wine's reg
# prints the registry in the console's code page, so its name is ASCII.
share="$work/share"
classroom_win='M:\ucebna\Zelanor'
classroom="$share/ucebna/Zelanor"
remembered_key='HKLM\Software\Zelanor'

# The value $2 of the registry key $1.
registry_value() {
    wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}
# Fails unless HKLM\Software\Zelanor remembers the folder $1 (in any case).
expect_remembered() {
    local remembered
    remembered=$(registry_value "$remembered_key" TeacherFolder)
    [[ "${remembered,,}" == "${1,,}" ]] || fail "HKLM\\Software\\Zelanor remembers '$remembered', not $1"
}
# Whether a line of standard input is $1 (in any case), also after the one
# character of length that a shortcut may write before a string.
has_line() {
    want="$1" awk 'BEGIN {w = tolower(ENVIRON["want"])} {l = tolower($0)}
                   l == w || substr(l, 2) == w {found = 1} END {exit !found}'
}
# Fails unless the shortcut $1 starts the program $2 (a Windows path), with the
# working folder $3 where given and the arguments $4 where given. A shortcut
# holds the target in ANSI and the working folder and arguments in UTF-16.
expect_shortcut() {
    [[ -f "$1" ]] || fail "no shortcut $1"
    strings -a "$1" | has_line "$2" || fail "the shortcut ${1##*/} does not start $2"
    [[ -z "${3:-}" ]] || strings -a -el "$1" | has_line "$3" || strings -a -el "$1" | has_line "$3\\" ||
        fail "the shortcut ${1##*/} does not start in $3"
    [[ -z "${4:-}" ]] || strings -a -el "$1" | has_line "$4" ||
        fail "the shortcut ${1##*/} does not pass $4"
}
# Fails unless every place of the teacher's folder $1 has a picture.
expect_places_filled() {
    local slot
    for slot in 0 2 3; do
        [[ -n "$(find "$1/obr/$slot" -name '*.jpg' 2>/dev/null)" ]] || fail "no pictures in $1/obr/$slot"
    done
    (($(find "$1/obr" -name '*.jpg' | wc -l) >= 30)) || fail "fewer than 30 pictures in $1/obr"
}
# Runs the installer silently with the arguments given.
install_nsis() {
    wine "$installer" /S "$@" > "$work/install.log" 2>&1
    local status=$?
    [[ $status -eq 0 ]] || fail "the installer ended with status $status"
}
# Fails unless both programs are in the folder $1, named $2 for the message.
expect_programs() {
    local program
    for program in zelanor.exe zelanor-fotografie.exe; do
        [[ -f "$1/$program" ]] || fail "no $program in $2"
    done
}
# Whether none of the installed programs runs: one that runs on keeps its
# file, and the uninstaller would leave the folder behind.
no_program_runs() { ! pgrep -f 'zelanor(-fotografie)?\.exe' > /dev/null; }
# Runs the NSIS uninstaller $1 silently, once no program of the install
# runs, and waits for the folder $2, the shortcut $3 and the registry key $4
# to go. The uninstaller copies itself to the temporary folder and returns at
# once; the copy does the work.
uninstall_nsis() {
    until_true 100 no_program_runs ||
        fail "a program of the install still runs: $(pgrep -af 'zelanor(-fotografie)?\.exe' | tr '\n' ' ')"
    wine "$1" /S > "$work/uninstall.log" 2>&1
    local status=$?
    [[ $status -eq 0 ]] || fail "the uninstaller ended with status $status"
    all_gone() { [[ ! -e "$2" && ! -e "$3" ]] && ! wine reg query "$4" > /dev/null 2>&1; }
    until_true 300 all_gone "$@" || fail "left behind after 30 s:$([[ -e $2 ]] &&
        echo " the install folder ($(cd "$2" && find . -mindepth 1 | head -n 5 | tr '\n' ' '))")$(
        [[ -e $3 ]] && echo " the shortcut")$(wine reg query "$4" > /dev/null 2>&1 && echo " the registry key")"
}

# The installer, silently, as an administrator installs for everyone.
step="install for all users"
install_nsis /AllUsers
expect_programs "$program_files" "C:\\Program Files\\Zelanor"
[[ ! -e "$program_files/obr" ]] || fail "obr in C:\\Program Files\\Zelanor"
expect_places_filled "$public_folder"
shortcut="$machine_menu/Zelanor.lnk"
expect_shortcut "$shortcut" 'C:\Program Files\Zelanor\zelanor.exe' "$public_folder_win"
expect_shortcut "$machine_menu/$manager_shortcut_name" 'C:\Program Files\Zelanor\zelanor-fotografie.exe' "" \
    "\"$public_folder_win\""
[[ "$(registry_value "$machine_key" DisplayName)" == Zelanor ]] || fail "the uninstall entry has no DisplayName Zelanor"
uninstaller=$(registry_value "$machine_key" UninstallString | tr -d '"')
[[ -f "$(winepath -u "$uninstaller" 2>/dev/null)" ]] || fail "no uninstaller at $uninstaller"
ok

# A teacher's photos put in through the picture manager, opened from its
# Start-menu shortcut as a teacher opens it: phones' and web pages'
# photographs copied as files, then a magenta picture copied as an image
# (xclip serves both on the X clipboard, which Wine hands on to Windows
# programs), each pasted with Ctrl+V into the first place, which is selected
# as the window opens; the manager ends when its window is closed. Then a
# file of another name beside the photo, copied.
step="teacher's photos"
convert -size 800x600 xc:'#ff00ff' "$work/magenta.png" || fail "could not draw the magenta picture"
wine start /wait /unix "$machine_menu/$manager_shortcut_name" > "$work/manager.log" 2>&1 &
program_pid=$!
manager=$(await "Zelanor – vlastní fotografie" 300) || fail "no picture manager within 30 s"
until_true 50 active_is "$manager" || fail "the picture manager's window is not active"
sleep 1
shot manager
paste_phone_photos "$public_folder"
shot manager-phone-photos
xclip -quiet -selection clipboard -t image/png -i "$work/magenta.png" > "$work/xclip.log" 2>&1 &
pids+=($!)
sleep 0.5
paste_over "the magenta picture"
photo="$public_folder/obr/0/0.jpg"
until_true 100 is_magenta_jpeg "$photo" ||
    fail "Ctrl+V did not put the magenta photo into obr\\0\\0.jpg (colour: $(colour_of "$photo"))"
shot manager-pasted
close_window "Zelanor – vlastní fotografie"
cp "$public_folder/obr/3/2.jpg" "$public_folder/obr/0/vlastní fotka.jpg" || fail "could not copy the second photo in"
(cd "$public_folder" && sha256sum obr/0/0.jpg "obr/0/vlastní fotka.jpg") > "$work/photos.sha256"
# Fails unless the teacher's photos are there byte for byte, after $1.
expect_photos_kept() {
    (cd "$public_folder" 2>/dev/null && sha256sum --quiet -c "$work/photos.sha256" > /dev/null 2>&1) ||
        fail "the teacher's photos changed or went after $1"
}
ok

# Started as its shortcut starts it, in the teacher's folder: the journey.
launch "$public_folder"
# After "OK", a point of the middle picture (Image1, 393x480 at 320,95) left
# of the right-hand one that lies over its right edge: the teacher's photo.
expect_magenta_question_1() {
    import -window "$quiz" "$work/question-1.png"
    colour=$(colour_of "$work/question-1.png" 1x1+420+335)
    is_magenta "$colour" || fail "the middle picture of question 1 is $colour, not the teacher's magenta photo"
}
step_done() {
    [[ "$step" == ok ]] && expect_magenta_question_1
    ok
}
journey
step_done() { ok; }

# The pictures copied to a folder of a Czech user, the program started there.
step="Czech path"
czech='C:\Users\Jiří\Plocha\můj kvíz'
czech_unix="$drive_c/users/Jiří/Plocha/můj kvíz"
{ mkdir -p "$czech_unix" && cp -r "$public_folder/obr" "$czech_unix/"; } || fail "could not copy the pictures"
[[ "$(realpath "$(winepath -u "$czech" 2>/dev/null)")" == "$czech_unix" ]] || fail "$czech is not $czech_unix"
launch "$czech_unix"
play
import -window "$quiz" "$work/czech.png"
shot czech-path
changed=$(compare -metric AE -fuzz 5% "$work/before.png" "$work/czech.png" null: 2>&1)
[[ "$changed" == 0 ]] || fail "question 1 looks different from $czech ($changed pixels)"
# Closing the quiz window (Alt+F4: it has the focus) ends the program.
close_window Zelanor
ok

# Installed again over itself, as an update would be: the photos stay, and
# so does the folder remembered.
step="install again"
install_nsis /AllUsers
expect_photos_kept "installing again"
expect_places_filled "$public_folder"
expect_remembered "$public_folder_win"
ok

# A computer room: the share mapped as M:, a photo set with the teacher's
# magenta photo for the first place lying on it.
step="installer for a classroom"
mkdir -p "$share/sady" && ln -s "$share" "$WINEPREFIX/dosdevices/m:" || fail "could not map M:"
python3 -c 'import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w") as s: s.write(sys.argv[2], "obr/0/0.jpg")' \
    "$share/sady/bobovite.zelanor" "$public_folder/obr/0/0.jpg" || fail "could not make the photo set"
photo_set_win='M:\sady\bobovite.zelanor'
install_nsis /AllUsers "/TEACHERFOLDER=$classroom_win" "/PHOTOSET=$photo_set_win" /PHOTOEDITORS=*S-1-5-32-544
expect_places_filled "$classroom"
is_magenta_jpeg "$classroom/obr/0/0.jpg" || fail "the set's magenta photo is not in $classroom_win\obr\0\0.jpg"
expect_shortcut "$shortcut" 'C:\Program Files\Zelanor\zelanor.exe' "$classroom_win"
expect_shortcut "$machine_menu/$manager_shortcut_name" 'C:\Program Files\Zelanor\zelanor-fotografie.exe' "" \
    "\"$classroom_win\""
expect_remembered "$classroom_win"
[[ "$(registry_value "$remembered_key" PhotoEditors)" == '*S-1-5-32-544' ]] ||
    fail "HKLM\\Software\\Zelanor does not remember who may change the photos"
(cd "$classroom" && sha256sum obr/0/0.jpg obr/2/0.jpg) > "$work/classroom.sha256"
# Fails unless the classroom's photos are there byte for byte, after $1.
expect_classroom_kept() {
    (cd "$classroom" 2>/dev/null && sha256sum --quiet -c "$work/classroom.sha256" > /dev/null 2>&1) ||
        fail "the classroom's photos changed or went after $1"
}
expect_photos_kept "installing for a classroom"
ok

step="uninstall"
uninstall_nsis "$uninstaller" "$program_files" "$shortcut" "$machine_key"
[[ ! -e "$machine_menu/$manager_shortcut_name" ]] || fail "the picture manager's shortcut stays"
[[ -z "$(registry_value "$remembered_key" TeacherFolder)" ]] || fail "HKLM\\Software\\Zelanor still names a folder"
expect_photos_kept "uninstalling"
expect_classroom_kept "uninstalling"
expect_places_filled "$public_folder"
ok

# For the user alone: nothing for all users, everything in the user's folders.
step="install for the user"
install_nsis /CurrentUser
expect_programs "$user_programs" "the user's AppData\\Local\\Programs\\Zelanor"
[[ ! -e "$program_files" ]] || fail "it wrote into C:\\Program Files\\Zelanor"
! wine reg query "$machine_key" > /dev/null 2>&1 || fail "it wrote $machine_key"
[[ ! -e "$machine_menu/Zelanor.lnk" ]] || fail "it wrote a shortcut for all users"
user_folder="$(realpath "$user_dir/Pictures")/Zelanor"
user_folder_win="$(winepath -w "$user_folder" 2>/dev/null)"
expect_places_filled "$user_folder"
user_quiz_win="$(winepath -w "$user_programs" 2>/dev/null)\\zelanor.exe"
expect_shortcut "$user_menu/Zelanor.lnk" "$user_quiz_win"
expect_shortcut "$user_menu/$manager_shortcut_name" "${user_quiz_win%zelanor.exe}zelanor-fotografie.exe"
user_uninstaller=$(registry_value "$user_key" UninstallString | tr -d '"')
[[ -f "$(winepath -u "$user_uninstaller" 2>/dev/null)" ]] || fail "no uninstaller at $user_uninstaller"
expect_photos_kept "installing for the user"
ok

step="play for the user"
launch "$user_folder" "$user_quiz_win"
play
close_window Zelanor
ok

step="uninstall for the user"
uninstall_nsis "$user_uninstaller" "$user_programs" "$user_menu/Zelanor.lnk" "$user_key"
ok

# The MSI's uninstall entries: the keys under Uninstall named by a product
# code whose DisplayName is Zelanor.
msi_keys() {
    wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null | tr -d '\r' |
        awk '/^HKEY/ {key = $0} /^ +DisplayName +REG_SZ +Zelanor$/ && key ~ /\\\{/ {print key}'
}
# Fails unless the MSI of version $1 is installed: one entry, naming the
# version and a folder with both programs; the shortcuts (Windows puts them
# into the Start menu of all users, Wine's msiexec into the user's), which
# go to $msi_menu, starting in the classroom's folder, also remembered in
# HKLM; and the teacher's photos unchanged.
expect_msi_installed() {
    local keys location program menu
    keys=$(msi_keys)
    [[ -n "$keys" ]] || fail "no uninstall entry after installing $1"
    [[ $(wc -l <<< "$keys") == 1 ]] || fail "$(wc -l <<< "$keys") uninstall entries after installing $1"
    [[ "$(registry_value "$keys" DisplayVersion)" == "$1" ]] ||
        fail "the entry names $(registry_value "$keys" DisplayVersion), not $1"
    location=$(registry_value "$keys" InstallLocation)
    location="${location%\\}"
    for program in zelanor.exe zelanor-fotografie.exe; do
        [[ -f "$(winepath -u "$location\\$program" 2>/dev/null)" ]] || fail "no $program in $location"
    done
    for menu in "$machine_menu" "$user_menu" ""; do
        [[ -n "$menu" ]] || fail "no Start-menu shortcut after installing $1"
        [[ -f "$menu/Zelanor.lnk" ]] && break
    done
    expect_shortcut "$menu/Zelanor.lnk" "$location\\zelanor.exe" "$classroom_win"
    expect_shortcut "$menu/$manager_shortcut_name" "$location\\zelanor-fotografie.exe" "" "\"$classroom_win\\\\\""
    msi_menu=$menu
    expect_remembered "$classroom_win\\"
    expect_photos_kept "installing the MSI $1"
}

# For a computer room, on the mapped drive, with the set: a drawing gone from
# the classroom's folder comes back, as the picture manager puts it into each
# empty place while the MSI installs, and the set's photo goes in over the
# drawing; the quiz started from the shortcut shows it.
step="MSI"
rm "$classroom/obr/3/5.jpg" "$classroom/obr/0/0.jpg"
wine msiexec /i "$(winepath -w "$msi")" TEACHERFOLDER="$classroom_win" PHOTOSET="$photo_set_win" \
    PHOTOEDITORS='*S-1-5-32-544' /qn > "$work/msi.log" 2>&1 || fail "msiexec /i ended with status $?"
expect_msi_installed "$version"
[[ -f "$classroom/obr/3/5.jpg" ]] || fail "the MSI put no drawing into the empty place obr\\3\\5.jpg"
expect_classroom_kept "the MSI's set"
launch "$work" "$msi_menu/Zelanor.lnk"
play
expect_magenta_question_1
close_window Zelanor
# The picture manager from its shortcut opens the classroom's folder with the
# set's photo as the teacher's own: the first place, selected at the top of
# the list, shows the magenta preview.
wine start /wait /unix "$msi_menu/$manager_shortcut_name" > "$work/manager.log" 2>&1 &
program_pid=$!
manager=$(await "Zelanor – vlastní fotografie" 300) || fail "no picture manager from the MSI's shortcut within 30 s"
sleep 1
shot manager-classroom
import -window "$manager" "$work/manager-classroom.png"
colour=$(colour_of "$work/manager-classroom.png" 40x30+31+102)
is_magenta "$colour" || fail "the picture manager's first preview is $colour, not the set's magenta photo"
close_window "Zelanor – vlastní fotografie"
ok

# The same package numbered one higher replaces it in place.
step="MSI upgrade"
next_version="${version%.*}.$((${version##*.} + 1))"
(cd "$build_dir" && wixl --arch x64 -D Version="$next_version" -D Win64=yes -D Stage=windows/stage/programs \
    -o "$work/next.msi" windows/zelanor.wxs windows/texts.wxs) > "$work/wixl.log" 2>&1 ||
    fail "wixl: $(tail -n 1 "$work/wixl.log")"
wine msiexec /i "$(winepath -w "$work/next.msi")" /qn > "$work/msi.log" 2>&1 || fail "msiexec /i ended with status $?"
expect_msi_installed "$next_version"
expect_classroom_kept "the MSI's upgrade"
[[ "$(registry_value "$remembered_key" PhotoEditors)" == '*S-1-5-32-544' ]] ||
    fail "the upgrade forgot who may change the photos"
ok

step="MSI uninstall"
msi_folder=$(winepath -u "$(registry_value "$(msi_keys)" InstallLocation)" 2>/dev/null)
wine msiexec /x "$(winepath -w "$work/next.msi")" /qn > "$work/msi.log" 2>&1 || fail "msiexec /x ended with status $?"
[[ -z "$(msi_keys)" ]] || fail "the uninstall entry stays"
[[ -n "$msi_folder" && ! -e "$msi_folder/zelanor.exe" ]] || fail "zelanor.exe stays in $msi_folder"
[[ ! -e "$machine_menu/Zelanor.lnk" && ! -e "$user_menu/Zelanor.lnk" ]] || fail "the shortcut stays"
[[ -z "$(registry_value "$remembered_key" TeacherFolder)" ]] || fail "HKLM\\Software\\Zelanor still names a folder"
expect_photos_kept "removing the MSI"
expect_classroom_kept "removing the MSI"
ok
