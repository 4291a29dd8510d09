#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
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
# command leaves running in the root is named and stopped when it ends. It
# needs / to be a mount point: a real machine or a container, not a plain
# chroot (it says what to do there).
#
# other-release: the supported release that this machine does not run.
#
# Its parts, in debian-root/: the releases and the archive's entries
# (releases.sh), whether a run can have mounts of its own (private-mounts.sh),
# the base roots (base.sh), the runs' folders (runs.sh), what a run does in
# its mount namespace (inside.sh), and the end of what it starts
# (processes.sh).
set -euo pipefail

script=$(realpath "$0")
checkout=$(dirname "$(dirname "$script")")
parts=$(dirname "$script")/debian-root

die() {
    echo "debian-root.sh: $*" >&2
    exit 2
}

# Each part is read whole as it is sourced, and this file before main runs,
# so that an edit of them while a run goes on (make test takes minutes)
# cannot change what that run does next.
# shellcheck source=tools/debian-root/releases.sh
. "$parts/releases.sh"
# shellcheck source=tools/debian-root/private-mounts.sh
. "$parts/private-mounts.sh"
# shellcheck source=tools/debian-root/base.sh
. "$parts/base.sh"
# shellcheck source=tools/debian-root/runs.sh
. "$parts/runs.sh"
# shellcheck source=tools/debian-root/inside.sh
. "$parts/inside.sh"
# shellcheck source=tools/debian-root/processes.sh
. "$parts/processes.sh"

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
    # Before sudo and mmdebstrap, whose failures would name the wrong cause.
    require_private_mounts "$PWD"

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
    [[ $cwd/ == "$checkout"/* ]] || die "run it from inside the checkout ($checkout)"

    cache=$user_cache/logic-functions
    roots_in "$cache"
    # Folders of the user's that this script has just made are the user's.
    for d in "$user_cache" "$cache"; do
        [ "$run_uid" = 0 ] || [ "$(stat -c %u "$d")" != 0 ] || chown "$run_uid:$run_gid" "$d"
    done
    base=$roots/$(base_key "$release")
    # Downloaded packages outlive the run, one folder a release.
    archives=$roots/apt-archives-$release
    mkdir -p "$archives"
    # release, archives and caller_xdg_cache_home reach the namespace in the
    # environment (inside.sh exports them).

    # Under the roots' lock: the base is made (once), runs that were killed are
    # cleared away, and this run's folder is made and locked, which marks it
    # alive for as long as this script lives.
    exec 8>"$roots/lock"
    flock 8
    provide_root "$release" "$base"
    clear_away "$roots" "$release" "$base"
    run=$(mktemp -d "$roots/run.XXXXXX")
    mark_alive "$run" "$base"
    exec 8>&-
    trap 'end_run "$run" "$archives"' EXIT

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
    wait_for_end "$inner_pid" || exit
    exit 0
}

main "$@"
