# SPDX-License-Identifier: GPL-3.0-or-later
# make windows-package: an installer for a school's administrator (NSIS,
# through Debian's makensis), and a portable ZIP that holds the .exe alone.
set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_NAME ${LOGIC_FUNCTIONS_EXECUTABLE})
set(CPACK_PACKAGE_VERSION ${LOGIC_FUNCTIONS_DISPLAY_VERSION})
set(CPACK_PACKAGE_VENDOR "Logic Functions developers")
set(CPACK_PACKAGE_FILE_NAME ${LOGIC_FUNCTIONS_EXECUTABLE}-${LOGIC_FUNCTIONS_DISPLAY_VERSION}-win64)
set(CPACK_STRIP_FILES ON)
# The ZIP opens to logic-functions.exe, with no folder around it.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)

# The name users see in the Start menu and in the list of installed programs.
set(LOGIC_FUNCTIONS_WINDOWS_NAME "Логически функции")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Logic Functions")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "Logic Functions")
set(CPACK_NSIS_PACKAGE_NAME "${LOGIC_FUNCTIONS_WINDOWS_NAME} ${LOGIC_FUNCTIONS_DISPLAY_VERSION}")
set(CPACK_NSIS_DISPLAY_NAME "${LOGIC_FUNCTIONS_WINDOWS_NAME} ${LOGIC_FUNCTIONS_DISPLAY_VERSION}")
set(CPACK_PACKAGE_EXECUTABLES ${LOGIC_FUNCTIONS_EXECUTABLE} "${LOGIC_FUNCTIONS_WINDOWS_NAME}")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
# A 64-bit Unicode installer: the program needs 64-bit Windows anyway, the
# Cyrillic names need Unicode (makensis writes ANSI by default), and Wine
# runs it without 32-bit Wine, which Debian's wine64 lacks.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
# The installer, the uninstaller and their entry in the installed programs
# carry the program's own icon.
set(CPACK_NSIS_MUI_ICON ${PROGRAM_ICON})
set(CPACK_NSIS_MUI_UNIICON ${PROGRAM_ICON})
set(CPACK_NSIS_INSTALLED_ICON_NAME ${LOGIC_FUNCTIONS_EXECUTABLE}.exe)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# The packaging prefix of the Debian package means nothing here.
unset(CPACK_PACKAGING_INSTALL_PREFIX)
