# SPDX-License-Identifier: GPL-3.0-or-later
# Tools that make the build's own files (the .ico, the theme PNGs) run on the
# build machine. A native build builds them and writes, for each, a CMake file
# that names it; a cross build, where the tools built here could not run,
# takes them from the native build that LOGIC_FUNCTIONS_HOST_TOOLS names.
set(LOGIC_FUNCTIONS_HOST_TOOLS "" CACHE PATH
    "When cross-compiling: the host-tools folder of a native build of this project")

# Defines the executable target NAME from the sources, or when cross-compiling
# imports the native build's one under the same name.
function(add_host_tool name)
    if(CMAKE_CROSSCOMPILING)
        set(tool_file ${LOGIC_FUNCTIONS_HOST_TOOLS}/${name}.cmake)
        if(NOT EXISTS ${tool_file})
            message(FATAL_ERROR "A cross build runs ${name} from a native build: "
                "set LOGIC_FUNCTIONS_HOST_TOOLS to that build's host-tools folder")
        endif()
        include(${tool_file})
        # Seen by every folder, as the native build's own target would be.
        set_target_properties(host::${name} PROPERTIES IMPORTED_GLOBAL TRUE)
        add_executable(${name} ALIAS host::${name})
    else()
        add_executable(${name} ${ARGN})
        target_link_libraries(${name} PRIVATE Qt6::Gui)
        export(TARGETS ${name} NAMESPACE host:: FILE ${PROJECT_BINARY_DIR}/host-tools/${name}.cmake)
    endif()
endfunction()
