#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command on an X server and window manager of its own, then stops both.
#   with_window_manager.sh WINDOW_MANAGER COMMAND [ARGUMENT...]
# WINDOW_MANAGER is fluxbox, icewm, openbox or none. The command's exit status
# is this script's. The server picks a free display itself (-displayfd), and
# every program gets a home and runtime folder of its own, so that runs beside
# each other share nothing.
set -euo pipefail

window_manager=$1
shift

source "$(dirname "$0")/../support/servers.sh"

work=$(mktemp -d)
manager_pid=""
# shellcheck disable=SC2317 # called by the trap
stop() {
    stop_pid "$manager_pid" "$xvfb_pid"
    rm -rf "$work"
}
trap stop EXIT
# Stopped from outside (ctest's timeout), it still stops what it started.
trap 'exit 143' TERM
trap 'exit 130' INT

export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$HOME" "$XDG_RUNTIME_DIR"
# Without a session bus, libdbus would start one with dbus-launch, which
# outlives the test.
export DBUS_SESSION_BUS_ADDRESS=disabled:

start_xvfb "$work"

case $window_manager in
    none) ;;
    fluxbox)
        # Debian's settings, but without the wallpaper, whose helper would
        # otherwise open a message window of its own.
        mkdir "$HOME/.fluxbox"
        cp /etc/X11/fluxbox/init /etc/X11/fluxbox/keys "$HOME/.fluxbox/"
        echo 'background: none' >"$HOME/.fluxbox/overlay"
        fluxbox -rc "$HOME/.fluxbox/init" >"$work/wm.log" 2>&1 &
        manager_pid=$! ;;
    icewm)
        # No task bar: it would claim its strip of the screen only after the
        # manager is up, moving the screen's centre under a window placed there.
        mkdir "$HOME/.icewm"
        echo 'ShowTaskBar=0' >"$HOME/.icewm/preferences"
        icewm >"$work/wm.log" 2>&1 &
        manager_pid=$! ;;
    openbox)
        # openbox names itself on the root window before it has finished
        # starting, and a window mapped in between may never be managed; the
        # startup command runs once it has.
        openbox --startup "touch $work/openbox-started" >"$work/wm.log" 2>&1 &
        manager_pid=$! ;;
    *) echo "unknown window manager: $window_manager" >&2; exit 2 ;;
esac

# A window manager is ready once it names itself on the root window.
if [ -n "$manager_pid" ]; then
    for _ in $(seq $((${PATIENCE_SECONDS:?how long a wait may last, in seconds} * 10))); do
        if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' &&
            { [ "$window_manager" != openbox ] || [ -e "$work/openbox-started" ]; }; then
            ready=1
            break
        fi
        kill -0 "$manager_pid" 2>/dev/null || break
        sleep 0.1
    done
    if [ -z "${ready:-}" ]; then
        echo "$window_manager did not start:" >&2
        cat "$work/wm.log" >&2
        echo "Xvfb on $DISPLAY:" >&2
        cat "$work/xvfb.log" >&2
        ! kill -0 "$manager_pid" 2>/dev/null || print_stacks "$manager_pid"
        exit 1
    fi
    export WINDOW_MANAGER=$window_manager
fi

status=0
"$@" || status=$?
exit $status
