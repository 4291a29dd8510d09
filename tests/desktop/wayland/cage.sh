#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program on cage, a Wayland kiosk that shows one window, maximised.
#   cage.sh PROGRAM
set -euo pipefail

program=$1

helpers=(cage_app_pid)
# shellcheck source=tests/desktop/wayland/common.sh
source "$(dirname "$0")/common.sh"

# cage offers xdg-decoration but asks each window to draw its own bar: the
# window then has the program's own caption, not Qt's bar. cage keeps its one
# window maximised: the size guard asks five times to leave that state, then
# lets it be, and the program lives.
test_cage() {
    local runtime=$work/cage-runtime run_as
    as_nobody "$runtime"
    # cage runs one application and ends with it; this one only holds a
    # connection of its own until cage closes it.
    "${run_as[@]}" env -i PATH="$PATH" HOME="$runtime" XDG_RUNTIME_DIR="$runtime" \
        WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
        cage -- python3 -c 'import os, socket
s = socket.socket(socket.AF_UNIX)
s.connect(os.path.join(os.environ["XDG_RUNTIME_DIR"], os.environ["WAYLAND_DISPLAY"]))
s.recv(1)' >"$work/cage.log" 2>&1 &
    compositor_pid=$!
    cage_socket() { ls "$runtime"/wayland-? >/dev/null 2>&1; }
    wait_for "$patience" cage_socket || { cat "$work/cage.log" >&2; fail "cage did not start"; }
    # Stopped by its id too, in case it outlives cage for a moment.
    cage_app() { cage_app_pid=$(pgrep -P "$compositor_pid") && [ -n "$cage_app_pid" ]; }
    wait_for "$patience" cage_app || fail "cage started no application"

    start_program env WAYLAND_DISPLAY="$(find "$runtime" -maxdepth 1 -name 'wayland-?' | sort | head -n1)"
    # The program's question, answered: client side (1).
    wait_for_count 'zxdg_toplevel_decoration_v1[@#][0-9]*\.configure\(1\)' 1
    [ "$(count 'get_toplevel_decoration')" = 1 ] || fail "Qt asked cage about a bar of its own"
    local first
    first=$(sed -n 's/.*xdg_surface[@#][0-9]*\.set_window_geometry(0, 0, \([0-9]*\), \([0-9]*\)).*/\1x\2/p' \
        "$work/program.log" | head -n1)
    # Qt 6.4 holds the window at its client area and caption; later Qt fill
    # the size of cage's first configure, which keeps windows maximised, and
    # draw the caption across it.
    local configured
    configured=$(sed -n 's/.*xdg_toplevel[@#][0-9]*\.configure(\([1-9][0-9]*\), \([1-9][0-9]*\),.*/\1x\2/p' \
        "$work/program.log" | head -n1)
    [ "$first" = 486x417 ] || [ "$first" = "$configured" ] ||
        fail "first window geometry $first, neither the client area and the program's caption nor cage's $configured"
    echo "cage: asks windows to draw their bars; the window has the program's own caption"

    if [ "$first" = 486x417 ]; then
        # Seven configures taken: the first, the maximised one, and cage's five
        # answers; the guard would ask again at once after the last.
        wait_for_count 'xdg_toplevel[@#][0-9]*\.unset_maximized' 5
        wait_for_count 'xdg_surface[@#][0-9]*\.ack_configure' 7
        [ "$(count 'xdg_toplevel[@#][0-9]*\.unset_maximized')" = 5 ] || fail "asked $(count 'unset_maximized') times to leave"
    else
        # cage answers with the same maximised state, which Qt does not pass
        # on as a change: the guard has asked once and waits.
        wait_for_count 'xdg_toplevel[@#][0-9]*\.unset_maximized' 1
        wait_for_count 'wl_callback[@#][0-9]*\.done' 2
        [ "$(count 'xdg_toplevel[@#][0-9]*\.unset_maximized')" -le 5 ] || fail "asked $(count 'unset_maximized') times to leave"
    fi
    alive
    [ "$(count 'wl_display[@#][0-9]*\.error')" = 0 ] || fail "a protocol error"
    echo "cage: keeps the window maximised; the program asks at most five times, then lets it be, and lives"
}

test_cage
