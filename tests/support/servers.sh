# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the shell tests that start servers of their own (X servers,
# window managers, compositors): one way to start an X server and one way to
# stop what a test started, by its process id.
#   stop_pid PID...                 stop each, killing what ignores SIGTERM
#   start_xvfb WORKDIR [WxHxD]      an X server; sets DISPLAY and xvfb_pid

xvfb_pid=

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

# The server picks a free display itself (-displayfd) and listens on no
# network port, so that runs beside each other share nothing. Its messages go
# to WORKDIR/xvfb.log and are shown if it ends or names no display within
# half a minute, the time a busy machine may need. The caller stops it with
# stop_pid "$xvfb_pid".
start_xvfb() {
    local work=$1 screen=${2:-1280x1024x24}
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 300); do
        if [ -s "$work/display" ]; then
            export DISPLAY=:$(head -n1 "$work/display")
            return 0
        fi
        if ! kill -0 "$xvfb_pid" 2>/dev/null; then
            wait "$xvfb_pid" 2>/dev/null || true
            xvfb_pid=
            echo "Xvfb ended before it named its display:" >&2
            cat "$work/xvfb.log" >&2
            return 1
        fi
        sleep 0.1
    done
    echo "Xvfb named no display in 30 s:" >&2
    cat "$work/xvfb.log" >&2
    return 1
}
