# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by debian-root.sh: the base roots, made once per user and key with
# mmdebstrap and kept in the cache's roots folder as RELEASE-HASH, and removed
# once an edit of what makes them has replaced them and no run uses them.
#
#   roots_in CACHE             makes and names the roots folder: roots
#   base_key RELEASE           the name of the release's base (RELEASE-HASH)
#   provide_root RELEASE BASE  makes the base if it is not there
#   remove_safely DIR          removes a folder that nothing is mounted in

# The folder that holds the bases, the runs' folders and their downloads.
roots_in() {
    roots=$1/roots
    mkdir -p "$roots"
}

# Only what makes the base decides its key: an edit of how runs go needs no
# new base. The key is of the functions as bash reads them, so an edit of a
# comment or of where they stand keeps it.
base_key() {
    echo "$1-$(declare -f apt_entries sources_for provide_root | sha256sum | cut -c1-16)"
}

# Nothing is mounted at or below the folder (as this mount namespace sees it).
nothing_mounted_under() {
    ! findmnt -rn -o TARGET | awk -v d="$1" '$0 == d || index($0, d "/") == 1 { found = 1 } END { exit !found }'
}

# Removes a folder only when nothing is mounted in it, and never across into
# another file system: a root with /dev still bound in it must not take the
# machine's /dev with it.
remove_safely() {
    local dir=$1
    [ -e "$dir" ] || return 0
    if ! nothing_mounted_under "$dir"; then
        echo "debian-root.sh: left $dir alone: something is still mounted in it" >&2
        return 1
    fi
    rm -rf --one-file-system "$dir"
}

# Makes the base root for RELEASE if it is not there. The caller holds the
# lock on the roots' folder, so that one build runs at a time.
provide_root() {
    local release=$1 base=$2
    [ -d "$base" ] && return 0
    local stale
    for stale in "$roots"/build.*; do
        [ -e "$stale" ] && remove_safely "$stale"
    done
    if [ ! -d "$base" ]; then
        echo "Making the Debian $release root ($(basename "$base")); this takes a minute or two, once."
        local start work
        start=$(date +%s)
        work=$(mktemp -d "$roots/build.XXXXXX")
        sources_for "$release" >"$work/debian.sources"
        # mmdebstrap mounts /dev, /proc and /sys inside the new root while it
        # works: in a mount namespace of its own, those mounts end with it even
        # when it is killed.
        # The base is the same whoever makes it: the modes of what mmdebstrap
        # makes itself do not follow the caller's umask.
        if ! (umask 022 && exec unshare --mount --propagation private \
            mmdebstrap --variant=apt --include=ca-certificates,git,make,sudo,passwd \
            "$release" "$work/root" "$work/debian.sources" >"$work/mmdebstrap.log" 2>&1); then
            tail -n 40 "$work/mmdebstrap.log" >&2
            remove_safely "$work"
            die "mmdebstrap failed"
        fi
        # Laid out as a fresh installation of the release has it.
        rm -f "$work/root/etc/apt/sources.list" "$work/root/etc/apt/sources.list.d/"*
        cp "$work/debian.sources" "$work/root/etc/apt/sources.list.d/debian.sources"
        # Nothing that a run installs may start a service.
        printf '#!/bin/sh\nexit 101\n' >"$work/root/usr/sbin/policy-rc.d"
        chmod 755 "$work/root/usr/sbin/policy-rc.d"
        # A run's installs are thrown away with it: dpkg need not wait for
        # each file to reach the disk, nor man-db index every manual page.
        echo force-unsafe-io >"$work/root/etc/dpkg/dpkg.cfg.d/logic-functions-unsafe-io"
        echo 'man-db man-db/auto-update boolean false' |
            chroot "$work/root" debconf-set-selections
        # Published in one step, so that a broken-off build is never used.
        mv "$work/root" "$base"
        remove_safely "$work"
        echo "Debian $release root made in $(($(date +%s) - start)) s"
    fi
}

# Removes RELEASE's bases other than CURRENT that no live run (the rest of the
# arguments) is built on. The caller holds the lock on the roots' folder.
remove_replaced_bases() {
    local release=$1 current=$2 old
    shift 2
    for old in "$roots/$release"-*; do
        if [ -d "$old" ] && [ "$old" != "$current" ] && ! printf '%s\n' "$@" | grep -qxF -- "$old"; then
            echo "Removing the replaced Debian root $(basename "$old")"
            remove_safely "$old" || true
        fi
    done
}
