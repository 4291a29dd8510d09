// SPDX-License-Identifier: GPL-3.0-or-later
// What a window manager reads from the window, on a real X server.

#include "application_identity.h"
#include "form1.h"

#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Runs the command-line tool on the window's X id and hands back its output. A tool that is
// missing, runs past ten seconds or exits with an error gives an empty string, which fails the
// text matches in the callers.
QString xprop(const QWidget& window, const QString& property)
{
    QProcess process;
    process.start(u"xprop"_s, {u"-id"_s, QString::number(window.winId()), property});
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// _MOTIF_WM_HINTS: flags, functions, decorations, ...
constexpr unsigned kFunctionsAll = 1, kFunctionMinimise = 8,
                   kFunctionMaximise = 16, kFunctionClose = 32;
constexpr unsigned kDecorationsAll = 1, kDecorationMinimise = 32, kDecorationMaximise = 64;

} // namespace

// One window serves all the tests: it is shown once, before the first of them, and they only query
// it. A test that moved or closed it would upset firstShowsCentred.
class WindowManagerTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), u"xcb"_s);
        ui::applyApplicationIdentity(*qApp);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
    }

    void sizeIsFixed()
    {
        const QString hints = xprop(form, u"WM_NORMAL_HINTS"_s);
        // Equal minimum and maximum sizes are what make the window fixed. X counts device pixels,
        // so these numbers hold at a scale of 1.
        QVERIFY2(hints.contains(u"program specified minimum size: 486 by 387"_s), qPrintable(hints));
        QVERIFY2(hints.contains(u"program specified maximum size: 486 by 387"_s), qPrintable(hints));
    }

    void onlyTheCloseButtonIsOffered()
    {
        const QString hints = xprop(form, u"_MOTIF_WM_HINTS"_s);
        // The property starts with flags, functions and decorations, so captures 2 and 3 are the
        // ones read below. In both, bit 1 means everything except the bits listed, which is why it
        // must be clear: functions of 0x20 pass, 0x21 would fail.
        const QRegularExpression values(u"= (0x[0-9a-f]+), (0x[0-9a-f]+), (0x[0-9a-f]+)"_s);
        const QRegularExpressionMatch match = values.match(hints);
        QVERIFY2(match.hasMatch(), qPrintable(hints));
        const unsigned functions = match.captured(2).toUInt(nullptr, 16);
        const unsigned decorations = match.captured(3).toUInt(nullptr, 16);
        // Resizing is refused by the size hints (minimum equal to maximum), not here.
        QVERIFY(!(functions & (kFunctionsAll | kFunctionMinimise | kFunctionMaximise)));
        QVERIFY(functions & kFunctionClose);
        QVERIFY(!(decorations & (kDecorationsAll | kDecorationMinimise | kDecorationMaximise)));
    }

    void iconIsSet()
    {
        const QString icon = xprop(form, u"_NET_WM_ICON"_s);
        QVERIFY2(icon.contains(u"Icon (32 x 32)"_s), qPrintable(icon.left(200)));
    }

    void programPresentsItsVersionAndIcon()
    {
        QCOMPARE(QCoreApplication::applicationVersion(), u"1.00"_s);
        // Asking for a ratio of 1.0 keeps the pixmap at 32 by 32 pixels on any screen, and one
        // shared format lets the images compare equal.
        QCOMPARE(QGuiApplication::windowIcon().pixmap(QSize(32, 32), 1.0).toImage().convertToFormat(QImage::Format_ARGB32),
                 QImage(u":/icon/hamburger.xpm"_s).convertToFormat(QImage::Format_ARGB32));
    }

    void firstShowsCentred()
    {
        const QRect screen = form.screen()->availableGeometry();
        // Centres are rounded to whole pixels, hence the tolerance of one. On a screen 1920 wide
        // starting at 0 the centre is 959, and a window 486 wide at x = 717 has its centre there
        // too.
        QVERIFY(qAbs(form.geometry().center().x() - screen.center().x()) <= 1);
        QVERIFY(qAbs(form.geometry().center().y() - screen.center().y()) <= 1);
        // The X server agrees about where the window is.
        QProcess process;
        process.start(u"xwininfo"_s, {u"-id"_s, QString::number(form.winId())});
        QVERIFY(process.waitForFinished(10000));
        const QString info = QString::fromLocal8Bit(process.readAllStandardOutput());
        QVERIFY2(info.contains(u"Absolute upper-left X:  %1"_s.arg(form.geometry().x())), qPrintable(info));
        QVERIFY2(info.contains(u"Absolute upper-left Y:  %1"_s.arg(form.geometry().y())), qPrintable(info));
    }

private:
    ui::Form1 form;
};

QTEST_MAIN(WindowManagerTest)
#include "window_manager_test.moc"
