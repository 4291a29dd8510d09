# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by debian-root.sh: the runs' folders in the roots folder
# (run.XXXXXX), each locked for as long as its run lives. What a killed run
# left is cleared away by the next, and what a run downloaded is handed on.
#
#   clear_away ROOTS RELEASE BASE   the dead runs' folders and the replaced bases
#   mark_alive RUN BASE             locks the run's folder and names its base
#   end_run RUN ARCHIVES            keeps the run's downloads, removes its folder

# Removes the folders of runs that no longer live, then RELEASE's bases other
# than BASE that no live run is built on. The caller holds the lock on the
# roots folder.
clear_away() {
    local roots=$1 release=$2 base=$3
    local stale in_use=() unknown_base=""
    for stale in "$roots"/run.*; do
        [ -e "$stale" ] || continue
        if (exec 7>>"$stale/lock" && flock -n 7); then
            remove_safely "$stale" || true
        elif [ -e "$stale/base" ]; then
            in_use+=("$(cat "$stale/base")")
        else
            unknown_base=1
        fi
    done
    [ -n "$unknown_base" ] || remove_replaced_bases "$release" "$base" "${in_use[@]}"
}

# The lock stays on descriptor 9 until this script ends, however it ends.
# The caller holds the lock on the roots folder, so that no other run clears
# the folder away between its making and its lock.
mark_alive() {
    local run=$1 base=$2
    exec 9>"$run/lock"
    flock 9
    echo "$base" >"$run/base"
}

end_run() {
    local run=$1 archives=$2 deb
    # What this run downloaded is kept for the next (a package file's name
    # holds its version, and apt moves it in only once complete).
    for deb in "$run"/upper/var/cache/apt/archives/*.deb "$run"/merged/var/cache/apt/archives/*.deb; do
        if [ -f "$deb" ] && [ ! -e "$archives/${deb##*/}" ]; then
            ln "$deb" "$archives/" 2>/dev/null || true
        fi
    done
    remove_safely "$run" || true
}
