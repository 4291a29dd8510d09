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

# The Bulgarian name as windres writes it back: UTF-16 code points.
set(name [[L"\x041b\x043e\x0433\x0438\x0447\x0435\x0441\x043a\x0438 \x0444\x0443\x043d\x043a\x0446\x0438\x0438"]])
foreach(expected
        "FILEVERSION 1, 0, 0, 0"
        "PRODUCTVERSION 1, 0, 0, 0"
        "VALUE \"FileVersion\", \"1.00\""
        "VALUE \"ProductVersion\", \"1.00\""
        "BLOCK \"040904B0\""
        "BLOCK \"040204B0\""
        "VALUE \"FileDescription\", ${name}"
        "VALUE \"ProductName\", ${name}"
        "VALUE \"LegalCopyright\", L\"Copyright \\251 2026 "
        "VALUE \"Translation\", 0x409, 1200, 0x402, 1200"
        "1 14 /* RT_GROUP_ICON */"
        "0, 1, 5,"                         # five images,
        "\"\\040\\040\\000\\000\", 1, 8, 0x8a8L, 1," # the first 32 by 32, 8 bits a pixel with its mask
        "\"\\000\\000\\000\\000\", 1, 32, "        # and one of 256 by 256
        "1 24 /* RT_MANIFEST */"
        "PerMonitorV2")
    string(FIND "${resources}" "${expected}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "The compiled resources lack: ${expected}\n${resources}")
    endif()
endforeach()

# The US English block comes first.
string(FIND "${resources}" "BLOCK \"040904B0\"" us)
string(FIND "${resources}" "BLOCK \"040204B0\"" bg)
if(NOT us LESS bg)
    message(FATAL_ERROR "The US English block does not come first")
endif()
