#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds natively, in FOLDER, the tool that draws the window as the Linux
# program shows it (form1-render), which the Windows window's test compares
# the window under Wine with. Later runs only bring it up to date.
#   linux_drawing_build.sh SOURCE_FOLDER FOLDER
set -euo pipefail
source=$1 folder=$2
mkdir -p "$folder"
if [ ! -f "$folder/CMakeCache.txt" ]; then
    cmake -S "$source" -B "$folder" -DBUILD_TESTING=ON >"$folder/configure.log" 2>&1 ||
        { cat "$folder/configure.log" >&2; rm -f "$folder/CMakeCache.txt"; exit 1; }
fi
cmake --build "$folder" --target form1-render --parallel "$("$source/tools/build-jobs.sh")" >"$folder/build.log" 2>&1 ||
    { tail -n 40 "$folder/build.log" >&2; exit 1; }
echo "$folder/tests/web/form1-render"
