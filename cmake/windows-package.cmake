# SPDX-License-Identifier: GPL-3.0-or-later
# make windows-package: for a school's administrator an MSI (through
# Debian's wixl), which Group Policy and Intune deploy and a later version's
# MSI upgrades, and a portable ZIP; each holds the .exe and its licence
# files (the GPL, Qt's notice with the LGPL, and the third-party notices).
# One installer only: two that put the program into the same folder
# would make two entries in the installed programs, and removing either
# would break the other.
set(CPACK_GENERATOR ZIP External)
set(CPACK_PACKAGE_VENDOR "${LOGIC_FUNCTIONS_VENDOR}")
# Given here, not read from CMake's own generic description file, whose path
# is that of the CMake that configured the build: the packages are made by
# the CPack of the machine that tests them (make windows builds in a Debian 13
# root).
set(CPACK_PACKAGE_DESCRIPTION "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_FILE_NAME ${LOGIC_FUNCTIONS_EXECUTABLE}-${LOGIC_FUNCTIONS_DISPLAY_VERSION}-win64)
# The ZIP opens to logic-functions.exe and its licence files, with no folder around them.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
# Values reach the MSI's script as written here.
set(CPACK_VERBATIM_VARIABLES ON)

# The licence files beside the program (cmake/third-party-notices.cmake).
install(FILES ${LOGIC_FUNCTIONS_LICENCE_FILE} ${LOGIC_FUNCTIONS_QT_NOTICE} ${LOGIC_FUNCTIONS_NOTICES} DESTINATION .)

# Every package of one commit is the same file: the staged files carry the
# commit's time (SOURCE_DATE_EPOCH), which the MSI's cabinet stores.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/windows-package-times.cmake)

# The folder in Program Files.
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Logic Functions")

# --- MSI ---
# CPack stages the files; cmake/windows-msi.cmake builds the MSI from them,
# with the tools of the machine that packs (which need not be the one that
# built the program).
set(CPACK_EXTERNAL_ENABLE_STAGING ON)
set(CPACK_EXTERNAL_PACKAGE_SCRIPT ${PROJECT_SOURCE_DIR}/cmake/windows-msi.cmake)
set(CPACK_MSI_TEMPLATE ${PROJECT_SOURCE_DIR}/cmake/windows-msi.wxs.in)
set(CPACK_MSI_ICON ${PROGRAM_ICON})
set(CPACK_MSI_DISPLAY_NAME "${LOGIC_FUNCTIONS_DISPLAY_NAME}")
set(CPACK_MSI_EXECUTABLE ${LOGIC_FUNCTIONS_EXECUTABLE}.exe)
# Windows knows the program by this code across versions: an MSI of a later
# version carries it too and replaces this one.
set(CPACK_MSI_UPGRADE_CODE 95DCDF1B-171F-48F2-954C-2D3581A3335C)
