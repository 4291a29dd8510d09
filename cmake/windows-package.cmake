# SPDX-License-Identifier: GPL-3.0-or-later
# make windows-package: for a school's administrator an installer (NSIS,
# through Debian's makensis) and an MSI (through Debian's wixl), and a
# portable ZIP; each holds the .exe and its licence files.
set(CPACK_GENERATOR NSIS ZIP External)
set(CPACK_PACKAGE_VENDOR "${LOGIC_FUNCTIONS_VENDOR}")
set(CPACK_PACKAGE_FILE_NAME ${LOGIC_FUNCTIONS_EXECUTABLE}-${LOGIC_FUNCTIONS_DISPLAY_VERSION}-win64)
# The ZIP opens to logic-functions.exe and its licence files, with no folder around them.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
# Values reach the installer scripts as written here, NSIS's ${...} included.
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
set(CPACK_RESOURCE_FILE_LICENSE ${windows_licence})

# Every package of one commit is the same file: the staged files carry the
# commit's time (SOURCE_DATE_EPOCH), which the MSI's cabinet stores.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/windows-package-times.cmake)

set(CPACK_PACKAGE_INSTALL_DIRECTORY "Logic Functions")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "Logic Functions")
set(CPACK_PACKAGE_EXECUTABLES ${LOGIC_FUNCTIONS_EXECUTABLE} "${LOGIC_FUNCTIONS_DISPLAY_NAME}")

# --- NSIS ---
set(CPACK_NSIS_PACKAGE_NAME "${LOGIC_FUNCTIONS_DISPLAY_NAME} ${LOGIC_FUNCTIONS_DISPLAY_VERSION}")
set(CPACK_NSIS_DISPLAY_NAME "${LOGIC_FUNCTIONS_DISPLAY_NAME} ${LOGIC_FUNCTIONS_DISPLAY_VERSION}")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
# The welcome page's title takes three lines in most languages.
set(CPACK_NSIS_WELCOME_TITLE_3LINES ON)
set(CPACK_NSIS_FINISH_TITLE_3LINES ON)
set(uninstall_key "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\${CPACK_PACKAGE_INSTALL_REGISTRY_KEY}")
# A 64-bit Unicode installer: the program needs 64-bit Windows anyway, the
# Cyrillic names need Unicode (makensis writes ANSI by default), and Wine
# runs it without 32-bit Wine, which Debian's wine64 lacks. It stores no
# file times, which would be those of the build (CPack writes some of its
# files at packing time). Its own version record names it in US English
# and in Bulgarian.
set(installer_description_en "${LOGIC_FUNCTIONS_DISPLAY_NAME} ${LOGIC_FUNCTIONS_DISPLAY_VERSION} Setup")
set(installer_description_bg "Инсталиране на ${LOGIC_FUNCTIONS_DISPLAY_NAME} ${LOGIC_FUNCTIONS_DISPLAY_VERSION}")
set(CPACK_NSIS_DEFINES "
  Target amd64-unicode
  SetDateSave off
  !include FileFunc.nsh
  VIProductVersion ${PROJECT_VERSION}
  VIFileVersion ${PROJECT_VERSION}")
foreach(language 1033 1026)
    if(language EQUAL 1033)
        set(description "${installer_description_en}")
        set(copyright "Copyright ${LOGIC_FUNCTIONS_COPYRIGHT}")
    else()
        set(description "${installer_description_bg}")
        set(copyright "Авторски права ${LOGIC_FUNCTIONS_COPYRIGHT}")
    endif()
    foreach(pair
            "CompanyName|${LOGIC_FUNCTIONS_VENDOR}"
            "FileDescription|${description}"
            "FileVersion|${LOGIC_FUNCTIONS_DISPLAY_VERSION}"
            "LegalCopyright|${copyright}"
            "ProductName|${LOGIC_FUNCTIONS_DISPLAY_NAME}"
            "ProductVersion|${LOGIC_FUNCTIONS_DISPLAY_VERSION}")
        string(REPLACE "|" ";" pair "${pair}")
        list(GET pair 0 key)
        list(GET pair 1 value)
        string(APPEND CPACK_NSIS_DEFINES "\n  VIAddVersionKey /LANG=${language} \"${key}\" \"${value}\"")
    endforeach()
endforeach()
# The installer, the uninstaller and their entry in the installed programs
# carry the program's own icon.
set(CPACK_NSIS_MUI_ICON ${PROGRAM_ICON})
set(CPACK_NSIS_MUI_UNIICON ${PROGRAM_ICON})
set(CPACK_NSIS_INSTALLED_ICON_NAME ${LOGIC_FUNCTIONS_EXECUTABLE}.exe)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# What software inventories and msiexec-minded tools read from the entry:
# the size in KiB, the folder, and a command that uninstalls without asking.
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS "
  \${GetSize} \"$INSTDIR\" \"/S=0K\" $0 $1 $2
  IntFmt $0 \"0x%08X\" $0
  WriteRegDWORD SHCTX \"${uninstall_key}\" \"EstimatedSize\" \"$0\"
  WriteRegStr SHCTX \"${uninstall_key}\" \"InstallLocation\" \"$INSTDIR\"
  WriteRegStr SHCTX \"${uninstall_key}\" \"QuietUninstallString\" '\"$INSTDIR\\Uninstall.exe\" /S'")
# CPack's own script, with the texts the user meets in Bulgarian and the
# entry's flags as the DWORDs Windows documents.
include(${PROJECT_SOURCE_DIR}/cmake/nsis-template.cmake)
write_nsis_template(${PROJECT_BINARY_DIR}/nsis-template "${uninstall_key}" "${LOGIC_FUNCTIONS_DISPLAY_NAME}")
list(APPEND CMAKE_MODULE_PATH ${PROJECT_BINARY_DIR}/nsis-template)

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
