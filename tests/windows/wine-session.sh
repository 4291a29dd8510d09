# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the tests that run the Windows program: each gets a Wine prefix
# of its own and, if it asks, an X server of its own. Both are stopped by
# their own handles (wineserver -k for that prefix, the X server's pid) and
# their folders removed when the test ends, however it ends.

source "$(dirname "${BASH_SOURCE[0]}")/../support/servers.sh"

session_dirs=()

end_session() {
    if [ -n "${WINEPREFIX:-}" ]; then
        # Kills every program of the prefix; then waits for the server to
        # have saved the registry, so that the folder can go.
        wineserver -k 2>/dev/null || true
        wineserver -w 2>/dev/null || true
    fi
    stop_pid "$xvfb_pid"
    rm -rf "${session_dirs[@]}"
}
trap end_session EXIT
# Stopped from outside (a test's timeout), the test still ends its session.
trap 'exit 143' TERM INT HUP

# Makes a folder that the end of the session removes, into the variable named $1.
# (Not as $(...): a subshell's note of the folder would be lost.)
make_session_dir() {
    local -n folder=$1
    folder=$(mktemp -d)
    session_dirs+=("$folder")
}

# A Windows path for a folder of this machine: Wine's Z: drive is /.
windows_path() {
    local path=${1//\//\\}
    echo "Z:$path"
}

# An empty Wine prefix, which the first program started in it sets up,
# without the .NET and browser engine installers it would otherwise offer.
# (Set up by a wineboot of its own, Wine's services would keep that one's
# output, and the test program's own would be lost.) Nothing of the
# desktop's D-Bus session is reached.
start_wine_prefix() {
    make_session_dir WINEPREFIX
    export WINEPREFIX
    export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    export DBUS_SESSION_BUS_ADDRESS=disabled:
}

# Wine hands variables named QT_* to a program only as WINEQT_*.
pass_qt_variables() {
    local name
    for name in $(compgen -e); do
        case $name in
            QT_*) export "WINE$name=${!name}" ;;
        esac
    done
}

# An X server of the test's own, its folder removed with the session's,
# with a screen of $1 (1024x768 unless given).
start_display() {
    local display_dir
    make_session_dir display_dir
    start_xvfb "$display_dir" "${1:-1024x768}x24"
}

# The window asks for Times New Roman. Wine's own stand-in for it is C059,
# wider than Times, so that captions would not fit; Liberation Serif has
# Times New Roman's metrics. Marlett draws the title bar's buttons.
use_window_fonts() {
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "Times New Roman" /t REG_SZ \
        /d "Liberation Serif" /f >/dev/null 2>&1
    cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
}

# Prints the X window id of the shown window titled $1, waiting up to a minute.
wait_for_window() {
    local id
    for _ in $(seq 600); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) || true
        if [ -n "$id" ]; then
            echo "$id"
            return
        fi
        sleep 0.1
    done
    echo "no window \"$1\" showed" >&2
    return 1
}

# Waits up to half a minute for process $1 to end and returns its status.
wait_for_exit() {
    for _ in $(seq 300); do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$1" 2>/dev/null; then
        echo "the program did not end" >&2
        return 1
    fi
    wait "$1"
}
