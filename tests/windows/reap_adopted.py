#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs a command as the reaper of whatever it leaves: Wine's server and
services outlive the programs that started them and would end up, as
zombies, with the system's first process. Here they are adopted, and their
exits collected, before this ends with the command's status.

    reap_adopted.py COMMAND [ARGUMENTS...]
"""
import ctypes
import os
import sys
import time

PR_SET_CHILD_SUBREAPER = 36


def children():
    found = []
    for entry in os.listdir("/proc"):
        try:
            with open(f"/proc/{entry}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
        except (OSError, IndexError):
            continue
        if int(fields[1]) == os.getpid():
            found.append(int(entry))
    return found


def main(command):
    if ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0:
        raise OSError(ctypes.get_errno(), "prctl(PR_SET_CHILD_SUBREAPER)")
    child = os.fork()
    if child == 0:
        os.execvp(command[0], command)
    status = 1
    deadline = None
    while True:
        try:
            pid, wait_status = os.waitpid(-1, os.WNOHANG if deadline else 0)
        except ChildProcessError:
            break  # no child left, adopted or not
        if pid == child:
            status = os.waitstatus_to_exitcode(wait_status)
            # The command ends its own session; what still runs gets a moment to end.
            deadline = time.monotonic() + 10
        elif pid == 0:
            if time.monotonic() > deadline:
                left = children()
                print("reap_adopted: processes left behind, now killed:", left, file=sys.stderr)
                for pid in left:
                    os.kill(pid, 9)
                status = 1
                deadline = float("inf")  # and their exits are collected like the others
            time.sleep(0.05)
    return status if status >= 0 else 128 - status


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
