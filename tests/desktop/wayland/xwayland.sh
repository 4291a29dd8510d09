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
    # xprop -spy prints the values first and only then starts to follow
    # their changes; what changes in between it never shows. So it follows a
    # probe too, a property of the test's own on the window, and the request
    # is made only once xprop has shown a change of the probe: from then on it
    # shows every change. The probe changes only after xprop has shown its
    # first values, or xprop might read the change instead of being told of it.
    local probe=_LOGIC_FUNCTIONS_TEST_PROBE probes=0 heard
    # Set before xprop starts: it follows only the names that the server knows.
    xprop -id "$window" -f "$probe" 32c -set "$probe" "$probes"
    printed() { grep -q "^$probe" "$work/states"; }
    # The number of the first line that shows one of the probe's values set
    # since the given one.
    probe_heard() {
        heard=$(awk -v shown="$probe(CARDINAL) = " -v since="$1" \
            'index($0, shown) == 1 && substr($0, length(shown) + 1) + 0 > since { print NR; exit }' "$work/states")
        [ -n "$heard" ]
    }
    listening() {
        local since=$probes
        # A change made before xprop listens is lost: each try makes a new one.
        for _ in $(seq $((patience / 10))); do
            probes=$((probes + 1))
            xprop -id "$window" -f "$probe" 32c -set "$probe" "$probes"
            wait_for 10 probe_heard "$since" && return 0
        done
        return 1
    }
    # xprop reads the state only once told of a change, by when the program
    # may have left it again: then it shows two changes, neither with the state.
    answered() {
        local changes
        changes=$(tail -n +$((heard + 1)) "$work/states" | grep '^_NET_WM_STATE' || true)
        grep -qE 'MAXIMIZED|FULLSCREEN' <<<"$changes" || [ "$(grep -c . <<<"$changes")" -ge 2 ]
    }
    for request in add,maximized_vert,maximized_horz add,fullscreen; do
        xprop -spy -id "$window" _NET_WM_STATE "$probe" >"$work/states" 2>&1 &
        spy_pid=$!
        wait_for "$patience" printed || fail "xprop shows no values: $(cat "$work/states")"
        listening || fail "xprop does not follow the window's properties: $(cat "$work/states")"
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
