# SPDX-License-Identifier: GPL-3.0-or-later
# A desktop test's lines and screenshots, sourced by the test after it has set
# $label (the first word of each line) and $shots (a folder, or empty for
# none): `passed STEP` and `fail WHY` print a line each, `fail` also takes a
# screenshot, failed-$label.png, and ends the test; `shot NAME` takes one.
shot() { [[ -n "$shots" ]] && import -window root "$shots/$1.png" 2>/dev/null; }
fail() {
    echo "$label: FAIL: $*"
    shot "failed-$label"
    exit 1
}
passed() { echo "$label: $*: ok"; }
