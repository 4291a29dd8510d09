# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by debian-root.sh, and run in the run's own mount namespace: a
# throw-away overlay of the base with the machine's folders that a run sees,
# the user, the listed packages, and the command in a small, clean
# environment. Everything it mounts is unmounted on any exit.
#
#   inside RUN BASE PACKAGES CWD UID GID USER HOME CACHE COMMAND...

# Set by debian-root.sh before it enters the namespace, and carried into it
# through the environment.
export checkout release archives caller_xdg_cache_home

# The root the command sees, what is mounted in it (in order), and the
# command while it runs.
merged=""
mounted=()
command_pid=""

unmount_all() {
    local i
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount "${mounted[i]}" || umount --lazy "${mounted[i]}"
    done
    mounted=()
}

forward() {
    [ -z "$command_pid" ] || kill -"$1" "$command_pid" 2>/dev/null || true
}

# bind FROM TO [ro]: the machine's FROM at TO in the root.
bind() {
    local from=$1 to=$merged$2
    mkdir -p "$to"
    mount --bind "$from" "$to"
    mounted+=("$to")
    if [ "${3:-}" = ro ]; then
        mount -o remount,bind,ro "$to"
    fi
}

in_root() { chroot "$merged" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root "$@"; }

# The overlay of BASE at RUN/merged, with the packages that runs before have
# downloaded.
mount_overlay() {
    local run=$1 base=$2
    merged=$run/merged
    mkdir -p "$merged" "$run/upper" "$run/work"
    local layer=$run/upper
    if mount -t overlay overlay -o "lowerdir=$base,upperdir=$run/upper,workdir=$run/work" "$merged" 2>/dev/null; then
        mounted+=("$merged")
    else
        # Where the cache's file system cannot carry an overlay's upper
        # folder, a copy (shared blocks where the file system has them).
        cp -a --reflink=auto "$base/." "$merged/"
        layer=$merged
    fi
    # The downloaded packages, as hard links: apt installs them without
    # fetching them again. A folder shared by runs side by side would not do:
    # apt gives up at once on another's lock on it.
    mkdir -p "$layer/var/cache/apt/archives"
    find "$archives" -maxdepth 1 -name '*.deb' -exec ln -t "$layer/var/cache/apt/archives" {} +
    # The copy is bound on itself, once the links are made (none crosses into
    # a mount): a root that is not a mount is a plain chroot, in which a run
    # of this script could not start one of its own.
    if [ "$layer" = "$merged" ]; then
        mount --bind "$merged" "$merged"
        mounted+=("$merged")
    fi
}

# The machine's folders that the command works with, at their own paths.
bind_machine_folders() {
    local cache=$1
    bind /proc /proc
    bind /sys /sys
    bind /dev /dev
    bind /dev/pts /dev/pts
    bind /dev/shm /dev/shm
    # X servers name their displays by lock files in /tmp but listen on
    # abstract sockets too, which the root shares with the machine: with a
    # /tmp of its own, a server in here would take a display number that one
    # outside already holds.
    bind /tmp /tmp
    bind "$checkout" "$checkout"
    # A worktree's git folder lies outside it; git inside reads it there.
    local git_dir
    git_dir=$(git -C "$checkout" rev-parse --path-format=absolute --git-common-dir 2>/dev/null || true)
    if [ -n "$git_dir" ] && [ -d "$git_dir" ] && [[ $git_dir/ != "$checkout"/* ]]; then
        bind "$git_dir" "$git_dir" ro
    fi
    mkdir -p "$cache"
    bind "$cache" "$cache"
    # Names resolve as on the machine (which, itself a chroot or a
    # container, may lack either file).
    if [ -e /etc/resolv.conf ]; then
        rm -f "$merged/etc/resolv.conf"
        cp -L /etc/resolv.conf "$merged/etc/resolv.conf"
    fi
    [ -e "$merged/etc/hosts" ] || [ ! -e /etc/hosts ] || cp -L /etc/hosts "$merged/etc/hosts"
}

# install_missing PACKAGES LOG: those of the listed packages that the root
# lacks, with apt's output in LOG, shown only if it fails.
install_missing() {
    local packages=$1 log=$2 missing="" p
    for p in $packages; do
        # shellcheck disable=SC2016 # dpkg-query's own field
        in_root dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing="$missing $p"
    done
    [ -n "$missing" ] || return 0
    echo "Installing in the $release root:$missing"
    # shellcheck disable=SC2086 # a list of names
    if ! { in_root apt-get update &&
        in_root DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
            -o DPkg::Lock::Timeout=600 $missing; } >"$log" 2>&1; then
        tail -n 40 "$log" >&2
        exit 1
    fi
}

inside() {
    local run=$1 base=$2 packages=$3 cwd=$4 run_uid=$5 run_gid=$6 run_user=$7 run_home=$8 cache=$9
    shift 9
    trap unmount_all EXIT
    trap 'forward TERM' TERM
    trap 'forward HUP' HUP
    # Ctrl-C reaches the command by itself: it shares the terminal's group.
    trap ':' INT

    mount_overlay "$run" "$base"
    bind_machine_folders "$cache"

    if [ "$run_uid" != 0 ]; then
        if ! in_root getent group "$run_gid" >/dev/null; then
            in_root groupadd --gid "$run_gid" "$run_user"
        fi
        if ! in_root getent passwd "$run_uid" >/dev/null; then
            in_root useradd --uid "$run_uid" --gid "$run_gid" --home-dir "$run_home" --no-create-home \
                --shell /bin/bash "$run_user"
        fi
        run_user=$(in_root getent passwd "$run_uid" | cut -d: -f1)
        if [ ! -d "$merged$run_home" ]; then
            mkdir -p "$merged$run_home"
            chown "$run_uid:$run_gid" "$merged$run_home"
        fi
        # The same rights as the user has on the machine, in a root that is
        # thrown away after the run.
        echo "$run_user ALL=(ALL:ALL) NOPASSWD: ALL" >"$merged/etc/sudoers.d/logic-functions"
        chmod 440 "$merged/etc/sudoers.d/logic-functions"
    fi

    install_missing "$packages" "$run/install.log"

    local user_spec=()
    [ "$run_uid" = 0 ] || user_spec=(--userspec="$run_uid:$run_gid" --groups="$run_gid")
    local environment=(PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
        HOME="$run_home" USER="$run_user" LOGNAME="$run_user" SHELL=/bin/bash
        TERM="${TERM:-dumb}" LANG="${LANG:-C.UTF-8}")
    [ -z "${caller_xdg_cache_home:-}" ] || environment+=(XDG_CACHE_HOME="$caller_xdg_cache_home")
    # The lock that marks this run as alive stays with this script, not with
    # what the command leaves running.
    chroot "${user_spec[@]}" "$merged" /usr/bin/env -i -C "$cwd" "${environment[@]}" "$@" 0<&0 9>&- &
    command_pid=$!
    local status=0
    wait_for_end "$command_pid" || status=$?
    command_pid=""
    stop_leftovers "$merged"
    exit "$status"
}
