#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that every library in the Windows programs is at the version Debian
# 12 offers now for its source package, with the updates and security
# updates (tools/debian-sources.sh asks Debian's mirror afresh, through apt
# lists of its own in <build-windows>/windows/apt): a Windows library that
# lags misses a fix the .deb already has. The libraries are those of
# <build-windows>/windows/libraries.txt, one "<source package> <version>" a
# line, as the build wrote them into README.txt; the zip's README.txt must
# list each. Prints one line per library; exits non-zero when any lags.
# Usage: tests/windows/check-library-versions.sh <build-windows>
set -uo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$(cd "$1" && pwd)"
list="$build/windows/libraries.txt"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
zip="$build/zelanor-$version-windows-x64.zip"
failures=0

source "$root/tools/debian-sources.sh"
if ! use_newest_debian_sources "$build/windows/apt"; then
    echo "FAIL Debian's source lists could not be read"
    exit 1
fi
readme=$(unzip -p "$zip" "zelanor-$version/README.txt" | tr -d '\r') || { echo "FAIL no README.txt in $zip"; exit 1; }

while read -r package built; do
    [[ -n $package ]] || continue
    newest=$(newest_source_version "$package" | sed 's/^[0-9]*://')
    if [[ -z $newest ]]; then
        echo "FAIL $package $built: Debian offers no source package $package"
        failures=$((failures + 1))
    elif [[ $built != "$newest" ]]; then
        echo "FAIL $package $built lags: Debian offers $newest"
        failures=$((failures + 1))
    elif ! grep -qF "  $package $built" <<<"$readme"; then
        echo "FAIL $package $built: the zip's README.txt does not list it"
        failures=$((failures + 1))
    else
        echo "ok   $package $built"
    fi
done <"$list"
exit $((failures > 0))
