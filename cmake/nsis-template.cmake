# SPDX-License-Identifier: GPL-3.0-or-later
# CPack's NSIS script, as CPack itself would write it, with the changes that
# its variables cannot make: the uninstaller's Start-menu entry and the box
# shown over an installed copy in Bulgarian, and NoModify and NoRepair as the
# DWORDs that Windows documents. Each change must find its text, so that a
# CMake whose script differs stops the build instead of losing one.

function(write_nsis_template folder uninstall_key program_name)
    set(source ${CMAKE_ROOT}/Modules/Internal/CPack/NSIS.template.in)
    file(READ ${source} script)

    set(changes
        # The uninstaller's entry, written once and removed twice.
        [[\Uninstall.lnk"]]
        "\\Премахване на ${program_name}.lnk\""

        [["@CPACK_NSIS_PACKAGE_NAME@ is already installed. $\n$\nDo you want to uninstall the old version before installing the new one?"]]
        [["Програмата @CPACK_NSIS_PACKAGE_NAME@ вече е инсталирана.$\n$\nДа бъде ли премахната старата версия преди инсталирането на новата?"]]

        [["Uninstall failed."]]
        [["Премахването на старата версия не успя."]]

        "  Push \"NoRepair\"\n  Push \"1\"\n  Call ConditionalAddToRegistry\n"
        "  WriteRegDWORD SHCTX \"${uninstall_key}\" \"NoRepair\" 1\n"

        "  Push \"NoModify\"\n  Push \"1\"\n  Call ConditionalAddToRegistry\n"
        "  WriteRegDWORD SHCTX \"${uninstall_key}\" \"NoModify\" 1\n")

    list(LENGTH changes count)
    math(EXPR last "${count} - 1")
    foreach(i RANGE 0 ${last} 2)
        math(EXPR j "${i} + 1")
        list(GET changes ${i} from)
        list(GET changes ${j} to)
        string(FIND "${script}" "${from}" at)
        if(at EQUAL -1)
            message(FATAL_ERROR "${source} no longer holds:\n${from}")
        endif()
        string(REPLACE "${from}" "${to}" script "${script}")
    endforeach()
    file(WRITE ${folder}/NSIS.template.in "${script}")
endfunction()
