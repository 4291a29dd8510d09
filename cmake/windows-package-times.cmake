# SPDX-License-Identifier: GPL-3.0-or-later
# Run by CPack once it has staged the files, before it packs them: every
# staged file takes the time SOURCE_DATE_EPOCH gives (make sets it to the
# last commit's), so that the packages do not carry the build's time.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    return()
endif()
file(GLOB_RECURSE staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
if(staged)
    execute_process(COMMAND touch --no-dereference --date=@$ENV{SOURCE_DATE_EPOCH} ${staged}
        RESULT_VARIABLE touched)
    if(NOT touched EQUAL 0)
        message(FATAL_ERROR "Could not set the staged files' times")
    endif()
endif()
