#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program on a Wayland desktop, with a compositor of the test's own.
#   wayland_test.sh weston|slow-weston|sway SCALE PROGRAM
#   wayland_test.sh cage|xwayland 1 PROGRAM
# weston draws no title bars: natively the window shows a caption of its own
# and no bar of Qt's, its client area has the very pixels it has under X11,
# a drag on the caption moves it, and weston's maximise and fullscreen keys
# neither end the program nor change its size or place. weston runs on its X11
# backend inside an Xvfb of the test's own, which gives it a keyboard and a
# pointer that xdotool drives and a screen that the test reads.
# slow-weston: the same, but weston turns deaf to the program during its
# maximise and fullscreen requests, for a few tenths of a second and for two
# seconds after its configure has reached the program, as a compositor on a
# busy machine may: the program must wait for weston's answer before it takes
# its own size back, or weston ends it. slow_wayland_proxy.py, between the
# two, holds what the program sends for that long.
# sway draws them: the window has sway's bar and no caption of its own, and
# fullscreen and tiling leave it at its size. sway refuses to run as root, so
# as root the test runs it as nobody, in a runtime folder of its own.
# xwayland: QT_QPA_PLATFORM=xcb still opens the window through XWayland with
# the compositor's close-only bar, which survives maximise and fullscreen;
# without QT_QPA_PLATFORM the program runs natively even where XWayland is.
set -euo pipefail

compositor=$1
scale=$2
program=$3

source "$(dirname "$0")/../support/servers.sh"

work=$(mktemp -d)
chmod 755 "$work"
compositor_pid=""
program_pid=""
spy_pid=""
proxy_pid=""
cage_app_pid=""
stop() {
    # cage ends of itself once its application has.
    stop_pid "$spy_pid" "$program_pid" "$proxy_pid" "$cage_app_pid" "$compositor_pid" "$xvfb_pid"
    # KEEP_WORK=1 keeps the folder, with the logs and screenshots, to look at.
    [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"
}
trap stop EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
fail() {
    echo "$*" >&2
    [ ! -s "$work/program.log" ] || tail -n 30 "$work/program.log" >&2
    exit 1
}

export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime DBUS_SESSION_BUS_ADDRESS=disabled: XDG_SESSION_TYPE=wayland
mkdir -m 700 "$HOME" "$XDG_RUNTIME_DIR"
unset DISPLAY QT_QPA_PLATFORM WAYLAND_DISPLAY QT_SCALE_FACTOR

# How many tenths of a second a wait may last (CTest gives PATIENCE_SECONDS).
patience=$((${PATIENCE_SECONDS:?how long a wait may last, in seconds} * 10))
# Tries a command every tenth of a second, for at most the given tenths.
wait_for() {
    local tenths=$1
    shift
    for _ in $(seq "$tenths"); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}
# An object in the program's Wayland log, as libwayland names it after the
# interface: "xdg_toplevel@20" up to 1.22 (Debian 12), "xdg_toplevel#20" from
# 1.23 (Debian 13), which also puts the queue's name ("{Default Queue}")
# before each event.
id='[@#][0-9]*'
# How often the program's Wayland log holds a pattern (extended regex).
count() { grep -cE "$1" "$work/program.log" || true; }
at_least() { [ "$(count "$1")" -ge "$2" ]; }
alive() { kill -0 "$program_pid" 2>/dev/null || fail "the program ended"; }
# A wait on the program ends as soon as the program does.
seen() { at_least "$1" "$2" || { alive; return 1; }; }
wait_for_count() { wait_for "$patience" seen "$1" "$2" || fail "waited in vain for $2 of: $1"; }
# The window's geometry on the compositor, as the program last stated it.
last_geometry() {
    sed -n "s/.*xdg_surface${id}\.set_window_geometry(0, 0, \([0-9]*\), \([0-9]*\)).*/\1x\2/p" "$work/program.log" | tail -n1
}

start_program() {
    WAYLAND_DEBUG=client "$@" "$program" >"$work/program.log" 2>&1 &
    program_pid=$!
    # Mapped: a buffer attached after the toplevel's first configure.
    wait_for_count "xdg_toplevel${id}\.configure" 1
    wait_for_count "wl_surface${id}\.attach" 1
}

# --- weston ---------------------------------------------------------------
# The bounding box of the window's green ground in a screenshot, as
# WIDTHxHEIGHT+X+Y, and its corner alone, as X Y. (A black border makes
# black the ground that the box is measured against.)
green_box() {
    convert "$1" -fill black +opaque 'rgb(0,192,0)' -fill white -opaque 'rgb(0,192,0)' -bordercolor black -border 1 \
        -format '%@\n' info: 2>/dev/null | sed -n 's/^\([1-9][0-9]*\)x\([0-9]*\)+\([0-9]*\)+\([0-9]*\)$/\1 \2 \3 \4/p' \
        | { read -r w h x y && echo "${w}x$h+$((x - 1))+$((y - 1))"; }
}
green_origin() {
    green_box "$1" | sed -n 's/^[0-9]*x[0-9]*+\([0-9]*\)+\([0-9]*\)$/\1 \2/p'
}
colour_at() { convert "$1" -format "%[hex:u.p{$2,$3}]" info:; }
# Puts the pointer at X Y, over the program's window, and waits until weston
# has told the program (wl_pointer.enter). The pointer first goes to the
# panel, so that there is a move for weston to answer even where it already
# was at X Y; a move that weston took before the window was there is made
# again.
point_at() {
    local enters
    enters=$(count 'wl_pointer[@#][0-9]*\.enter')
    for _ in $(seq $((patience / 100))); do
        xdotool mousemove 2 2 mousemove "$1" "$2"
        wait_for 100 seen 'wl_pointer[@#][0-9]*\.enter' $((enters + 1)) && return 0
    done
    fail "the pointer at $1,$2 never entered the window"
}

# Each argument is a round of maximise and fullscreen requests; it says for
# how many seconds weston is deaf to the program after each (0: never).
test_weston() {
    local pauses=("$@")
    local width=$((486 * scale)) height=$((387 * scale)) caption=$((30 * scale))
    start_xvfb "$work" "$((1000 * scale + 200))x$((800 * scale + 200))x24" || fail "no X server"

    # The client area under X11, no window manager, at the same scale: as it
    # is without the focus, and with it in each phase of the text caret's
    # blinking.
    QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale "$program" >"$work/x11.log" 2>&1 &
    program_pid=$!
    local x11_window
    x11_window=$(timeout "$PATIENCE_SECONDS" xdotool search --sync --onlyvisible --pid "$program_pid" | head -n1) \
        || fail "no X11 window"
    # The window's pixels, where it is on the X server's screen.
    x11_shot() {
        local WINDOW X Y WIDTH HEIGHT SCREEN
        eval "$(xdotool getwindowgeometry --shell "$x11_window")"
        screenshot "$1" "${WIDTH}x$HEIGHT+$X+$Y"
    }
    # Whole: the ground reaches every edge. A shot taken while the X server
    # still takes in the window's first picture holds only part of it, and
    # the origin of its ground, which every later shot is measured by, lies
    # in the middle of the window.
    drawn() { x11_shot "$work/x11-0.png" && [ "$(green_box "$work/x11-0.png")" = "${width}x$height+0+0" ]; }
    wait_for "$patience" drawn || fail "the X11 window shows no ground"
    [ "$(identify -format '%wx%h' "$work/x11-0.png")" = "${width}x$height" ] || fail "X11 window $(identify -format '%wx%h' "$work/x11-0.png")"
    local reference_x reference_y
    read -r reference_x reference_y < <(green_origin "$work/x11-0.png")
    xdotool windowfocus --sync "$x11_window"
    for i in $(seq 15); do
        x11_shot "$work/x11-$i.png"
        sleep 0.1
    done
    stop_pid "$program_pid"
    program_pid=""

    weston --backend=x11-backend.so --use-pixman --width=1000 --height=800 --scale="$scale" \
        --socket=wayland-test --idle-time=0 --log="$work/weston.log" >"$work/weston.out" 2>&1 &
    compositor_pid=$!
    wait_for "$patience" test -S "$XDG_RUNTIME_DIR/wayland-test" || { cat "$work/weston.log" >&2; fail "weston did not start"; }
    # Keep the pointer on weston's panel, away from the window.
    xdotool mousemove 2 2

    # Where weston is to be deaf at times, the program reaches it through the proxy.
    local display=wayland-test
    if [ "${pauses[*]}" != 0 ]; then
        display=wayland-proxy
        python3 "$(dirname "$0")/slow_wayland_proxy.py" "$XDG_RUNTIME_DIR/$display" "$XDG_RUNTIME_DIR/wayland-test" \
            >"$work/proxy.log" 2>&1 &
        proxy_pid=$!
        wait_for "$patience" test -S "$XDG_RUNTIME_DIR/$display" || { cat "$work/proxy.log" >&2; fail "the proxy did not start"; }
    fi

    # Without QT_QPA_PLATFORM, where a Wayland display is named.
    start_program env WAYLAND_DISPLAY=$display
    alive
    [ "$(count 'zxdg_decoration_manager_v1.*bind|zxdg_toplevel_decoration')" = 0 ] || fail "asked weston for title bars"
    [ "$(last_geometry)" = 486x417 ] || fail "window geometry $(last_geometry), not the client area and caption"
    # The window's own surface, as against the pointer's.
    local surface
    surface=$(sed -n "s/.*get_xdg_surface(new id xdg_surface${id}, \(wl_surface${id}\)).*/\1/p" "$work/program.log" | head -n1)
    [ -n "$surface" ] || fail "no xdg_surface"

    # The client area, found by its ground: once the caret's blinking matches
    # the X11 picture's, every pixel is the same.
    local x y
    same() {
        screenshot "$work/screen.png"
        read -r x y < <(green_origin "$work/screen.png") || return 1
        x=$((x - reference_x)) y=$((y - reference_y))
        convert "$work/screen.png" -crop "${width}x$height+$x+$y" +repage "$work/client.png"
        local reference
        for reference in "$work"/x11-*.png; do
            [ "$(compare -metric AE "$reference" "$work/client.png" null: 2>&1 || true)" != 0 ] || return 0
        done
        return 1
    }
    if ! wait_for "$patience" same; then
        local kept=${TMPDIR:-/tmp}/wayland_test_weston_$scale
        mkdir -p "$kept"
        cp "$work/screen.png" "$work/client.png" "$work"/x11-*.png "$kept/"
        fail "the client area differs from X11 at +$x+$y (pictures kept in $kept)"
    fi
    echo "weston at scale $scale: client area at +$x+$y, pixel for pixel as under X11"

    # The caption: just above the client area, exactly as high as the program
    # draws it, in its own grey (lighter while the window is not yet active),
    # with the desktop above it.
    local bar line above
    bar=$(colour_at "$work/screen.png" $((x + 2 * scale)) $((y - caption)))
    line=$(colour_at "$work/screen.png" $((x + 2 * scale)) $((y - 1)))
    above=$(colour_at "$work/screen.png" $((x + 2 * scale)) $((y - caption - 1)))
    [[ $bar = EBEBEB || $bar = FAFAFA ]] && [ "$line" = D9D9D9 ] && [ "$above" != "$bar" ] \
        || fail "no caption of the program's own above the client area: $above $bar $line"
    echo "weston at scale $scale: the program's caption, no other bar"

    # weston's keys: Super+Shift+M maximises, Super+Shift+F makes fullscreen.
    # Each request ends with the window back at its size and place, and a
    # repaint afterwards (the pointer on the close button, which lights up)
    # does not end the program. With a pause, weston is deaf to the program
    # from just before the key until that many seconds after its configure
    # for the new state (the first with a size) has reached the program.
    local key pause state
    for key in m f; do
      for pause in "${pauses[@]}"; do
        case $key in m) state=unset_maximized ;; f) state=unset_fullscreen ;; esac
        local what="Super+Shift+$key"
        [ "$pause" = 0 ] || what+=" with weston deaf for $pause s"
        local configures undone
        configures=$(count 'xdg_toplevel[@#][0-9]*\.configure\([1-9]')
        undone=$(count "xdg_toplevel[@#][0-9]*\.$state")
        if [ "$pause" != 0 ]; then
            local held
            held=$(grep -c '^held$' "$work/proxy.log" || true)
            kill -USR1 "$proxy_pid"
            proxy_holds() { [ "$(grep -c '^held$' "$work/proxy.log")" -gt "$held" ]; }
            wait_for "$patience" proxy_holds || fail "the proxy does not hold"
        fi
        xdotool keydown super keydown shift key "$key" keyup shift keyup super
        wait_for_count 'xdg_toplevel[@#][0-9]*\.configure\([1-9]' $((configures + 1))
        if [ "$pause" != 0 ]; then
            # The fault itself, not a wait for something: weston is deaf this long.
            sleep "$pause"
            kill -USR2 "$proxy_pid"
        fi
        wait_for_count "xdg_toplevel[@#][0-9]*\.$state" $((undone + 1))
        in_place() {
            alive
            [ "$(last_geometry)" = 486x417 ] || return 1
            screenshot "$work/screen.png"
            local now_x now_y
            read -r now_x now_y < <(green_origin "$work/screen.png") || return 1
            [ "$((now_x - reference_x)) $((now_y - reference_y))" = "$x $y" ]
        }
        wait_for "$patience" in_place || fail "after $what: window geometry $(last_geometry), not back in place at +$x+$y"
        local commits frames
        commits=$(count "$surface\\.commit")
        frames=$(count 'wl_callback[@#][0-9]*\.done')
        point_at $((x + 468 * scale)) $((y - caption / 2))
        wait_for_count "$surface\\.commit" $((commits + 1))
        # weston has taken that frame (an error would have come first).
        wait_for_count "wl_callback${id}\.done" $((frames + 1))
        xdotool mousemove 2 2
        alive
        [ "$(count 'wl_display[@#][0-9]*\.error')" = 0 ] || fail "a protocol error after $what"
        [ "$(last_geometry)" = 486x417 ] || fail "after $what and a repaint: window geometry $(last_geometry)"
      done
    done
    local silent=""
    [ "${pauses[*]}" = 0 ] || silent=", deaf for $(echo "${pauses[*]}" | sed "s/ / or /g") s after each request"
    echo "weston at scale $scale$silent: maximise and fullscreen end at 486x387 in place, and the program lives"

    # A drag on the caption, once weston has the pointer over it. The press
    # makes the program ask weston to move the window, and weston takes the
    # pointer from it (wl_pointer.leave) once it follows the pointer itself:
    # a motion before that would not move the window.
    point_at $((x + 243 * scale)) $((y - caption / 2))
    local moves
    moves=$(count 'xdg_toplevel[@#][0-9]*\.move\(')
    xdotool mousedown 1
    wait_for_count 'xdg_toplevel[@#][0-9]*\.move\(' $((moves + 1))
    grabbed() {
        awk '/xdg_toplevel[@#][0-9]*\.move\(/ { left = 0 } /wl_pointer[@#][0-9]*\.leave/ { left = 1 } END { exit !left }' \
            "$work/program.log" || { alive; return 1; }
    }
    wait_for "$patience" grabbed || fail "weston did not take the pointer for the move"
    for step in $(seq 10); do
        xdotool mousemove $((x + 243 * scale + 10 * step)) $((y - caption / 2 + 5 * step))
        sleep 0.05
    done
    xdotool mouseup 1
    moved() {
        alive
        screenshot "$work/screen.png"
        local now_x now_y
        read -r now_x now_y < <(green_origin "$work/screen.png")
        [ "$((now_x - reference_x)) $((now_y - reference_y))" = "$((x + 100)) $((y + 50))" ]
    }
    wait_for "$patience" moved || fail "a drag on the caption did not move the window by 100,50 from +$x+$y"
    alive
    echo "weston at scale $scale: a drag on the caption moves the window"

    # The caption's close button ends the program, with the status of a
    # normal end.
    point_at $((x + 100 + 468 * scale)) $((y + 50 - caption / 2))
    xdotool click 1
    ended() { ! kill -0 "$program_pid" 2>/dev/null; }
    wait_for "$patience" ended || fail "the close button did not close the window"
    local status=0
    wait "$program_pid" || status=$?
    program_pid=""
    [ "$status" = 0 ] || fail "closed, the program ended with status $status"
    echo "weston at scale $scale: the close button ends the program"
}

# --- sway -----------------------------------------------------------------
# wlroots' compositors refuse to run as root: as root, the runtime folder
# RUNTIME and the command prefix run_as are nobody's. A user made for the
# test would have to wait for the lock on /etc/passwd, which other tests and
# programs take too, and on a busy machine useradd gives up.
as_nobody() {
    local runtime=$1
    mkdir -m 700 "$runtime"
    run_as=()
    if [ "$(id -u)" = 0 ]; then
        chown nobody:nogroup "$runtime"
        # setpriv runs the compositor in its own process, so that its id is the compositor's.
        run_as=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    fi
}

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

    start_program env WAYLAND_DISPLAY="$(ls "$runtime"/wayland-? | head -n1)"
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

# --- cage -----------------------------------------------------------------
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

    start_program env WAYLAND_DISPLAY="$(ls "$runtime"/wayland-? | head -n1)"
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

# --- XWayland ---------------------------------------------------------------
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

case $compositor in
    weston) test_weston 0 ;;
    slow-weston) test_weston 0.3 2 ;;
    sway) test_sway ;;
    cage) test_cage ;;
    xwayland) test_xwayland ;;
    *) echo "unknown compositor: $compositor" >&2; exit 2 ;;
esac
