// SPDX-License-Identifier: GPL-3.0-or-later
// The least a Qt Widgets window of the program's look costs to open: one
// plain widget with the program's size, caption, font and background, centred
// the same way. startup_race measures the program against it.

#include <QApplication>
#include <QFont>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QStyle>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);

    QWidget window;
    window.setWindowTitle(QString::fromUtf8("Логически функции и таблици на истинност"));
    window.setFixedSize(486, 387);
    window.setFont(QFont(QStringLiteral("Times New Roman"), 12, QFont::Normal));
    QPalette palette = window.palette();
    palette.setColor(window.backgroundRole(), QColor(qRgb(0, 192, 0)));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window.size(),
                                               screen->availableGeometry()));
    window.show();
    return application.exec();
}
