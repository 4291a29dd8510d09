# SPDX-License-Identifier: GPL-3.0-or-later
# The licence files that travel with the Windows program and the web page,
# which carry a static Qt and a compiler's runtime inside:
#   LICENSE.txt              the GNU GPL, the program's licence
#   LICENSE-Qt.txt           what of Qt is inside, where its source is, and the LGPL's text
#   THIRD-PARTY-NOTICES.txt  every third-party part inside, with its copyright and
#                            licence, and what the corresponding source holds
# The third-party parts of Qt are the ones that the static Qt's own build
# report (its SBOM) lists in the libraries that the link map shows were
# linked in, with the licences that qtattributionsscanner reads from the same
# Qt source; the rest come from the copyright files of the Debian packages
# that the program is built with. On Windows they have Windows line ends.
if(WIN32)
    set(notice_newlines NEWLINE_STYLE CRLF)
    set(notice_crlf --crlf)
    set(NOTICE_ARTEFACT "logic-functions.exe")
    set(NOTICE_QT_BUILD_SCRIPT "tools/build-windows-qt.sh")
    set(NOTICE_MAKE_TARGET "make windows")
    set(NOTICE_SOURCE_PLACE "beside the installer (MSI) and the ZIP that carry it")
else()
    set(notice_newlines "")
    set(notice_crlf "")
    set(NOTICE_ARTEFACT "logic-functions.wasm with logic-functions.js")
    set(NOTICE_QT_BUILD_SCRIPT "tools/build-wasm-qt.sh")
    set(NOTICE_MAKE_TARGET "make web")
    set(NOTICE_SOURCE_PLACE "in the web page's folder, linked from the page")
endif()

# The Debian source packages built in, which the corresponding source holds.
execute_process(COMMAND ${PROJECT_SOURCE_DIR}/tools/corresponding-source.sh packages
    OUTPUT_VARIABLE source_packages RESULT_VARIABLE queried OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT queried EQUAL 0)
    message(FATAL_ERROR "The Debian source packages of Qt and its translations are unknown")
endif()
string(REGEX MATCH "(^|\n)qt6-base ([^\n]+)" found "${source_packages}")
set(LOGIC_FUNCTIONS_QT_SOURCE_VERSION ${CMAKE_MATCH_2})
string(REGEX MATCH "(^|\n)qt6-translations ([^\n]+)" found "${source_packages}")
set(LOGIC_FUNCTIONS_TRANSLATIONS_SOURCE_VERSION ${CMAKE_MATCH_2})
if(NOT LOGIC_FUNCTIONS_QT_SOURCE_VERSION OR NOT LOGIC_FUNCTIONS_TRANSLATIONS_SOURCE_VERSION)
    message(FATAL_ERROR "tools/corresponding-source.sh named no qt6-base or qt6-translations:\n${source_packages}")
endif()
set(NOTICE_SOURCE_PACKAGES "")
string(REPLACE "\n" ";" source_packages "${source_packages}")
foreach(line IN LISTS source_packages)
    string(REPLACE " " "_" dsc "${line}")
    # A Debian source version's epoch is not part of its files' names.
    string(REGEX REPLACE "_[0-9]+:" "_" dsc "${dsc}")
    string(APPEND NOTICE_SOURCE_PACKAGES "      ${dsc}.dsc\n")
endforeach()
execute_process(COMMAND ${PROJECT_SOURCE_DIR}/tools/corresponding-source.sh name
    OUTPUT_VARIABLE LOGIC_FUNCTIONS_SOURCE_PACKAGE OUTPUT_STRIP_TRAILING_WHITESPACE)
string(REGEX REPLACE "-source\\.tar$" "" LOGIC_FUNCTIONS_SOURCE_FOLDER "${LOGIC_FUNCTIONS_SOURCE_PACKAGE}")
set(LOGIC_FUNCTIONS_SOURCE_PACKAGE_DIR ${PROJECT_SOURCE_DIR}/build-source CACHE PATH
    "Where make source-package has written the corresponding source that travels with the program")

set(notices_dir ${PROJECT_SOURCE_DIR}/resources/notices)
set(LOGIC_FUNCTIONS_LICENCE_FILE ${PROJECT_BINARY_DIR}/LICENSE.txt)
set(LOGIC_FUNCTIONS_QT_NOTICE ${PROJECT_BINARY_DIR}/LICENSE-Qt.txt)
set(LOGIC_FUNCTIONS_NOTICES ${PROJECT_BINARY_DIR}/THIRD-PARTY-NOTICES.txt)
configure_file(LICENSE ${LOGIC_FUNCTIONS_LICENCE_FILE} @ONLY ${notice_newlines})
file(READ ${notices_dir}/qt-notice.txt.in qt_notice)
file(READ ${notices_dir}/LGPL-3.0.txt lgpl)
file(CONFIGURE OUTPUT ${LOGIC_FUNCTIONS_QT_NOTICE} CONTENT "${qt_notice}${lgpl}" @ONLY ${notice_newlines})
set(notices_intro ${PROJECT_BINARY_DIR}/notices-intro.txt)
configure_file(${notices_dir}/notices-intro.txt.in ${notices_intro} @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${notices_dir}/qt-notice.txt.in ${notices_dir}/LGPL-3.0.txt ${PROJECT_SOURCE_DIR}/tools/corresponding-source.sh)

# What the linker took from which library.
set(LOGIC_FUNCTIONS_LINK_MAP ${PROJECT_BINARY_DIR}/logic-functions.map)
target_link_options(logic-functions PRIVATE "LINKER:-Map=${LOGIC_FUNCTIONS_LINK_MAP}")
set(LOGIC_FUNCTIONS_QT_SBOM ${QT6_INSTALL_PREFIX}/sbom/qtbase-${Qt6_VERSION}.spdx)
if(NOT EXISTS ${LOGIC_FUNCTIONS_QT_SBOM})
    message(FATAL_ERROR "${LOGIC_FUNCTIONS_QT_SBOM} is missing: the notices need the static Qt's build report")
endif()

set(qt_attributions ${PROJECT_BINARY_DIR}/qt-attributions.json)
add_custom_command(OUTPUT ${qt_attributions}
    COMMAND ${PROJECT_SOURCE_DIR}/tools/qt-attributions.sh ${qt_attributions}
    DEPENDS ${PROJECT_SOURCE_DIR}/tools/qt-attributions.sh ${LOGIC_FUNCTIONS_QT_SBOM}
    COMMENT "Reading the third-party parts of Qt's source"
    VERBATIM)

set(translations_notice "Qt's Bulgarian translations, qtbase_bg.qm, built into the program|qt6-translations-l10n|*")
if(WIN32)
    set(notice_parts
        --debian "MinGW-w64's C runtime and winpthreads (its POSIX threads), linked into logic-functions.exe|mingw-w64-x86-64-dev|* mingw-w64-crt/* mingw-w64-libraries/winpthreads/* !mingw-w64-libraries/winpthreads/tests_pthread/* !mingw-w64-libraries/winpthreads/build-aux/*"
        --block "GCC's C++ library (libstdc++) and libgcc, linked into logic-functions.exe: the GNU GPL 3 (LICENSE.txt) with the GCC Runtime Library Exception 3.1|/usr/share/doc/gcc-mingw-w64-base/copyright|GCC RUNTIME LIBRARY EXCEPTION|requirements of the license of GCC."
        --debian "${translations_notice}")
else()
    set(notice_parts
        # tools/build-wasm-qt.sh takes Qt's embedded DejaVu fonts out of its
        # build: the page brings the window's own font. ("dejayvu" is how
        # Qt's build report spells the part.)
        --leave-out dejayvu
        --debian "Emscripten's runtime: the JavaScript in logic-functions.js and the C and C++ libraries in logic-functions.wasm (musl, LLVM's libc++, libc++abi and compiler-rt, dlmalloc)|emscripten|* src/* system/lib/libc/* system/lib/libcxx/* system/lib/libcxxabi/* system/lib/compiler-rt/* system/lib/dlmalloc.c"
        --debian "${translations_notice}"
        --debian "Liberation Serif, the window's font, LiberationSerif-Regular.ttf beside the page|fonts-liberation|*")
endif()
add_custom_command(OUTPUT ${LOGIC_FUNCTIONS_NOTICES}
    COMMAND ${PYTHON3} ${PROJECT_SOURCE_DIR}/cmake/third-party-notices.py
        --output ${LOGIC_FUNCTIONS_NOTICES} ${notice_crlf}
        --title "Licences and notices of ${LOGIC_FUNCTIONS_DISPLAY_NAME} ${LOGIC_FUNCTIONS_DISPLAY_VERSION} (${NOTICE_ARTEFACT})"
        --intro ${notices_intro}
        --sbom ${LOGIC_FUNCTIONS_QT_SBOM} --attributions ${qt_attributions} --link-map ${LOGIC_FUNCTIONS_LINK_MAP}
        ${notice_parts}
    DEPENDS logic-functions ${qt_attributions} ${notices_intro} ${PROJECT_SOURCE_DIR}/cmake/third-party-notices.py
    COMMENT "Writing the third-party notices"
    VERBATIM)
add_custom_target(third-party-notices ALL DEPENDS ${LOGIC_FUNCTIONS_NOTICES})

# What the notices must hold, for the tests that check them in each package
# and in the web folder (tests/packaging/notices_check.py).
if(WIN32)
    set(notices_platform windows)
else()
    set(notices_platform web)
endif()
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/notices-check.json CONTENT [=[{
  "platform": "@notices_platform@",
  "sbom": "@LOGIC_FUNCTIONS_QT_SBOM@",
  "link_map": "@LOGIC_FUNCTIONS_LINK_MAP@",
  "source_package": "@LOGIC_FUNCTIONS_SOURCE_PACKAGE@",
  "qt_source": "qt6-base_@LOGIC_FUNCTIONS_QT_SOURCE_VERSION@",
  "translations_source": "qt6-translations_@LOGIC_FUNCTIONS_TRANSLATIONS_SOURCE_VERSION@"
}
]=] @ONLY)
