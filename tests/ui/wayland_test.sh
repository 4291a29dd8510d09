#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program on a Wayland desktop, headless: weston's headless backend, with
# and without XWayland.
#   wayland_test.sh PROGRAM
# With XWayland the program opens its window through it, so that the
# compositor draws the title bar the window asks for (close only), and the
# window survives a maximise request and keeps its size. Without XWayland it
# starts natively and shows its window.
set -euo pipefail

program=$1
work=$(mktemp -d)
chmod 700 "$work"
compositor_pid=""
program_pid=""
stop() {
    # By process id: the program, then the compositor (which ends its XWayland).
    for pid in $program_pid $compositor_pid; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap stop EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
fail() { echo "$*" >&2; exit 1; }

export XDG_RUNTIME_DIR=$work HOME=$work DBUS_SESSION_BUS_ADDRESS=disabled: XDG_SESSION_TYPE=wayland
unset DISPLAY QT_QPA_PLATFORM WAYLAND_DISPLAY
socket=logic-functions-test-$$

# Starts weston with the given extra options and waits for its socket.
start_weston() {
    weston --backend=headless-backend.so --socket="$socket" --idle-time=0 --log="$work/weston.log" "$@" \
        >"$work/weston.out" 2>&1 &
    compositor_pid=$!
    for _ in $(seq 100); do
        [ -S "$work/$socket" ] && return 0
        kill -0 "$compositor_pid" 2>/dev/null || break
        sleep 0.1
    done
    cat "$work/weston.log" >&2
    fail "weston did not start"
}
stop_weston() {
    kill "$compositor_pid"; wait "$compositor_pid" || true
    compositor_pid=""
}

# --- With XWayland.
start_weston --xwayland
x_display=""
for _ in $(seq 100); do
    x_display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/weston.log" | head -n1)
    [ -n "$x_display" ] && break
    sleep 0.1
done
[ -n "$x_display" ] || fail "weston started no XWayland"

WAYLAND_DISPLAY=$socket DISPLAY=$x_display "$program" >"$work/program.log" 2>&1 &
program_pid=$!
export DISPLAY=$x_display
# Only a window opened through XWayland is found here.
window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$program_pid" | head -n1) \
    || { cat "$work/program.log" >&2; fail "no window through XWayland"; }

# The title bar: close, but neither minimise nor maximise (_MOTIF_WM_HINTS:
# flags, functions, decorations; functions 8 and 16 are minimise and
# maximise, 1 all; decorations 32 and 64 the buttons, 1 all).
read -r functions decorations < <(xprop -id "$window" _MOTIF_WM_HINTS \
    | sed -n 's/.*= [^,]*, \([^,]*\), \([^,]*\),.*/\1 \2/p')
[ -n "$functions" ] || fail "no _MOTIF_WM_HINTS"
(( (functions & (1 | 8 | 16)) == 0 && (functions & 32) != 0 )) || fail "functions $functions"
(( (decorations & (1 | 32 | 64)) == 0 )) || fail "decorations $decorations"

size() { xwininfo -id "$window" | sed -n 's/ *Width: //p; s/ *Height: //p' | paste -sd x; }
[ "$(size)" = 486x387 ] || fail "first shows at $(size)"
for request in add,maximized_vert,maximized_horz add,fullscreen; do
    wmctrl -i -r "$window" -b "$request"
    settled=""
    for _ in $(seq 50); do
        sleep 0.1
        if [ "$(size)" = 486x387 ] && ! xprop -id "$window" _NET_WM_STATE | grep -qE 'MAXIMIZED|FULLSCREEN'; then
            settled=1
            break
        fi
    done
    [ -n "$settled" ] || fail "after $request: $(size), $(xprop -id "$window" _NET_WM_STATE)"
    kill -0 "$program_pid" 2>/dev/null || { cat "$work/program.log" >&2; fail "ended after $request"; }
done
echo "through XWayland $x_display: close only, holds 486x387 after maximise and fullscreen requests"
kill "$program_pid"; wait "$program_pid" || true
program_pid=""
stop_weston
unset DISPLAY

# --- Without XWayland: natively, the window is mapped (a buffer attached to
# its toplevel surface) and the program stays up.
start_weston
WAYLAND_DISPLAY=$socket WAYLAND_DEBUG=client "$program" >"$work/native.log" 2>&1 &
program_pid=$!
shown=""
for _ in $(seq 100); do
    if grep -q 'xdg_toplevel@[0-9]*\.set_title' "$work/native.log" && grep -q 'wl_surface@[0-9]*\.attach' "$work/native.log"; then
        shown=1
        break
    fi
    sleep 0.1
done
[ -n "$shown" ] || { tail -n 30 "$work/native.log" >&2; fail "no native window"; }
sleep 1
kill -0 "$program_pid" 2>/dev/null || { tail -n 30 "$work/native.log" >&2; fail "the native program ended"; }
echo "natively: shows its window"
