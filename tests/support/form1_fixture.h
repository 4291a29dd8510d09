// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/form1.h"
#include "ui/startup.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <memory>

// A freshly started window, shown and active, for each test function, in an
// application started as the program starts it.
class Form1Fixture {
public:
    // The application, started once, as the program starts it: the window
    // takes its font from it.
    static void startApplication()
    {
        static const bool applicationStarted = (ui::startApplication(*qApp), true);
        Q_UNUSED(applicationStarted);
    }

    void start()
    {
        startApplication();
        form = std::make_unique<ui::Form1>();
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    void stop() { form.reset(); }

    template <typename Widget = QWidget>
    Widget* control(const QString& name) const
    {
        auto* widget = form->findChild<Widget*>(name);
        if (!widget)
            qFatal("no control %s", qPrintable(name));
        return widget;
    }

    std::unique_ptr<ui::Form1> form;
};
