#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs form1-render for the web page's tests, once for each request they
# send on standard input, where it was built: in the Debian root whose Qt
# the page carries, which the tests start once per file rather than once per
# drawing. Each request is one line, each answer one line:
#   SCALE [STEP...]   ->  png BASE64    the window after the steps, drawn at
#                                       QT_SCALE_FACTOR SCALE
#   controls          ->  json JSON     the controls' rectangles
# and "failed" when form1-render fails (its messages go to standard error).
#   form1-render-server.sh FORM1_RENDER
set -uo pipefail
render=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$work/runtime DBUS_SESSION_BUS_ADDRESS=disabled:

# What came before this line (the root's own messages) is not an answer.
echo "form1-render ready"
while read -r -a request; do
    if [ "${request[0]:-}" = controls ]; then
        if json=$("$render" --controls); then
            echo "json $json"
        else
            echo failed
        fi
    elif QT_SCALE_FACTOR=${request[0]:-1} "$render" "$work/window.png" "${request[@]:1}" >&2; then
        echo "png $(base64 -w 0 "$work/window.png")"
    else
        echo failed
    fi
done
