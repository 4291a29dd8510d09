#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints each process's threads and their stacks, for a test that gives up
# waiting on a program: the failure then says where the program was (in a
# wait, a lock, a loop of its own, or stopped by a tracer, as LeakSanitizer
# stops every thread while it looks for leaks at exit).
#   print_stacks.sh PID...
# The stacks come from gdb, or else from elfutils' eu-stack. Without either it
# prints only the threads' states and says what is missing: the test that
# calls it is failing already, and fails for its own reason, not this one.
# It always ends with status 0.

# A debugger reading the symbols of Qt under load takes its time; it is not
# left to hold the program for longer than a test's wait.
limit=${PATIENCE_SECONDS:-90}

for pid in "$@"; do
    if [ ! -r "/proc/$pid/status" ]; then
        echo "process $pid has ended: no stacks"
        continue
    fi
    echo "--- the threads of process $pid: $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | cut -c1-300)"
    grep -E '^(State|TracerPid):' "/proc/$pid/status" 2>/dev/null | tr '\t' ' ' | paste -sd ' '
    # Each thread's id, name, state (R running, S sleeping, D in the kernel,
    # t stopped by a tracer) and the kernel function it sleeps in.
    for task in /proc/"$pid"/task/*; do
        state=$(sed 's/.*) //' "$task/stat" 2>/dev/null | cut -d' ' -f1)
        echo "  thread ${task##*/} $(cat "$task/comm" 2>/dev/null) $state $(cat "$task/wchan" 2>/dev/null)"
    done
    if command -v gdb >/dev/null; then
        timeout -k 10 "$limit" gdb -nx -batch -iex 'set debuginfod enabled off' \
            -ex 'thread apply all bt' -p "$pid" </dev/null 2>&1 || echo "(gdb ended with status $?)"
    elif command -v eu-stack >/dev/null; then
        timeout -k 10 "$limit" eu-stack -p "$pid" </dev/null 2>&1 || echo "(eu-stack ended with status $?)"
    else
        echo "neither gdb nor eu-stack (elfutils) is installed: no stacks"
    fi
done
exit 0
