# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the Qt build scripts: builds a Qt once per user and key, keeps it
# as one zstd tarball under ${XDG_CACHE_HOME:-~/.cache}/logic-functions/NAME/,
# and unpacks it into the build tree.
#
#   provide_qt NAME KEY LABEL DEST BUILD_FN [AFTER_UNPACK_FN]
#
# BUILD_FN is called with an empty work folder and installs Qt into
# "$1/install". AFTER_UNPACK_FN, if given, is called with DEST each time DEST
# is unpacked afresh.
provide_qt() {
    local name=$1 key=$2 label=$3 dest=$4 build_fn=$5 after_unpack_fn=${6:-}
    local cache_dir=${XDG_CACHE_HOME:-$HOME/.cache}/logic-functions/$name
    local tarball=$cache_dir/$key.tar.zst
    mkdir -p "$cache_dir"

    # One build at a time per user, however many make runs want it.
    exec 9>"$cache_dir/lock"
    flock 9
    # A build that was killed leaves its work folder; the lock says none is running.
    rm -rf "$cache_dir"/build.*
    if [ ! -e "$tarball" ]; then
        echo "Building $label ($key); this takes several minutes, once."
        local start work
        start=$(date +%s)
        work=$(mktemp -d "$cache_dir/build.XXXXXX")
        # shellcheck disable=SC2064 # the folder is known now
        trap "rm -rf '$work'" EXIT
        "$build_fn" "$work"
        tar -C "$work/install" -c . | zstd -q -T0 -10 -o "$work/qt.tar.zst"
        # Published in one step, so that a broken-off build leaves no tarball behind.
        mv "$work/qt.tar.zst" "$tarball"
        rm -rf "$work"
        trap - EXIT
        echo "$label built in $(($(date +%s) - start)) s"
    fi

    if [ "$(cat "$dest/.key" 2>/dev/null)" != "$key" ]; then
        rm -rf "$dest"
        mkdir -p "$dest"
        zstd -q -d -c "$tarball" | tar -C "$dest" -x
        if [ -n "$after_unpack_fn" ]; then
            "$after_unpack_fn" "$dest"
        fi
        echo "$key" >"$dest/.key"
    fi
    exec 9>&-
}
