#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one cross-built test program under Wine, with what it needs to run
# headless there. CMake puts it in front of every Windows test command.
#   run-under-wine.sh PROGRAM.exe [ARGUMENTS...]
set -euo pipefail
source "$(dirname "$0")/wine-session.sh"

# Even with the offscreen platform, Qt makes hidden windows for its own
# messages, which Wine creates only on an X display.
start_display
unset WAYLAND_DISPLAY
start_wine_prefix

# On Windows the offscreen platform reads fonts from QT_QPA_FONTDIR only. A
# folder with Liberation Serif alone gives the window the face with Times New
# Roman's metrics, as on Linux, and no other font to fall back on.
make_session_dir fonts
# shellcheck disable=SC2154 # make_session_dir names the folder in $fonts
ln -s /usr/share/fonts/truetype/liberation/LiberationSerif-*.ttf "$fonts"/
QT_QPA_FONTDIR=$(windows_path "$fonts")
export QT_QPA_FONTDIR
pass_qt_variables

# A Qt Test program that sees no console window (as under Wine, writing
# into a pipe) writes its log for a debugger only: it writes it to a file here.
log=()
if grep -q "Using QtTest library" "$1"; then
    make_session_dir log_dir
    # shellcheck disable=SC2154 # make_session_dir names the folder in $log_dir
    log_file=$log_dir/log.txt
    log=(-o "$(windows_path "$log_file"),txt")
fi

status=0
wine "$@" "${log[@]}" || status=$?
if [ -n "${log_file:-}" ]; then
    cat "$log_file" 2>/dev/null || true
fi
exit "$status"
