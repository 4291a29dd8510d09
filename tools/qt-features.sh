# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the Qt build scripts: the parts of Qt Core, Gui and Widgets that
# the program never uses, left out of both static Qts. Each costs build time
# (CI builds both Qts on two cores) and, on the web, download size. The
# window is made of labels, group boxes, push and radio buttons, list boxes
# and plain text boxes, with their context menus and scroll bars.
#
#   qt_unused_feature_switches      the CMake arguments that turn them off
#   check_qt_features BUILD_DIR     fails unless a configured Qt has every
#                                   part the program uses

qt_unused_features=(
    # Widgets and dialogs that the window never shows (QSlider, not QScrollBar,
    # is "slider"; the scroll bars need it)
    calendarwidget colordialog columnview commandlinkbutton combobox datawidgetmapper
    datetimeedit dial dialogbuttonbox dockwidget errormessage filedialog fontcombobox
    fontdialog fscompleter graphicsview inputdialog keysequenceedit lcdnumber mainwindow
    mdiarea messagebox progressbar progressdialog sizegrip spinbox splashscreen
    splitter stackedwidget statusbar syntaxhighlighter tabbar tableview tablewidget
    tabwidget textbrowser toolbar toolbox treeview treewidget undoview wizard
    # Documents it never reads or writes, and what else it never asks of Qt Gui
    movie pdf systemtrayicon textmarkdownreader textmarkdownwriter textodfwriter
    undocommand undogroup undostack
    # ... and of Qt Core
    commandlineparser concatenatetablesproxymodel islamiccivilcalendar jalalicalendar
    sharedmemory systemsemaphore transposeproxymodel
)
qt_unused_feature_switches=("${qt_unused_features[@]/#/-DFEATURE_}")
qt_unused_feature_switches=("${qt_unused_feature_switches[@]/%/=OFF}")

# What the window is made of, which a feature left out would take with it.
qt_used_features=(
    accessibility buttongroup clipboard contextmenu cssparser draganddrop groupbox
    imageformat_xpm label listwidget menu pushbutton radiobutton scrollbar shortcut
    style_fusion style_stylesheet textedit translation
)

check_qt_features() {
    local cache=$1/CMakeCache.txt feature missing=()
    for feature in "${qt_used_features[@]}"; do
        grep -qx "QT_FEATURE_$feature:INTERNAL=ON" "$cache" || missing+=("$feature")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Qt is configured without what the program uses: ${missing[*]}" >&2
        return 1
    fi
}
