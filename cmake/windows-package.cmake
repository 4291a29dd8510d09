# SPDX-License-Identifier: GPL-3.0-or-later
# make windows-package: for a school's administrator an MSI (through
# Debian's wixl), which Group Policy and Intune deploy and a later version's
# MSI upgrades, and a portable ZIP; each holds the .exe and its licence
# files. One installer only: two that put the program into the same folder
# would make two entries in the installed programs, and removing either
# would break the other.
set(CPACK_GENERATOR ZIP External)
set(CPACK_PACKAGE_VENDOR "${LOGIC_FUNCTIONS_VENDOR}")
set(CPACK_PACKAGE_FILE_NAME ${LOGIC_FUNCTIONS_EXECUTABLE}-${LOGIC_FUNCTIONS_DISPLAY_VERSION}-win64)
# The ZIP opens to logic-functions.exe and its licence files, with no folder around them.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
# Values reach the MSI's script as written here.
set(CPACK_VERBATIM_VARIABLES ON)

# The licence files, with Windows line ends, beside the program: the GPL,
# and the notice of the Qt inside the .exe with the LGPL's text.
execute_process(COMMAND dpkg-query -W --showformat=\${Version} qt6-base-dev-tools
    OUTPUT_VARIABLE LOGIC_FUNCTIONS_QT_SOURCE_VERSION RESULT_VARIABLE queried)
if(NOT queried EQUAL 0 OR LOGIC_FUNCTIONS_QT_SOURCE_VERSION STREQUAL "")
    message(FATAL_ERROR "The version of Debian's qt6-base-dev-tools, which the Windows Qt is built from, is unknown")
endif()
set(windows_licence ${PROJECT_BINARY_DIR}/LICENSE.txt)
set(windows_qt_notice ${PROJECT_BINARY_DIR}/LICENSE-Qt.txt)
configure_file(LICENSE ${windows_licence} @ONLY NEWLINE_STYLE CRLF)
file(READ ${PROJECT_SOURCE_DIR}/resources/windows/qt-notice.txt.in qt_notice)
file(READ ${PROJECT_SOURCE_DIR}/resources/windows/LGPL-3.0.txt lgpl)
file(CONFIGURE OUTPUT ${windows_qt_notice} CONTENT "${qt_notice}${lgpl}" @ONLY NEWLINE_STYLE CRLF)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/resources/windows/qt-notice.txt.in ${PROJECT_SOURCE_DIR}/resources/windows/LGPL-3.0.txt)
install(FILES ${windows_licence} ${windows_qt_notice} DESTINATION .)

# Every package of one commit is the same file: the staged files carry the
# commit's time (SOURCE_DATE_EPOCH), which the MSI's cabinet stores.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/windows-package-times.cmake)

# The folder in Program Files.
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Logic Functions")

# --- MSI ---
# CPack stages the files; cmake/windows-msi.cmake builds the MSI from them.
set(CPACK_EXTERNAL_ENABLE_STAGING ON)
set(CPACK_EXTERNAL_PACKAGE_SCRIPT ${PROJECT_SOURCE_DIR}/cmake/windows-msi.cmake)
find_program(WIXL wixl REQUIRED)
find_program(MSIBUILD msibuild REQUIRED)
find_program(FAKETIME faketime REQUIRED)
set(CPACK_MSI_WIXL ${WIXL})
set(CPACK_MSI_MSIBUILD ${MSIBUILD})
set(CPACK_MSI_FAKETIME ${FAKETIME})
set(CPACK_MSI_TEMPLATE ${PROJECT_SOURCE_DIR}/cmake/windows-msi.wxs.in)
set(CPACK_MSI_ICON ${PROGRAM_ICON})
set(CPACK_MSI_DISPLAY_NAME "${LOGIC_FUNCTIONS_DISPLAY_NAME}")
set(CPACK_MSI_EXECUTABLE ${LOGIC_FUNCTIONS_EXECUTABLE}.exe)
# Windows knows the program by this code across versions: an MSI of a later
# version carries it too and replaces this one.
set(CPACK_MSI_UPGRADE_CODE 95DCDF1B-171F-48F2-954C-2D3581A3335C)
