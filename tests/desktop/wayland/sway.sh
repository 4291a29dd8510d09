#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program on sway, a Wayland desktop that draws title bars.
#   sway.sh SCALE PROGRAM
# The window has sway's bar and no caption of its own, and fullscreen and
# tiling leave it at its size. sway runs headless; its windows are read with
# swaymsg and Python. sway refuses to run as root, so as root the test runs it
# as nobody, in a runtime folder of its own.
set -euo pipefail

scale=$1
program=$2

helpers=()
# shellcheck source=tests/desktop/wayland/common.sh
source "$(dirname "$0")/common.sh"

test_sway() {
    local runtime=$work/sway-runtime run_as
    as_nobody "$runtime"
    printf 'xwayland disable\noutput HEADLESS-1 resolution %dx%d scale %d\n' $((1280 * scale)) $((800 * scale)) "$scale" \
        >"$work/sway.conf"
    chmod 644 "$work/sway.conf"
    "${run_as[@]}" env -i PATH="$PATH" HOME="$runtime" XDG_RUNTIME_DIR="$runtime" \
        WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
        sway -c "$work/sway.conf" >"$work/sway.log" 2>&1 &
    compositor_pid=$!
    # sway names its Wayland socket itself, in its own runtime folder.
    sway_socket() { ls "$runtime"/sway-ipc.*.sock >/dev/null 2>&1 && ls "$runtime"/wayland-? >/dev/null 2>&1; }
    wait_for "$patience" sway_socket || { cat "$work/sway.log" >&2; fail "sway did not start"; }
    export SWAYSOCK
    SWAYSOCK=$(ls "$runtime"/sway-ipc.*.sock)

    start_program env WAYLAND_DISPLAY="$(find "$runtime" -maxdepth 1 -name 'wayland-?' | sort | head -n1)"
    # sway answers server side (2) twice: the program's own question, before
    # the window shows, and Qt's request for the window's bar.
    wait_for_count 'zxdg_toplevel_decoration_v1[@#][0-9]*\.configure\(2\)' 2
    [ "$(last_geometry)" = 486x387 ] || fail "window geometry $(last_geometry): a caption of the program's own"
    # The window as sway has it: floating, with sway's bar, and its geometry.
    window() {
        swaymsg -t get_tree | python3 -c '
import json, sys
def walk(node):
    if node.get("app_id") == "bg.logicfunctions.LogicFunctions":
        g = node["geometry"]
        print(node["type"], node["border"], node["fullscreen_mode"], "%dx%d" % (g["width"], g["height"]))
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
walk(json.load(sys.stdin))'
    }
    is() { [ "$(window)" = "$1" ]; }
    wait_for "$patience" is "floating_con normal 0 486x387" || fail "as sway has it: $(window)"
    echo "sway at scale $scale: sway's own bar, no caption of the program's"

    swaymsg '[app_id=bg.logicfunctions.LogicFunctions] fullscreen enable' >/dev/null
    wait_for_count "xdg_toplevel${id}\.unset_fullscreen" 1
    wait_for "$patience" is "floating_con normal 0 486x387" || fail "after fullscreen: $(window)"
    alive
    # sway has no maximise; tiled, it offers the window the whole screen.
    swaymsg '[app_id=bg.logicfunctions.LogicFunctions] floating disable' >/dev/null
    wait_for "$patience" is "con normal 0 486x387" || fail "tiled: $(window)"
    sleep 0.5
    is "con normal 0 486x387" || fail "tiled, later: $(window)"
    alive
    echo "sway at scale $scale: fullscreen undone, tiled at 486x387, the program lives"
}

test_sway
