# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package and checks its control fields, its file list, its
# changelog, how its program was built, and what lintian finds.
#   cmake -DCPACK=... -DBUILD_DIR=... -DWORK_DIR=... -DAPP_ID=... -DEXECUTABLE=... -DVERSION=...
#         -DRELEASE_DATE=... [-DSANITIZED=ON] [-DHOMEPAGE=...] -P debian_package_test.cmake
# A package of the sanitized build is checked for its contents only: its
# program is built for the sanitizers instead of with the hardening.

cmake_minimum_required(VERSION 3.25)

function(run output)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${ARGN} failed (${status}):\n${out}\n${err}")
    endif()
    set(${output} "${out}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
# Built under a umask that lets the group write, as a Debian 13 login's
# (0002): the package's folders must not take it on.
run(ignored sh -c "umask 0002 && exec \"$@\"" sh
    ${CPACK} --config ${BUILD_DIR}/CPackConfig.cmake -G DEB -B ${WORK_DIR})
file(GLOB package ${WORK_DIR}/*.deb)
list(LENGTH package found)
if(NOT found EQUAL 1)
    message(FATAL_ERROR "expected one .deb in ${WORK_DIR}, found: ${package}")
endif()

run(control dpkg-deb --field ${package} Package Version Section Maintainer Depends Description)
foreach(field "Package: ${EXECUTABLE}" "Version: ${VERSION}" "Section: education")
    string(FIND "${control}" "${field}\n" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the package's control lacks \"${field}\":\n${control}")
    endif()
endforeach()
if(NOT control MATCHES "\nMaintainer: [^\n]+<[^@\n]+@[^>\n]+>")
    message(FATAL_ERROR "the package names no maintainer to write to:\n${control}")
endif()
# The Qt libraries (libqt6gui6 holds the X11 platform plugin too), Qt's
# Bulgarian texts (loaded at run time) and the window's font; not Qt's other
# platform plugins, which the program never loads. Since Debian 13 a library
# whose interface holds a time_t has a name for its 64-bit time build
# (libqt6core6t64), which is the one to depend on there.
string(REGEX MATCH "Depends: [^\n]*" depends "${control}")
foreach(package_name libqt6widgets6 libqt6gui6 libqt6core6 qt6-translations-l10n fonts-liberation)
    if(NOT depends MATCHES "(: |, )${package_name}(t64)?( |,|$)")
        message(FATAL_ERROR "the package does not depend on ${package_name}: ${depends}")
    endif()
endforeach()
if(depends MATCHES "qt6-qpa-plugins")
    message(FATAL_ERROR "the package pulls in Qt's VNC and touch plugins: ${depends}")
endif()
# A long description in both languages, below the summary.
foreach(words "Учебна програма" "teaching tool for two-valued logic,")
    if(NOT control MATCHES "\nDescription: [^\n]+\n( [^\n]*\n)* [^\n]*${words}")
        message(FATAL_ERROR "the long description lacks \"${words}\":\n${control}")
    endif()
endforeach()

run(listing dpkg-deb --contents ${package})
foreach(path
        ./usr/bin/${EXECUTABLE}
        ./usr/share/applications/${APP_ID}.desktop
        ./usr/share/metainfo/${APP_ID}.metainfo.xml
        ./usr/share/man/man1/${EXECUTABLE}.1.gz
        ./usr/share/doc/${EXECUTABLE}/copyright
        ./usr/share/doc/${EXECUTABLE}/changelog.gz
        ./usr/share/icons/hicolor/16x16/apps/${APP_ID}.png
        ./usr/share/icons/hicolor/22x22/apps/${APP_ID}.png
        ./usr/share/icons/hicolor/24x24/apps/${APP_ID}.png
        ./usr/share/icons/hicolor/32x32/apps/${APP_ID}.png
        ./usr/share/icons/hicolor/48x48/apps/${APP_ID}.png
        ./usr/share/icons/hicolor/64x64/apps/${APP_ID}.png
        ./usr/share/icons/hicolor/128x128/apps/${APP_ID}.png
        ./usr/share/icons/hicolor/256x256/apps/${APP_ID}.png)
    string(FIND "${listing}" " ${path}\n" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the package lacks ${path}:\n${listing}")
    endif()
endforeach()
# Every folder is rwxr-xr-x, as Debian's policy has them.
string(REGEX MATCHALL "(^|\n)d[^ ]+ [^\n]+" folders "${listing}")
list(LENGTH folders folder_count)
if(folder_count LESS 10)
    message(FATAL_ERROR "the package lists only ${folder_count} folders:\n${listing}")
endif()
foreach(folder IN LISTS folders)
    if(NOT folder MATCHES "^\n?drwxr-xr-x ")
        message(FATAL_ERROR "a folder of the package is not rwxr-xr-x: ${folder}")
    endif()
endforeach()
# Nothing of the build leaks into the package.
if(listing MATCHES " \\./usr/(include|lib)/|\\.a\n|/tests?/|/bench/")
    message(FATAL_ERROR "the package holds build files:\n${listing}")
endif()

set(unpacked ${WORK_DIR}/unpacked)
run(ignored dpkg-deb --extract ${package} ${unpacked})

# The changelog's newest entry is this version's, released on the day that
# the AppStream record and the manual page give (RELEASE_DATE, YYYY-MM-DD).
run(changelog gzip -dc ${unpacked}/usr/share/doc/${EXECUTABLE}/changelog.gz)
string(FIND "${changelog}" "${EXECUTABLE} (${VERSION}) " at)
if(NOT at EQUAL 0)
    message(FATAL_ERROR "the changelog's newest entry is not version ${VERSION}:\n${changelog}")
endif()
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
if(NOT changelog MATCHES "\n -- [^\n]+>  [A-Z][a-z][a-z], ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    message(FATAL_ERROR "the changelog's newest entry has no date:\n${changelog}")
endif()
set(day ${CMAKE_MATCH_1})
set(year ${CMAKE_MATCH_3})
list(FIND months ${CMAKE_MATCH_2} month)
math(EXPR month "${month} + 1")
string(REGEX REPLACE "^([1-9])$" "0\\1" month ${month})
string(REGEX REPLACE "^([1-9])$" "0\\1" day ${day})
if(NOT "${year}-${month}-${day}" STREQUAL RELEASE_DATE)
    message(FATAL_ERROR "the changelog's newest entry is of ${year}-${month}-${day}, the release date is ${RELEASE_DATE}")
endif()

if(SANITIZED)
    return()
endif()

# The program as Debian builds its own: stripped, stack protector, full RELRO
# with BIND_NOW, and no RUNPATH for the loader to search in vain.
set(program ${unpacked}/usr/bin/${EXECUTABLE})
run(dynamic readelf --dynamic --wide ${program})
run(segments readelf --program-headers --wide ${program})
run(symbols readelf --dyn-syms --wide ${program})
run(sections readelf --section-headers --wide ${program})
if(dynamic MATCHES "RUNPATH|RPATH")
    message(FATAL_ERROR "the packaged program has a library search path:\n${dynamic}")
endif()
if(NOT dynamic MATCHES "\\(FLAGS\\) +BIND_NOW" OR NOT segments MATCHES "GNU_RELRO")
    message(FATAL_ERROR "the packaged program lacks full RELRO:\n${dynamic}\n${segments}")
endif()
if(NOT symbols MATCHES "__stack_chk_fail")
    message(FATAL_ERROR "the packaged program was built without the stack protector")
endif()
if(sections MATCHES "\\.symtab|\\.debug_")
    message(FATAL_ERROR "the packaged program is not stripped:\n${sections}")
endif()

# Debian's own checks find no error and no warning, but for one where the
# build was given no web page: Debian 13's lintian runs AppStream 1.0's
# validator, which asks every record for one (installed_files_test lets only
# that finding of the validator's through). Its one note,
# binary-has-unneeded-section .comment, is the compiler's version string, which
# Debian's own packaging strips and CPack's plain strip keeps; notes are shown
# in the test's output.
execute_process(COMMAND lintian --pedantic --display-info --tag-display-limit 0 ${package}
                RESULT_VARIABLE status OUTPUT_VARIABLE findings ERROR_VARIABLE err)
string(REGEX MATCHALL "(^|\n)[EW]: [^\n]*" problems "${findings}")
if(NOT HOMEPAGE)
    list(FILTER problems EXCLUDE REGEX "^\n?W: [^ ]+: appstream-metadata-validation-failed( |$)")
endif()
if(problems OR NOT status EQUAL 0)
    message(FATAL_ERROR "lintian (${status}):\n${findings}\n${err}")
endif()
message(STATUS "lintian:\n${findings}")
