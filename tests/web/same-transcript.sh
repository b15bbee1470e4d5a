#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The seeded games of a table played natively and by the page's module
# under node must make the very same calls to the page.
# Usage: same-transcript.sh NATIVE-TRANSCRIPT MODULE.js GAMES.txt
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
native="$1" module="$2" games="$3"
command -v node >/dev/null || { echo "node is missing"; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$native" "$games" >"$work/native.txt"
node "$here/seam-transcript.js" "$module" "$games" >"$work/module.txt"
games_played=$(grep -c '^finished ' "$work/native.txt")
if ! diff -u "$work/native.txt" "$work/module.txt" >"$work/diff.txt"; then
    head -n 40 "$work/diff.txt"
    echo "FAIL: $(basename "$module") plays the seeded games otherwise than the native build"
    exit 1
fi
echo "ok: $(basename "$module") plays $games_played seeded games call for call as the native build"
