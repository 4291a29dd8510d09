// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QAccessibleInterface;
class QPlainTextEdit;

namespace ui {

// A screen reader follows the focus, which stays on the button that was
// pressed, so a report written elsewhere would go unheard. Each report
// written into the box is therefore also shown to screen readers as a
// notification, which they read out wherever the focus is.
void announceReports(QPlainTextEdit* report);

// Stands for the report box's announcement of each new report; a plain
// object, so that it draws nothing.
class ReportNotice : public QObject {
    Q_OBJECT
public:
    explicit ReportNotice(QPlainTextEdit* report);
    void announce();

signals:
    // Each new report, whether or not Qt's accessibility is active: the web
    // page tells its screen readers of reports by itself.
    void reportWritten();
};

// The notification that tells of a new report, as screen readers see it.
QAccessibleInterface* makeReportNoticeAccessible(ReportNotice* notice);

} // namespace ui
