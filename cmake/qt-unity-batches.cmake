# SPDX-License-Identifier: GPL-3.0-or-later
# Read by qtbase's configure step in the static Qt builds
# (tools/build-windows-qt.sh, tools/build-wasm-qt.sh, as
# CMAKE_PROJECT_QtBase_INCLUDE), which compile Qt in unity batches. Qt leaves
# two of its largest parts out of the batches, and they took half the Windows
# Qt's compile time: its bundled HarfBuzz, like every bundled library, and Qt
# Gui, for clashes of X11's macros and of Windows' Direct3D back ends. HarfBuzz
# is written to compile as one file (its own harfbuzz.cc does), and neither
# build has X11; the Direct3D back ends, which define the same helpers, and
# the GDI font engine, which repeats a table of the font database's, stay
# single files. Nothing in Qt's source changes.
function(_logic_functions_more_unity_batches)
    get_target_property(harfbuzz_dir BundledHarfbuzz SOURCE_DIR)
    get_target_property(harfbuzz_sources BundledHarfbuzz SOURCES)
    list(FILTER harfbuzz_sources INCLUDE REGEX "\\.cc$")
    # Its font subsetter stays in files of its own, which the linker leaves
    # out of the program, as before: in a batch with the shaper it would be
    # linked in, and asks for a part of HarfBuzz that Qt does not build.
    list(FILTER harfbuzz_sources EXCLUDE REGEX "/hb-subset[^/]*\\.cc$")
    list(TRANSFORM harfbuzz_sources PREPEND "${harfbuzz_dir}/")
    # Qt marks each source of a library it keeps out of the batches as well.
    set_source_files_properties(${harfbuzz_sources} TARGET_DIRECTORY BundledHarfbuzz
        PROPERTIES SKIP_UNITY_BUILD_INCLUSION OFF)
    set_property(TARGET BundledHarfbuzz PROPERTY UNITY_BUILD ON)

    set_property(TARGET Gui PROPERTY UNITY_BUILD ON)
    get_target_property(gui_dir Gui SOURCE_DIR)
    set_source_files_properties(
        "${gui_dir}/rhi/qrhid3d11.cpp" "${gui_dir}/rhi/qrhid3d12.cpp" "${gui_dir}/rhi/qrhid3dhelpers.cpp"
        "${gui_dir}/../3rdparty/D3D12MemoryAllocator/D3D12MemAlloc.cpp"
        "${gui_dir}/text/windows/qwindowsfontengine.cpp"
        TARGET_DIRECTORY Gui
        PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# At the end of qtbase's top folder, when every target is made.
cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL _logic_functions_more_unity_batches)
