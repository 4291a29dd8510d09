#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck disable=SC2317 # the traps' functions are called by the traps
# Runs a command in a Debian root file system of the given release, so that
# one machine builds and tests for both supported Debian releases.
#
#   tools/debian-root.sh run RELEASE [--packages "P1 P2 ..."] -- COMMAND [ARGS...]
#   tools/debian-root.sh other-release
#
# run: RELEASE is bookworm or trixie. The base root is made once per user
# and key with mmdebstrap, from the archive that apt already uses, and kept in
# ${XDG_CACHE_HOME:-~/.cache}/logic-functions/roots/RELEASE-HASH, HASH being
# that of the functions that make it; a base that an edit of them has replaced
# is removed once no run uses it. Each run gets a throw-away overlay of it, so that runs side
# by side, and whatever they install, never touch the base. Inside are this
# checkout and ~/.cache/logic-functions (so that Qt builds made inside are kept)
# at their own paths; the listed packages are installed if missing; COMMAND
# runs in the current folder with a small, clean environment (PATH, HOME, USER,
# LOGNAME, SHELL, TERM, LANG, XDG_CACHE_HOME) and its exit status is the run's.
# Run as root, COMMAND runs as root; run by a user (it asks sudo) or through
# sudo, it runs as that user, who has sudo without a password inside. The
# mounts live in a mount namespace of the run's own, unseen outside; what the
# command leaves running in the root is named and stopped when it ends.
#
# other-release: the supported release that this machine does not run.
set -euo pipefail

script=$(realpath "$0")
checkout=$(dirname "$(dirname "$script")")
releases=(bookworm trixie)

die() {
    echo "debian-root.sh: $*" >&2
    exit 2
}

host_release() {
    (
        # shellcheck source=/dev/null
        . /etc/os-release
        echo "${VERSION_CODENAME:-}"
    )
}

other_release() {
    local host
    host=$(host_release)
    case $host in
        bookworm) echo trixie ;;
        trixie) echo bookworm ;;
        *) die "this machine runs '${host:-an unknown release}', neither of: ${releases[*]}" ;;
    esac
}

# The deb entries apt uses, one "URI SUITE COMPONENTS..." a line, from both
# the deb822 files and the one-line lists.
apt_entries() {
    local f
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -e "$f" ] || continue
        awk '
            function flush() {
                if (types ~ /(^| )deb( |$)/ && enabled != "no")
                    for (u = 1; u <= nuris; u++)
                        for (s = 1; s <= nsuites; s++)
                            print uris[u], suites[s], components
                types = ""; enabled = ""; nuris = 0; nsuites = 0; components = ""
            }
            /^[ \t]*#/ { next }
            /^[ \t]*$/ { flush(); next }
            {
                field = tolower($1); sub(/:$/, "", field)
                value = $0; sub(/^[^:]*:[ \t]*/, "", value)
                if (field == "types") types = value
                else if (field == "enabled") enabled = tolower(value)
                else if (field == "uris") nuris = split(value, uris, /[ \t]+/)
                else if (field == "suites") nsuites = split(value, suites, /[ \t]+/)
                else if (field == "components") components = value
            }
            END { flush() }
        ' "$f"
    done
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -e "$f" ] || continue
        # Options in brackets ("deb [signed-by=...] URI ...") are left out.
        sed -n 's/^[ \t]*deb[ \t]\+\(\[[^]]*\][ \t]*\)\?//p' "$f"
    done
}

# The release's archive, -updates and -security entries, as a deb822 file.
sources_for() {
    local release=$1 host entries archive components security
    host=$(host_release)
    entries=$(apt_entries)
    archive=$(awk -v s="$host" '$2 == s { print $1; exit }' <<<"$entries")
    components=$(awk -v s="$host" '$2 == s { $1 = ""; $2 = ""; sub(/^ +/, ""); print; exit }' <<<"$entries")
    security=$(awk -v s="$host-security" '$2 == s { print $1; exit }' <<<"$entries")
    [ -n "$archive" ] || die "apt has no entry for $host's archive in /etc/apt/sources.list{,.d}"
    if [ -z "$security" ]; then
        case $archive in
            */debian | */debian/) security=${archive%/}-security ;;
            *) die "apt has no entry for $host-security" ;;
        esac
    fi
    cat <<EOF
Types: deb
URIs: $archive
Suites: $release $release-updates
Components: ${components:-main}
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: $security
Suites: $release-security
Components: ${components:-main}
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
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

# --- inside the run's own mount namespace -----------------------------------
# Mounts the overlay and the binds, runs the command, and unmounts all of it
# on any exit.
inside() {
    local run=$1 base=$2 packages=$3 cwd=$4 run_uid=$5 run_gid=$6 run_user=$7 run_home=$8 cache=$9
    shift 9
    local merged=$run/merged mounted=() command_pid=""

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
    # Processes still in the root once the command has ended: a test that
    # forgot a server. They are named, so that the test can be mended, and
    # stopped by their ids, so that the root can be unmounted.
    stop_leftovers() {
        in_root_now() {
            local proc
            for proc in /proc/[0-9]*; do
                [ "$(readlink "$proc/root" 2>/dev/null)" != "$merged" ] || echo "${proc#/proc/}"
            done
        }
        # Asked to end for two seconds, then killed; each round looks again,
        # for what they started meanwhile.
        local round pids named=""
        for round in $(seq 40); do
            mapfile -t pids < <(in_root_now)
            [ ${#pids[@]} -gt 0 ] || return 0
            if [ -z "$named" ]; then
                named=1
                echo "debian-root.sh: the command left running:" \
                    "$(ps -o pid=,args= -p "${pids[*]}" | tr '\n' ';')" >&2
            fi
            if [ "$round" -le 20 ]; then
                kill "${pids[@]}" 2>/dev/null || true
            else
                kill -KILL "${pids[@]}" 2>/dev/null || true
            fi
            sleep 0.1
        done
    }
    trap unmount_all EXIT
    trap 'forward TERM' TERM
    trap 'forward HUP' HUP
    # Ctrl-C reaches the command by itself: it shares the terminal's group.
    trap ':' INT

    bind() {
        local from=$1 to=$merged$2
        mkdir -p "$to"
        mount --bind "$from" "$to"
        mounted+=("$to")
        if [ "${3:-}" = ro ]; then
            mount -o remount,bind,ro "$to"
        fi
    }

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
    # The packages that runs before have downloaded, as hard links: apt
    # installs them without fetching them again. A folder shared by runs side
    # by side would not do: apt gives up at once on another's lock on it.
    mkdir -p "$layer/var/cache/apt/archives"
    find "$archives" -maxdepth 1 -name '*.deb' -exec ln -t "$layer/var/cache/apt/archives" {} +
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
    # Names resolve as on the machine.
    rm -f "$merged/etc/resolv.conf"
    cp -L /etc/resolv.conf "$merged/etc/resolv.conf"
    [ -e "$merged/etc/hosts" ] || cp -L /etc/hosts "$merged/etc/hosts"

    in_root() { chroot "$merged" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root "$@"; }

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

    local missing="" p
    for p in $packages; do
        # shellcheck disable=SC2016 # dpkg-query's own field
        in_root dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing="$missing $p"
    done
    if [ -n "$missing" ]; then
        echo "Installing in the $release root:$missing"
        # shellcheck disable=SC2086 # a list of names
        if ! { in_root apt-get update &&
            in_root DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
                -o DPkg::Lock::Timeout=600 $missing; } >"$run/install.log" 2>&1; then
            tail -n 40 "$run/install.log" >&2
            exit 1
        fi
    fi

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
    local status
    while :; do
        status=0
        wait "$command_pid" || status=$?
        # A status above 128 may be a signal this script caught, not the
        # command's end: the command is gone once kill -0 fails.
        kill -0 "$command_pid" 2>/dev/null || break
    done
    command_pid=""
    stop_leftovers
    exit "$status"
}

# --- the command line --------------------------------------------------------
main() {
    case ${1:-} in
        other-release)
            other_release
            exit 0
            ;;
        run) shift ;;
        __inside)
            shift
            inside "$@"
            ;;
        *) die "usage: $0 run RELEASE [--packages \"P1 P2 ...\"] -- COMMAND [ARGS...] | $0 other-release" ;;
    esac

    release=${1:-}
    shift || true
    [[ " ${releases[*]} " == *" $release "* ]] || die "RELEASE must be one of: ${releases[*]}"
    packages=""
    while [ $# -gt 0 ]; do
        case $1 in
            --packages)
                packages=${2:-}
                shift 2 || die "--packages needs a list"
                ;;
            --)
                shift
                break
                ;;
            *) die "unknown option $1" ;;
        esac
    done
    [ $# -gt 0 ] || die "no command given after --"

    # A user asks sudo; the command still runs as that user, with that user's cache.
    if [ "$(id -u)" -ne 0 ]; then
        exec sudo -- env LOGIC_FUNCTIONS_CALLER_CACHE="${XDG_CACHE_HOME:-$HOME/.cache}" \
            LOGIC_FUNCTIONS_CALLER_XDG_CACHE_HOME="${XDG_CACHE_HOME:-}" \
            LOGIC_FUNCTIONS_CALLER_DIR="$PWD" LOGIC_FUNCTIONS_CALLER_UMASK="$(umask)" TERM="${TERM:-dumb}" LANG="${LANG:-C.UTF-8}" \
            "$script" run "$release" --packages "$packages" -- "$@"
    fi

    if [ -n "${SUDO_UID:-}" ] && [ "$SUDO_UID" != 0 ]; then
        run_uid=$SUDO_UID
        run_gid=${SUDO_GID:-$SUDO_UID}
        run_user=${SUDO_USER:-$(getent passwd "$SUDO_UID" | cut -d: -f1)}
        run_home=$(getent passwd "$SUDO_UID" | cut -d: -f6)
        user_cache=${LOGIC_FUNCTIONS_CALLER_CACHE:-$run_home/.cache}
        caller_xdg_cache_home=${LOGIC_FUNCTIONS_CALLER_XDG_CACHE_HOME:-}
    else
        run_uid=0 run_gid=0 run_user=root run_home=${HOME:-/root}
        user_cache=${XDG_CACHE_HOME:-$run_home/.cache}
        caller_xdg_cache_home=${XDG_CACHE_HOME:-}
    fi
    cwd=${LOGIC_FUNCTIONS_CALLER_DIR:-$PWD}
    # sudo narrows the umask; the command gets the caller's (a Debian 13 login's
    # is 0002), which decides the modes of the files it makes.
    [ -z "${LOGIC_FUNCTIONS_CALLER_UMASK:-}" ] || umask "$LOGIC_FUNCTIONS_CALLER_UMASK"
    export caller_xdg_cache_home release
    [[ $cwd/ == "$checkout"/* ]] || die "run it from inside the checkout ($checkout)"

    cache=$user_cache/logic-functions
    roots=$cache/roots
    mkdir -p "$roots"
    # Folders of the user's that this script has just made are the user's.
    for d in "$user_cache" "$cache"; do
        [ "$run_uid" = 0 ] || [ "$(stat -c %u "$d")" != 0 ] || chown "$run_uid:$run_gid" "$d"
    done
    # Only what makes the base decides its key: an edit of how runs go needs
    # no new base.
    key=$release-$(declare -f apt_entries sources_for provide_root | sha256sum | cut -c1-16)
    base=$roots/$key
    # Downloaded packages outlive the run, one folder a release.
    archives=$roots/apt-archives-$release
    mkdir -p "$archives"
    export archives

    # Under the roots' lock: the base is made (once), runs that were killed are
    # cleared away, and this run's folder is made and locked, which marks it
    # alive for as long as this script lives.
    exec 8>"$roots/lock"
    flock 8
    provide_root "$release" "$base"
    local in_use=() unknown_base=""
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
    run=$(mktemp -d "$roots/run.XXXXXX")
    exec 9>"$run/lock"
    flock 9
    echo "$base" >"$run/base"
    exec 8>&-

    cleanup() {
        # What this run downloaded is kept for the next (a package file's
        # name holds its version, and apt moves it in only once complete).
        local deb
        for deb in "$run"/upper/var/cache/apt/archives/*.deb "$run"/merged/var/cache/apt/archives/*.deb; do
            if [ -f "$deb" ] && [ ! -e "$archives/${deb##*/}" ]; then
                ln "$deb" "$archives/" 2>/dev/null || true
            fi
        done
        remove_safely "$run" || true
    }
    trap cleanup EXIT
    # The command, not this script, decides how a signal ends it; this script
    # waits for its end and then cleans up.
    trap ':' INT
    inner_pid=""
    trap '[ -z "$inner_pid" ] || kill -TERM "$inner_pid" 2>/dev/null || true' TERM
    trap '[ -z "$inner_pid" ] || kill -HUP "$inner_pid" 2>/dev/null || true' HUP

    # The mounts live in a mount namespace of their own: nobody else on the
    # machine sees them, and they cannot outlive the run even if it is killed.
    unshare --mount --propagation private -- \
        "$script" __inside "$run" "$base" "$packages" "$cwd" "$run_uid" "$run_gid" "$run_user" "$run_home" "$cache" \
        "$@" 0<&0 &
    inner_pid=$!
    while :; do
        status=0
        wait "$inner_pid" || status=$?
        kill -0 "$inner_pid" 2>/dev/null || break
    done
    exit "$status"
}

# The whole file is read before main runs, so that an edit of it while a run
# goes on (make test takes minutes) cannot change what that run does next.
main "$@"; exit
