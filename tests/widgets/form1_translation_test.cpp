// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own texts in the window, such as the text boxes' right-click menu, are
// Bulgarian whatever language the desktop speaks (the test runs in English).

#include "tests/support/form1_fixture.h"

#include "ui/desktop/qt_translation.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>

#include <memory>

using namespace Qt::StringLiterals;

class Form1TranslationTest : public QObject, Form1Fixture {
    Q_OBJECT
private slots:
    void initTestCase() { ui::useBulgarianQtTexts(*qApp); }
    void init() { start(); }
    void cleanup() { stop(); }

    void textBoxMenusAreBulgarian_data();
    void textBoxMenusAreBulgarian();
};

void Form1TranslationTest::textBoxMenusAreBulgarian_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("assignment") << u"Text1(0)"_s;
    QTest::newRow("report") << u"Text1(1)"_s;
}

void Form1TranslationTest::textBoxMenusAreBulgarian()
{
    QFETCH(QString, name);

    auto* box = control<QPlainTextEdit>(name);
    box->selectAll(); // so that "Copy" is on offer too
    const std::unique_ptr<QMenu> menu(box->createStandardContextMenu());
    QStringList entries;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator())
            entries << action->text().section(u'\t', 0, 0).remove(u'&'); // the key shortcut stays as it is
    }
    // A read-only box offers at least copying and selecting everything.
    QVERIFY2(entries.size() >= 2, qPrintable(entries.join(u", ")));
    static const QRegularExpression bulgarian(u"^[\\p{Cyrillic} ]+$"_s);
    for (const QString& entry : entries)
        QVERIFY2(bulgarian.match(entry).hasMatch(), qPrintable(u"\"%1\" in %2"_s.arg(entry, entries.join(u", "))));
}

QTEST_MAIN(Form1TranslationTest)
#include "form1_translation_test.moc"
