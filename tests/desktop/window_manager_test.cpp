// SPDX-License-Identifier: GPL-3.0-or-later
// What a window manager reads from the window, on a real X server, and what
// the window does when the window manager tries to change its size. Run it
// through with_window_manager.sh, which says in WINDOW_MANAGER which one runs.

#include "tests/support/process_stacks.h"
#include "ui/desktop/application_identity.h"
#include "ui/form1.h"

#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QStringList>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// How long a test waits for one step of the window manager or the program.
constexpr int kPatience = PATIENCE_SECONDS * 1000;

// The output of a command-line tool, or an empty string if it failed.
QString output(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(kPatience) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

QString xprop(WId window, const QString& property)
{
    return output(u"xprop"_s, {u"-id"_s, QString::number(window), property});
}

QString netWmState(WId window)
{
    return xprop(window, u"_NET_WM_STATE"_s);
}

// Returns once the window manager has dealt with every request made of it so
// far, whether it changed the window or turned the request down and left it
// as it was. It takes requests in the order they come, so once it has
// answered one sent after them, the earlier ones are done: here a state that
// no test looks at (no task bar entry), set and taken back again. Without
// this a window found at its size may only be one that the window manager
// has not yet reached.
bool windowManagerCaughtUp(WId window)
{
    const QString id = QString::number(window);
    for (const bool adding : {true, false}) {
        if (QProcess::execute(u"wmctrl"_s,
                              {u"-i"_s, u"-r"_s, id, u"-b"_s, (adding ? u"add"_s : u"remove"_s) + u",skip_taskbar"_s})
            != 0)
            return false;
        const bool answered = QTest::qWaitFor(
            [&] {
                const QString state = netWmState(window);
                return !state.isEmpty() && state.contains(u"_NET_WM_STATE_SKIP_TASKBAR"_s) == adding;
            },
            kPatience);
        if (!answered)
            return false;
    }
    return true;
}

// The client area's size as the X server has it, which is what the user sees.
QSize serverSize(WId window)
{
    const QString info = output(u"xwininfo"_s, {u"-id"_s, QString::number(window)});
    const QRegularExpressionMatch width = QRegularExpression(u"Width: (\\d+)"_s).match(info);
    const QRegularExpressionMatch height = QRegularExpression(u"Height: (\\d+)"_s).match(info);
    if (!width.hasMatch() || !height.hasMatch())
        return {};
    return QSize(width.captured(1).toInt(), height.captured(1).toInt());
}

// Waits for what the program started by the test is to do; a program that
// never does it has its threads' stacks printed before the test fails.
template <typename Condition>
bool programDoes(const QProcess& program, Condition condition)
{
    if (QTest::qWaitFor(condition, kPatience))
        return true;
    if (program.state() != QProcess::NotRunning)
        printProcessStacks(program.processId());
    return false;
}

bool oversizedState(const QString& netWmState)
{
    return netWmState.contains(u"_NET_WM_STATE_MAXIMIZED"_s) || netWmState.contains(u"_NET_WM_STATE_FULLSCREEN"_s);
}

// Counts the window's resizes, to tell a window that has settled from one
// that keeps changing.
class ResizeCounter : public QObject {
public:
    explicit ResizeCounter(QWidget& window) { window.installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            ++count;
        return false;
    }
};

// _MOTIF_WM_HINTS: flags, functions, decorations, ...
constexpr unsigned kFunctionsAll = 1, kFunctionMinimise = 8, kFunctionMaximise = 16, kFunctionClose = 32;
constexpr unsigned kDecorationsAll = 1, kDecorationMinimise = 32, kDecorationMaximise = 64;

} // namespace

class WindowManagerTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), u"xcb"_s);
        ui::applyApplicationIdentity(*qApp);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form, kPatience));
    }

    void sizeIsFixed()
    {
        const QString hints = xprop(form.winId(), u"WM_NORMAL_HINTS"_s);
        QVERIFY2(hints.contains(u"program specified minimum size: 486 by 387"_s), qPrintable(hints));
        QVERIFY2(hints.contains(u"program specified maximum size: 486 by 387"_s), qPrintable(hints));
    }

    void onlyTheCloseButtonIsOffered()
    {
        const QString hints = xprop(form.winId(), u"_MOTIF_WM_HINTS"_s);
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
        const QString icon = xprop(form.winId(), u"_NET_WM_ICON"_s);
        QVERIFY2(icon.contains(u"Icon (32 x 32)"_s), qPrintable(icon.left(200)));
    }

    void programPresentsItsVersionAndIcon()
    {
        QCOMPARE(QCoreApplication::applicationVersion(), u"1.00"_s);
        QCOMPARE(
            QGuiApplication::windowIcon().pixmap(QSize(32, 32), 1.0).toImage().convertToFormat(QImage::Format_ARGB32),
            QImage(u":/icon/hamburger.xpm"_s).convertToFormat(QImage::Format_ARGB32));
    }

    void firstShowsCentred()
    {
        const QRect screen = form.screen()->availableGeometry();
        QVERIFY(qAbs(form.geometry().center().x() - screen.center().x()) <= 1);
        QVERIFY(qAbs(form.geometry().center().y() - screen.center().y()) <= 1);
        // The X server agrees about where the window is.
        const QString info = output(u"xwininfo"_s, {u"-id"_s, QString::number(form.winId())});
        QVERIFY2(info.contains(u"Absolute upper-left X:  %1"_s.arg(form.geometry().x())), qPrintable(info));
        QVERIFY2(info.contains(u"Absolute upper-left Y:  %1"_s.arg(form.geometry().y())), qPrintable(info));
    }

    // Whatever asks (another program, a key the window manager binds), the
    // window leaves the maximised and fullscreen states and returns to its size.
    void holdsItsSize_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        const QString id = QString::number(form.winId());
        QTest::newRow("wmctrl maximise") << u"wmctrl"_s
                                         << QStringList{u"-i"_s, u"-r"_s, id, u"-b"_s,
                                                        u"add,maximized_vert,maximized_horz"_s};
        QTest::newRow("wmctrl fullscreen")
            << u"wmctrl"_s << QStringList{u"-i"_s, u"-r"_s, id, u"-b"_s, u"add,fullscreen"_s};
        QTest::newRow("wmctrl move and resize")
            << u"wmctrl"_s << QStringList{u"-i"_s, u"-r"_s, id, u"-e"_s, u"0,0,0,630,969"_s};
        QTest::newRow("xdotool windowsize") << u"xdotool"_s << QStringList{u"windowsize"_s, id, u"800"_s, u"600"_s};
        // The window managers' own keys for maximise and fullscreen.
        for (const QString& key : {u"alt+F10"_s, u"alt+F11"_s})
            QTest::newRow(qPrintable(u"key "_s + key))
                << u"xdotool"_s << QStringList{u"windowactivate"_s, u"--sync"_s, id, u"key"_s, key};
    }

    void holdsItsSize()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        if (qEnvironmentVariableIsEmpty("WINDOW_MANAGER"))
            QSKIP("no window manager runs to make the request");
        const QSize fixed(486, 387);
        QCOMPARE(serverSize(form.winId()), fixed);

        QVERIFY2(QProcess::execute(program, arguments) == 0, qPrintable(arguments.join(u' ')));
        // Some window managers turn a request down and leave the window as it
        // is (openbox honours the size hints), others change it a while later.
        QVERIFY2(windowManagerCaughtUp(form.winId()), "the window manager answers no request");
        const auto held = [&] {
            return serverSize(form.winId()) == fixed && !oversizedState(netWmState(form.winId()))
                && form.size() == fixed && !(form.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen));
        };
        QTRY_VERIFY2_WITH_TIMEOUT(held(), qPrintable(netWmState(form.winId())), kPatience);

        // Settled: once the window manager has also dealt with what the
        // program asked of it on the way back, no more changes come and the
        // window stays as it is.
        ResizeCounter resizes(form);
        QVERIFY2(windowManagerCaughtUp(form.winId()), "the window manager answers no request");
        QTest::qWait(1000);
        QCOMPARE(resizes.count, 0);
        QVERIFY2(held(), qPrintable(netWmState(form.winId())));
    }

    // The program itself, closed by the window manager after a maximise
    // request, ends normally: holding its size leaves nothing behind that
    // keeps it running or fails on the way out.
    void closingEndsTheProgram()
    {
        const QString program = qEnvironmentVariable("LOGIC_FUNCTIONS_PROGRAM");
        if (program.isEmpty() || qEnvironmentVariableIsEmpty("WINDOW_MANAGER"))
            QSKIP("needs the program and a window manager");
        QProcess running;
        running.start(program, {});
        QVERIFY(running.waitForStarted());
        QString id;
        QVERIFY2(programDoes(running,
                             [&] {
                                 id = output(u"xdotool"_s,
                                             {u"search"_s, u"--pid"_s, QString::number(running.processId()),
                                              u"--onlyvisible"_s})
                                          .section(u'\n', 0, 0);
                                 return !id.isEmpty();
                             }),
                 "the program shows no window");
        const WId window = id.toULongLong();
        QCOMPARE(
            QProcess::execute(u"wmctrl"_s, {u"-i"_s, u"-r"_s, id, u"-b"_s, u"add,maximized_vert,maximized_horz"_s}), 0);
        QVERIFY2(windowManagerCaughtUp(window), "the window manager answers no request");
        QVERIFY2(
            programDoes(running,
                        [&] { return serverSize(window) == QSize(486, 387) && !oversizedState(netWmState(window)); }),
            qPrintable(netWmState(window)));
        QCOMPARE(QProcess::execute(u"wmctrl"_s, {u"-i"_s, u"-c"_s, id}), 0);
        QVERIFY2(programDoes(running, [&] { return running.state() == QProcess::NotRunning; }),
                 "closed, the program did not end");
        QCOMPARE(running.exitStatus(), QProcess::NormalExit);
        QCOMPARE(running.exitCode(), 0);
    }

private:
    ui::Form1 form;
};

QTEST_MAIN(WindowManagerTest)
#include "window_manager_test.moc"
