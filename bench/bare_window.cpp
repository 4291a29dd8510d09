// SPDX-License-Identifier: GPL-3.0-or-later
// The least a Qt Widgets window of the program's look costs to open: one
// plain widget with the program's size, caption, font and background, centred
// the same way, and one label in that font, so that it pays for fonts as the
// program does. startup_race measures the program against it.

#include <QApplication>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QPalette>
#include <QScreen>
#include <QStyle>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);

    QWidget window;
    const QString caption = QString::fromUtf8("Логически функции и таблици на истинност");
    window.setWindowTitle(caption);
    window.setFixedSize(486, 387);
    window.setFont(QFont(QStringLiteral("Times New Roman"), 12, QFont::Normal));
    QPalette palette = window.palette();
    palette.setColor(window.backgroundRole(), QColor(qRgb(0, 192, 0)));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    // Where the program has its title label, clear of the point the race watches.
    auto* label = new QLabel(caption, &window);
    label->setGeometry(32, 0, 409, 25);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.setGeometry(
            QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window.size(), screen->availableGeometry()));
    window.show();
    return application.exec();
}
