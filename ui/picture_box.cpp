// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture_box.h"

namespace ui {

PictureBox::PictureBox(QWidget* parent)
    : QLabel(parent)
{
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken); // always two pixels wide
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFocusPolicy(Qt::StrongFocus);
}

void PictureBox::setPicture(const QPixmap& picture)
{
    setPixmap(picture); // shares the image, no copy of its pixels
    resize(picture.deviceIndependentSize().toSize() + QSize(2 * kBorder, 2 * kBorder));
}

void PictureBox::showSameAs(const PictureBox& other)
{
    setPicture(other.picture());
    setAccessibleDescription(other.accessibleDescription());
}

} // namespace ui
