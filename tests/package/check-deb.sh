#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the .deb, checks it with lintian (no error or warning may show),
# installs it on this machine with dpkg, validates its desktop entry and its
# AppStream metadata (appstreamcli, pedantic: no finding of any kind may show)
# and starts the installed program as a menu launch would: the entry's Exec
# in the entry's Path, under xvfb-run. The start page must come
# up with no error box (the pictures of question 1 are read at start-up, so a
# box means the program did not find obr/ in that folder) and the program must
# still be running. The package is removed again at the end.
# Needs root (dpkg -i), lintian, appstream, desktop-file-utils, xvfb and
# x11-utils.
# Usage: tests/package/check-deb.sh [build-dir]
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build_dir="$(realpath "${1:-$root/build}")"

fail() { echo "check-deb: $*" >&2; exit 1; }

[[ $(id -u) -eq 0 ]] || fail "needs root to install the package"
for tool in lintian appstreamcli desktop-file-validate xvfb-run xwininfo; do
    command -v "$tool" >/dev/null || fail "no $tool: ZELANOR_TEST_TOOLS=1 scripts/setup installs it"
done

cmake --build "$build_dir"
rm -f "$build_dir"/zelanor_*.deb
(cd "$build_dir" && cpack -G DEB)
debs=("$build_dir"/zelanor_*.deb)
deb="${debs[0]}"
[[ -f "$deb" ]] || fail "cpack made no .deb"
dpkg-deb --field "$deb" Package Version Depends Installed-Size

# Lintian's informational notes are shown but do not fail the check. It warns
# about running as root, which is how this check has to run.
echo "check-deb: lintian $(basename "$deb")"
lintian --display-info --fail-on error,warning "$deb" 2> >(grep -v 'running with root privileges' >&2) \
    || fail "lintian found errors or warnings"

trap 'dpkg -r zelanor >/dev/null || echo "check-deb: could not remove the package" >&2' EXIT
# dpkg -i does not fetch dependencies; apt-get completes them if any are missing.
if ! dpkg -i "$deb"; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -f -qq
fi
dpkg-query -W -f='${Status}\n' zelanor | grep -q 'install ok installed' || fail "the package did not install"

# The AppStream id names the metadata file and the desktop entry alike.
metainfo=$(dpkg -L zelanor | grep '^/usr/share/metainfo/.*\.metainfo\.xml$') || fail "no AppStream metadata"
app_id=$(basename "$metainfo" .metainfo.xml)
# appstreamcli passes a file with pedantic or informational findings; here
# any finding fails.
findings=$(appstreamcli validate --no-net --pedantic --no-color "$metainfo" 2>&1) && valid=1 || valid=0
echo "$findings"
if [[ $valid -eq 0 ]] || grep -q '^[EWIP]: ' <<<"$findings"; then
    fail "appstreamcli validate: findings in $metainfo"
fi
[[ -f /usr/share/man/man6/zelanor.6.gz ]] || fail "no manual page"
[[ -f /usr/share/doc/zelanor/copyright && -f /usr/share/doc/zelanor/changelog.gz ]] \
    || fail "no copyright or changelog in /usr/share/doc/zelanor"

desktop=/usr/share/applications/$app_id.desktop
[[ -f "$desktop" ]] || fail "no desktop entry at $desktop"
complaints=$(desktop-file-validate "$desktop" 2>&1) || true
[[ -z "$complaints" ]] || fail "desktop-file-validate: $complaints"
command=$(sed -n 's/^Exec=//p' "$desktop" | sed 's/ *%[a-zA-Z]//g')
folder=$(sed -n 's/^Path=//p' "$desktop")
icon=$(sed -n 's/^Icon=//p' "$desktop")
for size in 16 22 24 32 48 64 128 256; do
    [[ -f "/usr/share/icons/hicolor/${size}x${size}/apps/$icon.png" ]] || fail "no ${size}x${size} icon"
done
[[ -d "$folder/obr/0" && -d "$folder/obr/2" && -d "$folder/obr/3" ]] || fail "no pictures under $folder/obr"
pictures=$(find "$folder/obr" -name '*.jpg' | wc -l)
[[ "$pictures" -eq 30 ]] || fail "$pictures pictures under $folder/obr, expected 30"
program=$(command -v "${command%% *}") || fail "'$command' from the desktop entry is not on PATH"
echo "check-deb: starting '$command' ($program) in $folder"

cd "$folder"
# Inside the X server: start the program, wait for the start page, give a
# possible error box (titled by the program's file name, where the windows
# have their own captions) time to come, and look at the windows.
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    '"$command"' &
    pid=$!
    windows() { xwininfo -root -tree 2>/dev/null; }
    for _ in $(seq 300); do
        windows | grep -q "\"Start page\"" && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    sleep 2
    tree=$(windows)
    status=0
    if ! kill -0 "$pid" 2>/dev/null; then
        wait "$pid" && code=0 || code=$?
        echo "check-deb: the program ended with status $code" >&2
        exit 1
    fi
    if ! grep -q "\"Start page\"" <<<"$tree"; then
        echo "check-deb: no start page on screen" >&2
        status=1
    fi
    if grep -q "\"'"$(basename "$program")"'\": (\"" <<<"$tree"; then
        echo "check-deb: an error box came up; the pictures were not found in $(pwd)/obr" >&2
        status=1
    fi
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    exit "$status"
' || fail "the installed program did not start cleanly"
echo "check-deb: ok"
