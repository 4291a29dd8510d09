#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program on a Wayland desktop that runs X11 programs through XWayland.
#   xwayland.sh PROGRAM
# QT_QPA_PLATFORM=xcb still opens the window through XWayland with the
# compositor's close-only bar, which survives maximise and fullscreen;
# without QT_QPA_PLATFORM the program runs natively even where XWayland is.
# The compositor is weston, headless, with its XWayland.
set -euo pipefail

program=$1

helpers=(spy_pid)
# shellcheck source=tests/desktop/wayland/common.sh
source "$(dirname "$0")/common.sh"

test_xwayland() {
    weston --backend=headless-backend.so --socket=wayland-test --idle-time=0 --log="$work/weston.log" --xwayland \
        >"$work/weston.out" 2>&1 &
    compositor_pid=$!
    local x_display=""
    find_display() {
        x_display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/weston.log" | head -n1)
        [ -n "$x_display" ]
    }
    wait_for "$patience" find_display || { cat "$work/weston.log" >&2; fail "weston started no XWayland"; }

    QT_QPA_PLATFORM=xcb WAYLAND_DISPLAY=wayland-test DISPLAY=$x_display "$program" >"$work/program.log" 2>&1 &
    program_pid=$!
    export DISPLAY=$x_display
    local window
    window=$(timeout "$PATIENCE_SECONDS" xdotool search --sync --onlyvisible --pid "$program_pid" | head -n1) \
        || fail "no window through XWayland"

    # The title bar: close, but neither minimise nor maximise (_MOTIF_WM_HINTS:
    # flags, functions, decorations; functions 8 and 16 are minimise and
    # maximise, 1 all; decorations 32 and 64 the buttons, 1 all).
    local functions decorations
    read -r functions decorations < <(xprop -id "$window" _MOTIF_WM_HINTS \
        | sed -n 's/.*= [^,]*, \([^,]*\), \([^,]*\),.*/\1 \2/p')
    [ -n "$functions" ] || fail "no _MOTIF_WM_HINTS"
    (( (functions & (1 | 8 | 16)) == 0 && (functions & 32) != 0 )) || fail "functions $functions"
    (( (decorations & (1 | 32 | 64)) == 0 )) || fail "decorations $decorations"

    size() { xwininfo -id "$window" | sed -n 's/ *Width: //p; s/ *Height: //p' | paste -sd x; }
    [ "$(size)" = 486x387 ] || fail "first shows at $(size)"
    settled() { [ "$(size)" = 486x387 ] && ! xprop -id "$window" _NET_WM_STATE | grep -qE 'MAXIMIZED|FULLSCREEN'; }
    # weston answers each request with the state asked for, however briefly
    # the program leaves it there; the window is looked at only after that,
    # or it might be found at its size before weston has come to the request.
    # xprop reads the state only once told of a change, by when the program
    # may have left it again: then it shows two changes, neither with the state.
    answered() {
        grep -qE 'MAXIMIZED|FULLSCREEN' "$work/states" || [ "$(wc -l <"$work/states")" -ge 3 ]
    }
    for request in add,maximized_vert,maximized_horz add,fullscreen; do
        xprop -spy -id "$window" _NET_WM_STATE >"$work/states" 2>&1 &
        spy_pid=$!
        wait_for "$patience" test -s "$work/states" || fail "xprop does not follow the window's state"
        wmctrl -i -r "$window" -b "$request"
        wait_for "$patience" answered || fail "weston did not answer $request: $(cat "$work/states")"
        stop_pid "$spy_pid"
        spy_pid=""
        wait_for "$patience" settled || fail "after $request: $(size), $(xprop -id "$window" _NET_WM_STATE)"
        alive
    done
    echo "QT_QPA_PLATFORM=xcb: through XWayland $x_display, close only, holds 486x387 after maximise and fullscreen requests"
    stop_pid "$program_pid"
    program_pid=""

    # Unchosen, natively: a Wayland toplevel, even with XWayland there.
    start_program env WAYLAND_DISPLAY=wayland-test
    alive
    echo "without QT_QPA_PLATFORM: natively, though XWayland is there"
}

test_xwayland
