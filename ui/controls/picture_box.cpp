// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/picture_box.h"

#include "ui/controls/focus_ring.h"
#include "ui/controls/picture_file.h"

#include <QPainter>

namespace ui {

namespace {

// The sunken border of a Windows panel: the palette's dark over its shadow at
// the top and left, light over midlight at the bottom and right. Drawn as filled rectangles,
// each one logical pixel thick, so that at any scale the border is two logical
// pixels wide and meets the picture; Qt's own panel drawing uses lines one
// device pixel wide and, on a scaled screen, leaves a gap of the window's
// colour inside.
void drawSunkenBorder(QPainter& painter, const QRect& outer, const QPalette& palette)
{
    const int w = outer.width();
    const int h = outer.height();
    painter.translate(outer.topLeft());
    painter.fillRect(QRect(0, 0, w - 1, 1), palette.dark());
    painter.fillRect(QRect(0, 1, 1, h - 2), palette.dark());
    painter.fillRect(QRect(0, h - 1, w, 1), palette.light());
    painter.fillRect(QRect(w - 1, 0, 1, h - 1), palette.light());
    painter.fillRect(QRect(1, 1, w - 3, 1), palette.shadow());
    painter.fillRect(QRect(1, 2, 1, h - 4), palette.shadow());
    painter.fillRect(QRect(1, h - 2, w - 2, 1), palette.midlight());
    painter.fillRect(QRect(w - 2, 1, 1, h - 3), palette.midlight());
    painter.translate(-outer.topLeft());
}

} // namespace

PictureBox::PictureBox(QWidget* parent)
    : QLabel(parent)
{
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken); // always two pixels wide
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFocusPolicy(Qt::StrongFocus);
}

QPixmap PictureBox::picture()
{
    if (!pictureFile_.isEmpty()) {
        QPixmap decoded = QPixmap::fromImage(readPicture(pictureFile_));
        decoded.setDevicePixelRatio(pictureFileRatio_);
        pictureFile_.clear();
        setPixmap(decoded);
    }
    return pixmap();
}

void PictureBox::setPicture(const QPixmap& picture)
{
    pictureFile_.clear();
    setPixmap(picture); // shares the image, no copy of its pixels
    resize(picture.deviceIndependentSize().toSize() + QSize(2 * kBorder, 2 * kBorder));
}

void PictureBox::setPictureFile(const QString& resource, qreal devicePixelRatio)
{
    const QSize pixels = pictureSize(resource);
    if (pixels.isEmpty())
        qFatal("The picture %s is missing from the program's resources", qPrintable(resource));
    pictureFile_ = resource;
    pictureFileRatio_ = devicePixelRatio;
    resize((QSizeF(pixels) / devicePixelRatio).toSize() + QSize(2 * kBorder, 2 * kBorder));
    if (isVisible())
        picture();
}

void PictureBox::showEvent(QShowEvent* event)
{
    picture(); // decoded before it is first painted
    QLabel::showEvent(event);
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (hasFocus())
        drawFocusRing(painter, rect(), palette());
    else
        drawSunkenBorder(painter, rect(), palette());
    painter.drawPixmap(contentsRect().topLeft(), pixmap());
}

void PictureBox::showSameAs(PictureBox& other)
{
    setPicture(other.picture());
    setAccessibleDescription(other.accessibleDescription());
}

} // namespace ui
