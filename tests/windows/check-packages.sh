#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the Windows packages that scripts/windows made in a build folder:
# the zip holds the programs, the demo pictures, README and licences under
# zelanor-<version>/ with CRLF text; zelanor.exe and zelanor-fotografie.exe
# are stripped 64-bit GUI programs that need no DLL beyond Windows' own and
# carry the project's version, the icon and one application manifest with the
# settings below; the installer is a 64-bit NSIS program with the same version
# that runs with the rights its user has; the MSI is a per-machine x64 package
# of that version with the fixed upgrade code, the publisher, the icon in Apps
# & features, both programs and both shortcuts. Prints one line per check;
# exits non-zero when any fails.
# Needs the mingw-w64 binutils, cmake, python3, icoutils and msitools
# (scripts/windows installs them).
# Usage: tests/windows/check-packages.sh <build-windows>
set -uo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$(cd "$1" && pwd)"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
zip="$build/zelanor-$version-windows-x64.zip"
setup="$build/zelanor-$version-setup.exe"
msi="$build/zelanor-$version.msi"
programs=(zelanor.exe zelanor-fotografie.exe)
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
        printf "$top/%s\n" "${programs[@]}" README.txt LICENSE.txt
        printf "$top/licenses/%s\n" GPL-3.txt LGPL-3.txt LGPL-2.1.txt Qt.txt Qt-third-party.txt \
            Qt-image-formats.txt libjpeg-turbo.txt libexif.txt libwebp.txt libtiff.txt libzip.txt zlib.txt \
            LittleCMS.txt libheif.txt libde265.txt dav1d.txt libpng.txt MinGW-w64.txt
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

exe_is_64_bit_gui() {
    local exe="$1" headers
    headers=$(x86_64-w64-mingw32-objdump -p "$exe") || return 1
    grep -q -E '^Magic[[:space:]]+020b' <<<"$headers" || { echo "not PE32+"; return 1; }
    grep -q 'Subsystem.*(Windows GUI)' <<<"$headers" || { echo "not a GUI program"; return 1; }
    echo "PE32+, Windows GUI, $(stat -c %s "$exe") bytes"
}

exe_is_stripped() {
    local exe="$1" sections
    sections=$(x86_64-w64-mingw32-objdump -h "$exe" | awk '$2 ~ /^\.debug/ {print $2}' | tr '\n' ' ')
    [[ -z $sections ]] || { echo "debug sections: $sections"; return 1; }
    [[ -z $(x86_64-w64-mingw32-nm "$exe" 2>/dev/null | head -n 1) ]] || { echo "has a symbol table"; return 1; }
}

exe_needs_only_system_dlls() {
    local exe="$1" dlls dll foreign=()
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
    local exe="$1" rc commas
    rc=$(resources "$exe") || return 1
    commas=$(sed 's/\./, /g' <<<"$version")
    grep -q "VALUE \"ProductVersion\", \"$version\"" <<<"$rc" || { echo "no ProductVersion $version"; return 1; }
    grep -q "VALUE \"FileVersion\", \"$version\"" <<<"$rc" || { echo "no FileVersion $version"; return 1; }
    grep -q "FILEVERSION $commas" <<<"$rc" || { echo "no FILEVERSION $commas"; return 1; }
    grep -q "VALUE \"OriginalFilename\", \"${exe##*/}\"" <<<"$rc" || { echo "no OriginalFilename ${exe##*/}"; return 1; }
    # The icon group: 6 pictures, the last 256 pixels wide (written as 0).
    grep -q 'RT_GROUP_ICON' <<<"$rc" && grep -q 'Has 6 elements' <<<"$rc" || { echo "no icon of six sizes"; return 1; }
    echo "version $version, icon of six sizes"
}

# What each program's manifest says, as a pattern of its XML: name|pattern.
manifest_settings=(
    "made for Windows 10 and 11|<supportedOS Id=\"\\{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a\\}\""
    "per-monitor DPI awareness v2|<dpiAwareness[^>]*>PerMonitorV2</dpiAwareness>"
    "per-monitor DPI awareness before Windows 10 1703|<dpiAware [^>]*>true/pm</dpiAware>"
    "runs as invoked|<requestedExecutionLevel level=\"asInvoker\""
    "UTF-8 as its code page|<activeCodePage[^>]*>UTF-8</activeCodePage>"
    "long paths|<longPathAware[^>]*>true</longPathAware>"
)

# The one manifest of a program: resource type 24, name 1.
exe_has_one_manifest() {
    local listed
    listed=$(wrestool -l --type=24 "$1") || return 1
    [[ $(wc -l <<<"$listed") == 1 && $listed == *"--name=1 "* ]] || { echo "manifests: ${listed:-none}"; return 1; }
    wrestool -x --raw --type=24 --name=1 "$1" >"$1.manifest"
}

manifest_says() {
    grep -q -E "$2" "$1.manifest" || { echo "no $2"; return 1; }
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

# A user without administrator rights runs it as himself; an administrator
# is asked to confirm.
installer_asks_for_rights_only_of_administrators() {
    wrestool -x --raw --type=24 "$setup" | grep -q 'level="highestAvailable"' || { echo "not highestAvailable"; return 1; }
}

msi_property() { msiinfo export "$msi" Property | tr -d '\r' | sed -n "s/^$1\t//p"; }

msi_is_a_per_machine_x64_package() {
    [[ -f $msi ]] || { echo "no $msi"; return 1; }
    msiinfo suminfo "$msi" | grep -q '^Template: x64;' || { echo "not for x64"; return 1; }
    [[ $(msi_property ALLUSERS) == 1 ]] || { echo "ALLUSERS is not 1"; return 1; }
    echo "$(stat -c %s "$msi") bytes"
}

msi_names_version_upgrade_code_and_publisher() {
    local upgrade_code
    upgrade_code=$(sed -n 's/.*UpgradeCode="\([^"]*\)".*/{\1}/p' "$root/packaging/windows/zelanor.wxs.in")
    [[ $(msi_property ProductVersion) == "$version" ]] || { echo "ProductVersion $(msi_property ProductVersion)"; return 1; }
    [[ $(msi_property UpgradeCode) == "$upgrade_code" ]] || { echo "UpgradeCode $(msi_property UpgradeCode)"; return 1; }
    [[ $(msi_property Manufacturer) == "Zelanor developers" ]] || { echo "Manufacturer $(msi_property Manufacturer)"; return 1; }
    # An older version found is replaced (MajorUpgrade).
    msiinfo export "$msi" Upgrade | grep -F "$upgrade_code" | grep -q 'WIX_UPGRADE_DETECTED' ||
        { echo "does not replace older versions"; return 1; }
    echo "$version, $upgrade_code"
}

msi_shows_the_icon_in_apps_and_features() {
    local icon
    icon=$(msi_property ARPPRODUCTICON)
    [[ -n $icon ]] || { echo "no ARPPRODUCTICON"; return 1; }
    msiinfo export "$msi" Icon | tr -d '\r' | grep -q "^$icon\b" || { echo "no icon $icon"; return 1; }
}

msi_holds_the_programs_and_shortcuts() {
    local files shortcuts program
    files=$(msiinfo export "$msi" File | tr -d '\r' | cut -f 3)
    for program in "${programs[@]}" README.txt LICENSE.txt; do
        grep -qx "$program" <<<"$files" || { echo "no $program"; return 1; }
    done
    shortcuts=$(msiinfo export "$msi" Shortcut | tr -d '\r')
    grep -q $'^QuizShortcut\tProgramMenuFolder\tZelanor\tQuiz\t\\[#Quiz\\]\t' <<<"$shortcuts" ||
        { echo "no Start-menu shortcut to zelanor.exe"; return 1; }
    grep -q $'\tManager\t\\[#Manager\\]\t"\\[TEACHERFOLDER\\]' <<<"$shortcuts" ||
        { echo "no Start-menu shortcut to zelanor-fotografie.exe with the teacher's folder"; return 1; }
    echo "$(wc -l <<<"$files") files"
}

# A computer room's properties: the teacher's folder given wins over the one
# remembered in HKLM, which wins over Public Pictures; the set is put in with
# the picture manager; the editors (given, else remembered, else the Users)
# get modify rights after everyone else is given reading only.
msi_takes_the_classroom_properties() {
    local actions sequence
    actions=$(msiinfo export "$msi" CustomAction | tr -d '\r')
    sequence=$(msiinfo export "$msi" InstallExecuteSequence | tr -d '\r')
    msiinfo export "$msi" RegLocator | tr -d '\r' | grep -q $'\t2\tSoftware\\\\Zelanor\tTeacherFolder\t18$' ||
        { echo "does not look for the remembered folder in HKLM"; return 1; }
    msiinfo export "$msi" Registry | tr -d '\r' | grep -q $'\t2\tSoftware\\\\Zelanor\tTeacherFolder\t\\[TEACHERFOLDER\\]\t' ||
        { echo "does not remember the folder in HKLM"; return 1; }
    grep -q $'^TeacherFolderRemembered\tNOT TEACHERFOLDER AND REMEMBEREDFOLDER\t' <<<"$sequence" &&
        grep -q $'^TeacherFolderInPublicPictures\tNOT TEACHERFOLDER\t' <<<"$sequence" ||
        { echo "overrides a TEACHERFOLDER given"; return 1; }
    grep -qF -- '--import "[PHOTOSET]" "[TEACHERFOLDER]\"' <<<"$actions" &&
        grep -q $'^ImportPhotoSet\tPHOTOSET AND NOT REMOVE~="ALL"\t' <<<"$sequence" ||
        { echo "does not put PHOTOSET in"; return 1; }
    grep -qF '*S-1-5-32-545:(OI)(CI)RX /inheritance:r' <<<"$actions" &&
        grep -qF '/grant:r "[PHOTOEDITORS]:(OI)(CI)M"' <<<"$actions" &&
        grep -q $'^PhotoEditorsRemembered\tNOT PHOTOEDITORS AND REMEMBEREDEDITORS\t' <<<"$sequence" &&
        grep -qE $'^PhotoEditorsUsers\t[0-9]+\tPHOTOEDITORS\t\\*S-1-5-32-545\t' <<<"$actions" ||
        { echo "does not give PHOTOEDITORS, by default the remembered ones, else the Users, the right to change the photos"; return 1; }
}

check "zip lists the expected files" zip_lists_the_files
check "zip paths are relative, under $top/" zip_paths_are_relative
check "text files have CRLF line ends" texts_have_crlf
for program in "${programs[@]}"; do
    exe="$work/$top/$program"
    check "$program is a 64-bit GUI program" exe_is_64_bit_gui "$exe"
    check "$program is stripped" exe_is_stripped "$exe"
    check "$program needs only Windows' own DLLs" exe_needs_only_system_dlls "$exe"
    check "$program carries the version and the icon" exe_carries_version_and_icon "$exe"
    check "$program has one manifest" exe_has_one_manifest "$exe"
    for setting in "${manifest_settings[@]}"; do
        check "$program's manifest: ${setting%%|*}" manifest_says "$exe" "${setting#*|}"
    done
done
check "installer is a 64-bit NSIS program" installer_is_64_bit_nsis
check "installer asks for rights only of administrators" installer_asks_for_rights_only_of_administrators
check "MSI is a per-machine x64 package" msi_is_a_per_machine_x64_package
check "MSI names the version, the upgrade code and the publisher" msi_names_version_upgrade_code_and_publisher
check "MSI shows the icon in Apps & features" msi_shows_the_icon_in_apps_and_features
check "MSI holds both programs and their shortcuts" msi_holds_the_programs_and_shortcuts
check "MSI takes the teacher's folder, a photo set and the editors" msi_takes_the_classroom_properties
((failures == 0))
