#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Reads the .exe's resources and imports back, as Windows will see them.
#   exe_resources_test.sh PROGRAM.exe PROGRAM.ico OBJDUMP VERSION
set -euo pipefail
exe=$1 ico=$2 objdump=$3 version=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# The program icon: one group, of one 32x32 8-bit image with its mask,
# the image byte for byte the one in the .ico the build made (which holds a
# 6-byte header and one 16-byte directory entry before it).
wrestool -l "$exe"
wrestool -x --type=14 "$exe" >"$work/extracted.ico"
wrestool -x --raw --type=3 "$exe" >"$work/image.bin"
[ "$(wrestool -l --type=14 "$exe" | wc -l)" -eq 1 ] || fail "not exactly one icon group"
[ "$(wrestool -l --type=3 "$exe" | wc -l)" -eq 1 ] || fail "not exactly one icon image"
images=$(icotool -l "$work/extracted.ico")
echo "$images"
[ "$images" = "--icon --index=1 --width=32 --height=32 --bit-depth=8 --palette-size=256" ] ||
    fail "the icon is not one 32x32 8-bit image"
tail -c +23 "$ico" | cmp -s - "$work/image.bin" || fail "the icon image differs from the one in $ico"

# The version record, in US English (language 0x409, Unicode code page).
wrestool -l --type=16 "$exe" | grep -q -- "--language=1033 " || fail "the version record is not US English"
wrestool -x --raw --type=16 "$exe" >"$work/version.bin"
strings=$(iconv -f UTF-16LE -t UTF-8 "$work/version.bin" | tr '\0' '\n' | tr -s '\n')
# Each entry is its key, then its value, apart by NULs.
expect_string() {
    local value
    value=$(awk -v key="$1" 'found { print; exit } $0 ~ key "$" { found = 1 }' <<<"$strings")
    [ "$value" = "$2" ] || fail "$1 is \"$value\", not \"$2\""
}
expect_string FileVersion "$version"
expect_string ProductVersion "$version"
expect_string OriginalFilename logic-functions.exe
grep -q '040904B0$' <<<"$strings" || fail "no 040904B0 string table"
# VS_FIXEDFILEINFO: its signature, then file and product version 1.0.0.0,
# each as major,minor and patch,tweak in 16-bit halves.
fixed=$(od -An -tx1 -v "$work/version.bin" | tr -d ' \n')
grep -q "bd04effe""00000100""00000100""00000000""00000100""00000000" <<<"$fixed" ||
    fail "the fixed file version is not 1,0,0,0"

# Nothing to ship beside the .exe: it imports Windows' own DLLs only.
imports=$("$objdump" -p "$exe" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z' | sort)
echo "Imports:" $imports
system_dlls="advapi32 authz comdlg32 d3d9 d3d11 dwmapi dwrite dxgi gdi32 imm32 kernel32 msvcrt
    netapi32 ole32 oleaut32 setupapi shcore shell32 shlwapi user32 userenv uxtheme version winmm
    ws2_32 wtsapi32"
for dll in $imports; do
    # API sets: names under which Windows 8 and later serve parts of its own DLLs.
    [[ $dll == api-ms-win-*.dll ]] && continue
    grep -qwx "${dll%.dll}" <(tr -s ' \n' '\n\n' <<<"$system_dlls") ||
        fail "imports $dll, which is not part of Windows"
done

exit $((failures > 0))
