// SPDX-License-Identifier: GPL-3.0-or-later
#include "application_identity.h"

#include "form1_definition.h"
#include "picture_file.h"
#include "window_font.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>

namespace ui {

void applyApplicationIdentity(QApplication& application)
{
    const WindowDefinition& window = form1Window();
    application.setApplicationName(QStringLiteral(LOGIC_FUNCTIONS_EXECUTABLE));
    application.setApplicationDisplayName(QString::fromUtf8(window.caption));
    application.setApplicationVersion(QStringLiteral(LOGIC_FUNCTIONS_DISPLAY_VERSION));
    application.setDesktopFileName(QStringLiteral(LOGIC_FUNCTIONS_APP_ID));
    application.setWindowIcon(programIcon());
    // Every control has the window's font. As the default it is also the font
    // that a new text box lays out its empty document in, before it takes the
    // window's: otherwise Qt loads a second font just for that.
    QApplication::setFont(windowFont());
}

QIcon programIcon()
{
    QIcon icon;
    for (const char* drawing : form1Window().icon)
        icon.addPixmap(QPixmap::fromImage(readPicture(QString::fromUtf8(drawing))));
    return icon;
}

} // namespace ui
