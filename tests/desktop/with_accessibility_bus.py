#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs a command in a desktop of its own: an X server, a D-Bus session bus
and the accessibility bus that screen readers use.

    with_accessibility_bus.py COMMAND [ARGUMENT...]

Nothing is shared with the caller's desktop or with other runs: the X server
picks a free display (-displayfd), the buses live in a fresh temporary
folder. At the end every process started here, and every process those
started, is stopped by its process id, and the run fails if one is left.
The exit status is the command's.
"""

import ctypes
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

AT_SPI_BUS_LAUNCHER = os.environ.get("AT_SPI_BUS_LAUNCHER", "/usr/libexec/at-spi-bus-launcher")
# The tests' private session bus, which starts no services.
SESSION_BUS_CONFIG = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support", "session-bus.conf")
PATIENCE = int(os.environ["PATIENCE_SECONDS"])  # for one step of a server; CTest sets it


def read_line_from(fd):
    """The first line a server writes to the pipe, e.g. its display or address."""
    data = b""
    with os.fdopen(fd, "rb") as pipe:
        while not data.endswith(b"\n"):
            chunk = pipe.read(1)
            if not chunk:
                break
            data += chunk
    return data.decode().strip()


def start_reporting(command, env, option, log=None):
    """Starts a server that writes one line to the file descriptor given by option."""
    read_end, write_end = os.pipe()
    process = subprocess.Popen(command + [option + str(write_end)], env=env, pass_fds=[write_end],
                               stdin=subprocess.DEVNULL, stderr=log)
    os.close(write_end)
    return process, read_line_from(read_end)


def children_of(pid):
    children = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        if int(fields[1]) == pid:
            children.append(int(entry))
    return children


def descendants_of(pid):
    found = []
    for child in children_of(pid):
        found.append(child)
        found.extend(descendants_of(child))
    return found


def alive(pid):
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


def stop(pids):
    """Stops each process by its id; returns those that would not go."""
    for pid in pids:
        try:
            os.kill(pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline and any(alive(pid) for pid in pids):
        time.sleep(0.05)
    for pid in pids:
        if alive(pid):
            os.kill(pid, signal.SIGKILL)
    time.sleep(0.2)
    return [pid for pid in pids if alive(pid)]


def reap_adopted():
    """Collects the exit of every child, the adopted ones too, so that no zombie is left behind."""
    deadline = time.monotonic() + 5
    while time.monotonic() < deadline:
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return
        if pid == 0:
            time.sleep(0.02)


def wait_for_accessibility_bus(env):
    deadline = time.monotonic() + PATIENCE
    while time.monotonic() < deadline:
        # Asked of the bus itself: a call to the launcher would start a second one.
        reply = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                                "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
                                "string:org.a11y.Bus"],
                               env=env, capture_output=True, text=True)
        if reply.returncode == 0 and "boolean true" in reply.stdout:
            return
        time.sleep(0.1)
    raise RuntimeError("the accessibility bus did not start")


def adopt_orphans():
    """Makes processes whose parents end here children of this one, so that none escapes the end."""
    PR_SET_CHILD_SUBREAPER = 36
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)


def main(command):
    adopt_orphans()
    folder = tempfile.mkdtemp(prefix="desktop-session-")
    os.chmod(folder, 0o700)
    env = dict(os.environ)
    env.update({
        "XDG_RUNTIME_DIR": folder,
        "GSETTINGS_BACKEND": "memory",  # no dconf service on the private bus
    })
    env.pop("WAYLAND_DISPLAY", None)
    started = []
    status = 1
    try:
        # Xvfb tells of every display it finds taken on its way to a free one.
        # Its screen is also in a file (-fbdir, without the pointer), which a
        # test reads for a screenshot without holding up the server.
        with open(os.path.join(folder, "xvfb.log"), "wb") as log:
            xvfb, display = start_reporting(["Xvfb", "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                                             "-noreset", "-fbdir", folder, "-nocursor", "-displayfd"],
                                            env, "", log)
        started.append(xvfb)
        env["DISPLAY"] = ":" + display
        env["XVFB_SCREEN"] = os.path.join(folder, "Xvfb_screen0")
        session, address = start_reporting(["dbus-daemon", "--config-file=" + SESSION_BUS_CONFIG, "--nofork",
                                            "--address=unix:dir=" + folder], env, "--print-address=")
        started.append(session)
        env["DBUS_SESSION_BUS_ADDRESS"] = address
        started.append(subprocess.Popen([AT_SPI_BUS_LAUNCHER, "--launch-immediately"], env=env,
                                        stdin=subprocess.DEVNULL))
        wait_for_accessibility_bus(env)
        status = subprocess.run(command, env=env).returncode
    finally:
        # Each server after what uses it, each with whatever it started itself.
        left = []
        for process in reversed(started):
            left += stop(descendants_of(process.pid) + [process.pid])
        left += stop(descendants_of(os.getpid()))  # whatever the command left, adopted here
        for process in started:
            process.poll()
        reap_adopted()
        shutil.rmtree(folder, ignore_errors=True)
        if left:
            print(f"desktop_session: processes left behind: {left}", file=sys.stderr)
            status = 1
    return status


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1:]))
