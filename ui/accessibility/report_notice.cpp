// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/accessibility/report_notice.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QPlainTextEdit>
#include <QTextDocument>

namespace ui {

// Turns each text change of a report box into a notification for screen readers. A change reaches
// announce() through textChanged, which emits reportWritten and then, while accessibility is
// active, sends hide and show events for the notice. The accessible interface stores no text or
// state; it reads the box when asked. The notice must stay the box's child, since both classes
// cast its parent to QPlainTextEdit.
ReportNotice::ReportNotice(QPlainTextEdit* report)
    : QObject(report)
{
}

void ReportNotice::announce()
{
    const bool empty = static_cast<QPlainTextEdit*>(parent())->document()->isEmpty();
    if (!empty)
        emit reportWritten();
    if (!QAccessible::isActive())
        return;
    // Hiding comes first so that a second report in a row counts as newly shown; when the box was
    // cleared, the hide is all that is sent.
    QAccessibleEvent hidden(this, QAccessible::ObjectHide);
    QAccessible::updateAccessibility(&hidden);
    if (empty)
        return;
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

void announceReports(QPlainTextEdit* report)
{
    // Call this once per box: a second call would add another notice, and each change would be
    // announced twice.
    auto* notice = new ReportNotice(report);
    QObject::connect(report, &QPlainTextEdit::textChanged, notice, &ReportNotice::announce);
}

namespace {

// It shows while the box holds a report; each report shows it anew.
class ReportNoticeAccessible : public QAccessibleObject {
public:
    explicit ReportNoticeAccessible(ReportNotice* notice)
        : QAccessibleObject(notice)
    {
    }

    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(report()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QWindow* window() const override { return report()->window()->windowHandle(); }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? report()->toPlainText().trimmed() : QString();
    }
    QRect rect() const override { return QRect(report()->mapToGlobal(QPoint(0, 0)), report()->size()); }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = !report()->isVisible() || report()->document()->isEmpty();
        state.offscreen = state.invisible;
        return state;
    }

private:
    QPlainTextEdit* report() const { return static_cast<QPlainTextEdit*>(object()->parent()); }
};

} // namespace

QAccessibleInterface* makeReportNoticeAccessible(ReportNotice* notice)
{
    return new ReportNoticeAccessible(notice);
}

} // namespace ui
