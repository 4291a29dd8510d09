# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by each compositor's test: a work folder with the test's home and
# runtime folder, what every one of them stops at the end, its waits, and
# what it reads from the program's Wayland log.
#   fail MESSAGE                    the end of the program's log, its stacks if it runs, exit 1
#   wait_for TENTHS COMMAND...      tries the command every tenth of a second
#   count PATTERN                   how often the program's Wayland log holds it
#   wait_for_count PATTERN N        until the log holds it N times, or fail
#   alive                           fail unless the program runs
#   last_geometry                   the window's geometry as the program last stated it
#   start_program [env NAME=VALUE...]   the program, mapped on the compositor
#   as_nobody RUNTIME               a runtime folder, and run_as, for wlroots' compositors
# Before it sources this, the test names in helpers the variables that are
# to hold the ids of what else it starts (they start empty); it sets
# compositor_pid. The end stops each of them, and the program.
program=${program:?the program to test}

# shellcheck source=tests/support/servers.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../support/servers.sh"

work=$(mktemp -d)
chmod 755 "$work"
compositor_pid=""
program_pid=""
# shellcheck disable=SC2154 # each compositor's script names its helpers before sourcing this
for name in "${helpers[@]}"; do
    printf -v "$name" ''
done
stop() {
    local name pids=()
    for name in "${helpers[@]}"; do
        pids+=("${!name}")
    done
    # cage ends of itself once its application has.
    stop_pid "$program_pid" "${pids[@]}" "$compositor_pid" "$xvfb_pid"
    # KEEP_WORK=1 keeps the folder, with the logs and screenshots, to look at.
    [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"
}
trap stop EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
# A program still running when the test gives up is stuck somewhere, or
# slower than the test allows for: its threads' stacks tell which.
fail() {
    echo "$*" >&2
    [ ! -s "$work/program.log" ] || tail -n 30 "$work/program.log" >&2
    if [ -n "$program_pid" ] && kill -0 "$program_pid" 2>/dev/null; then
        print_stacks "$program_pid"
    fi
    exit 1
}

export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime DBUS_SESSION_BUS_ADDRESS=disabled: XDG_SESSION_TYPE=wayland
mkdir -m 700 "$HOME" "$XDG_RUNTIME_DIR"
unset DISPLAY QT_QPA_PLATFORM WAYLAND_DISPLAY QT_SCALE_FACTOR

# How many tenths of a second a wait may last (CTest gives PATIENCE_SECONDS).
patience=$((${PATIENCE_SECONDS:?how long a wait may last, in seconds} * 10))
# Tries a command every tenth of a second, for at most the given tenths.
wait_for() {
    local tenths=$1
    shift
    for _ in $(seq "$tenths"); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}
# An object in the program's Wayland log, as libwayland names it after the
# interface: "xdg_toplevel@20" up to 1.22 (Debian 12), "xdg_toplevel#20" from
# 1.23 (Debian 13), which also puts the queue's name ("{Default Queue}")
# before each event.
id='[@#][0-9]*'
# How often the program's Wayland log holds a pattern (extended regex).
count() { grep -cE "$1" "$work/program.log" || true; }
at_least() { [ "$(count "$1")" -ge "$2" ]; }
alive() { kill -0 "$program_pid" 2>/dev/null || fail "the program ended"; }
# A wait on the program ends as soon as the program does.
seen() { at_least "$1" "$2" || { alive; return 1; }; }
wait_for_count() { wait_for "$patience" seen "$1" "$2" || fail "waited in vain for $2 of: $1"; }
# The window's geometry on the compositor, as the program last stated it.
last_geometry() {
    sed -n "s/.*xdg_surface${id}\.set_window_geometry(0, 0, \([0-9]*\), \([0-9]*\)).*/\1x\2/p" "$work/program.log" | tail -n1
}

start_program() {
    WAYLAND_DEBUG=client "$@" "$program" >"$work/program.log" 2>&1 &
    program_pid=$!
    # Mapped: a buffer attached after the toplevel's first configure.
    wait_for_count "xdg_toplevel${id}\.configure" 1
    wait_for_count "wl_surface${id}\.attach" 1
}

# wlroots' compositors refuse to run as root: as root, the runtime folder
# RUNTIME and the command prefix run_as are nobody's. A user made for the
# test would have to wait for the lock on /etc/passwd, which other tests and
# programs take too, and on a busy machine useradd gives up.
# shellcheck disable=SC2034 # run_as is the caller's, which it runs the compositor with
as_nobody() {
    local runtime=$1
    mkdir -m 700 "$runtime"
    run_as=()
    if [ "$(id -u)" = 0 ]; then
        chown nobody:nogroup "$runtime"
        # setpriv runs the compositor in its own process, so that its id is the compositor's.
        run_as=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    fi
}
