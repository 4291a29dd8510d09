# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the package tests, which are run as
#   TEST.sh CPACK CPACK_CONFIG WORK_FOLDER LICENSE.txt
# and whose arguments it reads: what the MSI and the ZIP share. Each failure
# is counted, and the test ends with them.
cpack=$1 config=$2 work=$3 licence=$4
# The program as the packages name it, and its window's caption.
name="Логически функции"
title="Логически функции и таблици на истинност"

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# The package of CPack's generator $1, made afresh in the work folder.
make_package() {
    rm -rf "$work"
    "$cpack" -G "$1" --config "$config" -B "$work" >/dev/null
}

# For the installers: a Wine prefix of the test's own, with the window's
# fonts, on an X server of its own, and the folder they install into.
# (Needs wine-session.sh.)
start_installer_session() {
    start_display
    start_wine_prefix
    use_window_fonts
    installed="$WINEPREFIX/drive_c/Program Files/Logic Functions"
}

# The licence files in folder $1: the GPL with Windows line ends, the same
# as the build's $2, the notice of Qt with its source and the LGPL, and the
# third-party notices.
expect_licence_files() {
    local folder=$1 licence=$2
    if [ ! -f "$folder/LICENSE.txt" ]; then
        fail "no LICENSE.txt in $folder"
    else
        cmp -s "$folder/LICENSE.txt" "$licence" || fail "$folder/LICENSE.txt is not the build's $licence"
        grep -q "GNU GENERAL PUBLIC LICENSE" "$folder/LICENSE.txt" || fail "LICENSE.txt is not the GPL"
        [ "$(grep -c $'\r$' "$folder/LICENSE.txt")" -eq "$(wc -l <"$folder/LICENSE.txt")" ] ||
            fail "LICENSE.txt has lines that do not end in CR LF"
    fi
    if [ ! -f "$folder/LICENSE-Qt.txt" ]; then
        fail "no LICENSE-Qt.txt in $folder"
    else
        grep -q "qt6-base, version" "$folder/LICENSE-Qt.txt" &&
            grep -q "apt-get source qt6-base=[0-9]" "$folder/LICENSE-Qt.txt" ||
            fail "LICENSE-Qt.txt does not name Qt's source"
        grep -q "GNU LESSER GENERAL PUBLIC LICENSE" "$folder/LICENSE-Qt.txt" || fail "LICENSE-Qt.txt lacks the LGPL"
        [ "$(grep -c $'\r$' "$folder/LICENSE-Qt.txt")" -eq "$(wc -l <"$folder/LICENSE-Qt.txt")" ] ||
            fail "LICENSE-Qt.txt has lines that do not end in CR LF"
    fi
    # What they say is notices_test.sh's to check.
    if [ ! -f "$folder/THIRD-PARTY-NOTICES.txt" ]; then
        fail "no THIRD-PARTY-NOTICES.txt in $folder"
    else
        [ "$(grep -c $'\r$' "$folder/THIRD-PARTY-NOTICES.txt")" -eq "$(wc -l <"$folder/THIRD-PARTY-NOTICES.txt")" ] ||
            fail "THIRD-PARTY-NOTICES.txt has lines that do not end in CR LF"
    fi
}

# Starts the installed program, clicks into its window and closes it from
# the keyboard; it must end with status 0.
expect_installed_program_runs() {
    local title=$1 program status=0
    wine 'C:\Program Files\Logic Functions\logic-functions.exe' 2>/dev/null &
    program=$!
    if wait_for_window "$title" >/dev/null; then
        xdotool mousemove --window "$(wait_for_window "$title")" 164 150 click 1 2>/dev/null
        sleep 0.3
        xdotool key alt+F4 2>/dev/null
        wait_for_exit "$program" || status=$?
        [ "$status" -eq 0 ] || fail "the installed program ended with status $status"
    else
        fail "the installed program showed no window"
    fi
}

# wine reg query, its output in UTF-8: reg writes in the console's code
# page, which a Bulgarian locale makes one with Cyrillic (866).
reg_query() {
    LC_ALL=bg_BG.UTF-8 wine reg query "$@" 2>/dev/null | iconv -f CP866 -t UTF-8 | tr -d '\r'
}

# What the installers share, in the folder $installed that the test names:
# the Start-menu entries named $1 anywhere in the prefix, the program with
# its licence files, and the Uninstall entry $1, read into the file $2 for
# expect_value.
start_menu_entries() {
    find "$WINEPREFIX/drive_c" -path "*/Start Menu/*$1*"
}

expect_installed() {
    local licence=$1 name=$2
    [ -f "$installed/logic-functions.exe" ] || fail "no logic-functions.exe in $installed"
    expect_licence_files "$installed" "$licence"
    start_menu_entries "$name" | grep -q "/$name.lnk\$" || fail "no Start-menu entry \"$name\""
    echo "Installed:"
    find "$installed" -type f
    start_menu_entries "$name"
}

entry_file=
read_uninstall_entry() {
    entry_file=$2
    echo "The Uninstall entry:"
    reg_query "$1" | tee "$entry_file"
}
expect_value() {
    grep -qxF "    $1    $2" "$entry_file" || fail "the Uninstall entry has no $1 $2"
}

# Nothing left in Program Files, the Start menu named $2 or the Uninstall key $1.
expect_removed() {
    local key=$1 name=$2
    [ ! -e "$installed" ] || fail "the uninstall left $(find "$installed")"
    [ -z "$(start_menu_entries "$name")" ] || fail "the uninstall left $(start_menu_entries "$name")"
    ! wine reg query "$key" >/dev/null 2>&1 || fail "the uninstall left the Uninstall entry $key"
}
