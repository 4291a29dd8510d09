#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one cross-built test program under Wine, with what it needs to run
# headless there. CMake puts it in front of every Windows test command.
#   run-under-wine.sh PROGRAM.exe [ARGUMENTS...]
set -euo pipefail
source "$(dirname "$0")/wine-session.sh"

# Even with the offscreen platform, Qt makes hidden windows for its own
# messages, which Wine creates only on an X display.
start_xvfb
unset WAYLAND_DISPLAY
start_wine_prefix

# On Windows the offscreen platform reads fonts from QT_QPA_FONTDIR only. A
# folder with Liberation Serif alone gives the window the face with Times New
# Roman's metrics, as on Linux, and no other font to fall back on.
fonts=$(session_dir)
ln -s /usr/share/fonts/truetype/liberation/LiberationSerif-*.ttf "$fonts"/
export QT_QPA_FONTDIR=$(windows_path "$fonts")
pass_qt_variables

status=0
wine "$@" || status=$?
exit "$status"
