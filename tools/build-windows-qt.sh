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
# script, the three it sources, cmake/qt-unity-batches.cmake and the toolchain
# file. Any of them changing builds Qt afresh; otherwise DEST is only unpacked.
set -euo pipefail

here=$(dirname "$(realpath "$0")")
# shellcheck source=tools/qt-source.sh
. "$here/qt-source.sh"
# shellcheck source=tools/qt-cache.sh
. "$here/qt-cache.sh"
# shellcheck source=tools/qt-features.sh
. "$here/qt-features.sh"

toolchain=$(realpath "$1")
dest=$2

# Debian keeps the host Qt's CMake packages under the multiarch folder, where
# a cross build does not look by itself.
host_cmake_dir=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake
compiler_version=$(dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix)
unity_batches=$(realpath "$here/../cmake/qt-unity-batches.cmake")
script_hash=$(cat "$0" "$here/qt-source.sh" "$here/qt-cache.sh" "$here/qt-features.sh" "$unity_batches" "$toolchain" | sha256sum | cut -c1-16)
key="qt6-base_${qt_source_version}_mingw_${compiler_version}_${script_hash}"

build_qt() {
    local work=$1
    unpack_qt_source "$work/source"

    local jobs
    jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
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
        # alternative the program never asks for, left out with Direct2D 1.1.
        # (Direct2D itself stays: Qt 6.8.2's DirectWrite font engine, which
        # draws text at scales above 100 %, fails to compile without it.)
        -DFEATURE_direct2d1_1=OFF
        # Fusion is the program's one style (ui/startup.cpp): Windows' own
        # styles, a plugin that the program leaves out, are not built.
        -DFEATURE_style_windowsvista=OFF -DFEATURE_style_windows11=OFF
        # No ICU for MinGW in Debian; Qt's own Unicode tables suffice.
        -DFEATURE_icu=OFF
        # -Os instead of -O2: the .exe is a third smaller, and a window of
        # plain widgets starts no slower under it.
        -DFEATURE_optimize_size=ON
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
        # Sources compiled in batches, one translation unit each: Qt's
        # headers are parsed a few hundred times instead of a few thousand.
        -DQT_UNITY_BUILD=ON
        # And HarfBuzz and Qt Gui too, which Qt leaves out of them.
        -DCMAKE_PROJECT_QtBase_INCLUDE="$unity_batches"
    )
    nice cmake -G Ninja -S "$work/source" -B "$work/build" \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$work/install" \
        -DQT_HOST_PATH=/usr \
        -DQT_HOST_PATH_CMAKE_DIR="$host_cmake_dir" \
        "${modules[@]}" "${qt_unused_feature_switches[@]}" "${settings[@]}" >"$work/configure.log" ||
        { tail -n 60 "$work/configure.log"; return 1; }
    check_qt_features "$work/build"
    nice cmake --build "$work/build" --parallel "$jobs"
    cmake --install "$work/build" >/dev/null
}

provide_qt windows-qt "$key" "Qt for Windows" "$dest" build_qt
