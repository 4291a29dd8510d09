# SPDX-License-Identifier: GPL-3.0-or-later
# Compiles the program's Windows resources and reads them back.
execute_process(
    COMMAND ${WINDRES} --preprocessor=cpp -c 65001 -i ${RC} -O res -o ${WORK_DIR}/logic-functions.res
    RESULT_VARIABLE compiled)
if(NOT compiled EQUAL 0)
    message(FATAL_ERROR "windres could not compile ${RC}")
endif()

execute_process(
    COMMAND ${WINDRES} -i ${WORK_DIR}/logic-functions.res -O rc
    OUTPUT_VARIABLE resources
    RESULT_VARIABLE decompiled)
if(NOT decompiled EQUAL 0)
    message(FATAL_ERROR "windres could not read back the compiled resources")
endif()

foreach(expected
        "FILEVERSION 1, 0, 0, 0"
        "PRODUCTVERSION 1, 0, 0, 0"
        "VALUE \"FileVersion\", \"1.00\""
        "VALUE \"ProductVersion\", \"1.00\""
        "BLOCK \"040904B0\""
        "VALUE \"Translation\", 0x409, 1200"
        "1 14 /* RT_GROUP_ICON */"
        ", 1, 8, 0x8a8L, 1") # one 32 by 32 image, 8 bits a pixel with its mask
    string(FIND "${resources}" "${expected}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "The compiled resources lack: ${expected}\n${resources}")
    endif()
endforeach()
