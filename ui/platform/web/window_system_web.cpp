// SPDX-License-Identifier: GPL-3.0-or-later
// The window system in a web page: the browser's canvas, which has nothing to
// choose, no title bar and none of the desktop's fonts.
#include "ui/desktop/window_system.h"

#include "ui/platform/web/page_fit.h"
#include "ui/platform/web/page_mirror.h"

#include <QFont>
#include <QFontDatabase>
#include <QString>
#include <QWidget>

namespace ui {

void chooseWindowSystem() { }

void addFontsTheSystemLacks()
{
    // The page fetches the font as a file of its own, with its licence beside
    // it, and writes it here before the program starts.
    const QString font = QStringLiteral("/fonts/LiberationSerif-Regular.ttf");
    if (QFontDatabase::addApplicationFont(font) < 0)
        qWarning("The window's font %s is missing; captions may not fit", qPrintable(font));
}

// Hinted as Linux desktops hint by default (fontconfig's "slight"), so that the
// page draws the same pixels as the Linux program; without fontconfig Qt would
// hint fully and place every glyph on a whole pixel.
void adjustWindowFont(QFont& font)
{
    font.setHintingPreference(QFont::PreferVerticalHinting);
}

// The page itself is the window's frame: a title bar drawn inside it could
// only offer to move, resize or close what the page holds fixed. The flags
// are set whole: Qt (6.8) silently drops FramelessWindowHint added to a
// window that asks for a close button.
std::unique_ptr<QWidget> showWithTitleBar(QWidget& window)
{
    QWidget* focused = window.focusWidget();
    window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    fitWindowToPage(window);
    window.show();
    // Qt 6.8 activates the window while it shows it, before its controls
    // are visible, and so gives the focus to the next control after the one
    // that has it; the first control has it again before the first frame.
    if (focused)
        focused->setFocus();
    mirrorControlsInPage(window);
    return nullptr;
}

void settleWindowSystem() { }

} // namespace ui
