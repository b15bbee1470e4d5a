# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts that install what they build with and that build
# libraries from Debian's source packages: apt_get runs apt-get as root,
# waiting for dpkg's lock; install_missing <package>... installs those not
# installed yet; add_debian_sources <name> gives apt deb-src lines for the
# mirror the system already uses, in /etc/apt/sources.list.d/<name>.sources,
# when it has none.

sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
# Other programs may hold dpkg's lock for a while.
apt_get() { "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 "$@"; }

# Says what it installs on standard error, so that standard output stays the
# caller's.
install_missing() {
    local p missing=()
    for p in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$p")
        fi
    done
    ((${#missing[@]})) || return 0
    echo "Installing: ${missing[*]}" >&2
    apt_get update -qq >&2
    apt_get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

add_debian_sources() {
    if apt-get indextargets --format '$(CREATED_BY)' 2>/dev/null | grep -q '^Sources$'; then
        return
    fi
    local list="/etc/apt/sources.list.d/$1.sources" mirror codename
    mirror=$(grep -h '^URIs:' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -n 1 | awk '{print $2}')
    mirror="${mirror:-http://deb.debian.org/debian}"
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
        "$mirror" "$codename" | "${sudo_cmd[@]}" tee "$list" >/dev/null
    apt_get update -qq
}
