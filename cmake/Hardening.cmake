# SPDX-License-Identifier: GPL-3.0-or-later
# The hardening Debian gives its own packages (dpkg-buildflags with
# DEB_BUILD_MAINT_OPTIONS=hardening=+all): stack protector, checked string and
# memory functions, a read-only relocation table resolved at start (full RELRO
# with BIND_NOW). The compiler already builds position-independent programs.
# The sanitized build goes without: the sanitizers replace those checks.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND NOT LOGIC_FUNCTIONS_SANITIZE)
    add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
    # The checked functions need the optimiser; a Debug build would only warn.
    add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
    add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()

# The same sources give the same program wherever they are built: no folder
# name of the source or build tree goes into the objects. The build tree comes
# last so that it wins where it lies inside the source tree.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=. -ffile-prefix-map=${PROJECT_BINARY_DIR}=.)
endif()
