# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts that install what they build with and that build
# libraries from Debian's source packages: apt_get runs apt-get as root,
# waiting for dpkg's lock; install_missing <package>... installs those not
# installed yet; use_newest_debian_sources <folder> points apt at source
# lists of its own that take each source package at its newest version in
# Debian's release, updates and security suites together, which
# newest_source_version <package> prints.

sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
# Other programs may hold dpkg's lock for a while. Installs through the
# system's own lists, also after use_newest_debian_sources.
apt_get() {
    "${sudo_cmd[@]}" env -u APT_CONFIG DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 "$@"
}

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

# The suites whose newest source package versions the libraries built for
# Windows and for the fuzzers come from: Debian 12's release, its point
# release updates and its security updates. A security update then reaches
# the next build by itself.
debian_suites=(bookworm bookworm-updates bookworm-security)

# Sets APT_CONFIG to an apt configuration in <folder> whose only lists are
# deb-src lines for debian_suites, on the mirrors the system uses, and
# updates those lists; without root, and leaving the system's apt alone.
# Several builds on one machine share the folder: its files are replaced
# whole, and the update waits for another one's.
use_newest_debian_sources() {
    local dir="$1" mirror security suite uri
    mkdir -p "$dir/lists/partial" "$dir/cache/archives/partial" "$dir/sources.list.d"
    mirror=$(grep -h '^URIs:' /etc/apt/sources.list.d/debian.sources 2>/dev/null | awk '{print $2}' |
        grep -v security | head -n 1)
    security=$(grep -h '^URIs:' /etc/apt/sources.list.d/debian.sources 2>/dev/null | awk '{print $2}' |
        grep security | head -n 1)
    mirror="${mirror:-http://deb.debian.org/debian}"
    security="${security:-http://deb.debian.org/debian-security}"
    {
        for suite in "${debian_suites[@]}"; do
            uri="$mirror"
            [[ $suite == *-security ]] && uri="$security"
            printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\n' "$uri" "$suite"
            printf 'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg\n\n'
        done
    } >"$dir/debian.sources.$$"
    mv "$dir/debian.sources.$$" "$dir/sources.list.d/debian.sources"
    # The download runs as the user itself, so that a cache under root's home
    # works too.
    cat >"$dir/apt.conf.$$" <<CONF
Dir::Etc::SourceList "/dev/null";
Dir::Etc::SourceParts "$dir/sources.list.d";
Dir::State::Lists "$dir/lists";
Dir::Cache "$dir/cache";
APT::Sandbox::User "$(id -un)";
CONF
    mv "$dir/apt.conf.$$" "$dir/apt.conf"
    export APT_CONFIG="$dir/apt.conf"
    flock "$dir/update.lock" apt-get update -qq -o APT::Get::List-Cleanup=true >&2
}

# The newest version, with its epoch, of a source package in apt's lists, by
# Debian's ordering of versions; nothing when apt has none.
newest_source_version() {
    local version newest=""
    while read -r version; do
        if [[ -z $newest ]] || dpkg --compare-versions "$version" gt "$newest"; then newest="$version"; fi
    done < <(apt-cache showsrc --only-source "$1" 2>/dev/null | sed -n 's/^Version: //p')
    echo "$newest"
}
