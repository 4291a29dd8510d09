// SPDX-License-Identifier: GPL-3.0-or-later
// The window under a caption bar of its own, as on a Wayland desktop that
// draws no title bars.
#include "tests/support/form1_fixture.h"

#include "ui/form1.h"
#include "ui/platform/linux/caption_bar.h"
#include "ui/platform/linux/captioned_window.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QPalette>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

class CaptionedWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ui::Form1> form;
    std::unique_ptr<ui::CaptionedWindow> captioned;

    // The object names of the widgets that Tab reaches, in order, from the
    // window's first focus.
    static QStringList tabCycle(int presses)
    {
        QStringList names;
        for (int i = 0; i < presses; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            names << QApplication::focusWidget()->objectName();
        }
        return names;
    }

private slots:
    void initTestCase() { Form1Fixture::startApplication(); }
    void init()
    {
        form = std::make_unique<ui::Form1>();
        captioned = std::make_unique<ui::CaptionedWindow>(*form);
        captioned->show();
        QVERIFY(QTest::qWaitForWindowActive(captioned.get()));
    }
    void cleanup()
    {
        captioned.reset();
        form.reset();
    }

    void captionSitsAboveTheClientArea()
    {
        QVERIFY(captioned->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(captioned->size(), QSize(486, 387 + ui::CaptionBar::kHeight));
        QCOMPARE(captioned->minimumSize(), captioned->size());
        QCOMPARE(form->parentWidget(), captioned.get());
        QCOMPARE(form->geometry(), QRect(0, ui::CaptionBar::kHeight, 486, 387));
        QCOMPARE(captioned->captionBar()->geometry(), QRect(0, 0, 486, ui::CaptionBar::kHeight));
        QCOMPARE(captioned->windowTitle(), form->windowTitle());
    }

    // The caption adds no tab stop: Tab goes round the form's controls as in
    // the bare form, which starts with the same focus.
    void tabOrderIsTheForms()
    {
        QCOMPARE(QApplication::focusWidget()->objectName(), u"Text1(0)"_s);
        const QStringList captionedCycle = tabCycle(40);
        captioned.reset();
        form = std::make_unique<ui::Form1>();
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QCOMPARE(QApplication::focusWidget()->objectName(), u"Text1(0)"_s);
        QCOMPARE(captionedCycle, tabCycle(40));
    }

    void closeButtonIsNamedForScreenReadersButTakesNoFocus()
    {
        QAbstractButton* close = captioned->captionBar()->closeButton();
        QCOMPARE(close->focusPolicy(), Qt::NoFocus);
        QCOMPARE(captioned->captionBar()->focusPolicy(), Qt::NoFocus);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(close);
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::Button);
        QCOMPARE(accessible->text(QAccessible::Name), u"Затвори"_s);
        QVERIFY(accessible->actionInterface());
    }

    void closeButtonClosesTheWindow()
    {
        QAbstractButton* close = captioned->captionBar()->closeButton();
        QTest::mouseClick(close, Qt::LeftButton);
        QVERIFY(!captioned->isVisible());
    }

    void doubleClickOnTheCaptionChangesNothing()
    {
        const QRect before = captioned->geometry();
        QTest::mouseDClick(captioned->captionBar(), Qt::LeftButton, {}, QPoint(240, 15));
        QCOMPARE(captioned->windowState(), Qt::WindowNoState);
        QCOMPARE(captioned->geometry(), before);
        QVERIFY(captioned->isVisible());
    }

    // The caption's face is the desktop's sans-serif or another that the
    // program can count on, never a fixed-pitch one that fontconfig gives
    // for the alias where it has no other.
    void captionIsInAProportionalBoldFace()
    {
        const QFontInfo caption(captioned->captionBar()->font());
        QVERIFY2(!caption.fixedPitch(), qPrintable(caption.family()));
        QVERIFY(caption.bold());
        QCOMPARE(caption.pixelSize(), 14);
    }

    // Its greys are its own: a dark desktop palette changes none of its pixels.
    void darkPaletteChangesNothing()
    {
        const QImage light = captioned->captionBar()->grab().toImage();
        const QPalette original = QApplication::palette();
        QPalette dark(QColor(0x30, 0x30, 0x30), QColor(0x20, 0x20, 0x20));
        dark.setColor(QPalette::WindowText, Qt::white);
        dark.setColor(QPalette::ButtonText, Qt::white);
        QApplication::setPalette(dark);
        const QImage underDark = captioned->captionBar()->grab().toImage();
        QApplication::setPalette(original);
        QCOMPARE(underDark, light);
    }

    // At any scale the caption is drawn at the screen's pixels, not enlarged.
    void drawnAtTheScreensPixels()
    {
        const QPixmap caption = captioned->captionBar()->grab();
        QCOMPARE(caption.devicePixelRatio(), captioned->devicePixelRatioF());
        QCOMPARE(caption.size(), (QSizeF(486, ui::CaptionBar::kHeight) * captioned->devicePixelRatioF()).toSize());
    }

    // Destroyed, the captioned window gives the form back as a window of its own.
    void givesTheFormBack()
    {
        const Qt::WindowFlags flags = ui::Form1().windowFlags();
        captioned.reset();
        QVERIFY(form->isWindow());
        QCOMPARE(form->parentWidget(), nullptr);
        QCOMPARE(form->windowFlags(), flags);
        QVERIFY(!form->isVisible());
    }
};

QTEST_MAIN(CaptionedWindowTest)
#include "captioned_window_test.moc"
