// SPDX-License-Identifier: GPL-3.0-or-later
// Started by a desktop session (GNOME, KDE), the program opens exactly the
// window it opens in a plain session, pixel for pixel, and loads none of the
// desktop's theme libraries on the way: its palette, font and look are its own.

#include "tests/support/process_stacks.h"
#include "tests/support/session_bus.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLibraryInfo>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

namespace {

// How long the test waits for one step of the X server or the program.
constexpr int kPatience = PATIENCE_SECONDS * 1000;

// The window is 486 by 387 and centred; left of its title label it shows its plain green background.
QPoint backgroundPoint(const QSize& screen)
{
    return QPoint((screen.width() - 486) / 2 + 8, (screen.height() - 387) / 2 + 30);
}
constexpr QRgb kBackground = qRgb(0, 192, 0);

QImage screenShot()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

struct Start {
    QImage shot;            // the whole screen once the window has stopped changing
    QStringList themeFiles; // platform theme plugins in the program's memory then
    QString pluginLog;      // what Qt said about the plugins it looked at
    QString iconProperty;   // the window's _NET_WM_ICON, as xprop shows it
};

// The folder a desktop keeps its settings in, with one file written into it.
struct DesktopSettings {
    QTemporaryDir home;
    explicit DesktopSettings(const QString& file, const QByteArray& contents)
    {
        if (file.isEmpty())
            return;
        const QString path = home.filePath(file);
        QDir().mkpath(QFileInfo(path).path());
        QFile out(path);
        if (out.open(QIODevice::WriteOnly))
            out.write(contents);
    }
};

QString runTool(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(kPatience))
        return {};
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// The icon that the program's top-level window offers a window manager or task bar.
QString windowIconProperty()
{
    const QString tree = runTool(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-children")});
    for (const QString& line : tree.split(u'\n'))
        if (line.contains(QStringLiteral("(\"logic-functions\" \"logic-functions\")")))
            return runTool(
                QStringLiteral("xprop"),
                {QStringLiteral("-id"), line.simplified().section(u' ', 0, 0), QStringLiteral("_NET_WM_ICON")});
    return QStringLiteral("(no window of the program)");
}

QStringList mappedThemePlugins(qint64 pid)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    QStringList found;
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("(cannot read %1)").arg(maps.fileName())};
    for (const QByteArray& line : maps.readAll().split('\n'))
        if (line.contains("/platformthemes/"))
            found.append(QString::fromUtf8(line.mid(line.lastIndexOf(' ') + 1)));
    found.removeDuplicates();
    return found;
}

// Starts the program as a session with the given desktop would, waits until
// its window is drawn and still, and ends it again.
Start startProgram(const QString& desktop, const QString& busAddress, const QString& configHome)
{
    QTemporaryDir runtime;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE", "GTK_THEME", "XDG_CURRENT_DESKTOP",
                             "DESKTOP_SESSION", "KDE_FULL_SESSION"})
        environment.remove(QString::fromLatin1(name));
    if (!desktop.isEmpty())
        environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), desktop);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    environment.insert(QStringLiteral("QT_DEBUG_PLUGINS"), QStringLiteral("1"));

    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(LOGIC_FUNCTIONS_PROGRAM), {});
    Start start;
    if (program.waitForStarted()) {
        const QPoint probe = backgroundPoint(QGuiApplication::primaryScreen()->size());
        const bool shown = QTest::qWaitFor([&] { return screenShot().pixel(probe) == kBackground; }, kPatience);
        // Still for half a second: every control has been drawn.
        QImage previous;
        const bool still = shown
            && QTest::qWaitFor(
                               [&] {
                                   QTest::qWait(500);
                                   QImage shot = screenShot();
                                   const bool still = shot == previous;
                                   previous = std::move(shot);
                                   return still;
                               },
                               kPatience);
        if (still)
            start.shot = previous;
        else if (program.state() != QProcess::NotRunning)
            printProcessStacks(program.processId());
        start.themeFiles = mappedThemePlugins(program.processId());
        start.iconProperty = windowIconProperty();
        program.terminate();
        if (!program.waitForFinished(kPatience)) {
            printProcessStacks(program.processId());
            program.kill();
            program.waitForFinished();
        }
        start.pluginLog = QString::fromLocal8Bit(program.readAllStandardError());
    }
    // The screen turns black again where the window was.
    const QPoint probe = backgroundPoint(QGuiApplication::primaryScreen()->size());
    if (!QTest::qWaitFor([&] { return screenShot().pixel(probe) != kBackground; }, kPatience))
        start.shot = QImage();
    return start;
}

} // namespace

class DesktopSessionTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void readsNoImageFormatPlugin();
    void windowOffersItsIcon();
    void startsAsInAPlainSession_data();
    void startsAsInAPlainSession();

private:
    QString busAddress() const { return QString::fromStdString(bus_.address()); }

    SessionBus bus_;
    Start plain_;
};

void DesktopSessionTest::initTestCase()
{
    QVERIFY2(!bus_.address().empty(), bus_.error().c_str());
    // Without GTK's platform theme a GNOME session would have nothing to load.
    const QString gtkTheme =
        QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platformthemes/libqgtk3.so");
    QVERIFY2(QFile::exists(gtkTheme),
             qPrintable(gtkTheme + QStringLiteral(" is missing (package qt6-gtk-platformtheme)")));

    QTemporaryDir noSettings;
    plain_ = startProgram({}, busAddress(), noSettings.path());
    QVERIFY2(!plain_.shot.isNull(), "the program showed no still window, or left it on the screen");
}

// Its pictures are all in one format that Qt reads itself: no image plugin
// needs to be found, let alone have its metadata read.
void DesktopSessionTest::readsNoImageFormatPlugin()
{
    QVERIFY2(plain_.pluginLog.contains(QStringLiteral("/platforms")), "Qt said nothing about its plugins");
    QVERIFY2(!plain_.pluginLog.contains(QStringLiteral("/imageformats")), qPrintable(plain_.pluginLog));
}

// The icon follows the first frame, but it does follow.
void DesktopSessionTest::windowOffersItsIcon()
{
    for (const char* size : {"Icon (32 x 32)", "Icon (48 x 48)", "Icon (64 x 64)"})
        QVERIFY2(plain_.iconProperty.contains(QString::fromLatin1(size)), qPrintable(plain_.iconProperty.left(200)));
}

void DesktopSessionTest::startsAsInAPlainSession_data()
{
    QTest::addColumn<QString>("desktop");
    QTest::addColumn<QString>("settingsFile");
    QTest::addColumn<QByteArray>("settings");

    // Both in dark mode with a large font of their own.
    QTest::newRow("GNOME") << QStringLiteral("GNOME") << QStringLiteral("gtk-3.0/settings.ini")
                           << QByteArray("[Settings]\ngtk-application-prefer-dark-theme=1\n"
                                         "gtk-font-name=DejaVu Sans 16\n");
    QTest::newRow("KDE") << QStringLiteral("KDE") << QStringLiteral("kdeglobals")
                         << QByteArray("[General]\nfont=DejaVu Sans,16,-1,5,50,0,0,0,0,0\n"
                                       "[Colors:Window]\nBackgroundNormal=35,38,41\nForegroundNormal=239,240,241\n"
                                       "[Colors:Button]\nBackgroundNormal=49,54,59\nForegroundNormal=239,240,241\n"
                                       "[Colors:View]\nBackgroundNormal=27,30,32\nForegroundNormal=239,240,241\n");
}

void DesktopSessionTest::startsAsInAPlainSession()
{
    QFETCH(QString, desktop);
    QFETCH(QString, settingsFile);
    QFETCH(QByteArray, settings);

    const DesktopSettings desktopSettings(settingsFile, settings);
    const Start start = startProgram(desktop, busAddress(), desktopSettings.home.path());
    QVERIFY2(!start.shot.isNull(), "the program showed no still window, or left it on the screen");
    QCOMPARE(start.themeFiles, QStringList());
    QVERIFY2(start.shot == plain_.shot, "the window's pixels differ from those of a plain start");
}

QTEST_MAIN(DesktopSessionTest)
#include "desktop_session_test.moc"
