#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real window under Wine, drawn by Qt's windows platform on an X server
# of the test's own: it shows at its size in its colours, centred, takes a
# calculation by clicks, and closes with status 0. At a DPI other than 96
# (Windows' display scale, the prefix's LogPixels) on a screen as much
# larger, the window is as much larger, centred and sharp, and is closed
# without the calculation. At every DPI, list A's chosen value is drawn as
# the Linux program draws it (FORM1_RENDER, a native build's form1-render,
# draws that window offscreen): on the same selection colour, lighter than it.
#   window_test.sh PROGRAM.exe FORM1_RENDER [SCREENSHOT_FOLDER [DPI]]
set -Eeuo pipefail
# A command that fails unexpectedly says so, instead of ending the test silently.
trap 'echo "FAIL: \"$BASH_COMMAND\" ended with status $?" >&2' ERR
source "$(dirname "$0")/wine-session.sh"
exe=$1 form1_render=$2
shots=${3:-}
dpi=${4:-96}
[ -n "$shots" ] || make_session_dir shots
title="Логически функции и таблици на истинност"
# Logical pixels to the screen's, as Qt rounds them.
scaled() { echo $((($1 * ${2:-$dpi} + 48) / 96)); }
screen_width=$(scaled 1024) screen_height=$(scaled 768)

start_display "${screen_width}x$screen_height"
start_wine_prefix
use_window_fonts
pass_qt_variables
if [ "$dpi" != 96 ]; then
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
fi

wine "$exe" 2>/dev/null &
program=$!
window=$(wait_for_window "$title")
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "${WIDTH}x${HEIGHT}" = "$(scaled 486)x$(scaled 387)" ] ||
    { echo "FAIL: the window is ${WIDTH}x${HEIGHT} at $dpi DPI" >&2; exit 1; }

# Points in the window's client area, as the window's definition gives them.
click() {
    xdotool mousemove --window "$window" "$1" "$2" click 1 2>/dev/null
    sleep 0.3
}
window_shot() {
    sleep 1 # for the last click's repaint
    screenshot "$shots/$1" "${WIDTH}x${HEIGHT}+$X+$Y"
}
colour_at() { convert "$shots/$1" -format "%[pixel:p{$(scaled "$2"),$(scaled "$3")}]" info:; }
# The darkest grey inside the report box Text1(1), its frame and scroll bar left out: 1 is white.
darkest_in_report() {
    convert "$shots/$1" -crop 150x100+174+110 +repage -colorspace Gray -format "%[fx:minima]" info:
}
failures=0
expect() {
    if [ "$2" != "$3" ]; then
        echo "FAIL: $1: \"$2\", not \"$3\"" >&2
        failures=$((failures + 1))
    fi
}

# Inside list A's one row, clear of its frame, focus ring and scroll bar, in
# a picture drawn at DPI $2: its most common colour, the row's background.
list_a_row() { convert "$1" -crop "$(scaled 18 "$2")x$(scaled 14 "$2")+$(scaled 44 "$2")+$(scaled 116 "$2")" +repage "$3"; }
background_of() { convert "$1" -format %c histogram:info:- | sort -rn | head -n 1 | grep -o '#[0-9A-F]\{6\}'; }
# How much lighter its lightest pixel is than that background, in grey levels from 0 to 1.
lighter_than_background() {
    local lightest background
    lightest=$(convert "$1" -colorspace Gray -format "%[fx:maxima]" info:)
    background=$(convert xc:"$(background_of "$1")" -colorspace Gray -format "%[fx:maxima]" info:)
    awk -v l="$lightest" -v b="$background" 'BEGIN { print l - b }'
}
# The Linux program's list A, its second row chosen, and the focus gone on.
QT_QPA_PLATFORM=offscreen "$form1_render" "$shots/linux.png" 'click:List1(0)@20,11' key:Down key:Tab 2>/dev/null
list_a_row "$shots/linux.png" 96 "$shots/linux-list-a.png"
linux_selection=$(background_of "$shots/linux-list-a.png")
expect_list_a_as_on_linux() {
    list_a_row "$shots/$1" "$dpi" "$shots/list-a.png"
    expect "list A's chosen row, as on Linux" "$(background_of "$shots/list-a.png")" "$linux_selection"
    expect "list A's value, lighter than its row" \
        "$(awk -v d="$(lighter_than_background "$shots/list-a.png")" 'BEGIN { print (d > 0.3) }')" 1
}

if [ "$dpi" != 96 ]; then
    shot=window-$dpi-dpi.png
    # List A's second row chosen, the focus gone on to list B.
    xdotool mousemove --window "$window" "$(scaled 60)" "$(scaled 123)" click 1 2>/dev/null
    sleep 0.3
    xdotool key Down Tab
    window_shot "$shot"
    expect_list_a_as_on_linux "$shot"
    expect "the window's background" "$(colour_at "$shot" 164 150)" "srgb(0,192,0)"
    expect "Сметни" "$(colour_at "$shot" 12 196)" "srgb(128,255,128)"
    # Centred: the client area's middle is the screen's, across exactly and
    # down to within the caption bar that lies above it.
    expect "the window's middle across" $((X + WIDTH / 2 - screen_width / 2)) 0
    down=$((Y + HEIGHT / 2 - screen_height / 2))
    expect "the window's middle down, within the caption" "$((down >= 0 && down <= $(scaled 20)))" 1
    # Sharp: the Or picture in the notation box is drawn for this scale, in
    # black and white only; a window enlarged as a bitmap would blur it.
    convert "$shots/$shot" -crop "$(scaled 101)x$(scaled 24)+$(scaled 370)+$(scaled 130)" +repage "$shots/or.png"
    expect "the colours of the Or picture" "$(convert "$shots/or.png" -unique-colors -depth 8 txt:- | tail -n +2 | awk '{ print $3 }' | sort | tr '\n' ' ')" "#000000 #FFFFFF "
    xdotool mousemove --window "$window" "$(scaled 164)" "$(scaled 150)" click 1 2>/dev/null
    sleep 0.3
    xdotool key alt+F4 2>/dev/null
    status=0
    wait_for_exit "$program" || status=$?
    expect "the program's exit status" "$status" 0
    exit $((failures > 0))
fi

window_shot window-before.png
expect "the window's background" "$(colour_at window-before.png 164 150)" "srgb(0,192,0)"
expect "Сметни" "$(colour_at window-before.png 12 196)" "srgb(128,255,128)"
expect "the report before the calculation" "$(darkest_in_report window-before.png)" 1

# And, with A = 1 and B = 1: each list is picked and stepped to its second row.
click 297 76
click 60 123
xdotool key Down
click 60 147
xdotool key Down
click 40 204
window_shot window-after.png
expect_list_a_as_on_linux window-after.png
darkest=$(darkest_in_report window-after.png)
expect "the report after «Сметни» has dark text" "$(awk -v d="$darkest" 'BEGIN { print (d < 0.3) }')" 1

# Closed as a user closes it, from the keyboard.
click 164 150
xdotool key alt+F4 2>/dev/null
status=0
wait_for_exit "$program" || status=$?
expect "the program's exit status" "$status" 0
exit $((failures > 0))
