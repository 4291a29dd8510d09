#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The installer as a school's administrator would run it, silently, under
# Wine: it puts the program and a Start-menu entry in place, the installed
# program starts, and its uninstaller takes all of it away again.
#   installer_test.sh CPACK CPACK_CONFIG WORK_FOLDER
set -euo pipefail
source "$(dirname "$0")/wine-session.sh"
cpack=$1 config=$2 work=$3
title="Логически функции и таблици на истинност"
name="Логически функции"

rm -rf "$work"
"$cpack" -G NSIS --config "$config" -B "$work" >/dev/null
installer=$(echo "$work"/*.exe)

start_display
start_wine_prefix
use_window_fonts

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
start_menu_entries() {
    find "$WINEPREFIX/drive_c" -path "*/Start Menu/*$name*"
}
installed="$WINEPREFIX/drive_c/Program Files/Logic Functions"

wine "$installer" /S
timeout 120 wineserver -w
[ -f "$installed/logic-functions.exe" ] || fail "no logic-functions.exe in $installed"
start_menu_entries | grep -q "/$name.lnk\$" || fail "no Start-menu entry \"$name\""
echo "Installed:"
find "$installed" -type f
start_menu_entries

wine 'C:\Program Files\Logic Functions\logic-functions.exe' 2>/dev/null &
program=$!
if wait_for_window "$title" >/dev/null; then
    xdotool mousemove --window "$(wait_for_window "$title")" 164 150 click 1 2>/dev/null
    sleep 0.3
    xdotool key alt+F4 2>/dev/null
    status=0
    wait_for_exit "$program" || status=$?
    [ "$status" -eq 0 ] || fail "the installed program ended with status $status"
else
    fail "the installed program showed no window"
fi

# The uninstaller runs on from a copy of itself in TEMP; wineserver -w waits
# for every program of the prefix to end.
wine "$installed/Uninstall.exe" /S
timeout 120 wineserver -w
[ ! -e "$installed" ] || fail "the uninstaller left $(find "$installed")"
[ -z "$(start_menu_entries)" ] || fail "the uninstaller left $(start_menu_entries)"
exit $((failures > 0))
