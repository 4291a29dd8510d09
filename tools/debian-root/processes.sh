# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by debian-root.sh: the end of what a run starts.
#
#   wait_for_end PID       waits until PID has ended; returns its status
#   stop_leftovers ROOT    names and stops what still runs in ROOT

# A status above 128 may be a signal that this script caught, not the end of
# PID: it is gone once kill -0 fails.
wait_for_end() {
    local pid=$1 status
    while :; do
        status=0
        wait "$pid" || status=$?
        kill -0 "$pid" 2>/dev/null || break
    done
    return "$status"
}

# The processes whose root is ROOT, one id a line.
in_root_now() {
    local root=$1 proc
    for proc in /proc/[0-9]*; do
        [ "$(readlink "$proc/root" 2>/dev/null)" != "$root" ] || echo "${proc#/proc/}"
    done
}

# Processes still in the root once the command has ended: a test that forgot
# a server. They are named, so that the test can be mended, and stopped by
# their ids, so that the root can be unmounted.
stop_leftovers() {
    local root=$1 round pids named=""
    # Asked to end for two seconds, then killed; each round looks again, for
    # what they started meanwhile.
    for round in $(seq 40); do
        mapfile -t pids < <(in_root_now "$root")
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
