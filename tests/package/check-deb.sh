#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the .deb, checks it with lintian (no error or warning may show) and
# that it ships no pictures and nothing for a user's home, installs it on
# this machine with dpkg, validates its two desktop entries and its AppStream
# metadata (appstreamcli, pedantic: no finding of any kind may show), and
# then plays a teacher's part in a home of its own (no user-dirs.dirs, no
# XDG_* variables, so the Pictures folder is ~/Pictures):
#  - the quiz's menu entry, started as a menu starts it under xvfb-run,
#    fills ~/Pictures/Zelanor with the thirty demo drawings and brings up the
#    start page with no error box and no other window;
#  - the teacher puts a photograph over obr/0/0.jpg and a second one beside
#    it under a name of their own;
#  - installing the same package again, starting the menu entry again,
#    upgrading to the next version, removing the package, and installing and
#    purging it each leave both photographs byte for byte and every file and
#    folder of the teacher's folder as it was (a list of names, sizes, times,
#    inodes and checksums);
#  - with the administrator's setting TeacherFolder= in
#    /etc/xdg/Zelanor/zelanor-fotografie.conf naming a shared folder the
#    teacher's photo is in, a new account that may only read that folder
#    (nobody) starts the quiz's menu entry: the quiz plays from the shared
#    folder, and the picture manager's menu entry opens its window on it;
#    neither makes a folder in the pupil's home nor changes the shared one.
#    The setting is removed at the end.
# One line per step.
# Needs root (dpkg -i), lintian, appstream, desktop-file-utils, xvfb,
# x11-utils and imagemagick.
# Usage: tests/package/check-deb.sh [build-dir]
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build_dir="$(realpath "${1:-$root/build}")"

fail() { echo "check-deb: FAIL: $*" >&2; exit 1; }
passed() { echo "check-deb: $*: ok"; }

[[ $(id -u) -eq 0 ]] || fail "needs root to install the package"
for tool in lintian appstreamcli desktop-file-validate xvfb-run xwininfo xprop convert; do
    command -v "$tool" >/dev/null || fail "no $tool: ZELANOR_TEST_TOOLS=1 scripts/setup installs it"
done

cmake --build "$build_dir"
rm -f "$build_dir"/zelanor_*.deb
(cd "$build_dir" && cpack -G DEB >/dev/null)
debs=("$build_dir"/zelanor_*.deb)
deb="${debs[0]}"
[[ -f "$deb" ]] || fail "cpack made no .deb"
dpkg-deb --field "$deb" Package Version Depends Installed-Size

# Lintian's informational notes are shown but do not fail the check. It warns
# about running as root, which is how this check has to run.
lintian --display-info --fail-on error,warning "$deb" 2> >(grep -v 'running with root privileges' >&2) \
    || fail "lintian found errors or warnings"
passed "lintian $(basename "$deb")"

# The teacher's pictures live in their home; the package brings its drawings
# inside the picture manager.
shipped=$(dpkg-deb --fsys-tarfile "$deb" | tar -t)
! grep -E '^\./(home|root)(/|$)' <<<"$shipped" || fail "the package ships files for a home folder"
! grep -E '^\./usr/share/zelanor/obr(/|$)' <<<"$shipped" || fail "the package still ships share/zelanor/obr"
passed "no files under /home and no share/zelanor/obr"

work=$(mktemp -d)
# The shared folder's pupil, another account, reaches into it.
chmod 755 "$work"
setting=/etc/xdg/Zelanor/zelanor-fotografie.conf
[[ ! -e $setting ]] || cp -p "$setting" "$work/setting-before"
installed() { dpkg-query -W -f='${Status}\n' zelanor 2>/dev/null | grep -q 'install ok installed'; }
clean_up() {
    if installed; then
        dpkg -P zelanor >/dev/null || echo "check-deb: could not remove the package" >&2
    fi
    if [[ -e "$work/setting-before" ]]; then
        cp -p "$work/setting-before" "$setting"
    else
        rm -f "$setting"
        rmdir --ignore-fail-on-non-empty "${setting%/*}" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap clean_up EXIT
# dpkg -i does not fetch dependencies; apt-get completes them if any are missing.
if ! dpkg -i "$deb" >/dev/null; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -f -qq
fi
installed || fail "the package did not install"
passed "dpkg -i $(basename "$deb")"

# The AppStream id names the metadata file and the quiz's desktop entry alike.
metainfo=$(dpkg -L zelanor | grep '^/usr/share/metainfo/.*\.metainfo\.xml$') || fail "no AppStream metadata"
app_id=$(basename "$metainfo" .metainfo.xml)
# appstreamcli passes a file with pedantic or informational findings; here
# any finding fails.
findings=$(appstreamcli validate --no-net --pedantic --no-color "$metainfo" 2>&1) && valid=1 || valid=0
if [[ $valid -eq 0 ]] || grep -q '^[EWIP]: ' <<<"$findings"; then
    echo "$findings"
    fail "appstreamcli validate: findings in $metainfo"
fi
passed "appstreamcli validate $(basename "$metainfo")"
for page in zelanor zelanor-fotografie; do
    [[ -f /usr/share/man/man6/$page.6.gz ]] || fail "no manual page for $page"
done
[[ -f /usr/share/doc/zelanor/copyright && -f /usr/share/doc/zelanor/changelog.gz ]] \
    || fail "no copyright or changelog in /usr/share/doc/zelanor"

quiz_entry=/usr/share/applications/$app_id.desktop
manager_entry=/usr/share/applications/$app_id.fotografie.desktop
for desktop in "$quiz_entry" "$manager_entry"; do
    [[ -f "$desktop" ]] || fail "no desktop entry at $desktop"
    complaints=$(desktop-file-validate "$desktop" 2>&1) || true
    [[ -z "$complaints" ]] || fail "desktop-file-validate: $complaints"
    # The programs choose the teacher's folder themselves.
    ! grep -q '^Path=' "$desktop" || fail "$desktop starts its program in a fixed folder"
    manager=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
    [[ "$manager" == /usr/bin/zelanor-fotografie && -x "$manager" ]] \
        || fail "$desktop starts '$manager', not the installed picture manager"
done
icon=$(sed -n 's/^Icon=//p' "$quiz_entry")
for size in 16 22 24 32 48 64 128 256; do
    [[ -f "/usr/share/icons/hicolor/${size}x${size}/apps/$icon.png" ]] || fail "no ${size}x${size} icon"
done
command=$(sed -n 's/^Exec=//p' "$quiz_entry" | sed 's/ *%[a-zA-Z]//g')
passed "desktop entries, manual pages and icons"

# A teacher's account: a new home, and none of the XDG_* variables that could
# point the Pictures folder elsewhere (only the session's runtime folder).
home="$work/home"
mkdir "$home"
teacher=(env)
for variable in $(compgen -e | grep '^XDG_'); do
    teacher+=(-u "$variable")
done
mkdir -m 700 "$work/runtime"
teacher+=(HOME="$home" XDG_RUNTIME_DIR="$work/runtime")
folder="$home/Pictures/Zelanor"
player=("${teacher[@]}")

# Starts the quiz's menu entry as a menu does, under xvfb-run as the player
# (the teacher unless said otherwise). With $2 the quiz must play from that
# folder.
# The start page must come up with no error box (titled by a program's file
# name; the windows have their own captions) and without the picture
# manager's window; the picture manager must have ended with status 0. The
# quiz it started is ended again through the start page's process id.
play_from_menu() {
    # shellcheck disable=SC2016 # the script runs inside the X server with its own variables
    "${player[@]}" xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
        command=$1
        expected_folder=$2
        $command &
        launcher=$!
        windows() { xwininfo -root -tree 2>/dev/null; }
        for _ in $(seq 300); do
            windows | grep -q "\"Start page\"" && break
            sleep 0.1
        done
        sleep 2
        tree=$(windows)
        start=$(grep "\"Start page\"" <<<"$tree" | awk "{print \$1}" | head -n 1)
        if [[ -z "$start" ]]; then
            echo "check-deb: FAIL: no start page on screen after \"$command\"" >&2
            kill "$launcher" 2>/dev/null
            exit 1
        fi
        quiz=$(xprop -id "$start" _NET_WM_PID | sed -n "s/.* = //p")
        status=0
        played_in=$(readlink "/proc/$quiz/cwd")
        if [[ -n "$expected_folder" && "$played_in" != "$expected_folder" ]]; then
            echo "check-deb: FAIL: the quiz plays from $played_in, not $expected_folder" >&2
            status=1
        fi
        if [[ "$quiz" != "$launcher" ]]; then
            if kill -0 "$launcher" 2>/dev/null; then
                echo "check-deb: FAIL: the picture manager runs on beside the quiz" >&2
                kill "$launcher"
                status=1
            fi
            wait "$launcher" && code=0 || code=$?
            if [[ $code -ne 0 ]]; then
                echo "check-deb: FAIL: the picture manager ended with status $code" >&2
                status=1
            fi
        fi
        if grep -qE "\"(zelanor|zelanor-fotografie)\": \(\"" <<<"$tree"; then
            echo "check-deb: FAIL: an error box came up" >&2
            status=1
        fi
        if grep -q "vlastn.* fotografie\": (\"" <<<"$tree"; then
            echo "check-deb: FAIL: the picture manager showed its window" >&2
            status=1
        fi
        kill "$quiz"
        for _ in $(seq 50); do
            kill -0 "$quiz" 2>/dev/null || break
            sleep 0.1
        done
        exit "$status"
    ' play "$command" "${2:-}" || fail "the menu entry did not start the quiz cleanly ($1)"
}

play_from_menu "first start"
if [[ ! -d "$folder" ]]; then
    find "$home" -maxdepth 3 >&2
    fail "no teacher's folder at $folder"
fi
for slot_count in "0 12" "2 15" "3 3"; do
    read -r slot count <<<"$slot_count"
    pictures=$(find "$folder/obr/$slot" -name '*.jpg' | wc -l)
    [[ "$pictures" -eq "$count" ]] || fail "$pictures pictures in $folder/obr/$slot, expected $count"
done
diff -r "$build_dir/demo/obr" "$folder/obr" >&2 || fail "the pictures in $folder/obr are not the demo drawings"
passed "'$command' filled $folder/obr with the thirty demo drawings; start page, no error box"

# The teacher's photographs: one over a drawing, one beside the drawings.
convert -size 640x480 gradient:'#2e7d32-#fdd835' -fill '#6a1b9a' -draw 'circle 320,240 320,120' \
    -quality 90 "$work/photo.jpg"
convert -size 480x640 radial-gradient:'#ffffff-#1565c0' -quality 90 "$work/second.jpg"
! cmp -s "$work/photo.jpg" "$folder/obr/0/0.jpg" || fail "the teacher's photo is the demo drawing"
cp "$work/photo.jpg" "$folder/obr/0/0.jpg"
second="$folder/obr/2/Čičorka od Jany.jpg"
cp "$work/second.jpg" "$second"

# Names, types, sizes, modification times, inodes and modes of everything in
# the folder, and the checksums of the files.
folder_state() {
    (
        cd "$folder"
        find . -printf '%p %y %s %T@ %i %m\n' | LC_ALL=C sort
        find . -type f -print0 | LC_ALL=C sort -z | xargs -0 sha256sum
    )
}
state=$(folder_state)
expect_photos_kept() {
    cmp "$work/photo.jpg" "$folder/obr/0/0.jpg" || fail "$1: the teacher's photo in obr/0/0.jpg changed"
    cmp "$work/second.jpg" "$second" || fail "$1: the teacher's second photo changed"
    diff <(echo "$state") <(folder_state) >&2 || fail "$1: the teacher's folder changed"
    passed "$1: both photos and the folder untouched"
}

dpkg -i "$deb" >/dev/null || fail "installing the package again failed"
expect_photos_kept "dpkg -i again"

play_from_menu "after installing again"
expect_photos_kept "menu entry started again"

# A computer room: the administrator names a shared folder for every account,
# with the teacher's photo in it, which a pupil may only read.
shared="$work/učebna 2/Zelanor"
/usr/bin/zelanor-fotografie --prepare "$shared" || fail "could not prepare $shared"
cp "$work/photo.jpg" "$shared/obr/0/0.jpg"
rm "$shared/obr/3/5.jpg"
chmod -R a-w "$shared"
mkdir -p "${setting%/*}"
printf 'TeacherFolder=%s\n' "$shared" > "$setting"
shared_state=$(cd "$shared" && find . -printf '%p %y %s %T@ %i %m\n' | LC_ALL=C sort)
pupil_home="$work/pupil"
mkdir -m 777 "$pupil_home" "$work/pupil-runtime"
chown nobody: "$work/pupil-runtime"
chmod 700 "$work/pupil-runtime"
player=(setpriv --reuid=nobody --regid=nogroup --clear-groups "${teacher[@]}" HOME="$pupil_home"
    XDG_RUNTIME_DIR="$work/pupil-runtime")
play_from_menu "a pupil, the shared folder" "$shared"
# The picture manager's menu entry, as the pupil: its window comes up, on the
# shared folder (it would make the pupil's own otherwise).
manager_command=$(sed -n 's/^Exec=//p' "$manager_entry" | sed 's/ *%[a-zA-Z]//g')
# shellcheck disable=SC2016 # the script runs inside the X server with its own variables
"${player[@]}" xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    $1 &
    manager=$!
    for _ in $(seq 300); do
        xwininfo -root -tree 2>/dev/null | grep -q "vlastn.* fotografie\": (\"" && break
        sleep 0.1
    done
    xwininfo -root -tree 2>/dev/null | grep -q "vlastn.* fotografie\": (\"" && shown=1 || shown=0
    kill "$manager"
    wait "$manager"
    ((shown))
' manager "$manager_command" || fail "the picture manager's window did not come up for the pupil"
[[ ! -e "$pupil_home/Pictures" ]] || fail "the pupil got a folder of their own: $(find "$pupil_home/Pictures")"
[[ "$(cd "$shared" && find . -printf '%p %y %s %T@ %i %m\n' | LC_ALL=C sort)" == "$shared_state" ]] ||
    fail "the shared folder changed"
player=("${teacher[@]}")
rm "$setting"
passed "$setting: a pupil's menu entries play and open the shared folder, which stays as it was"

# The next version: the same package with its version one higher.
version=$(dpkg-deb --field "$deb" Version)
next="${version%.*}.$((${version##*.} + 1))"
dpkg-deb -R "$deb" "$work/next"
sed -i "s/^Version: .*/Version: $next/" "$work/next/DEBIAN/control"
dpkg-deb --build --root-owner-group "$work/next" "$work/zelanor_${next}.deb" >/dev/null
dpkg -i "$work/zelanor_${next}.deb" >/dev/null || fail "upgrading to $next failed"
[[ "$(dpkg-query -W -f='${Version}' zelanor)" == "$next" ]] || fail "the upgrade to $next did not install"
expect_photos_kept "upgrade $version → $next"

dpkg -r zelanor >/dev/null || fail "dpkg -r failed"
installed && fail "dpkg -r left the package installed"
expect_photos_kept "dpkg -r"

# With no configuration files, dpkg -r leaves nothing to purge: purge it
# installed.
dpkg -i "$work/zelanor_${next}.deb" >/dev/null || fail "installing $next once more failed"
dpkg -P zelanor >/dev/null || fail "dpkg -P failed"
dpkg-query -W zelanor >/dev/null 2>&1 && fail "dpkg -P left the package known to dpkg"
expect_photos_kept "dpkg -i, then dpkg -P"
echo "check-deb: ok"
