# SPDX-License-Identifier: GPL-3.0-or-later
# Neither the build's program nor the installed one may carry a RUNPATH or
# RPATH: the program links no library of its own, and an empty entry in one
# makes the loader search the current folder.
#   cmake -DBUILD_DIR=... -DWORK_DIR=... -DEXECUTABLE=... -DREADELF=... -P no_runpath_test.cmake

cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install failed (${status}):\n${out}")
endif()

foreach(program ${BUILD_DIR}/${EXECUTABLE} ${WORK_DIR}/bin/${EXECUTABLE})
    execute_process(COMMAND ${READELF} --dynamic ${program}
                    RESULT_VARIABLE status OUTPUT_VARIABLE dynamic ERROR_VARIABLE err)
    if(NOT status EQUAL 0 OR NOT dynamic MATCHES "\\(NEEDED\\)")
        message(FATAL_ERROR "cannot read the dynamic section of ${program} (${status}):\n${err}")
    endif()
    string(REGEX MATCHALL "[^\n]*\\((RUNPATH|RPATH)\\)[^\n]*" paths "${dynamic}")
    if(paths)
        message(FATAL_ERROR "${program} carries a library search path:\n${paths}")
    endif()
endforeach()
