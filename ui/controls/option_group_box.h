// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QGroupBox>

namespace ui {

// A frame of the window's table (Frame1, Frame2): a group of option buttons
// with an etched border and its caption at its top left, the whole rectangle
// in the frame's own colour. Styles draw group boxes in shades of their own,
// so this one paints itself.
// Neighbouring option buttons may overlap by a pixel or two; each stands in
// front of its left neighbour, whose overlapping part is only background, so
// that no button's mark is cut.
class OptionGroupBox : public QGroupBox {
    Q_OBJECT
public:
    explicit OptionGroupBox(const QString& caption, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void childEvent(QChildEvent* event) override;
};

} // namespace ui
