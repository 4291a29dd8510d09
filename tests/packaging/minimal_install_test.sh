#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the package into a minimal root of this machine's own Debian
# release (the project's, from tools/debian-root.sh: essential packages and
# apt) and starts it there: apt finds everything the program needs from the
# package's Depends alone, and the window shows on an X server of this test's
# own.
#   minimal_install_test.sh PACKAGE.deb|BUILD_DIR SCREENSHOT.png
# Given a build folder, it first packages that build. Run from inside the
# checkout; needs root or sudo, and the Debian archive that apt uses.
set -euo pipefail

screenshot=$2
here=$(dirname "$(realpath "$0")")
debian_root=$here/../../tools/debian-root.sh
release=$(. /etc/os-release && echo "$VERSION_CODENAME")

source "$here/../support/servers.sh"

# Inside the checkout, which the root sees at the same path.
work=$(mktemp -d "$PWD/minimal-install.XXXXXX")
if [ -d "$1" ]; then
    cpack --config "$1/CPackConfig.cmake" -G DEB -B "$work/package" >"$work/cpack.log" 2>&1 \
        || { cat "$work/cpack.log" >&2; exit 1; }
    package=$(ls "$work"/package/*.deb)
else
    cp "$1" "$work/"
    package=$work/$(basename "$1")
fi
root_pid=""
stop() {
    # By process id: the program, upon which the run in the root ends by
    # itself, unmounting and removing its copy of the root (given the time
    # that takes); then the server.
    if [ -s "$work/program.pid" ]; then
        stop_pid "$(cat "$work/program.pid")"
        for _ in $(seq 600); do
            kill -0 "$root_pid" 2>/dev/null || break
            sleep 0.1
        done
    fi
    stop_pid "$root_pid" "$xvfb_pid"
    rm -rf "$work"
}
trap stop EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

# The new system reaches the server through its abstract socket, which a
# root file system does not hide.
start_xvfb "$work"

# One run installs and then becomes the program, so that the root it was
# installed into lives exactly as long as the program.
# shellcheck disable=SC2016 # expanded by the shell in the root
"$debian_root" run "$release" -- sh -c '
    package=$1 log=$2 display=$3 pid_file=$4
    { apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "$package"; } \
        >"$log" 2>&1 || { tail -n 30 "$log" >&2; exit 1; }
    grep -E "^(Setting up|Unpacking) " "$log" | wc -l | sed "s/^/packages set up or unpacked: /"
    # The program takes over the shell and keeps its process id.
    echo $$ >"$pid_file"
    exec env -i PATH=/usr/bin:/bin DISPLAY="$display" HOME=/root DBUS_SESSION_BUS_ADDRESS=disabled: \
        /usr/bin/logic-functions' \
    sh "$package" "$work/apt.log" "$DISPLAY" "$work/program.pid" >"$work/program.log" 2>&1 &
root_pid=$!

# Installing takes minutes; then the program's window shows.
window=""
for _ in $(seq 6000); do
    if [ -s "$work/program.pid" ]; then
        window=$(xdotool search --onlyvisible --pid "$(cat "$work/program.pid")" 2>/dev/null | head -n1) || true
        [ -z "$window" ] || break
    fi
    kill -0 "$root_pid" 2>/dev/null || { echo "no window showed:" >&2; cat "$work/program.log" >&2; exit 1; }
    sleep 0.1
done
[ -n "$window" ] || { echo "no window showed in ten minutes:" >&2; cat "$work/program.log" >&2; exit 1; }
grep -m1 "^packages set up" "$work/program.log" || true

# The window has its size, and its green background shows just inside its
# corner once it has painted.
info=$(xwininfo -id "$window")
width=$(sed -n 's/ *Width: //p' <<<"$info")
height=$(sed -n 's/ *Height: //p' <<<"$info")
x=$(sed -n 's/ *Absolute upper-left X: *//p' <<<"$info")
y=$(sed -n 's/ *Absolute upper-left Y: *//p' <<<"$info")
[ "${width}x${height}" = 486x387 ] || { echo "wrong size ${width}x${height}" >&2; exit 1; }
colour=""
for _ in $(seq $((PATIENCE_SECONDS * 10))); do
    screenshot "$screenshot"
    colour=$(convert "$screenshot" -format "%[pixel:p{$((x + 3)),$((y + 3))}]" info:)
    [ "$colour" != "srgb(0,192,0)" ] || break
    sleep 0.1
done
echo "window ${width}x${height} at $x,$y; background $colour; screenshot $screenshot"
case $colour in
    "srgb(0,192,0)") ;;
    *) echo "the window did not paint its background" >&2; cat "$work/program.log" >&2; exit 1 ;;
esac
kill -0 "$(cat "$work/program.pid")" || { echo "the program ended:" >&2; cat "$work/program.log" >&2; exit 1; }
