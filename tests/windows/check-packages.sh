#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the Windows packages that scripts/windows made in a build folder:
# the zip holds the program, the demo pictures, README and licences under
# zelanor-<version>/ with CRLF text; zelanor.exe is a stripped 64-bit GUI
# program that needs no DLL beyond Windows' own and carries the project's
# version and its icon; the installer is a 64-bit NSIS program with the same
# version. Prints one line per check; exits non-zero when any fails.
# Needs the mingw-w64 binutils, cmake and python3 (scripts/windows installs them).
# Usage: tests/windows/check-packages.sh <build-windows>
set -uo pipefail

build="$(cd "$1" && pwd)"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
zip="$build/zelanor-$version-windows-x64.zip"
setup="$build/zelanor-$version-setup.exe"
top="zelanor-$version"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

check() {
    local name="$1"
    shift
    local detail
    if detail=$("$@" 2>&1); then
        echo "ok   $name${detail:+: $detail}"
    else
        echo "FAIL $name${detail:+: $detail}"
        failures=$((failures + 1))
    fi
}

# Windows' own DLLs (lower case) that a static Qt Widgets program may import.
system_dlls=(kernel32.dll user32.dll gdi32.dll advapi32.dll shell32.dll ole32.dll oleaut32.dll comdlg32.dll
    imm32.dll winmm.dll uxtheme.dll dwmapi.dll version.dll shlwapi.dll setupapi.dll cfgmgr32.dll wtsapi32.dll
    netapi32.dll userenv.dll mpr.dll authz.dll ws2_32.dll d3d9.dll dxgi.dll d3d11.dll msvcrt.dll comctl32.dll
    shcore.dll secur32.dll crypt32.dll bcrypt.dll ntdll.dll winspool.drv)

zip_lists_the_files() {
    [[ -f $zip ]] || { echo "no $zip"; return 1; }
    cmake -E tar tf "$zip" | sort >"$work/listed"
    {
        printf "$top/%s\n" zelanor.exe README.txt LICENSE.txt
        printf "$top/licenses/%s\n" GPL-3.txt LGPL-3.txt LGPL-2.1.txt Qt.txt Qt-third-party.txt \
            libjpeg-turbo.txt libexif.txt MinGW-w64.txt
        (cd "$build/demo" && find obr -type f | sed "s|^|$top/|")
    } | sort >"$work/expected"
    local extra missing
    extra=$(comm -23 "$work/listed" "$work/expected" | head -n 5 | tr '\n' ' ')
    missing=$(comm -13 "$work/listed" "$work/expected" | head -n 5 | tr '\n' ' ')
    [[ -z $extra && -z $missing ]] || { echo "unexpected: ${extra:-none}; missing: ${missing:-none}"; return 1; }
    echo "$(wc -l <"$work/listed") files, $(grep -c '\.jpg$' "$work/listed") demo pictures"
}

zip_paths_are_relative() {
    local bad
    bad=$(grep -E '^/|^[A-Za-z]:|(^|/)\.\.(/|$)|\\' "$work/listed" | head -n 3 | tr '\n' ' ')
    [[ -z $bad ]] || { echo "$bad"; return 1; }
}

texts_have_crlf() {
    (cd "$work" && cmake -E tar xf "$zip") || return 1
    local file bare=()
    while IFS= read -r file; do
        # A line without a carriage return before its line feed.
        if grep -q -v $'\r$' "$file"; then
            bare+=("${file#"$work/$top/"}")
        fi
    done < <(find "$work/$top" -name '*.txt')
    ((${#bare[@]} == 0)) || { echo "LF line ends in ${bare[*]}"; return 1; }
    echo "$(find "$work/$top" -name '*.txt' | wc -l) text files"
}

exe="$work/$top/zelanor.exe"

exe_is_64_bit_gui() {
    local headers
    headers=$(x86_64-w64-mingw32-objdump -p "$exe") || return 1
    grep -q -E '^Magic[[:space:]]+020b' <<<"$headers" || { echo "not PE32+"; return 1; }
    grep -q 'Subsystem.*(Windows GUI)' <<<"$headers" || { echo "not a GUI program"; return 1; }
    echo "PE32+, Windows GUI, $(stat -c %s "$exe") bytes"
}

exe_is_stripped() {
    local sections
    sections=$(x86_64-w64-mingw32-objdump -h "$exe" | awk '$2 ~ /^\.debug/ {print $2}' | tr '\n' ' ')
    [[ -z $sections ]] || { echo "debug sections: $sections"; return 1; }
    [[ -z $(x86_64-w64-mingw32-nm "$exe" 2>/dev/null | head -n 1) ]] || { echo "has a symbol table"; return 1; }
}

exe_needs_only_system_dlls() {
    local dlls dll foreign=()
    dlls=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\tDLL Name: //p' | tr 'A-Z' 'a-z' | sort -u)
    [[ -n $dlls ]] || { echo "no imports found"; return 1; }
    for dll in $dlls; do
        [[ " ${system_dlls[*]} " == *" $dll "* || $dll == api-ms-win-* ]] || foreign+=("$dll")
    done
    ((${#foreign[@]} == 0)) || { echo "needs ${foreign[*]}"; return 1; }
    echo "$(tr '\n' ' ' <<<"$dlls")"
}

# windres turns a program's resources back into a resource script.
resources() { x86_64-w64-mingw32-windres -J coff -O rc -i "$1"; }

exe_carries_version_and_icon() {
    local rc commas
    rc=$(resources "$exe") || return 1
    commas=$(sed 's/\./, /g' <<<"$version")
    grep -q "VALUE \"ProductVersion\", \"$version\"" <<<"$rc" || { echo "no ProductVersion $version"; return 1; }
    grep -q "VALUE \"FileVersion\", \"$version\"" <<<"$rc" || { echo "no FileVersion $version"; return 1; }
    grep -q "FILEVERSION $commas" <<<"$rc" || { echo "no FILEVERSION $commas"; return 1; }
    grep -q 'VALUE "OriginalFilename", "zelanor.exe"' <<<"$rc" || { echo "no OriginalFilename"; return 1; }
    # The icon group: 6 pictures, the last 256 pixels wide (written as 0).
    grep -q 'RT_GROUP_ICON' <<<"$rc" && grep -q 'Has 6 elements' <<<"$rc" || { echo "no icon of six sizes"; return 1; }
    echo "version $version, icon of six sizes"
}

installer_is_64_bit_nsis() {
    [[ -f $setup ]] || { echo "no $setup"; return 1; }
    local headers
    headers=$(x86_64-w64-mingw32-objdump -p "$setup") || return 1
    grep -q -E '^Magic[[:space:]]+020b' <<<"$headers" || { echo "not PE32+"; return 1; }
    # The NSIS header that its stub looks for after the program.
    grep -q -a 'NullsoftInst' "$setup" || { echo "no NSIS data"; return 1; }
    local rc
    rc=$(resources "$setup") || return 1
    grep -q "VALUE \"ProductVersion\", \"$version\"" <<<"$rc" || { echo "no ProductVersion $version"; return 1; }
    echo "PE32+ NSIS installer, version $version, $(stat -c %s "$setup") bytes"
}

check "zip lists the expected files" zip_lists_the_files
check "zip paths are relative, under $top/" zip_paths_are_relative
check "text files have CRLF line ends" texts_have_crlf
check "zelanor.exe is a 64-bit GUI program" exe_is_64_bit_gui
check "zelanor.exe is stripped" exe_is_stripped
check "zelanor.exe needs only Windows' own DLLs" exe_needs_only_system_dlls
check "zelanor.exe carries the version and the icon" exe_carries_version_and_icon
check "installer is a 64-bit NSIS program" installer_is_64_bit_nsis
((failures == 0))
