#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# How many compilers a build may run at once here: one per processor this
# process may use, and no more than the memory available now carries at MB
# megabytes each.
#
#   tools/build-jobs.sh [MB]
#
# MB defaults to 600: the largest compile of the sanitized build (the monkey
# test) takes about 560 MB, the median one about 300.
set -eu

per_job_mb=${1:-600}
processors=$(nproc)

# Kilobytes that the kernel could give without swapping, and within the
# control group's limit where one is set (a container, a CI job): cgroup v2's
# memory.max, or v1's limit, whose "none" is a number near 2^63.
available_kb=$(awk '/^MemAvailable:/ { print $2 }' /proc/meminfo)
within_limit() {
    [ -r "$1" ] && [ -r "$2" ] || return 0
    limit=$(cat "$1")
    [ "$limit" != max ] || return 0
    left_kb=$(( (limit - $(cat "$2")) / 1024 ))
    if [ "$left_kb" -lt "$available_kb" ]; then available_kb=$left_kb; fi
}
group=/sys/fs/cgroup$(sed -n 's/^0:://p' /proc/self/cgroup)
within_limit "$group/memory.max" "$group/memory.current"
within_limit /sys/fs/cgroup/memory/memory.limit_in_bytes /sys/fs/cgroup/memory/memory.usage_in_bytes

jobs=$(( available_kb / (per_job_mb * 1024) ))
if [ "$jobs" -gt "$processors" ]; then jobs=$processors; fi
if [ "$jobs" -lt 1 ]; then jobs=1; fi
echo "$jobs"
