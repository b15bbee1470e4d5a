#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A photo set opened from the file manager reaches the picture manager: the
# programs installed into a prefix of their own, the file type and the menu
# entries made known as the package's triggers make them, a set file opened
# through GIO (as Nautilus, Nemo or Thunar open a double-clicked file) on
# Xvfb under openbox, in a home of its own. The set's type must be
# application/x-zelanor-photoset, the picture manager must come up on the
# home's picture folder asking about the set, and Enter ("Ano") must put the
# set's photograph in. Prints one line per step; stops only what it started.
#
# Usage: tests/desktop/photoset-open-test.sh [build-dir] [screenshot-dir]
set -uo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build_dir="$(realpath "${1:-$root/build}")"
source "$root/tests/support/desktop-driving.sh"
shots=$(screenshot_folder "${2:-}")

[[ "${ZELANOR_DESKTOP_RUN:-}" == inside ]] || { in_session_bus "${BASH_SOURCE[0]}" "$build_dir" "$shots"; exit; }

export NO_AT_BRIDGE=1
title="Zelanor – vlastní fotografie"
work="$(mktemp -d)"
prefix="$work/usr"
pids=()
program_pid=

stop_all() {
    stop_program
    stop_started
    rm -rf "$work"
}
trap stop_all EXIT
label=photoset
source "$root/tests/support/desktop-report.sh"

for tool in Xvfb openbox xdotool xprop gio update-mime-database update-desktop-database convert cmp; do
    command -v "$tool" >/dev/null || fail "no $tool: $install_hint"
done

cmake --install "$build_dir" --prefix "$prefix" > "$work/install.log" 2>&1 || fail "cmake --install failed"
update-mime-database "$prefix/share/mime" >> "$work/install.log" 2>&1 || fail "update-mime-database"
update-desktop-database "$prefix/share/applications" >> "$work/install.log" 2>&1 || fail "update-desktop-database"

export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_CONFIG_DIRS
export XDG_DATA_DIRS="$prefix/share:/usr/share"

# A colleague's set with one photograph, saved by the installed program.
colleague="$work/kolegyně"
"$prefix/bin/zelanor-fotografie" --prepare "$colleague" || fail "--prepare"
convert -size 640x480 gradient:green-yellow "$colleague/obr/0/1.jpg"
set_file="$work/Stažené/rostliny 5.A.zelanor"
mkdir -p "$(dirname "$set_file")"
"$prefix/bin/zelanor-fotografie" --export "$colleague" "$set_file" || fail "--export"

type=$(gio info -a standard::content-type "$set_file" | sed -n 's/^ *standard::content-type: //p')
[[ $type == application/x-zelanor-photoset ]] || fail "the set's type is $type"
passed "the set's type is $type"

start_xvfb 1280 1024 96
start_window_manager openbox

gio open "$set_file" > "$work/gio.log" 2>&1 || fail "gio open: $(cat "$work/gio.log")"
window=$(await "$title" 200) || fail "no window \"$title\" after opening the set"
program_pid=$(xprop -id "$window" _NET_WM_PID | sed -n 's/.* = //p')
[[ "$(readlink "/proc/$program_pid/exe")" == "$prefix/bin/zelanor-fotografie" ]] ||
    fail "the window is not the installed picture manager's"
# The question comes over the window, with the same caption.
until_true 100 bash -c "(( \$(xdotool search --onlyvisible --name '^$title\$' | wc -l) >= 2 ))" ||
    fail "the picture manager did not ask about the set"
shot photoset-question
passed "the picture manager asks about the set"

xdotool key Return
photo="$HOME/Pictures/Zelanor/obr/0/1.jpg"
until_true 100 cmp -s "$photo" "$colleague/obr/0/1.jpg" || fail "Ano did not put the set's photograph into $photo"
passed "Ano: the set's photograph is in the home's picture folder"
echo "photoset: ok"
