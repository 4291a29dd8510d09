// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "accessibility.h"
#include "form1.h"

#include <QTest>
#include <QWidget>

#include <memory>

// A freshly started window, shown and active, for each test function, with
// the accessible interfaces that the program's start installs.
class Form1Fixture {
public:
    void start()
    {
        ui::installAccessibleInterfaces();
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
