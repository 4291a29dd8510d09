#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds a static Qt for 64-bit Windows from Debian's own Qt source, with
# Debian's MinGW-w64 cross compiler, and unpacks it into DEST.
#
#   tools/build-windows-qt.sh TOOLCHAIN_FILE DEST
#
# The build takes minutes, so it is kept, as one zstd tarball, in
# ${XDG_CACHE_HOME:-~/.cache}/logic-functions/windows-qt/, under a key made of
# the Qt source version, the cross compiler's version and the hash of this
# script and the toolchain file. Any of them changing builds Qt afresh;
# otherwise DEST is only unpacked.
set -euo pipefail

toolchain=$(realpath "$1")
dest=$2

# The host moc, rcc and uic (QT_HOST_PATH=/usr) come from qt6-base-dev-tools,
# and Qt accepts host tools of its own version only: so the source fetched is
# the very version of the installed tools.
qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
# Debian keeps the host Qt's CMake packages under the multiarch folder, where
# a cross build does not look by itself.
host_cmake_dir=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake
compiler_version=$(dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix)
script_hash=$(cat "$0" "$toolchain" | sha256sum | cut -c1-16)
key="qt6-base_${qt_version}_mingw_${compiler_version}_${script_hash}"

cache_dir=${XDG_CACHE_HOME:-$HOME/.cache}/logic-functions/windows-qt
tarball=$cache_dir/$key.tar.zst
mkdir -p "$cache_dir"

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# apt-get source needs deb-src entries, which Debian's default set-up lacks.
# They copy the machine's own deb entries, so the source comes from the same
# archive as the installed Qt.
add_source_entries() {
    if apt-cache showsrc qt6-base 2>/dev/null | grep -qx "Version: $qt_version"; then
        return
    fi
    local list=/etc/apt/sources.list.d/logic-functions-deb-src
    if [ -e /etc/apt/sources.list.d/debian.sources ]; then
        sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
            as_root tee "$list.sources" >/dev/null
    else
        sed -n 's/^deb /deb-src /p' /etc/apt/sources.list | as_root tee "$list.list" >/dev/null
    fi
    as_root apt-get update -o DPkg::Lock::Timeout=600
}

build_qt() {
    local work
    work=$(mktemp -d "$cache_dir/build.XXXXXX")
    # shellcheck disable=SC2064 # the folder is known now
    trap "rm -rf '$work'" EXIT

    add_source_entries
    (cd "$work" && apt-get source --download-only "qt6-base=$qt_version" &&
        dpkg-source --no-check -x ./*.dsc source >/dev/null)

    local jobs
    jobs=$(nproc)
    # Only what the program and its tests use is built: Core, Gui, Widgets
    # and Test; everything else is off to save build time and size.
    local modules=(
        -DFEATURE_concurrent=OFF -DFEATURE_dbus=OFF -DFEATURE_network=OFF
        -DFEATURE_printsupport=OFF -DFEATURE_sql=OFF -DFEATURE_xml=OFF
        -DFEATURE_testlib=ON -DFEATURE_widgets=ON
    )
    local settings=(
        # One .exe with Qt, the C++ runtime and the plugins inside: nothing to
        # copy beside it, and no DLL of another program's Qt can get in the way.
        -DBUILD_SHARED_LIBS=OFF
        -DFEATURE_static_runtime=ON
        # The window is plain widgets. FEATURE_opengl=OFF alone leaves Qt 6.4's
        # "dynamicgl" on, with which qwindowswindow.cpp fails to compile;
        # INPUT_opengl=no turns OpenGL off for good.
        -DINPUT_opengl=no -DFEATURE_opengl=OFF
        # Debian's source leaves out 3rdparty/wintab, which tablet events need.
        -DFEATURE_tabletevent=OFF
        # Without this, every program fails to link
        # QWindowsDirectWriteFontDatabase: MinGW lacks the DirectWrite 3 parts.
        -DFEATURE_directwrite3=OFF
        # The program reads XPM (built in) and its tests read the .ico (the
        # ico plugin, always built); no other picture format is needed.
        -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF
        # The windows platform plugin draws with GDI; the Direct2D one is an
        # alternative the program never asks for.
        -DFEATURE_direct2d=OFF
        # No ICU for MinGW in Debian; Qt's own Unicode tables suffice.
        -DFEATURE_icu=OFF
        # -Os instead of -O2: the .exe is a third smaller, and a window of
        # plain widgets starts no slower under it.
        -DFEATURE_optimize_size=ON
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    )
    nice cmake -G Ninja -S "$work/source" -B "$work/build" \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$work/install" \
        -DQT_HOST_PATH=/usr \
        -DQT_HOST_PATH_CMAKE_DIR="$host_cmake_dir" \
        "${modules[@]}" "${settings[@]}" >"$work/configure.log" ||
        { tail -n 60 "$work/configure.log"; return 1; }
    nice cmake --build "$work/build" --parallel "$jobs"
    cmake --install "$work/build" >/dev/null

    tar -C "$work/install" -c . | zstd -q -T0 -10 -o "$work/qt.tar.zst"
    # Published in one step, so that a broken-off build leaves no tarball behind.
    mv "$work/qt.tar.zst" "$tarball"
    rm -rf "$work"
    trap - EXIT
}

# One build at a time per user, however many make runs want it.
exec 9>"$cache_dir/lock"
flock 9
# A build that was killed leaves its work folder; the lock says none is running.
rm -rf "$cache_dir"/build.*
if [ ! -e "$tarball" ]; then
    echo "Building Qt for Windows ($key); this takes several minutes, once."
    start=$(date +%s)
    build_qt
    echo "Qt for Windows built in $(($(date +%s) - start)) s"
fi

if [ "$(cat "$dest/.key" 2>/dev/null)" != "$key" ]; then
    rm -rf "$dest"
    mkdir -p "$dest"
    zstd -q -d -c "$tarball" | tar -C "$dest" -x
    echo "$key" >"$dest/.key"
fi
