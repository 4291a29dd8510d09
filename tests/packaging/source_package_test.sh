#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# make source-package, from a clone of the last commit, writes one tarball:
# the program's tree at that commit, every file as the commit has it, and
# the Debian source packages that the notices name (tools/corresponding-
# source.sh, in the Debian 13 root where the Windows program and the web page
# are built), each .dsc with every file it lists, by its checksum.
#   source_package_test.sh SOURCE_DIR
set -euo pipefail

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

clone=$work/clone
git clone --quiet --no-hardlinks "$1" "$clone"
make -C "$clone" source-package >"$work/make.log" 2>&1 || { tail -n 50 "$work/make.log" >&2; exit 1; }
name=$("$clone/tools/corresponding-source.sh" name)
tarball=$clone/build-source/$name
[ -f "$tarball" ] || { echo "FAIL: make source-package wrote no $name" >&2; exit 1; }
ls -l "$tarball"
folder=${name%-source.tar}

mkdir "$work/unpacked"
tar -C "$work/unpacked" -xf "$tarball"
top=$(find "$work/unpacked" -mindepth 1 -maxdepth 1 -printf '%f\n' | sort | tr '\n' ' ')
[ "$top" = "debian-sources $folder " ] || fail "the tarball holds $top"

# The program's tree: the commit's files, no more, each the same.
(cd "$work/unpacked/$folder" && find . -type f -o -type l | sed 's|^\./||' | sort) >"$work/tree.txt"
git -C "$clone" ls-files | sort >"$work/commit.txt"
diff "$work/commit.txt" "$work/tree.txt" >&2 || fail "the program's tree is not the commit's"
while read -r file; do
    cmp -s "$clone/$file" "$work/unpacked/$folder/$file" || fail "$file differs from the commit's"
done <"$work/commit.txt"

# The Debian source packages that the notices name.
(cd "$clone" && tools/debian-root.sh run trixie --packages "qt6-base-dev-tools qt6-translations-l10n" -- \
    tools/corresponding-source.sh packages) | grep -E '^[a-z0-9][a-z0-9.+-]+ [0-9][A-Za-z0-9.+:~-]*$' >"$work/packages.txt"
[ "$(wc -l <"$work/packages.txt")" -eq 2 ] || fail "the notices name these source packages: $(cat "$work/packages.txt")"
sources=$work/unpacked/debian-sources
listed=()
while read -r package version; do
    dsc=$sources/${package}_${version#*:}.dsc
    if [ ! -f "$dsc" ]; then
        fail "no ${dsc##*/} in the tarball"
        continue
    fi
    grep -qx "Source: $package" "$dsc" && grep -qx "Version: $version" "$dsc" || fail "${dsc##*/} is not $package $version"
    listed+=("${dsc##*/}")
    # The files that the .dsc lists, by their SHA-256.
    while read -r sum size file; do
        listed+=("$file")
        if [ ! -f "$sources/$file" ]; then
            fail "no $file, which ${dsc##*/} lists"
        else
            [ "$(sha256sum <"$sources/$file" | cut -d' ' -f1)" = "$sum" ] &&
                [ "$(stat -c %s "$sources/$file")" = "$size" ] || fail "$file is not the one ${dsc##*/} lists"
        fi
    done < <(sed -n '/^Checksums-Sha256:/,/^[^ ]/s/^ \([0-9a-f]\{64\}\) \([0-9]*\) \(.*\)$/\1 \2 \3/p' "$dsc")
    echo "${dsc##*/} and the $(sed -n '/^Checksums-Sha256:/,/^[^ ]/p' "$dsc" | grep -c '^ ') files it lists"
done <"$work/packages.txt"
extra=$(comm -13 <(printf '%s\n' "${listed[@]}" | sort) <(find "$sources" -mindepth 1 -maxdepth 1 -printf '%f\n' | sort))
[ -z "$extra" ] || fail "debian-sources/ also holds $extra"
exit $((failures > 0))
