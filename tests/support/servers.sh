# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the shell tests that start servers of their own (X servers,
# window managers, compositors): one way to start an X server and one way to
# stop what a test started, by its process id.
#   stop_pid PID...                 stop each, killing what ignores SIGTERM
#   print_stacks PID...             each one's threads' stacks, on stderr
#   start_xvfb WORKDIR [WxHxD]      an X server; sets DISPLAY and xvfb_pid
#   screenshot FILE [WxH+X+Y]       that server's screen, or a part of it

xvfb_pid=
xvfb_screen=

# Some programs (fluxbox) can hang in their own handler of SIGTERM, so one
# that has not ended two seconds after it is killed; it is then reaped, so
# that nothing of it is left when the test ends. Empty ids are skipped.
stop_pid() {
    local pid
    for pid in "$@"; do
        [ -n "$pid" ] || continue
        if kill "$pid" 2>/dev/null; then
            for _ in $(seq 20); do
                kill -0 "$pid" 2>/dev/null || break
                sleep 0.1
            done
            kill -KILL "$pid" 2>/dev/null || true
        fi
        wait "$pid" 2>/dev/null || true
    done
}

# For a test that gives up waiting on a program, before it stops it.
print_stacks() {
    "$(dirname "${BASH_SOURCE[0]}")/print_stacks.sh" "$@" >&2
}

# The server picks a free display itself (-displayfd) and listens on no
# network port, so that runs beside each other share nothing. Its messages go
# to WORKDIR/xvfb.log and are shown if it ends or names no display within
# half a minute, the time a busy machine may need. The caller stops it with
# stop_pid "$xvfb_pid". The screen's pixels are also in a file (-fbdir), for
# screenshot, without the pointer, which the server would otherwise draw into
# them. It does not reset when its last client leaves: a reset closes the
# connection of a client that is just arriving, and a test's first clients
# (a window manager starting while the test asks whether it is ready) come
# and go side by side.
start_xvfb() {
    local work=$1 screen=${2:-1280x1024x24}
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -fbdir "$work" -nocursor -noreset 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    xvfb_screen=$work/Xvfb_screen0
    for _ in $(seq 300); do
        if [ -s "$work/display" ]; then
            DISPLAY=:$(head -n1 "$work/display")
            export DISPLAY
            return 0
        fi
        if ! kill -0 "$xvfb_pid" 2>/dev/null; then
            wait "$xvfb_pid" 2>/dev/null || true
            xvfb_pid=
            xvfb_screen=
            echo "Xvfb ended before it named its display:" >&2
            cat "$work/xvfb.log" >&2
            return 1
        fi
        sleep 0.1
    done
    echo "Xvfb named no display in 30 s:" >&2
    cat "$work/xvfb.log" >&2
    print_stacks "$xvfb_pid"
    return 1
}

# Reads the screen from the server's file, not over X: a screenshot through
# the server (import, xwd) grabs it, and while it does every other client
# waits, weston's X11 backend at each of its repaints. A part is given as
# WxH+X+Y.
screenshot() {
    local crop=()
    [ -z "${2:-}" ] || crop=(-crop "$2" +repage)
    convert "xwd:$xvfb_screen" "${crop[@]}" "$1"
}
