# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a folder of its own and checks what a desktop finds
# there: the program, its menu entry, its AppStream record and its icons.
#   cmake -DBUILD_DIR=... -DWORK_DIR=... -DAPP_ID=... -DEXECUTABLE=... [-DHOMEPAGE=...] -P installed_files_test.cmake

cmake_minimum_required(VERSION 3.25)

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${ARGN} failed (${status}):\n${out}")
    endif()
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR})

set(share ${WORK_DIR}/share)
set(desktop_entry ${share}/applications/${APP_ID}.desktop)
set(metainfo ${share}/metainfo/${APP_ID}.metainfo.xml)
foreach(file ${WORK_DIR}/bin/${EXECUTABLE} ${desktop_entry} ${metainfo})
    if(NOT EXISTS ${file})
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()

run(desktop-file-validate ${desktop_entry})
# AppStream 1.0 (Debian 13) warns of a record without a web page, which is
# what a build whose publisher gives none installs; nothing else may be found.
execute_process(COMMAND appstreamcli validate --no-net ${metainfo} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
string(REGEX MATCHALL "(^|\n)[EW]: [^\n]*" findings "${out}")
list(LENGTH findings found)
list(FILTER findings EXCLUDE REGEX ": url-homepage-missing$")
list(LENGTH findings found_but_the_page)
if(findings OR (NOT status EQUAL 0 AND (HOMEPAGE OR found EQUAL found_but_the_page)))
    message(FATAL_ERROR "appstreamcli validate (${status}):\n${out}")
endif()
# What AppStream 1.0 asks beyond Debian 12's: a summary of at most 90 bytes
# (not characters: a Cyrillic letter is two).
file(READ ${metainfo} record)
string(REGEX MATCH "<summary>([^<]*)</summary>" ignored "${record}")
string(LENGTH "${CMAKE_MATCH_1}" summary_bytes)
if(summary_bytes EQUAL 0 OR summary_bytes GREATER 90)
    message(FATAL_ERROR "the AppStream summary is ${summary_bytes} bytes, not 1 to 90: ${CMAKE_MATCH_1}")
endif()
# The web page the build was given, or none: never an address of the build's own.
string(REGEX MATCHALL "<url type=\"homepage\">[^<]*</url>" pages "${record}")
if(HOMEPAGE)
    if(NOT pages STREQUAL "<url type=\"homepage\">${HOMEPAGE}</url>" OR NOT HOMEPAGE MATCHES "^https://")
        message(FATAL_ERROR "the AppStream record should give the https page ${HOMEPAGE}, not: ${pages}")
    endif()
elseif(record MATCHES "<url ")
    message(FATAL_ERROR "the AppStream record names an address that the build was not given:\n${record}")
endif()

# The entry names the program in Bulgarian, files it under Education and starts the installed program.
file(STRINGS ${desktop_entry} entry ENCODING UTF-8)
foreach(line "Name=Логически функции" "Categories=Education;" "Exec=${EXECUTABLE}" "Icon=${APP_ID}"
             "Comment=Пресмята шест логически функции на две или три променливи")
    if(NOT line IN_LIST entry)
        message(FATAL_ERROR "${desktop_entry} lacks the line ${line}")
    endif()
endforeach()

# Each theme size holds a PNG of exactly that size (width and height are in the IHDR chunk).
foreach(size 16 22 24 32 48 64 128 256)
    set(icon ${share}/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
    if(NOT EXISTS ${icon})
        message(FATAL_ERROR "no ${size}x${size} icon")
    endif()
    file(READ ${icon} signature LIMIT 8 HEX)
    file(READ ${icon} width OFFSET 16 LIMIT 4 HEX)
    file(READ ${icon} height OFFSET 20 LIMIT 4 HEX)
    math(EXPR width "0x${width}")
    math(EXPR height "0x${height}")
    if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT width EQUAL size OR NOT height EQUAL size)
        message(FATAL_ERROR "${icon} is not a ${size}x${size} PNG (${signature}, ${width}x${height})")
    endif()
endforeach()

# The Exec line starts the installed program, which stays up until it is closed.
execute_process(COMMAND timeout 3 ${WORK_DIR}/bin/${EXECUTABLE} RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 124)
    message(FATAL_ERROR "the installed program did not stay up (${status}):\n${err}")
endif()
