#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program's complete corresponding source for the Windows program and the
# web page, which carry Qt and Qt's translations built in.
#
#   tools/corresponding-source.sh packages
#       the Debian source packages built in, one "NAME VERSION" a line: those
#       of the installed Qt host tools (the static Qts are built from that
#       version, tools/qt-source.sh) and of Qt's installed translations
#   tools/corresponding-source.sh name
#       the tarball's name, logic-functions-VERSION-source.tar
#   tools/corresponding-source.sh make OUTPUT_FOLDER
#       writes the tarball there: the program's source at the checkout's
#       commit (git archive) in logic-functions-VERSION/, and the Debian
#       source packages (.dsc, original and Debian tarballs, from the archive
#       that apt uses) in debian-sources/
#
# Run where the cross builds run, in the Debian 13 root (make source-package).
set -euo pipefail

here=$(dirname "$(realpath "$0")")
checkout=$(dirname "$here")

packages() {
    local binary
    for binary in qt6-base-dev-tools qt6-translations-l10n; do
        dpkg-query -W -f='${source:Package} ${source:Version}\n' "$binary"
    done
}

# The version as users read it, "1.00", from the project's numeric one.
folder_name() {
    sed -nE 's/^ *VERSION ([0-9]+)\.([0-9]+)\..*/logic-functions-\1.\20/p' "$checkout/CMakeLists.txt" | head -n 1
}

# The folder that holds a Debian source package's files, downloaded once per
# user: Qt's from the Qt builds' own download (tools/qt-source.sh), the
# others into ${XDG_CACHE_HOME:-~/.cache}/logic-functions/debian-sources/.
downloaded() {
    local name=$1 version=$2 cache=${XDG_CACHE_HOME:-$HOME/.cache}/logic-functions
    if [ "$name" = qt6-base ] && [ -e "$cache/qt-source/$version/complete" ]; then
        echo "$cache/qt-source/$version"
        return
    fi
    local store=$cache/debian-sources files=$cache/debian-sources/${name}_$version
    mkdir -p "$store"
    (
        exec 8>"$store/lock"
        flock 8
        if [ ! -e "$files/complete" ]; then
            rm -rf "$files" "$store"/download.*
            local download
            download=$(mktemp -d "$store/download.XXXXXX")
            _qt_add_source_entries >&2
            # A tarball without one of them would not be the corresponding source.
            if ! (cd "$download" && apt-get source --download-only "$name=$version" >/dev/null); then
                echo "corresponding-source.sh: the Debian archive does not give the source package $name $version" >&2
                rm -rf "$download"
                exit 1
            fi
            # Published in one step, so that a broken-off download is never used.
            touch "$download/complete"
            mv "$download" "$files"
        fi
    ) || return 1
    echo "$files"
}

make_tarball() {
    local output=$1 folder work name version
    folder=$(folder_name)
    mkdir -p "$output"
    work=$(mktemp -d)
    # shellcheck disable=SC2064 # the folder is known now
    trap "rm -rf '$work'" EXIT
    mkdir "$work/debian-sources"
    git -C "$checkout" archive --format=tar --prefix="$folder/" HEAD | tar -C "$work" -x
    # shellcheck source=tools/qt-source.sh
    . "$here/qt-source.sh"
    local files
    while read -r name version; do
        files=$(downloaded "$name" "$version") || exit 1
        [ -f "$files/${name}_${version#*:}.dsc" ] || { echo "corresponding-source.sh: $files holds no ${name}_${version#*:}.dsc" >&2; exit 1; }
        cp "$files"/*.dsc "$files"/*.tar.* "$work/debian-sources/"
    done < <(packages)
    # The same bytes from the same commit and packages: the commit's time,
    # no owner, names in order.
    local epoch
    epoch=$(git -C "$checkout" log -1 --format=%ct)
    tar -C "$work" --sort=name --mtime="@$epoch" --owner=0 --group=0 --numeric-owner \
        --format=gnu -cf "$output/$folder-source.tar.part" "$folder" debian-sources
    mv "$output/$folder-source.tar.part" "$output/$folder-source.tar"
    echo "$output/$folder-source.tar"
}

case ${1:-} in
    packages) packages ;;
    name) echo "$(folder_name)-source.tar" ;;
    make) make_tarball "${2:?an output folder}" ;;
    *) echo "usage: $0 packages | name | make OUTPUT_FOLDER" >&2; exit 2 ;;
esac
