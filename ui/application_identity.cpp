#include "application_identity.h"

#include "form1_definition.h"

#include <QApplication>
#include <QIcon>

namespace ui {

void applyApplicationIdentity(QApplication& application)
{
    const WindowDefinition& window = form1Window();
    application.setApplicationName(QStringLiteral(LOGIC_FUNCTIONS_EXECUTABLE));
    application.setApplicationDisplayName(QString::fromUtf8(window.caption));
    application.setApplicationVersion(QStringLiteral(LOGIC_FUNCTIONS_DISPLAY_VERSION));
    application.setDesktopFileName(QStringLiteral(LOGIC_FUNCTIONS_APP_ID));
    application.setWindowIcon(programIcon());
}

QIcon programIcon()
{
    QIcon icon;
    for (const char* drawing : form1Window().icon)
        icon.addFile(QString::fromUtf8(drawing));
    return icon;
}

} // namespace ui
