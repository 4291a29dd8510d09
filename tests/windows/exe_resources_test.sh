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
# byte for byte the .ico the build made.
wrestool -l "$exe"
wrestool -x --type=14 "$exe" >"$work/extracted.ico"
[ "$(wrestool -l --type=14 "$exe" | wc -l)" -eq 1 ] || fail "not exactly one icon group"
[ "$(wrestool -l --type=3 "$exe" | wc -l)" -eq 1 ] || fail "not exactly one icon image"
images=$(icotool -l "$work/extracted.ico")
echo "$images"
[ "$images" = "--icon --index=1 --width=32 --height=32 --bit-depth=8 --palette-size=256" ] ||
    fail "the icon is not one 32x32 8-bit image"
cmp -s "$work/extracted.ico" "$ico" || fail "the icon differs from $ico"

# The version record, in US English (language 0x409, Unicode code page).
wrestool -l --type=16 "$exe" | grep -q "\[language=0409\]" || fail "the version record is not US English"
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
system_dlls=" advapi32.dll authz.dll comdlg32.dll d3d9.dll dwmapi.dll dwrite.dll gdi32.dll imm32.dll
    kernel32.dll msvcrt.dll netapi32.dll ole32.dll oleaut32.dll setupapi.dll shell32.dll shlwapi.dll
    user32.dll userenv.dll uxtheme.dll version.dll winmm.dll ws2_32.dll wtsapi32.dll mpr.dll
    d3d11.dll dxgi.dll shcore.dll "
for dll in $imports; do
    [[ $system_dlls == *" $dll "* ]] || fail "imports $dll, which is not part of Windows"
done

exit $((failures > 0))
