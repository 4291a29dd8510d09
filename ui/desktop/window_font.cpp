// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/desktop/window_font.h"

#include "ui/desktop/window_system.h"
#include "ui/form1_definition.h"

#include <QFontDatabase>
#include <QStringList>

namespace ui {
namespace {

// Drawn to the same widths as Times New Roman, so that every caption fits as
// designed; Linux desktops have it from fonts-liberation.
constexpr char kSameMetricsFamily[] = "Liberation Serif";

} // namespace

QFont windowFont()
{
    const WindowDefinition& window = form1Window();
    QString family = QString::fromUtf8(window.fontFamily);
    // A family that is not installed makes fontconfig sort every font for a substitute, slowly.
    // The list holds installed families only, no aliases.
    const QStringList installed = QFontDatabase::families();
    if (!installed.contains(family, Qt::CaseInsensitive)
        && installed.contains(QString::fromLatin1(kSameMetricsFamily), Qt::CaseInsensitive))
        family = QString::fromLatin1(kSameMetricsFamily);
    QFont font(family, window.fontPointSize, QFont::Normal);
    adjustWindowFont(font);
    return font;
}

} // namespace ui
