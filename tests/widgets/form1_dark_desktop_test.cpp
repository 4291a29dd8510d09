// SPDX-License-Identifier: GPL-3.0-or-later
// The window's colours are its own: a dark desktop palette changes nothing
// on it, and every caption stays readable on its background.

#include "tests/support/contrast.h"
#include "tests/support/form1_fixture.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// A desktop in dark mode: light text on dark surfaces.
QPalette darkDesktopPalette()
{
    QPalette dark;
    const QColor surface(45, 45, 48), base(30, 30, 30), text(235, 235, 235);
    dark.setColor(QPalette::Window, surface);
    dark.setColor(QPalette::WindowText, text);
    dark.setColor(QPalette::Base, base);
    dark.setColor(QPalette::AlternateBase, surface);
    dark.setColor(QPalette::Text, text);
    dark.setColor(QPalette::Button, surface);
    dark.setColor(QPalette::ButtonText, text);
    dark.setColor(QPalette::Highlight, QColor(38, 79, 120));
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    // A desktop's accent is the user's own pick, here one unlike the highlight.
    dark.setColor(QPalette::Accent, QColor(214, 110, 20));
#endif
    dark.setColor(QPalette::HighlightedText, Qt::white);
    dark.setColor(QPalette::Light, QColor(80, 80, 80));
    dark.setColor(QPalette::Midlight, QColor(60, 60, 60));
    dark.setColor(QPalette::Mid, QColor(35, 35, 35));
    dark.setColor(QPalette::Dark, QColor(20, 20, 20));
    dark.setColor(QPalette::Shadow, Qt::black);
    return dark;
}

// A desktop in light mode, whatever the machine's own.
QPalette lightDesktopPalette()
{
    QPalette light(Qt::black, QColor(239, 239, 239)); // text and window; the shades follow from them
    light.setColor(QPalette::Base, Qt::white);
    light.setColor(QPalette::Text, Qt::black);
    return light;
}

// What a desktop theme does: one palette for the application, and the same
// again for each kind of control it themes on its own.
void setDesktopPalette(const QPalette& palette)
{
    QApplication::setPalette(palette);
    for (const char* kind : {"QLabel", "QAbstractButton", "QRadioButton", "QGroupBox", "QAbstractItemView", "QTextEdit",
                             "QTextControl", "QLineEdit", "QAbstractScrollArea"})
        QApplication::setPalette(palette, kind);
}

// Contrast between a caption's ink and its background within an area of a picture.
double captionContrast(const QImage& shot, QRect area)
{
    const auto [ink, background] = inkOnBackground(shot, area);
    return contrast(ink, background);
}

// Where each kind of control writes its caption, in its own logical pixels.
QRect captionArea(QWidget* widget)
{
    if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
        QStyleOptionButton option;
        option.initFrom(radio);
        return radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
    }
    if (auto* frame = qobject_cast<QGroupBox*>(widget))
        return QRect(0, 0, frame->width(), frame->fontMetrics().height()).adjusted(8, 0, 0, -3);
    if (qobject_cast<QPushButton*>(widget))
        return widget->rect().adjusted(4, 4, -4, -4);
    if (auto* scrollArea = qobject_cast<QAbstractScrollArea*>(widget))
        return scrollArea->viewport()->geometry().adjusted(1, 1, -1, -1);
    return widget->rect();
}

} // namespace

class Form1DarkDesktopTest : public QObject, Form1Fixture {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        desktop = QApplication::palette();
        // Run under a real dark desktop theme, the machine's palette must be dark to begin with.
        if (qEnvironmentVariableIsSet("EXPECT_DARK_DESKTOP"))
            QVERIFY2(luminance(desktop.color(QPalette::Window)) < luminance(desktop.color(QPalette::WindowText)),
                     "the desktop theme did not load");
    }
    void cleanup()
    {
        stop();
        setDesktopPalette(desktop);
    }

    void windowLooksTheSameOnADarkDesktop();
    void captionsStayReadable_data();
    void captionsStayReadable();

private:
    QImage shot() const { return form->grab().toImage(); }
    QPalette desktop;
};

void Form1DarkDesktopTest::windowLooksTheSameOnADarkDesktop()
{
    setDesktopPalette(lightDesktopPalette());
    start();
    const QImage light = shot();

    // The desktop turns dark while the window is open...
    setDesktopPalette(darkDesktopPalette());
    QCoreApplication::processEvents();
    QVERIFY(shot() == light);

    // ...or was dark before it opened.
    stop();
    start();
    QVERIFY(shot() == light);
}

void Form1DarkDesktopTest::captionsStayReadable_data()
{
    QTest::addColumn<QString>("control");

    for (const char* name :
         {"Label1(0)", "Label1(1)", "Label1(2)", "Label1(3)", "Label1(4)", "Label1(5)", "Frame1", "Frame2",
          "Option1(0)", "Option1(1)", "Option2(0)", "Option2(3)", "Command1(0)", "Command1(1)", "Text1(0)", "Text1(1)",
          // the chosen value, on the selection colour
          "List1(0)", "List1(1)", "List1(2)"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void Form1DarkDesktopTest::captionsStayReadable()
{
    QFETCH(QString, control);

    setDesktopPalette(darkDesktopPalette());
    start();
    // The C row shows, Label1(4) names a function and the report has lines.
    QTest::mouseClick(this->control(u"Option1(1)"_s), Qt::LeftButton);
    QTest::mouseClick(this->control(u"Command1(0)"_s), Qt::LeftButton);
    QVERIFY(!this->control<QPlainTextEdit>(u"Text1(1)"_s)->toPlainText().isEmpty());
    // Away from the boxes, whose focus and selection colours are not captions.
    this->control(u"Option2(0)"_s)->setFocus();

    QWidget* widget = this->control(control);
    const QPixmap grabbed = widget->grab();
    const QImage picture = grabbed.toImage();
    const QRectF logical = captionArea(widget);
    const qreal scale = grabbed.devicePixelRatio();
    const QRect area = QRectF(logical.topLeft() * scale, logical.size() * scale).toRect();
    const double ratio = captionContrast(picture, area & picture.rect());
    QVERIFY2(ratio >= 4.5, qPrintable(u"%1: contrast %2"_s.arg(control).arg(ratio)));
}

QTEST_MAIN(Form1DarkDesktopTest)
#include "form1_dark_desktop_test.moc"
