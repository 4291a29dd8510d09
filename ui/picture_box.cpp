// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture_box.h"

#include "picture_file.h"

namespace ui {

PictureBox::PictureBox(QWidget* parent)
    : QLabel(parent)
{
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken); // always two pixels wide
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFocusPolicy(Qt::StrongFocus);
}

// Decodes a waiting file on the first request, then forgets its name, so later calls return the
// stored pixmap.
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
    // A file still waiting would otherwise be decoded over this picture at the next call of
    // picture().
    pictureFile_.clear();
    setPixmap(picture); // shares the image, no copy of its pixels
    resize(picture.deviceIndependentSize().toSize() + QSize(2 * kBorder, 2 * kBorder));
}

void PictureBox::setPictureFile(const QString& resource, qreal devicePixelRatio)
{
    // Only the size is needed yet: 200 pixels at ratio 2 take 100 logical ones plus both borders.
    const QSize pixels = pictureSize(resource);
    if (pixels.isEmpty())
        qFatal("The picture %s is missing from the program's resources", qPrintable(resource));
    pictureFile_ = resource;
    pictureFileRatio_ = devicePixelRatio;
    resize((QSizeF(pixels) / devicePixelRatio).toSize() + QSize(2 * kBorder, 2 * kBorder));
    // A box already on screen may get no further show event to start the decoding.
    if (isVisible())
        picture();
}

void PictureBox::showEvent(QShowEvent* event)
{
    picture(); // decoded before it is first painted
    QLabel::showEvent(event);
}

void PictureBox::showSameAs(PictureBox& other)
{
    // Asking through picture() decodes the other box's file even if that box is never shown.
    setPicture(other.picture());
    setAccessibleDescription(other.accessibleDescription());
}

} // namespace ui
