#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program on weston, a Wayland desktop that draws no title bars.
#   weston.sh weston|slow-weston SCALE PROGRAM
# Natively the window shows a caption of its own and no bar of Qt's, its
# client area has the very pixels it has under X11, a drag on the caption
# moves it, its close button ends the program, and weston's maximise and
# fullscreen keys neither end the program nor change its size or place.
# weston runs on its X11 backend inside an Xvfb of the test's own, which
# gives it a keyboard and a pointer that xdotool drives and a screen that the
# test reads.
# slow-weston: the same, but weston turns deaf to the program during its
# maximise and fullscreen requests, for a few tenths of a second and for two
# seconds after its configure has reached the program, as a compositor on a
# busy machine may: the program must wait for weston's answer before it takes
# its own size back, or weston ends it. slow_wayland_proxy.py, between the
# two, holds what the program sends for that long.
set -euo pipefail

variant=$1
scale=$2
program=$3

helpers=(proxy_pid)
# shellcheck source=tests/desktop/wayland/common.sh
source "$(dirname "$0")/common.sh"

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
        # shellcheck disable=SC2034 # xdotool's --shell sets them all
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
    local silent="" joined="${pauses[*]}"
    [ "$joined" = 0 ] || silent=", deaf for ${joined// / or } s after each request"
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

case $variant in
    weston) test_weston 0 ;;
    slow-weston) test_weston 0.3 2 ;;
    *) echo "unknown variant of weston: $variant" >&2; exit 2 ;;
esac
