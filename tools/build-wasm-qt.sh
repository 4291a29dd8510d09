#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds a static Qt for WebAssembly from Debian's own Qt source, with
# Debian's emscripten, and unpacks it into DEST.
#
#   tools/build-wasm-qt.sh DEST
#
# The build is kept in ${XDG_CACHE_HOME:-~/.cache}/logic-functions/wasm-qt/,
# under a key made of the Qt source version, the emscripten version and the
# hash of this script, the three it sources and cmake/qt-unity-batches.cmake.
# Any of them changing builds Qt afresh; otherwise DEST is only unpacked.
set -euo pipefail

here=$(dirname "$(realpath "$0")")
# shellcheck source=tools/qt-source.sh
. "$here/qt-source.sh"
# shellcheck source=tools/qt-cache.sh
. "$here/qt-cache.sh"
# shellcheck source=tools/qt-features.sh
. "$here/qt-features.sh"

dest=$1
toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
host_cmake_dir=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake
emscripten_version=$(dpkg-query -W -f='${Version}' emscripten)
unity_batches=$(realpath "$here/../cmake/qt-unity-batches.cmake")
script_hash=$(cat "$0" "$here/qt-source.sh" "$here/qt-cache.sh" "$here/qt-features.sh" "$unity_batches" | sha256sum | cut -c1-16)
key="qt6-base_${qt_source_version}_emscripten_${emscripten_version}_${script_hash}"

# emcc runs its JavaScript parts with node and finds Debian's node modules
# only here when node is not Debian's own.
export NODE_PATH=/usr/share/nodejs

# Qt's CMake finds emscripten through an emsdk: it reads EMSCRIPTEN_ROOT from
# $EMSDK/.emscripten and wants emcc under $EMSDK/<that root>/. Debian has no
# emsdk, so a stand-in folder points at Debian's emcc. The installed Qt asks
# again when the program is configured, so the folder lives inside DEST too.
make_emsdk_stand_in() {
    local emsdk=$1/emsdk
    mkdir -p "$emsdk/bin"
    echo "EMSCRIPTEN_ROOT = 'bin'" >"$emsdk/.emscripten"
    ln -sf /usr/bin/emcc "$emsdk/bin/emcc"
    ln -sf /usr/bin/em++ "$emsdk/bin/em++"
}

build_qt() {
    local work=$1
    unpack_qt_source "$work/source"
    # The page brings the window's font; the two DejaVu faces that Qt's wasm
    # platform carries inside it would be a megabyte more of every first
    # visit's download, and no text of the window is drawn in them.
    sed -i '/^qt_internal_add_resource(QWasmIntegrationPlugin "wasmfonts"$/,/^)$/d' \
        "$work/source/src/plugins/platforms/wasm/CMakeLists.txt"
    if grep -q '"wasmfonts"' "$work/source/src/plugins/platforms/wasm/CMakeLists.txt"; then
        echo "build-wasm-qt.sh: Qt's embedded fonts were not left out" >&2
        return 1
    fi
    make_emsdk_stand_in "$work"
    export EMSDK=$work/emsdk

    # Only Core, Gui and Widgets: everything else is off, to save build time
    # and the size of every page load.
    local modules=(
        -DFEATURE_concurrent=OFF -DFEATURE_dbus=OFF -DFEATURE_network=OFF
        -DFEATURE_printsupport=OFF -DFEATURE_sql=OFF -DFEATURE_xml=OFF
        -DFEATURE_testlib=OFF -DFEATURE_widgets=ON
    )
    local settings=(
        -DCMAKE_TOOLCHAIN_FILE="$toolchain"
        -DQT_QMAKE_TARGET_MKSPEC=wasm-emscripten
        # One .wasm with Qt inside; emscripten links statically anyway.
        -DBUILD_SHARED_LIBS=OFF
        # Threads need SharedArrayBuffer, and with it cross-origin isolation
        # headers that a school's plain web server does not send.
        -DFEATURE_thread=OFF
        # Every byte of Qt is downloaded on each first visit.
        -DFEATURE_optimize_size=ON
        # The program's pictures are XPM (built in); no other format is read,
        # not even the icon formats' plugin.
        -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_ico=OFF
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
        # Sources compiled in batches, one translation unit each: Qt's
        # headers are parsed a few hundred times instead of a few thousand.
        -DQT_UNITY_BUILD=ON
        # And HarfBuzz and Qt Gui too, which Qt leaves out of them.
        -DCMAKE_PROJECT_QtBase_INCLUDE="$unity_batches"
        # OpenGL stays, though Qt 6.8 draws a window of widgets into a 2D
        # canvas: Qt 6.8.2's wasm platform does not compile without it.
    )
    nice cmake -G Ninja -S "$work/source" -B "$work/build" \
        -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$work/install" \
        -DQT_HOST_PATH=/usr \
        -DQT_HOST_PATH_CMAKE_DIR="$host_cmake_dir" \
        "${modules[@]}" "${qt_unused_feature_switches[@]}" "${settings[@]}" >"$work/configure.log" ||
        { tail -n 60 "$work/configure.log"; return 1; }
    check_qt_features "$work/build"
    nice cmake --build "$work/build" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
    cmake --install "$work/build" >/dev/null

    # The one style Qt's window puts into the page, as a Content-Security-Policy
    # source, so that the page allows exactly that style (web/CMakeLists.txt).
    python3 - "$work/source/src/plugins/platforms/wasm/qwasmcssstyle.cpp" \
        >"$work/install/wasm-window-style.csp" <<'PYTHON'
import base64, hashlib, re, sys
styles = re.findall(r'R"css\((.*?)\)css"', open(sys.argv[1], encoding="utf-8").read(), re.S)
if len(styles) != 1:
    sys.exit(f"{sys.argv[1]}: {len(styles)} styles, not one")
print("sha256-%s" % base64.b64encode(hashlib.sha256(styles[0].encode()).digest()).decode())
PYTHON
}

provide_qt wasm-qt "$key" "Qt for WebAssembly" "$dest" build_qt make_emsdk_stand_in
