# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by debian-root.sh: whether this machine can give a run a mount
# namespace of its own. unshare makes every mount in it private, starting at
# /, and the kernel refuses that ("cannot change root filesystem propagation:
# Invalid argument") where / is not the root of a mount, as in a plain chroot.
#
#   root_is_a_mount MOUNTINFO ID   whether mount ID, that / lies on, starts at /
#   require_private_mounts DIR     says what to do where it cannot, and exits 2

# MOUNTINFO is a mount table as /proc/PID/mountinfo gives it, whose fifth
# field is where a mount's root stands as this process sees it. A mount
# whose root lies above this process's / is not listed at all; one mounted
# over / from inside a chroot is listed at /, but / still lies on the mount
# below it, which the ID tells.
root_is_a_mount() {
    local mountinfo=$1 id=$2
    awk -v id="$id" '$1 == id && $5 == "/" { found = 1 } END { exit !found }' "$mountinfo"
}

# DIR is the folder to come back to in the advice.
require_private_mounts() {
    local dir=$1 id
    [ -r /proc/self/mountinfo ] || die "/proc is not mounted here; as root: mount -t proc proc /proc"
    id=$(awk '$1 == "mnt_id:" { print $2 }' /proc/self/fdinfo/3 3</)
    root_is_a_mount /proc/self/mountinfo "$id" && return 0
    die "/ is not a mount point here, as in a plain chroot, and a run needs a mount
namespace of its own, which unshare cannot make on such a root. Either run it
on a real machine or in a container, or make / a mount point:
  - outside this chroot, as root, bind its folder on itself and enter it again:
        mount --rbind /path/to/the/chroot /path/to/the/chroot
  - or in here, as root, enter this root again through a bind of it:
        mount --rbind / /mnt && cd /mnt && exec chroot . /bin/bash
    and then: cd $dir"
}
