#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Rehearses a newcomer on a fresh Debian 12 machine: makes a bare bookworm
# system with debootstrap (from the mirror this machine's apt uses), clones
# the repository into it, and runs `scripts/test` there as root from
# nothing, so that a package or a file no script installs shows up as a
# failing test here rather than on the next new machine. Prints the tests'
# summary, the failures and the time it took; the exit code is
# scripts/test's.
#
# The debootstrapped system is kept as a tarball in the work folder and
# reused by later runs (--new-base makes it again); every run unpacks a
# fresh copy of it. The .debs apt downloads are kept there too, so that a
# second run does not fetch them again (--no-package-cache fetches them);
# apt still installs every package from nothing. The copy of the last run
# stays in <work>/root, its output in <work>/test.log, until the next run.
#
# The chroot gets what booting a real install gives: /proc (of a process
# namespace of its own, so that it sees only its own processes, and
# whatever a test leaves running ends with it), /sys, /dev with /dev/pts
# and a new /dev/shm, a machine-id of its own, and the resolver and apt
# settings this machine reaches its mirror with. What the project needs
# beyond a bare Debian 12 and git, its scripts must install.
#
# Usage (as root): tools/fresh-machine-rehearsal.sh [options] [repository [branch]]
#   repository  a git repository to clone (default: this checkout)
#   branch      the branch or commit to test (default: the checkout's HEAD)
#   --dir DIR   the work folder (default: $ZELANOR_REHEARSAL_DIR or
#               /var/tmp/zelanor-rehearsal); needs some 4 GB
#   --jobs N    the processors scripts/test sees (nproc), default all
#   --new-base  debootstraps the base system again
#   --no-package-cache  downloads every package again
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work="${ZELANOR_REHEARSAL_DIR:-/var/tmp/zelanor-rehearsal}"
jobs="" new_base=0 package_cache=1
positional=()
while (($#)); do
    case $1 in
    --dir) work="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --new-base) new_base=1; shift ;;
    --no-package-cache) package_cache=0; shift ;;
    -h | --help) sed -n '3,/^set -euo/p' "${BASH_SOURCE[0]}" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    -*) echo "unknown option $1" >&2; exit 2 ;;
    *) positional+=("$1"); shift ;;
    esac
done
repository="${positional[0]:-$(git -C "$here" rev-parse --show-toplevel)}"
if ((${#positional[@]} > 1)); then
    revision="${positional[1]}"
else
    revision="$(git -C "$repository" symbolic-ref --quiet --short HEAD || git -C "$repository" rev-parse HEAD)"
fi
if [[ $(id -u) -ne 0 ]]; then
    echo "the rehearsal makes a chroot and installs into it: run it as root" >&2
    exit 2
fi

suite=bookworm
mkdir -p "$work"
work="$(cd "$work" && pwd)"
base="$work/$suite-base.tar" root="$work/root" log="$work/test.log" packages="$work/packages"

say() { printf '== %s\n' "$*"; }
started=$(date +%s)
elapsed() { local s=$(($(date +%s) - $1)); printf '%dm%02ds' $((s / 60)) $((s % 60)); }

source "$here/debian-sources.sh"
install_missing debootstrap git tar util-linux

# The mirror for Debian's own archive, as the host's apt names it.
host_mirror() {
    local uri
    uri=$(grep -hE '^URIs:' /etc/apt/sources.list.d/*.sources 2>/dev/null |
        awk '{print $2}' | grep -v -- '-security' | head -n 1)
    [[ -n $uri ]] || uri=$(grep -hE '^deb ' /etc/apt/sources.list 2>/dev/null |
        awk '{print $2}' | grep -v -- '-security' | head -n 1)
    echo "${uri:-http://deb.debian.org/debian}"
}

# The mounts the chroot has now, innermost last, so that they come off in
# the reverse order; on any exit the trap ends what runs in the chroot and
# takes off whatever is still on.
mounted=() chroot_pid=""
mount_in() {  # mount_in <target under the chroot> <mount arguments...>
    mkdir -p "$root$1"
    mount "${@:2}" "$root$1"
    mounted+=("$root$1")
}
unmount_all() {
    local i
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}" || true
    done
    mounted=()
}
clean_up() {
    # unshare ignores INT and TERM while it waits; its end takes the whole
    # process namespace with it.
    if [[ -n $chroot_pid ]]; then
        kill -KILL "$chroot_pid" 2>/dev/null || true
        wait "$chroot_pid" 2>/dev/null || true
    fi
    unmount_all
}
trap clean_up EXIT
trap 'exit 130' INT TERM

mount_system() {
    mount_in /dev --bind /dev
    mount_in /dev/pts --bind /dev/pts
    mount_in /dev/shm -t tmpfs -o mode=1777,nosuid,nodev tmpfs
    mount_in /sys --bind /sys
    if ((package_cache)); then
        mkdir -p "$packages/partial"
        mount_in /var/cache/apt/archives --bind "$packages"
    fi
}

# Runs a command in the chroot as root logs in: a login shell with a clean
# environment, in a process namespace of its own with its own /proc, all of
# which ends when unshare does. It runs in the background, so that a signal
# reaches the trap at once.
in_chroot() {
    local env=(HOME=/root USER=root LOGNAME=root SHELL=/bin/bash TERM="${TERM:-dumb}" LANG=C.UTF-8
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin)
    [[ -z $jobs ]] || env+=(OMP_NUM_THREADS="$jobs")
    unshare --pid --fork --kill-child --mount-proc="$root/proc" \
        chroot "$root" /usr/bin/env -i "${env[@]}" /bin/bash -lc "$1" &
    chroot_pid=$!
    local status=0
    wait "$chroot_pid" || status=$?
    chroot_pid=""
    return "$status"
}

# Takes away the copy of an earlier run, refusing while anything is mounted
# in it (removing it then would reach into the host's /dev).
remove_root() {
    [[ -e $root ]] || return 0
    if grep -q " $root/" /proc/self/mounts; then
        echo "something is still mounted under $root:" >&2
        grep " $root/" /proc/self/mounts >&2
        exit 1
    fi
    rm -rf --one-file-system "$root"
}

# The host's resolver and the apt settings it reaches its mirror with (the
# sources and the Acquire options no package installed), so that apt in
# the chroot works as it does here; and the certificates of the network's
# own authorities, which the host trusts, with npm's setting that trusts
# them, so that npm reaches its registry as it does here.
copy_host_settings() {
    cp -L /etc/resolv.conf "$root/etc/resolv.conf"
    rm -f "$root/etc/apt/sources.list"
    cp /etc/apt/sources.list.d/*.sources "$root/etc/apt/sources.list.d/" 2>/dev/null || true
    [[ ! -f /etc/apt/sources.list ]] || cp /etc/apt/sources.list "$root/etc/apt/sources.list"
    local f
    for f in /etc/apt/apt.conf.d/*; do
        if grep -q 'Acquire' "$f" && ! dpkg -S "$f" >/dev/null 2>&1; then
            cp "$f" "$root/etc/apt/apt.conf.d/"
        fi
    done
    if compgen -G '/usr/local/share/ca-certificates/*.crt' >/dev/null; then
        mkdir -p "$root/usr/local/share/ca-certificates"
        cp /usr/local/share/ca-certificates/*.crt "$root/usr/local/share/ca-certificates/"
        [[ ! -x $root/usr/sbin/update-ca-certificates ]] || chroot "$root" update-ca-certificates >/dev/null 2>&1
    fi
    [[ ! -f /etc/npmrc ]] || dpkg -S /etc/npmrc >/dev/null 2>&1 || cp /etc/npmrc "$root/etc/npmrc"
}

make_base() {
    local mirror
    mirror=$(host_mirror)
    say "Making a Debian $suite system with debootstrap from $mirror"
    remove_root
    debootstrap --include=git "$suite" "$root" "$mirror" > "$work/debootstrap.log" 2>&1 || {
        tail -n 20 "$work/debootstrap.log" >&2
        exit 1
    }
    copy_host_settings
    # As an installer does, with the updates of the day.
    mount_system
    in_chroot 'apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get -qq -y upgrade' \
        >> "$work/debootstrap.log" 2>&1
    unmount_all
    # Each copy gets a machine-id of its own, as each machine does at its
    # first boot.
    : > "$root/etc/machine-id"
    tar --numeric-owner --xattrs --xattrs-include='*' -C "$root" -cf "$base.part" .
    mv "$base.part" "$base"
    rm -rf --one-file-system "$root"
}

say "Rehearsing a fresh Debian 12 machine in $root"
commit=$(git -C "$repository" rev-parse --verify "$revision^{commit}")
say "Repository $repository, $revision at $(git -C "$repository" log -1 --format='%h %s' "$commit")"
if ((new_base)) || [[ ! -f $base ]]; then
    make_base
else
    say "Reusing $base ($(date -r "$base" '+%Y-%m-%d %H:%M'); --new-base makes it again)"
fi

say "Unpacking a fresh copy of the base system"
remove_root
mkdir -p "$root"
tar --numeric-owner --xattrs --xattrs-include='*' -C "$root" -xf "$base"
copy_host_settings
od -An -N16 -tx1 /dev/urandom | tr -d ' \n' > "$root/etc/machine-id"
echo >> "$root/etc/machine-id"

# Cloned, not copied, so that only what is committed comes along.
git clone --quiet --no-checkout "$repository" "$root/root/zelanor"
git -C "$root/root/zelanor" checkout --quiet "$revision"

mount_system
say "Running scripts/test as root${jobs:+ with $jobs processors} (output in $log)"
test_started=$(date +%s)
status=0
in_chroot 'cd /root/zelanor && scripts/test' > "$log" 2>&1 || status=$?
unmount_all

say "Installed by the scripts:"
grep '^Installing: ' "$log" | sed 's/^/   /' || echo "   nothing"
say "Summary"
if grep -qE 'tests passed, [0-9]+ tests? failed out of' "$log"; then
    grep -E 'tests passed, [0-9]+ tests? failed out of' "$log"
    sed -n '/^The following tests \(FAILED\|did not run\):/,$p' "$log"
else
    echo "scripts/test ended before the tests ran; its last lines:"
    tail -n 30 "$log"
fi
say "scripts/test exited with $status after $(elapsed "$test_started"); the rehearsal took $(elapsed "$started")"
exit "$status"
