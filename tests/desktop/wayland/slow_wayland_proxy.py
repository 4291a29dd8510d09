#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A Wayland socket in front of a compositor's, for making the compositor slow
on purpose.

    slow_wayland_proxy.py LISTEN COMPOSITOR

Both are socket paths. Every client that connects to LISTEN is joined to
COMPOSITOR, and everything passes both ways as it comes, the file descriptors
that Wayland sends beside its messages (shared memory, key maps) included.
SIGUSR1 makes the compositor deaf: what the clients send is held from then
on, in order, while the compositor's own messages still reach them. SIGUSR2
lets it all through, as a compositor that has been busy for that long would
at last read it. Each change is written on the standard output ("held",
"let through") once it is in force. LISTEN appears only once it takes
connections; SIGTERM ends the proxy and closes every connection.
"""

import array
import os
import selectors
import signal
import socket
import sys

# libwayland sends at most 28 descriptors with one message; room for many.
ANCILLARY = socket.CMSG_SPACE(253 * array.array("i").itemsize)


def received(sock):
    """One read: the bytes and the descriptors that came with them."""
    data, ancillary, _, _ = sock.recvmsg(65536, ANCILLARY, socket.MSG_CMSG_CLOEXEC)
    fds = array.array("i")
    for level, kind, payload in ancillary:
        if level == socket.SOL_SOCKET and kind == socket.SCM_RIGHTS:
            fds.frombytes(payload[: len(payload) - len(payload) % fds.itemsize])
    return data, list(fds)


def send(sock, data, fds):
    """Sends the bytes whole, the descriptors with their first part, as they came."""
    ancillary = [(socket.SOL_SOCKET, socket.SCM_RIGHTS, array.array("i", fds))] if fds else []
    sent = sock.sendmsg([data], ancillary)
    if sent < len(data):
        sock.setblocking(True)
        sock.sendall(data[sent:])
        sock.setblocking(False)
    for fd in fds:
        os.close(fd)


def main():
    listen_path, compositor_path = sys.argv[1], sys.argv[2]
    held = False
    waiting = []  # (compositor side, data, fds) held while deaf, in order

    selector = selectors.DefaultSelector()
    partner = {}

    def close(sock):
        other = partner.pop(sock, None)
        for end in (sock, other):
            if end is not None and end.fileno() >= 0:
                selector.unregister(end)
                end.close()
        if other is not None:
            partner.pop(other, None)

    wake_reader, wake_writer = socket.socketpair()
    wake_reader.setblocking(False)
    wake_writer.setblocking(False)

    def on_signal(number, _frame):
        try:
            wake_writer.send(bytes([number]))
        except BlockingIOError:
            pass

    for number in (signal.SIGUSR1, signal.SIGUSR2, signal.SIGTERM):
        signal.signal(number, on_signal)

    # Made under another name and renamed once it listens, so that a client
    # that finds the socket can connect at once.
    server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    partial = listen_path + ".new"
    server.bind(partial)
    server.listen(16)
    os.rename(partial, listen_path)
    server.setblocking(False)
    selector.register(server, selectors.EVENT_READ, "accept")
    selector.register(wake_reader, selectors.EVENT_READ, "signal")

    while True:
        for key, _ in selector.select():
            sock = key.fileobj
            if key.data == "signal":
                for number in wake_reader.recv(64):
                    if number == signal.SIGTERM:
                        os.unlink(listen_path)
                        return
                    if number == signal.SIGUSR1:
                        held = True
                        print("held", flush=True)
                    elif number == signal.SIGUSR2:
                        held = False
                        for compositor, data, fds in waiting:
                            if compositor.fileno() >= 0:
                                send(compositor, data, fds)
                            else:
                                for fd in fds:
                                    os.close(fd)
                        waiting.clear()
                        print("let through", flush=True)
            elif key.data == "accept":
                client, _ = server.accept()
                compositor = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
                compositor.connect(compositor_path)
                for end in (client, compositor):
                    end.setblocking(False)
                partner[client], partner[compositor] = compositor, client
                selector.register(client, selectors.EVENT_READ, "client")
                selector.register(compositor, selectors.EVENT_READ, "compositor")
            else:
                try:
                    data, fds = received(sock)
                except (BlockingIOError, InterruptedError):
                    continue
                except OSError:
                    data, fds = b"", []
                if not data:
                    for fd in fds:
                        os.close(fd)
                    close(sock)
                    continue
                other = partner[sock]
                if key.data == "client" and held:
                    waiting.append((other, data, fds))
                else:
                    try:
                        send(other, data, fds)
                    except OSError:
                        close(sock)


if __name__ == "__main__":
    main()
