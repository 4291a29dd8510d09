// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>
#include <QPixmap>
#include <QString>

namespace ui {

// Shows one picture inside a sunken 2 pixel border and sizes itself to it,
// keeping its top-left corner. With the focus, the border turns into a focus
// ring; the picture itself is never covered.
class PictureBox : public QLabel {
    Q_OBJECT
public:
    static constexpr int kBorder = 2;

    explicit PictureBox(QWidget* parent = nullptr);

    QPixmap picture();
    void setPicture(const QPixmap& picture);
    // Sizes the box to the picture in the file now, but decodes it only when
    // the box first shows or its picture is asked for: most boxes stay hidden
    // until a choice hands their picture on.
    void setPictureFile(const QString& resource, qreal devicePixelRatio);
    // Shows the other box's very picture, and tells a screen reader what it shows.
    void showSameAs(PictureBox& other);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QString pictureFile_; // not decoded yet
    qreal pictureFileRatio_ = 1.0;
};

} // namespace ui
