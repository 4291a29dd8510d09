# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the Qt build scripts: Debian's qt6-base source of the very
# version of the installed host tools, downloaded once per user and kept in
# ${XDG_CACHE_HOME:-~/.cache}/logic-functions/qt-source/.
#
#   qt_source_version            the version every Qt build uses
#   unpack_qt_source DIR         unpacks the (cached) source into DIR

# The host moc, rcc and uic (QT_HOST_PATH=/usr) come from qt6-base-dev-tools,
# and Qt accepts host tools of its own version only.
qt_source_version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)

_qt_as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# apt-get source needs deb-src entries, which Debian's default set-up lacks.
# They copy the machine's own deb entries, so the source comes from the same
# archive as the installed Qt.
_qt_add_source_entries() {
    if apt-cache showsrc qt6-base 2>/dev/null | grep -qx "Version: $qt_source_version"; then
        return
    fi
    local list=/etc/apt/sources.list.d/logic-functions-deb-src
    if [ -e /etc/apt/sources.list.d/debian.sources ]; then
        sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
            _qt_as_root tee "$list.sources" >/dev/null
    else
        sed -n 's/^deb /deb-src /p' /etc/apt/sources.list | _qt_as_root tee "$list.list" >/dev/null
    fi
    _qt_as_root apt-get update -o DPkg::Lock::Timeout=600
}

unpack_qt_source() {
    local into=$1
    local store=${XDG_CACHE_HOME:-$HOME/.cache}/logic-functions/qt-source
    local files=$store/$qt_source_version
    mkdir -p "$store"
    # Both Qt builds may ask at once; the download happens once. The lock is
    # released when the subshell ends.
    (
        exec 8>"$store/lock"
        flock 8
        if [ ! -e "$files/complete" ]; then
            rm -rf "$files" "$store"/download.*
            local download
            download=$(mktemp -d "$store/download.XXXXXX")
            _qt_add_source_entries
            (cd "$download" && apt-get source --download-only "qt6-base=$qt_source_version" >/dev/null)
            touch "$download/complete"
            # Published in one step, so that a broken-off download is never used.
            mv "$download" "$files"
        fi
    )
    dpkg-source --no-check -x "$files"/*.dsc "$into" >/dev/null
}
