#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The MSI as Group Policy or Intune runs it, silently, under Wine: msiexec
# /i puts the program, its licence files and the Start-menu entry in place
# and registers it with the installed programs; the installed program
# starts; msiexec /x leaves nothing of it behind.
#   msi_test.sh CPACK CPACK_CONFIG WORK_FOLDER LICENSE.txt
set -Eeuo pipefail
# A command that fails unexpectedly says so, instead of ending the test silently.
trap 'echo "FAIL: \"$BASH_COMMAND\" ended with status $?" >&2' ERR
source "$(dirname "$0")/wine-session.sh"
source "$(dirname "$0")/windows-checks.sh"

make_package External
msi=$(echo "$work"/*.msi)
product_code=$(msiinfo export "$msi" Property | tr -d '\r' | awk -F '\t' '$1 == "ProductCode" { print $2 }')
upgrade_code=$(msiinfo export "$msi" Property | tr -d '\r' | awk -F '\t' '$1 == "UpgradeCode" { print $2 }')
echo "ProductCode $product_code, UpgradeCode $upgrade_code"
[ "$upgrade_code" = "{95DCDF1B-171F-48F2-954C-2D3581A3335C}" ] || fail "the UpgradeCode is $upgrade_code"
key="HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$product_code"

start_installer_session

status=0
wine msiexec /i "$(windows_path "$msi")" /qn || status=$?
timeout 120 wineserver -w
[ "$status" -eq 0 ] || fail "msiexec /i ended with status $status"
expect_installed "$licence" "$name"
start_menu_entries "$name" | grep -q "/Programs/$name.lnk\$" || fail "the Start-menu entry is not in Programs"

read_uninstall_entry "$key" "$work/uninstall-entry.txt"
expect_value DisplayName "REG_SZ    $name"
expect_value DisplayVersion "REG_SZ    1.00"
expect_value Publisher "REG_SZ    Logic Functions developers"
expect_value NoModify "REG_DWORD    0x1"
# The list of installed programs shows an MSI's icon from its product record.
packed=$(sed -E 's/[{}-]//g' <<<"$product_code" |
    sed -E 's/^(.{8})(.{4})(.{4})(.{16})$/\1 \2 \3 \4/' |
    awk '{ for (i = 1; i <= 3; i++) { r = ""; for (j = length($i); j > 0; j--) r = r substr($i, j, 1); printf "%s", r }
           for (j = 1; j < 16; j += 2) printf "%s", substr($4, j + 1, 1) substr($4, j, 1); print "" }')
product_key="HKLM\\Software\\Classes\\Installer\\Products\\$packed"
echo "The product record:"
reg_query "$product_key" | tee "$work/product.txt"
icon=$(awk -F '    ' '$2 == "ProductIcon" { print $4 }' "$work/product.txt")
[[ $icon == *'\program.ico' ]] && [ -f "$WINEPREFIX/drive_c/$(sed 's/^C:\\//; s/\\/\//g' <<<"$icon")" ] ||
    fail "the product record has no icon: \"$icon\""

expect_installed_program_runs "$title"

status=0
wine msiexec /x "$(windows_path "$msi")" /qn || status=$?
timeout 120 wineserver -w
[ "$status" -eq 0 ] || fail "msiexec /x ended with status $status"
expect_removed "$key" "$name"
! wine reg query "$product_key" >/dev/null 2>&1 || fail "msiexec /x left the product record"
exit $((failures > 0))
