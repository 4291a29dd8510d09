#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# tools/debian-root.sh tells a plain chroot, where unshare cannot give a run
# mounts of its own, from a root that is a mount: first from mount tables of
# each kind, then (as root) in a plain chroot that this test makes, and in
# the same chroot once its folder is bound on itself.
#   private_mounts_test.sh CHECKOUT
set -euo pipefail

checkout=$(realpath "$1")
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# shellcheck source=tools/debian-root/private-mounts.sh
. "$checkout/tools/debian-root/private-mounts.sh"

# --- mount tables -------------------------------------------------------------
fixtures=$(mktemp -d)
trap 'rm -rf "$fixtures"' EXIT
proc_sys_dev='26 32 0:24 / /proc rw,relatime - proc proc rw
27 32 0:25 / /sys rw,relatime - sysfs sysfs rw
28 32 0:9 / /dev rw,relatime - devtmpfs devtmpfs rw,size=12330356k,mode=755'

# name | the id of the mount that / lies on | yes or no | the table
cases=(
    "a machine|32|yes|32 2 254:0 / / rw,relatime - ext4 /dev/vda rw
$proc_sys_dev"
    "a container, whose root's parent is not listed|512|yes|512 480 0:52 / / rw,relatime - overlay overlay rw,lowerdir=/var/lib/c/l1,upperdir=/var/lib/c/u,workdir=/var/lib/c/w
513 512 0:53 / /proc rw,nosuid,nodev,noexec,relatime - proc proc rw"
    "a plain chroot: its root's mount lies above it and is not listed|118|no|72 118 0:24 / /proc rw,relatime - proc proc rw
76 118 254:0 /work/checkout /work/checkout rw,relatime - ext4 /dev/vda rw"
    "a chroot whose folder is bound on itself|138|yes|138 118 254:0 /var/tmp/chroot / rw,relatime - ext4 /dev/vda rw
140 138 0:24 / /proc rw,relatime - proc proc rw"
    "a plain chroot with / bound over itself from inside: / still lies on the mount below|118|no|72 118 0:24 / /proc rw,relatime - proc proc rw
78 118 254:0 /var/tmp/chroot / rw,relatime - ext4 /dev/vda rw"
    "that chroot entered again through a bind of it|144|yes|144 118 254:0 /var/tmp/chroot / rw,relatime - ext4 /dev/vda rw
145 144 0:24 / /proc rw,relatime - proc proc rw"
    "the id of a mount that is not at /|26|no|32 2 254:0 / / rw,relatime - ext4 /dev/vda rw
$proc_sys_dev"
    "a mount point with a space, which the table escapes|41|no|32 2 254:0 / / rw,relatime - ext4 /dev/vda rw
41 32 0:40 / /srv/a\\040b rw,relatime - tmpfs tmpfs rw"
    "an empty table|32|no|"
)
for case in "${cases[@]}"; do
    IFS='|' read -r name id expected _ <<<"$case"
    table=${case#*|*|*|}
    printf '%s\n' "$table" >"$fixtures/mountinfo"
    if root_is_a_mount "$fixtures/mountinfo" "$id"; then answer=yes; else answer=no; fi
    [ "$answer" = "$expected" ] || fail "$name: root_is_a_mount says $answer, not $expected"
done
echo "${#cases[@]} mount tables read"

# --- a plain chroot, as root ----------------------------------------------------
if [ "$(id -u)" != 0 ] || ! command -v mount >/dev/null ||
    ! unshare --mount --propagation private true 2>/dev/null; then
    echo "not root, no mount, or no mount namespace here: the chroot's part is left out"
    exit $((failures > 0))
fi

# What the check answers, what unshare does, and the script's status and
# first line, from / (outside the checkout, so that the script ends early
# once the check has let it through). Run in the chroot.
cat >"$fixtures/probe.sh" <<'EOF'
checkout=$1
cd /
. "$checkout/tools/debian-root/private-mounts.sh"
id=$(awk '$1 == "mnt_id:" { print $2 }' /proc/self/fdinfo/3 3</)
if root_is_a_mount /proc/self/mountinfo "$id"; then echo check=yes; else echo check=no; fi
if unshare --mount --propagation private true 2>/dev/null; then echo unshare=yes; else echo unshare=no; fi
status=0
"$checkout/tools/debian-root.sh" run trixie -- true 2>/message || status=$?
echo "status=$status"
echo "message=$(head -n 1 /message)"
EOF

# In a mount namespace of its own, which takes every mount with it when it
# ends: a tmpfs whose folder "root" is the chroot, not a mount, with the
# machine's programs, /etc, /proc, /dev and the checkout bound in it. Then
# its folder is bound on itself, as the script advises.
mkdir "$fixtures/tmpfs"
# shellcheck disable=SC2016 # the inner script's own variables
unshare --mount --propagation private -- bash -euc '
    checkout=$1 fixtures=$2
    mount -t tmpfs tmpfs "$fixtures/tmpfs"
    root=$fixtures/tmpfs/root
    mkdir -p "$root/proc" "$root/etc" "$root$checkout"
    for top in /usr /bin /sbin /lib /lib32 /lib64 /libx32; do
        if [ -L "$top" ]; then
            ln -s "$(readlink "$top")" "$root$top"
        elif [ -d "$top" ]; then
            mkdir -p "$root$top"
            mount --bind "$top" "$root$top"
        fi
    done
    mkdir -p "$root/dev"
    mount --bind /proc "$root/proc"
    mount --bind /dev "$root/dev"
    mount --bind /etc "$root/etc"
    mount --bind "$checkout" "$root$checkout"
    cp "$fixtures/probe.sh" "$root/probe.sh"
    probe() { chroot "$root" /usr/bin/env -i PATH=/usr/bin:/bin:/usr/sbin:/sbin bash /probe.sh "$checkout"; }
    probe >"$fixtures/plain"
    mount --rbind "$root" "$root"
    probe >"$fixtures/bound"
' _ "$checkout" "$fixtures"

check_result() {
    local file=$1 key=$2 expected=$3 got
    got=$(sed -n "s/^$key=//p" "$file")
    [ "$got" = "$expected" ] || fail "$(basename "$file") chroot: $key is '$got', not '$expected'"
}
for kind in plain bound; do
    [ -s "$fixtures/$kind" ] || fail "the $kind chroot gave no answers"
done
check_result "$fixtures/plain" check no
check_result "$fixtures/plain" unshare no
check_result "$fixtures/plain" status 2
check_result "$fixtures/plain" message "debian-root.sh: / is not a mount point here, as in a plain chroot, and a run needs a mount"
check_result "$fixtures/bound" check yes
check_result "$fixtures/bound" unshare yes
check_result "$fixtures/bound" status 2
check_result "$fixtures/bound" message "debian-root.sh: run it from inside the checkout ($checkout)"
echo "a plain chroot and a bound one tried"
exit $((failures > 0))
