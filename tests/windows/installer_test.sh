#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The NSIS installer as a school's administrator would run it, under Wine:
# its first pages (screenshots left in WORK_FOLDER), then silently: it puts
# the program, its licence files and the Start-menu entries in place and
# fills in the Uninstall entry, the installed program starts, and its
# uninstaller takes all of it away again.
#   installer_test.sh CPACK CPACK_CONFIG WORK_FOLDER LICENSE.txt
set -Eeuo pipefail
# A command that fails unexpectedly says so, instead of ending the test silently.
trap 'echo "FAIL: \"$BASH_COMMAND\" ended with status $?" >&2' ERR
source "$(dirname "$0")/wine-session.sh"
source "$(dirname "$0")/windows-checks.sh"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Logic Functions'

make_package NSIS
installer=$(echo "$work"/*.exe)

# The installer's own version record, in US English and in Bulgarian: 1.00
# (after the signature, the structure's version, then file and product version).
for language in 1033 1026; do
    wrestool -l --type=16 "$installer" | grep -q -- "--language=$language " ||
        fail "the installer has no version record in language $language"
    wrestool -x --raw --type=16 --language=$language "$installer" | od -An -tx1 -v | tr -d ' \n' |
        grep -q "bd04effe""........""00000100""00000000""00000100""00000000" ||
        fail "the installer's version record in language $language is not 1,0,0,0"
    wrestool -x --raw --type=16 --language=$language "$installer" | iconv -f UTF-16LE -t UTF-8 | tr '\0' '\n' |
        grep -qx "1.00" || fail "the installer's version record in language $language does not say 1.00"
done

start_installer_session

# The welcome page, and the licence page after it, as a Bulgarian Windows
# shows them.
env LC_ALL=bg_BG.UTF-8 wine "$installer" 2>/dev/null &
# (Its X title is then in a code page that xdotool cannot search; it is the
# only window of this X server.)
setup=
for _ in $(seq 600); do
    setup=$(xdotool search --onlyvisible --name . 2>/dev/null | head -n 1) || true
    [ -n "$setup" ] && break
    sleep 0.1
done
[ -n "$setup" ] || { echo "FAIL: the installer showed no window" >&2; exit 1; }
[[ $(xdotool getwindowname "$setup") == *"$name 1.00"* ]] ||
    fail "the installer's window is \"$(xdotool getwindowname "$setup")\""
eval "$(xdotool getwindowgeometry --shell "$setup")"
sleep 1
import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$work/installer-welcome.png"
xdotool key --window "$setup" Return
sleep 1
import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$work/installer-licence.png"
wineserver -k
wineserver -w

wine "$installer" /S
timeout 120 wineserver -w
expect_installed "$licence" "$name"
start_menu_entries "$name" | grep -q "/Премахване на $name.lnk\$" ||
    fail "no Start-menu entry \"Премахване на $name\""

read_uninstall_entry "$key" "$work/uninstall-entry.txt"
folder='C:\Program Files\Logic Functions'
expect_value DisplayName "REG_SZ    $name 1.00"
expect_value DisplayVersion "REG_SZ    1.00"
expect_value Publisher "REG_SZ    Logic Functions developers"
expect_value DisplayIcon "REG_SZ    $folder\\logic-functions.exe"
expect_value InstallLocation "REG_SZ    $folder"
expect_value UninstallString "REG_SZ    \"$folder\\Uninstall.exe\""
expect_value QuietUninstallString "REG_SZ    \"$folder\\Uninstall.exe\" /S"
expect_value NoModify "REG_DWORD    0x1"
expect_value NoRepair "REG_DWORD    0x1"
# The size in KiB of what was installed, within rounding.
size=$(awk -F '    ' '$2 == "EstimatedSize" && $3 == "REG_DWORD" { print $4 }' "$entry_file")
actual=$(du -sk --apparent-size "$installed" | cut -f1)
[ -n "$size" ] && [ $((size)) -gt $((actual * 9 / 10)) ] && [ $((size)) -le $((actual + 8)) ] ||
    fail "EstimatedSize is \"$size\" KiB for $actual KiB installed"

expect_installed_program_runs "$title"

# The uninstaller runs on from a copy of itself in TEMP; wineserver -w waits
# for every program of the prefix to end.
wine "$installed/Uninstall.exe" /S
timeout 120 wineserver -w
expect_removed "$key" "$name"
exit $((failures > 0))
