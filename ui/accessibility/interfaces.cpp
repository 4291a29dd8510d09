// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/accessibility/interfaces.h"

#include "ui/accessibility/list.h"
#include "ui/accessibility/read_only_text.h"
#include "ui/accessibility/report_notice.h"
#include "ui/controls/list_box.h"
#include "ui/controls/text_box.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace ui {
namespace {

template <typename Widget>
bool isExactly(const QString& className, QObject* object)
{
    return className == QLatin1StringView(Widget::staticMetaObject.className()) && qobject_cast<Widget*>(object);
}

QAccessibleInterface* programInterface(const QString& className, QObject* object)
{
    if (isExactly<TextBox>(className, object))
        return makeReadOnlyTextAccessible(static_cast<TextBox*>(object));
    if (isExactly<ReportNotice>(className, object))
        return makeReportNoticeAccessible(static_cast<ReportNotice*>(object));
    if (isExactly<ListBox>(className, object))
        return makeListAccessible(static_cast<ListBox*>(object));
    // A top-level window, named by its caption; Qt takes a plain widget for a
    // filler. Asked for its own class only, so that any class with an
    // interface of Qt's (a dialog, a menu) keeps it.
    if (object->isWidgetType() && className == QLatin1StringView(object->metaObject()->className())) {
        auto* widget = static_cast<QWidget*>(object);
        if (widget->windowType() == Qt::Window)
            return new QAccessibleWidget(widget, QAccessible::Window);
    }
    return nullptr;
}

} // namespace

void installAccessibleInterfaces()
{
    QAccessible::installFactory(programInterface); // Qt installs each factory only once
}

} // namespace ui
