#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The MSI as Group Policy or Intune runs it, silently, under Wine: msiexec
# /i puts the program, its licence files and the Start-menu entry in place
# and registers it with the installed programs, in one entry with its folder
# and only a Remove button; the installed program starts. However often it
# is installed, and when a later version's MSI comes over it or this one
# over the later one, there is one entry; msiexec /x leaves nothing of it
# behind: no file, Start-menu entry, entry or record of Windows Installer's.
#   msi_test.sh CPACK CPACK_CONFIG WORK_FOLDER LICENSE.txt
set -Eeuo pipefail
# A command that fails unexpectedly says so, instead of ending the test silently.
trap 'echo "FAIL: \"$BASH_COMMAND\" ended with status $?" >&2' ERR
source "$(dirname "$0")/wine-session.sh"
source "$(dirname "$0")/windows-checks.sh"
uninstall='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'

make_package External
msi=$(echo "$work"/*.msi)
# The same program as a later version, as the next release's MSI would be.
"$cpack" -G External --config "$config" -B "$work/later" -R 1.01 \
    -D CPACK_PACKAGE_FILE_NAME=logic-functions-1.01-win64 >/dev/null
later_msi=$work/later/logic-functions-1.01-win64.msi
property() { msiinfo export "$1" Property | tr -d '\r' | awk -F '\t' -v p="$2" '$1 == p { print $2 }'; }
product_code=$(property "$msi" ProductCode)
upgrade_code=$(property "$msi" UpgradeCode)
later_code=$(property "$later_msi" ProductCode)
echo "ProductCode $product_code (1.01: $later_code), UpgradeCode $upgrade_code"
[ "$upgrade_code" = "{95DCDF1B-171F-48F2-954C-2D3581A3335C}" ] || fail "the UpgradeCode is $upgrade_code"
[ "$(property "$later_msi" UpgradeCode)" = "$upgrade_code" ] || fail "version 1.01 has another UpgradeCode"
[ "$later_code" != "$product_code" ] || fail "version 1.01 has the same ProductCode"
key="$uninstall\\$product_code"
later_key="$uninstall\\$later_code"

# Windows Installer's records name a code by its GUID's hex digits, each
# group's reversed (the last two groups' in pairs).
packed() {
    sed -E 's/[{}-]//g' <<<"$1" |
        sed -E 's/^(.{8})(.{4})(.{4})(.{16})$/\1 \2 \3 \4/' |
        awk '{ for (i = 1; i <= 3; i++) { r = ""; for (j = length($i); j > 0; j--) r = r substr($i, j, 1); printf "%s", r }
               for (j = 1; j < 16; j += 2) printf "%s", substr($4, j + 1, 1) substr($4, j, 1); print "" }'
}
product_key="HKLM\\Software\\Classes\\Installer\\Products\\$(packed "$product_code")"
records=("HKLM\\Software\\Classes\\Installer\\Products\\$(packed "$later_code")"
         "HKLM\\Software\\Classes\\Installer\\UpgradeCodes\\$(packed "$upgrade_code")"
         "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Installer\\UpgradeCodes\\$(packed "$upgrade_code")"
         "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Installer\\UserData\\S-1-5-18\\Products\\$(packed "$later_code")")

start_installer_session
folder='C:\Program Files\Logic Functions'

# msiexec's status; 0 is success. (Wine gives only its low byte: 1603, a
# failed installation, is 67.)
msiexec_status() {
    local status=0
    wine msiexec "$@" /qn >&2 || status=$?
    timeout 120 wineserver -w
    echo "$status"
}
# The entries of the installed programs that bear the program's name.
entries_named() {
    reg_query "$uninstall" /s | grep -c "^    DisplayName    REG_SZ    $name" || true
}

status=$(msiexec_status /i "$(windows_path "$msi")")
[ "$status" -eq 0 ] || fail "msiexec /i ended with status $status"
expect_installed "$licence" "$name"
start_menu_entries "$name" | grep -q "/Programs/$name.lnk\$" || fail "the Start-menu entry is not in Programs"

read_uninstall_entry "$key" "$work/uninstall-entry.txt"
expect_value DisplayName "REG_SZ    $name"
expect_value DisplayVersion "REG_SZ    1.00"
expect_value Publisher "REG_SZ    Logic Functions developers"
expect_value InstallLocation "REG_SZ    $folder\\"
expect_value UninstallString "REG_EXPAND_SZ    MsiExec.exe /X$product_code"
expect_value NoModify "REG_DWORD    0x1"
expect_value NoRepair "REG_DWORD    0x1"
# The list of installed programs shows an MSI's icon from its product record.
echo "The product record:"
reg_query "$product_key" | tee "$work/product.txt"
icon=$(awk -F '    ' '$2 == "ProductIcon" { print $4 }' "$work/product.txt")
[[ $icon == *'\program.ico' ]] && [ -f "$WINEPREFIX/drive_c/$(sed 's/^C:\\//; s/\\/\//g' <<<"$icon")" ] ||
    fail "the product record has no icon: \"$icon\""

expect_installed_program_runs "$title"

# Installed once more: still one entry, and the same files.
find "$installed" -type f -printf '%P %s\n' | sort >"$work/files.txt"
status=$(msiexec_status /i "$(windows_path "$msi")")
[ "$status" -eq 0 ] || fail "msiexec /i a second time ended with status $status"
[ "$(entries_named)" -eq 1 ] || fail "installed twice, there are $(entries_named) entries named $name"
find "$installed" -type f -printf '%P %s\n' | sort | cmp -s - "$work/files.txt" ||
    fail "installed twice, the folder holds other files"

# The later version replaces this one: one entry, its own.
status=$(msiexec_status /i "$(windows_path "$later_msi")")
[ "$status" -eq 0 ] || fail "msiexec /i of version 1.01 ended with status $status"
[ "$(entries_named)" -eq 1 ] || fail "after the upgrade, there are $(entries_named) entries named $name"
! wine reg query "$key" >/dev/null 2>&1 || fail "the upgrade left version 1.00's entry"
! wine reg query "$product_key" >/dev/null 2>&1 || fail "the upgrade left version 1.00's product record"
read_uninstall_entry "$later_key" "$work/later-uninstall-entry.txt"
expect_value DisplayVersion "REG_SZ    1.01"
expect_installed "$licence" "$name"

# This older one, over the later one, refuses and changes nothing.
status=$(msiexec_status /i "$(windows_path "$msi")")
[ "$status" -ne 0 ] || fail "version 1.00 installed over version 1.01"
[ "$(entries_named)" -eq 1 ] || fail "after the refused downgrade, there are $(entries_named) entries named $name"
wine reg query "$later_key" >/dev/null 2>&1 || fail "the refused downgrade removed version 1.01's entry"
expect_installed "$licence" "$name"

status=$(msiexec_status /x "$(windows_path "$later_msi")")
[ "$status" -eq 0 ] || fail "msiexec /x ended with status $status"
expect_removed "$later_key" "$name"
[ "$(entries_named)" -eq 0 ] || fail "the removal left $(entries_named) entries named $name"
for record in "${records[@]}"; do
    ! wine reg query "$record" >/dev/null 2>&1 || fail "the removal left Windows Installer's record $record"
done
cached=$(find "$WINEPREFIX/drive_c/windows/Installer" -mindepth 1 2>/dev/null || true)
[ -z "$cached" ] || fail "the removal left in C:\\windows\\Installer: $cached"
exit $((failures > 0))
