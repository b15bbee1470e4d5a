#!/usr/bin/env bash
# Builds the .deb, installs it on this machine with dpkg, validates its
# desktop entry and starts the installed program as a menu launch would: the
# entry's Exec in the entry's Path, under xvfb-run. The program must still be
# running after a few seconds. Needs root (dpkg -i).
# Usage: tests/package/check-deb.sh [build-dir]
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build_dir="$(realpath "${1:-$root/build}")"
seconds=5

fail() { echo "check-deb: $*" >&2; exit 1; }

cmake --build "$build_dir"
rm -f "$build_dir"/zelanor_*.deb
(cd "$build_dir" && cpack -G DEB)
debs=("$build_dir"/zelanor_*.deb)
deb="${debs[0]}"
[[ -f "$deb" ]] || fail "cpack made no .deb"
dpkg-deb --field "$deb" Package Version Depends

# dpkg -i does not fetch dependencies; apt-get completes them if any are missing.
if ! dpkg -i "$deb"; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -f -qq
fi
dpkg-query -W -f='${Status}\n' zelanor | grep -q 'install ok installed' || fail "the package did not install"

desktop=/usr/share/applications/zelanor.desktop
[[ -f "$desktop" ]] || fail "no desktop entry at $desktop"
desktop-file-validate "$desktop"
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
# Inside the X server: start the program, wait, and report whether it survived.
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    '"$command"' &
    pid=$!
    sleep '"$seconds"'
    if kill -0 "$pid" 2>/dev/null; then
        kill "$pid"
        wait "$pid" 2>/dev/null || true
        echo "check-deb: still running after '"$seconds"' s"
        exit 0
    fi
    wait "$pid"
    echo "check-deb: the program ended with status $? within '"$seconds"' s" >&2
    exit 1
' || fail "the installed program did not keep running"
echo "check-deb: ok"
