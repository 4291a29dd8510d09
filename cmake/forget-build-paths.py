#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Takes the folder where the static Qt was built out of a linked program.

    forget-build-paths.py PROGRAM...

A static Qt keeps its install prefix, in the build machine's cache, in a slot
of its own ("qt_prfxpath=", which Qt's installers are meant to rewrite), and
the names of a few of its source files, under the same build folder, for its
messages. The program reads its paths from its qt.conf resource instead, so
the slot becomes ".", and each source file's name starts at "qt/" instead of
the build folder: nothing of the build machine's folders remains, and two
machines build the same bytes. Each string keeps its place and is padded with
NULs, so nothing else in the file moves. A program already rewritten is left
as it is.
"""
import os
import sys

SLOT = b"qt_prfxpath="


def forget(path):
    with open(path, "rb") as f:
        data = bytearray(f.read())
    slot = data.find(SLOT)
    if slot < 0:
        sys.exit(f"{path}: no Qt install prefix (qt_prfxpath=) in it")
    start = slot + len(SLOT)
    end = data.index(0, start)
    prefix = bytes(data[start:end])
    if not prefix.startswith(b"/"):
        return  # relative already: rewritten before, or a relocatable Qt
    data[start:end] = b"." + bytes(end - start - 1)

    build_folder = os.path.dirname(prefix.rstrip(b"/"))
    if build_folder != b"/":
        marker = build_folder + b"/"
        at = data.find(marker)
        while at >= 0:
            end = data.index(0, at)
            name = b"qt/" + bytes(data[at + len(marker):end])
            data[at:end] = name + bytes(end - at - len(name))
            at = data.find(marker, at + len(name))

    with open(path, "r+b") as f:
        f.write(data)


for program in sys.argv[1:]:
    forget(program)
