// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QWidget>

namespace ui {

class CaptionBar;

// A window without the desktop's frame that shows another, fixed-size window
// below a caption bar of its own, where the desktop draws none. It holds the
// other window as its child but does not own it: it gives it back, hidden
// and top-level again, when it is destroyed.
class CaptionedWindow : public QWidget {
    Q_OBJECT
public:
    explicit CaptionedWindow(QWidget& content);
    ~CaptionedWindow() override;

    CaptionBar* captionBar() const { return caption_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    QPointer<QWidget> content_;
    Qt::WindowFlags contentFlags_;
    CaptionBar* caption_ = nullptr;
};

} // namespace ui
