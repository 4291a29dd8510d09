# SPDX-License-Identifier: GPL-3.0-or-later
# Run by CPack's External generator once it has staged the files: builds the
# MSI from them with wixl. Every staged file is one component, whose code
# follows from its name, so that it stays the same across versions; the
# program's component carries the Start-menu entry.

find_program(WIXL wixl REQUIRED)
find_program(MSIBUILD msibuild REQUIRED)
find_program(FAKETIME faketime REQUIRED)

# wixl takes its files only by paths relative to the folder it runs in.
set(work "${CPACK_TOPLEVEL_DIRECTORY}")
set(stage "${CPACK_TEMPORARY_DIRECTORY}")
file(RELATIVE_PATH staged "${work}" "${stage}")
set(msi "${work}/${CPACK_PACKAGE_FILE_NAME}.msi")
set(wxs "${work}/${CPACK_PACKAGE_FILE_NAME}.wxs")
file(COPY_FILE "${CPACK_MSI_ICON}" "${work}/program.ico")

file(GLOB names LIST_DIRECTORIES true RELATIVE "${stage}" "${stage}/*")
list(SORT names)
set(components "")
set(component_refs "")
set(contents "")
foreach(name IN LISTS names)
    if(IS_DIRECTORY "${stage}/${name}")
        message(FATAL_ERROR "The MSI holds files in one folder only; ${name} is a folder")
    endif()
    string(MAKE_C_IDENTIFIER "${name}" id)
    string(UUID guid NAMESPACE ${CPACK_MSI_UPGRADE_CODE} NAME "component ${name}" TYPE SHA1 UPPER)
    set(shortcut "")
    if(name STREQUAL CPACK_MSI_EXECUTABLE)
        set(shortcut "
              <Shortcut Id=\"StartMenuEntry\" Directory=\"ProgramMenuFolder\" Name=\"${CPACK_MSI_DISPLAY_NAME}\"
                        WorkingDirectory=\"INSTALLDIR\" Icon=\"program.ico\"/>
            ")
    endif()
    string(APPEND components "          <Component Id=\"${id}\" Guid=\"${guid}\" Win64=\"yes\">
            <File Id=\"${id}\" Name=\"${name}\" Source=\"${staged}/${name}\" KeyPath=\"yes\">${shortcut}</File>
          </Component>
")
    string(APPEND component_refs "      <ComponentRef Id=\"${id}\"/>\n")
    file(SHA256 "${stage}/${name}" hash)
    string(APPEND contents "${name} ${hash}\n")
endforeach()
if(NOT CPACK_MSI_EXECUTABLE IN_LIST names)
    message(FATAL_ERROR "${CPACK_MSI_EXECUTABLE} is not among the staged files")
endif()

# A version is one product; a package code names one MSI file, so it follows
# from everything that goes into the file.
string(UUID product_code NAMESPACE ${CPACK_MSI_UPGRADE_CODE} NAME "product ${CPACK_PACKAGE_VERSION}" TYPE SHA1 UPPER)
configure_file("${CPACK_MSI_TEMPLATE}" "${wxs}" @ONLY)
file(READ "${wxs}" source)
file(SHA256 "${CPACK_MSI_ICON}" icon_hash)
string(UUID package_code NAMESPACE ${CPACK_MSI_UPGRADE_CODE} NAME "package ${source}${contents}${icon_hash}" TYPE SHA1 UPPER)

# libmsi writes the tables' texts in the code page that libgsf takes from
# WINDOWS_LANGUAGE (bg: 1251); wixl then leaves the database's own code page
# unset, which msibuild sets. The summary's dates are the build's time, which
# faketime makes SOURCE_DATE_EPOCH's when it is set.
set(run ${CMAKE_COMMAND} -E env WINDOWS_LANGUAGE=bg TZ=UTC)
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    string(TIMESTAMP date "%Y-%m-%d %H:%M:%S" UTC)
    list(APPEND run ${FAKETIME} "${date}")
endif()
file(WRITE "${work}/_ForceCodepage.idt" "\r\n\r\n1251\t_ForceCodepage\r\n")
file(REMOVE "${msi}")
execute_process(COMMAND ${run} ${WIXL} -a x64 -o "${msi}" "${wxs}"
    WORKING_DIRECTORY "${work}" RESULT_VARIABLE built ERROR_VARIABLE messages)
if(NOT built EQUAL 0)
    message(FATAL_ERROR "wixl could not build ${msi}:\n${messages}")
endif()
execute_process(COMMAND ${run} ${MSIBUILD} "${msi}"
        -i "${work}/_ForceCodepage.idt"
        -s "Logic Functions ${CPACK_PACKAGE_VERSION}" "${CPACK_PACKAGE_VENDOR}" "x64;1026" "{${package_code}}"
    RESULT_VARIABLE finished)
if(NOT finished EQUAL 0)
    message(FATAL_ERROR "msibuild could not finish ${msi}")
endif()
set(CPACK_EXTERNAL_BUILT_PACKAGES "${msi}")
