// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>
#include <QPixmap>

namespace ui {

// Shows one picture inside a sunken 2 pixel border and sizes itself to it,
// keeping its top-left corner. With the focus, the border turns into a focus
// ring; the picture itself is never covered.
class PictureBox : public QLabel {
    Q_OBJECT
public:
    static constexpr int kBorder = 2;

    explicit PictureBox(QWidget* parent = nullptr);

    QPixmap picture() const { return pixmap(); }
    void setPicture(const QPixmap& picture);
    // Shows the other box's very picture, and tells a screen reader what it shows.
    void showSameAs(const PictureBox& other);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace ui
