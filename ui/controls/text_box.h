// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPlainTextEdit>

namespace ui {

// A multi-line text the user can read, select and copy, by mouse and by
// keyboard, but never change: not by typing, pasting, dropping or an input
// method.
class TextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr);

    // Replaces the text and scrolls no further than it takes for the last
    // line to stand whole in the box: a text that fits shows from its first
    // line, a longer one with its end in view.
    void setPlainTextWithEndInView(const QString& text);

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    void inputMethodEvent(QInputMethodEvent* event) override;
};

} // namespace ui
