#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the package into a minimal Debian 12 and starts it there: apt finds
# everything the program needs from the package's Depends alone, and the window
# shows on an X server of this test's own.
#   minimal_install_test.sh PACKAGE.deb|BUILD_DIR SCREENSHOT.png [MIRROR]
# Given a build folder, it first packages that build. Needs root (debootstrap,
# chroot) and the Debian mirror.
set -euo pipefail

screenshot=$2
mirror=${3:-http://deb.debian.org/debian}

source "$(dirname "$0")/../support/servers.sh"

work=$(mktemp -d)
if [ -d "$1" ]; then
    cpack --config "$1/CPackConfig.cmake" -G DEB -B "$work/package" >"$work/cpack.log" 2>&1 \
        || { cat "$work/cpack.log" >&2; exit 1; }
    package=$(ls "$work"/package/*.deb)
else
    package=$(realpath "$1")
fi
root=$work/root
program_pid=""
stop() {
    # By process id: the program in the new system, then the server.
    stop_pid "$program_pid" "$xvfb_pid"
    rm -rf "$work"
}
trap stop EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

debootstrap --variant=minbase bookworm "$root" "$mirror" >"$work/debootstrap.log" 2>&1 \
    || { tail -n 30 "$work/debootstrap.log" >&2; exit 1; }
# Nothing that the installation pulls in may start a service.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod +x "$root/usr/sbin/policy-rc.d"
cp "$package" "$root/tmp/"
chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive \
    apt-get install -y --no-install-recommends "/tmp/$(basename "$package")" >"$work/apt.log" 2>&1 \
    || { tail -n 30 "$work/apt.log" >&2; exit 1; }
grep -E '^(Setting up|Unpacking) ' "$work/apt.log" | wc -l | sed 's/^/packages set up or unpacked: /'

# The new system reaches the server through its abstract socket, which a
# chroot does not hide.
start_xvfb "$work"

chroot "$root" env -i PATH=/usr/bin:/bin DISPLAY="$DISPLAY" HOME=/root DBUS_SESSION_BUS_ADDRESS=disabled: \
    /usr/bin/logic-functions >"$work/program.log" 2>&1 &
program_pid=$!
window=$(timeout "$PATIENCE_SECONDS" xdotool search --sync --onlyvisible --pid "$program_pid" 2>/dev/null | head -n1) \
    || { echo "no window showed:" >&2; cat "$work/program.log" >&2; exit 1; }

# The window has its size, and its green background shows just inside its
# corner once it has painted it.
info=$(xwininfo -id "$window")
width=$(sed -n 's/ *Width: //p' <<<"$info")
height=$(sed -n 's/ *Height: //p' <<<"$info")
x=$(sed -n 's/ *Absolute upper-left X: *//p' <<<"$info")
y=$(sed -n 's/ *Absolute upper-left Y: *//p' <<<"$info")
for _ in $(seq $((PATIENCE_SECONDS * 10))); do
    screenshot "$screenshot"
    colour=$(convert "$screenshot" -format "%[pixel:p{$((x + 3)),$((y + 3))}]" info:)
    [ "$colour" != "srgb(0,192,0)" ] || break
    sleep 0.1
done
echo "window ${width}x${height} at $x,$y; background $colour; screenshot $screenshot"
[ "${width}x${height}" = 486x387 ] || { echo "wrong size" >&2; exit 1; }
case $colour in
    "srgb(0,192,0)") ;;
    *) echo "the window did not paint its background" >&2; cat "$work/program.log" >&2; exit 1 ;;
esac
kill -0 "$program_pid" || { echo "the program ended:" >&2; cat "$work/program.log" >&2; exit 1; }
