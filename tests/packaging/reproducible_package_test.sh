#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Two clones of the last commit, in folders of different names and made at
# different times, give byte-identical packages from one make target: by
# default the .deb of make package.
#   reproducible_package_test.sh SOURCE_DIR [TARGET PACKAGE_PATTERN...]
set -euo pipefail

source_dir=$1
target=${2:-package}
shift $(($# > 1 ? 2 : 1))
patterns=("$@")
[ ${#patterns[@]} -gt 0 ] || patterns=('build/*.deb')
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

clones=()
for name in first-clone another/second; do
    git clone --quiet --no-hardlinks "$source_dir" "$work/$name"
    make -C "$work/$name" "$target" >"$work/build.log" 2>&1 || { tail -n 50 "$work/build.log" >&2; exit 1; }
    clones+=("$work/$name")
    # The second clone's files are younger, to the second.
    sleep 2
done

status=0
for pattern in "${patterns[@]}"; do
    packages=()
    for clone in "${clones[@]}"; do
        # shellcheck disable=SC2206 # the pattern is meant to expand here
        found=("$clone"/$pattern)
        [ -f "${found[0]}" ] || { echo "no $pattern in $clone" >&2; exit 1; }
        packages+=("${found[0]}")
    done
    sha256sum "${packages[@]}"
    if ! cmp "${packages[0]}" "${packages[1]}"; then
        status=1
        if [[ ${packages[0]} == *.deb ]]; then
            for package in "${packages[@]}"; do
                dpkg-deb --contents "$package" >"$package.contents"
            done
            diff "${packages[0]}.contents" "${packages[1]}.contents" >&2 || true
        fi
    fi
done
exit "$status"
