// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/desktop/qt_translation.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace ui {

void useBulgarianQtTexts(QApplication& application)
{
    auto* translator = new QTranslator(&application);
#if defined(Q_OS_WIN) || defined(Q_OS_WASM)
    // No Qt is installed on Windows or in a web page to take it from: the program carries it.
    const QString folder = QStringLiteral(":/translations");
#else
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#endif
    // Without the translation Qt's texts stay English; the program still works.
    if (!translator->load(QStringLiteral("qtbase_bg"), folder)) {
        qWarning("Qt's Bulgarian translation qtbase_bg is missing from %s", qPrintable(folder));
        delete translator;
        return;
    }
    QApplication::installTranslator(translator);
}

} // namespace ui
