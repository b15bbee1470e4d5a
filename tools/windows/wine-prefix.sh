# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# The Wine prefix that Windows programs run in, sourced by the scripts that
# run them. Sourcing it exports WINEPREFIX — $wine_prefix where the script
# set it, else the project's prefix (~/.cache/zelanor-windows/wine, or
# ZELANOR_WINEPREFIX) —
# and runs Wine without its .NET and HTML add-ons (which it would offer to
# download), without its debugging chatter, and without its menu builder,
# which would copy the programs' shortcuts into the host's menus.

wine_cache="${ZELANOR_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zelanor-windows}"
export WINEPREFIX="${wine_prefix:-${ZELANOR_WINEPREFIX:-$wine_cache/wine}}" WINEARCH=win64
export WINEDEBUG="${WINEDEBUG:--all}" WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=;winemenubuilder.exe=d}"

# Makes the prefix where it has none yet, at $1 dots per inch where given.
# Programs started side by side would otherwise each begin it: the first
# makes it under a lock, the others wait. Fails with wineboot's last line.
make_wine_prefix() {
    [[ -f $WINEPREFIX/system.reg ]] && return 0
    mkdir -p "$(dirname "$WINEPREFIX")"
    (
        flock 9
        [[ -f $WINEPREFIX/system.reg ]] && exit 0
        local log
        log=$(wineboot --init 2>&1) || { echo "wineboot: $(tail -n 1 <<< "$log")" >&2; exit 1; }
        wineserver --wait
    ) 9>"$WINEPREFIX.lock" || return 1
    [[ -z ${1:-} ]] || set_wine_dpi "$1"
}

# The dots per inch that Windows programs of the prefix started from now on
# are told the screen has.
set_wine_dpi() {
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1 ||
        { echo "could not set $1 dpi in $WINEPREFIX" >&2; return 1; }
}
