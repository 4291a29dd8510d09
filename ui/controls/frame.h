// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QGroupBox>

namespace ui {

// A group of option buttons: an etched border with the caption at its top
// left, the whole rectangle in the frame's own colour. Styles draw group
// boxes in shades of their own, so the frame paints itself.
// Neighbouring option buttons may overlap by a pixel or two; each stands in
// front of its left neighbour, whose overlapping part is only background, so
// that no button's mark is cut.
class Frame : public QGroupBox {
    Q_OBJECT
public:
    explicit Frame(const QString& caption, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void childEvent(QChildEvent* event) override;
};

} // namespace ui
