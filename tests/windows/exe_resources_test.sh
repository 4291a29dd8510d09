#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Reads the .exe's resources and imports back, as Windows will see them.
#   exe_resources_test.sh PROGRAM.exe PROGRAM.ico OBJDUMP VERSION
set -euo pipefail
exe=$1 ico=$2 objdump=$3 version=$4
name="Логически функции"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

wrestool -l "$exe"

# The program icon: one group of the five hand-drawn sizes, the 32x32 8-bit
# image first and byte for byte the first image of the .ico the build made.
wrestool -x --type=14 "$exe" >"$work/extracted.ico"
[ "$(wrestool -l --type=14 "$exe" | wc -l)" -eq 1 ] || fail "not exactly one icon group"
[ "$(wrestool -l --type=3 "$exe" | wc -l)" -eq 5 ] || fail "not five icon images"
images=$(icotool -l "$work/extracted.ico")
echo "$images"
expected_images="--icon --index=1 --width=32 --height=32 --bit-depth=8 --palette-size=256
--icon --index=2 --width=16 --height=16 --bit-depth=8 --palette-size=256
--icon --index=3 --width=24 --height=24 --bit-depth=8 --palette-size=256
--icon --index=4 --width=48 --height=48 --bit-depth=8 --palette-size=256
--icon --index=5 --width=256 --height=256 --bit-depth=32 --palette-size=0"
[ "$images" = "$expected_images" ] || fail "the icon's images are not 32, 16, 24, 48 (8-bit) and 256 (PNG)"
# The group's first entry names its image's resource id, 12 bytes in.
first_icon_id=$(wrestool -x --raw --type=14 "$exe" | od -An -tu2 -j18 -N2 | tr -d ' ')
wrestool -x --raw --type=3 --name="$first_icon_id" "$exe" >"$work/first.bin"
read -r size offset < <(od -An -tu4 -j14 -N8 "$ico")
[ "$(stat -c %s "$work/first.bin")" -eq "$size" ] && cmp -s -i "$offset:0" -n "$size" "$ico" "$work/first.bin" ||
    fail "the first icon image differs from the first in $ico"
# The group's fifth entry: the 256-pixel image, stored as PNG.
last_icon_id=$(wrestool -x --raw --type=14 "$exe" | od -An -tu2 -j74 -N2 | tr -d ' ')
[ "$(wrestool -x --raw --type=3 --name="$last_icon_id" "$exe" | head -c 8 | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] ||
    fail "the 256-pixel icon image is not a PNG"

# The manifest, as Windows reads it before the program runs.
[ "$(wrestool -l --type=24 "$exe")" != "" ] || fail "no manifest"
wrestool -l --type=24 "$exe" | grep -q -- "--name=1 " || fail "the manifest is not resource 1"
wrestool -x --raw --type=24 "$exe" >"$work/manifest.xml"
python3 - "$work/manifest.xml" <<'PYTHON' || fail "the manifest lacks what it must declare"
import sys
import xml.etree.ElementTree as ET

ns = {
    "asm1": "urn:schemas-microsoft-com:asm.v1",
    "asm3": "urn:schemas-microsoft-com:asm.v3",
    "compat": "urn:schemas-microsoft-com:compatibility.v1",
    "ws2005": "http://schemas.microsoft.com/SMI/2005/WindowsSettings",
    "ws2016": "http://schemas.microsoft.com/SMI/2016/WindowsSettings",
}
root = ET.parse(sys.argv[1]).getroot()
checks = {
    "PerMonitorV2": [e.text for e in root.findall(".//asm3:windowsSettings/ws2016:dpiAwareness", ns)] == ["PerMonitorV2"],
    "true/pm": [e.text for e in root.findall(".//asm3:windowsSettings/ws2005:dpiAware", ns)] == ["true/pm"],
    "Windows 10 and 11": [e.get("Id") for e in root.findall(".//compat:supportedOS", ns)]
        == ["{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"],
    "Common Controls 6": any(
        e.get("name") == "Microsoft.Windows.Common-Controls" and e.get("version") == "6.0.0.0"
        and e.get("publicKeyToken") == "6595b64144ccf1df"
        for e in root.findall(".//asm1:dependency/asm1:dependentAssembly/asm1:assemblyIdentity", ns)),
    "asInvoker": [e.get("level") for e in root.findall(".//asm3:requestedExecutionLevel", ns)] == ["asInvoker"],
}
for what, ok in checks.items():
    print(("" if ok else "FAIL: the manifest lacks ") + what, file=sys.stderr if not ok else sys.stdout)
sys.exit(0 if all(checks.values()) else 1)
PYTHON

# The version record: US English first, then Bulgarian, each block with the
# same fields, and file and product version 1.00.
wrestool -l --type=16 "$exe" | grep -q -- "--language=1033 " || fail "the version record is not US English"
wrestool -x --raw --type=16 "$exe" >"$work/version.bin"
strings=$(iconv -f UTF-16LE -t UTF-8 "$work/version.bin" | tr '\0' '\n' | tr -s '\n')
blocks=$(grep -oE '0[0-9A-F]{7}$' <<<"$strings" | tr '\n' ' ')
[ "$blocks" = "040904B0 040204B0 " ] || fail "the string blocks are \"$blocks\", not 040904B0 then 040204B0"
# Each entry is its lengths and key, then its value, apart by NULs; $1 is the block.
expect_string() {
    local value
    value=$(awk -v block="$1" -v key="$2" '
        /(040904B0|040204B0)$/ { inside = (substr($0, length($0) - 7) == block); next }
        inside && found { print; exit }
        inside && $0 ~ key "$" { found = 1 }' <<<"$strings")
    [ "$value" = "$3" ] || fail "$1 $2 is \"$value\", not \"$3\""
}
for block in 040904B0 040204B0; do
    expect_string $block FileVersion "$version"
    expect_string $block ProductVersion "$version"
    expect_string $block FileDescription "$name"
    expect_string $block ProductName "$name"
    expect_string $block OriginalFilename logic-functions.exe
    expect_string $block CompanyName "Logic Functions developers"
done
expect_string 040904B0 LegalCopyright "Copyright © 2026 Logic Functions developers. License: GNU GPL 3.0 or later."
expect_string 040204B0 LegalCopyright "Авторски права © 2026 Logic Functions developers. Лиценз: GNU GPL 3.0 или по-нов."
fixed=$(od -An -tx1 -v "$work/version.bin" | tr -d ' \n')
# VarFileInfo\Translation: 0x0409 and 0x0402, each with code page 1200.
grep -q "0904b004""0204b004" <<<"$fixed" || fail "the translations are not 0x409 and 0x402 in Unicode"
# VS_FIXEDFILEINFO: its signature, then file and product version 1.0.0.0,
# each as major,minor and patch,tweak in 16-bit halves.
grep -q "bd04effe""00000100""00000100""00000000""00000100""00000000" <<<"$fixed" ||
    fail "the fixed file version is not 1,0,0,0"

# Nothing to ship beside the .exe: it imports Windows' own DLLs only (d3d12,
# which Qt 6.8 imports, is in every Windows 10 and 11, the manifest's; mpr,
# Windows' network drives, which QStorageInfo asks for a mapped drive's share).
imports=$("$objdump" -p "$exe" | sed -n 's/^\s*DLL Name: //p' | tr '[:upper:]' '[:lower:]' | sort)
echo "Imports:" "${imports//$'\n'/ }"
system_dlls="advapi32 authz comdlg32 d3d9 d3d11 d3d12 dwmapi dwrite dxgi gdi32 imm32 kernel32 mpr msvcrt
    netapi32 ole32 oleaut32 setupapi shcore shell32 shlwapi user32 userenv uxtheme version winmm
    ws2_32 wtsapi32"
for dll in $imports; do
    # API sets: names under which Windows 8 and later serve parts of its own DLLs.
    [[ $dll == api-ms-win-*.dll ]] && continue
    grep -qwx "${dll%.dll}" <(tr -s '[:space:]' '\n' <<<"$system_dlls") ||
        fail "imports $dll, which is not part of Windows"
done

exit $((failures > 0))
