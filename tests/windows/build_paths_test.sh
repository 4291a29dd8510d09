#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Nothing of the machine that built the program is inside it, and the
# program looks at none of that machine's folders: not in the .exe as the
# packages ship it (stripped), in 8-bit or in UTF-16 strings, and not in what
# it opens at start under Wine, where Qt looks for its files (qtlogging.ini)
# beside the program instead. The folders are the source and build trees
# given, the home folder and the per-user cache.
#   build_paths_test.sh PROGRAM.exe STRIP FOLDER...
set -Eeuo pipefail
# A command that fails unexpectedly says so, instead of ending the test silently.
trap 'echo "FAIL: \"$BASH_COMMAND\" ended with status $?" >&2' ERR
source "$(dirname "$0")/wine-session.sh"
exe=$1 strip=$2
shift 2
folders=("$@" "$HOME" "${XDG_CACHE_HOME:-$HOME/.cache}/logic-functions")
title="Логически функции и таблици на истинност"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

make_session_dir work
"$strip" -o "$work/logic-functions.exe" "$exe"
for folder in "${folders[@]}"; do
    for encoding in s l; do
        found=$(strings -a -e "$encoding" "$work/logic-functions.exe" | grep -F -- "$folder" || true)
        [ -z "$found" ] || fail "the .exe holds $folder:"$'\n'"$found"
    done
done

# Every file the program looks for, as Windows paths: Wine's file traces
# name them, some with the \\?\ or \??\ in front that Windows adds.
start_display
start_wine_prefix
use_window_fonts
cd "$work"
WINEDEBUG=+file wine logic-functions.exe 2>"$work/trace.txt" &
program=$!
window=$(wait_for_window "$title")
xdotool key --window "$window" alt+F4 2>/dev/null
wait_for_exit "$program" || fail "the program did not end well"
grep -ao 'L"[^"]*"' "$work/trace.txt" | sed -E 's/^L"//; s/"$//; s/\\\\/\\/g; s/^\\(\\\?|\?\?)\\//' |
    sort -u >"$work/looked-at.txt"
# A path without a drive is on the current one, that of the program's folder: Z:, which is /.
unix_path() { sed -E 's/^[Zz]://; s/\\/\//g'; }
grep -ai -e '^[Zz]:' -e '^[\]' "$work/looked-at.txt" | unix_path | sort -u >"$work/on-this-machine.txt"
for folder in "${folders[@]}"; do
    found=$(grep -F -- "$folder/" "$work/on-this-machine.txt" || true)
    [ -z "$found" ] || fail "at start the program looks at:"$'\n'"$found"
done
grep -qxF "$work/qtlogging.ini" "$work/on-this-machine.txt" ||
    fail "the program did not look for Qt's qtlogging.ini beside itself; it looked for: $(grep -i qtlogging "$work/looked-at.txt" | tr '\n' ' ')"
exit $((failures > 0))
