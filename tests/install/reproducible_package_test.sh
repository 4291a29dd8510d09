#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Two clones of the last commit, in folders of different names and made at
# different times, give byte-identical packages from make package.
#   reproducible_package_test.sh SOURCE_DIR
set -euo pipefail

source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

packages=()
for name in first-clone another/second; do
    git clone --quiet --no-hardlinks "$source_dir" "$work/$name"
    make -C "$work/$name" package >"$work/build.log" 2>&1 || { tail -n 50 "$work/build.log" >&2; exit 1; }
    packages+=("$(ls "$work/$name"/build/*.deb)")
    # The second clone's files are younger, to the second.
    sleep 2
done

sha256sum "${packages[@]}"
if ! cmp "${packages[0]}" "${packages[1]}"; then
    for package in "${packages[@]}"; do
        dpkg-deb --contents "$package" >"$package.contents"
    done
    diff "${packages[0]}.contents" "${packages[1]}.contents" >&2 || true
    exit 1
fi
