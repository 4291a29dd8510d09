# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package and checks its control fields and its file list.
#   cmake -DCPACK=... -DBUILD_DIR=... -DWORK_DIR=... -DAPP_ID=... -DEXECUTABLE=... -DVERSION=... -P debian_package_test.cmake

cmake_minimum_required(VERSION 3.25)

function(run output)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${ARGN} failed (${status}):\n${out}\n${err}")
    endif()
    set(${output} "${out}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
run(ignored ${CPACK} --config ${BUILD_DIR}/CPackConfig.cmake -G DEB -B ${WORK_DIR})
file(GLOB package ${WORK_DIR}/*.deb)
list(LENGTH package found)
if(NOT found EQUAL 1)
    message(FATAL_ERROR "expected one .deb in ${WORK_DIR}, found: ${package}")
endif()

run(control dpkg-deb --field ${package} Package Version Section Maintainer Depends)
foreach(field "Package: ${EXECUTABLE}" "Version: ${VERSION}" "Section: education")
    string(FIND "${control}" "${field}\n" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the package's control lacks \"${field}\":\n${control}")
    endif()
endforeach()
if(NOT control MATCHES "\nMaintainer: [^\n]+<[^@\n]+@[^>\n]+>")
    message(FATAL_ERROR "the package names no maintainer to write to:\n${control}")
endif()
# The Qt libraries, Qt's platform plugins and Bulgarian texts (loaded at run time) and the window's font.
string(REGEX MATCH "Depends: [^\n]*" depends "${control}")
foreach(package_name libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins qt6-translations-l10n fonts-liberation)
    if(NOT depends MATCHES "(: |, )${package_name}( |,|$)")
        message(FATAL_ERROR "the package does not depend on ${package_name}: ${depends}")
    endif()
endforeach()

run(listing dpkg-deb --contents ${package})
foreach(path
        ./usr/bin/${EXECUTABLE}
        ./usr/share/applications/${APP_ID}.desktop
        ./usr/share/metainfo/${APP_ID}.metainfo.xml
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
# Nothing of the build leaks into the package.
if(listing MATCHES " \\./usr/(include|lib)/|\\.a\n|/tests?/|/bench/")
    message(FATAL_ERROR "the package holds build files:\n${listing}")
endif()
