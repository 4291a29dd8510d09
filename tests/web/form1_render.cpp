// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the window as the Linux program shows it after a series of user
// actions, for the web page's tests to compare with. Run it offscreen.
//
//   form1-render OUT.png [STEP...]     the window after the steps, as PNG
//   form1-render --controls            each control's rectangle in the window, as JSON
//
// A step is click:NAME (a click in the middle of the control so named),
// click:NAME@X,Y (a click at X,Y in the control), key:KEY (a key as QKeySequence names it, e.g. Tab, Down, Space, 1),
// act:NAME (the control's own first accessible action, as a screen reader
// does it: press a button, check an option) or act:NAME/ROW (that of the
// list's item ROW: choose it).
#include "ui/form1.h"
#include "ui/startup.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeySequence>
#include <QTest>
#include <QWidget>

#include <cstdio>

namespace {

bool apply(ui::Form1& form, const QString& step)
{
    if (step.startsWith(QLatin1String("click:"))) {
        const QStringList parts = step.mid(6).split(u'@');
        auto* control = form.findChild<QWidget*>(parts.first());
        if (!control)
            return false;
        QPoint at = control->rect().center();
        if (parts.size() == 2) {
            const QStringList xy = parts.last().split(u',');
            at = QPoint(xy.value(0).toInt(), xy.value(1).toInt());
        }
        // The click lands on whichever child is there, as a real one would.
        QWidget* target = control->childAt(at) ? control->childAt(at) : control;
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(control, at));
        return true;
    }
    if (step.startsWith(QLatin1String("act:"))) {
        const QStringList parts = step.mid(4).split(u'/');
        auto* control = form.findChild<QWidget*>(parts.first());
        QAccessibleInterface* target = control ? QAccessible::queryAccessibleInterface(control) : nullptr;
        if (target && parts.size() == 2)
            target = target->child(parts.last().toInt());
        QAccessibleActionInterface* actions = target ? target->actionInterface() : nullptr;
        if (!actions || actions->actionNames().isEmpty())
            return false;
        actions->doAction(actions->actionNames().first());
        // A pressed button clicks once it has shown itself down for a moment.
        if (auto* button = qobject_cast<QAbstractButton*>(control); button && parts.size() == 1)
            return QTest::qWaitFor([button] { return !button->isDown(); });
        return true;
    }
    if (step.startsWith(QLatin1String("key:"))) {
        const QKeySequence key = QKeySequence::fromString(step.mid(4));
        if (key.isEmpty())
            return false;
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &form;
        QTest::keyClick(target, key[0].key(), key[0].keyboardModifiers());
        return true;
    }
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    ui::prepareStart();
    QApplication application(argc, argv);
    ui::startApplication(application);
    ui::Form1 form;
    form.show();
    if (!QTest::qWaitForWindowActive(&form)) {
        std::fprintf(stderr, "form1-render: the window never became active\n");
        return 1;
    }
    const QStringList arguments = application.arguments().mid(1);
    if (arguments.value(0) == QLatin1String("--controls")) {
        QJsonObject controls;
        for (const QWidget* control : form.findChildren<QWidget*>()) {
            if (control->objectName().isEmpty() || !control->isVisible())
                continue;
            const QRect r(control->mapTo(&form, QPoint(0, 0)), control->size());
            controls.insert(control->objectName(), QJsonArray{r.x(), r.y(), r.width(), r.height()});
        }
        std::fputs(QJsonDocument(controls).toJson(QJsonDocument::Compact).constData(), stdout);
        return 0;
    }
    if (arguments.isEmpty()) {
        std::fprintf(stderr, "usage: form1-render OUT.png [STEP...] | --controls\n");
        return 2;
    }
    for (const QString& step : arguments.mid(1)) {
        if (!apply(form, step)) {
            std::fprintf(stderr, "form1-render: cannot do %s\n", qPrintable(step));
            return 2;
        }
    }
    QTest::qWait(50);
    // Drawn into the pixel format of Qt for WebAssembly's window (RGBA8888,
    // not premultiplied), whose blending rounds a few half-transparent
    // pixels, such as those of Fusion's focus frame, one step apart from a
    // premultiplied image's.
    const qreal ratio = form.devicePixelRatio();
    QImage image(form.size() * ratio, QImage::Format_RGBA8888);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    form.render(&image);
    if (!image.save(arguments.first(), "PNG")) {
        std::fprintf(stderr, "form1-render: cannot write %s\n", qPrintable(arguments.first()));
        return 1;
    }
    return 0;
}
