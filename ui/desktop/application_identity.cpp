// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/desktop/application_identity.h"

#include "ui/controls/picture_file.h"
#include "ui/desktop/window_font.h"
#include "ui/form1_definition.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QPixmap>
#include <QWidget>

namespace ui {
namespace {

// Watches the window for its first paint; the icon follows once that paint
// has reached the screen.
class IconAfterFirstFrame : public QObject {
public:
    IconAfterFirstFrame(QApplication& application, QWidget& window)
        : QObject(&window)
        , application_(application)
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // Queued: the painted frame is flushed to the screen before this runs.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    application_.setWindowIcon(programIcon());
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QApplication& application_;
};

} // namespace

void applyApplicationIdentity(QApplication& application)
{
    applyApplicationIdentityButIcon(application);
    application.setWindowIcon(programIcon());
}

void giveIconAfterFirstFrame(QApplication& application, QWidget& window)
{
    new IconAfterFirstFrame(application, window);
}

void applyApplicationIdentityButIcon(QApplication& application)
{
    const WindowDefinition& window = form1Window();
    application.setApplicationName(QStringLiteral(LOGIC_FUNCTIONS_EXECUTABLE));
    application.setApplicationDisplayName(QString::fromUtf8(window.caption));
    application.setApplicationVersion(QStringLiteral(LOGIC_FUNCTIONS_DISPLAY_VERSION));
    application.setDesktopFileName(QStringLiteral(LOGIC_FUNCTIONS_APP_ID));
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
