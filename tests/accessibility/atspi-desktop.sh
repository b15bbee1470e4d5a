#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs check-atspi.py on a desktop of its own: an Xvfb screen and openbox,
# started as the desktop tests start theirs. The check's exit status is this
# script's (77 when a case could not run).
#
# Usage: tests/accessibility/atspi-desktop.sh BUILD_DIR
set -uo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
work="$(mktemp -d)"
pids=()
fail() {
    echo "FAIL  desktop: $*"
    exit 1
}
source "$root/tests/support/desktop-driving.sh"
trap 'stop_started; rm -rf "$work"' EXIT
# A test runner's time-out stops what was started as well.
trap 'exit 1' INT TERM

start_xvfb 1280 1024 96
start_window_manager openbox
"$root/tests/accessibility/check-atspi.py" "$@"
