// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QAbstractButton;

namespace ui {

// The strip above a window's client area that shows the window's icon and
// caption and a close button, in the light greys of a GNOME desktop whatever
// the desktop's own colours. Dragging it moves the window; a double-click
// does nothing, since the window has one size only. Neither it nor its
// button takes the keyboard focus.
class CaptionBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 30;

    // Shows the caption and icon that the parent window has when it is made.
    explicit CaptionBar(QWidget* parent);

    QAbstractButton* closeButton() const { return closeButton_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QAbstractButton* closeButton_;
};

} // namespace ui
