// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/linux/captioned_window.h"

#include "ui/desktop/fixed_size_guard.h"
#include "ui/platform/linux/caption_bar.h"

#include <QEvent>

namespace ui {

CaptionedWindow::CaptionedWindow(QWidget& content)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
    , content_(&content)
    , contentFlags_(content.windowFlags())
{
    setWindowTitle(content.windowTitle());
    caption_ = new CaptionBar(this);
    const QSize client = content.minimumSize();
    // A smallest size but no largest: a compositor that maximises the window
    // anyway (weston does, on its key) ends the program unless its next frame
    // fills the maximised area. The guard then shrinks it back.
    setMinimumSize(client.width(), CaptionBar::kHeight + client.height());
    resize(minimumSize());
    new FixedSizeGuard(this);
    caption_->setGeometry(0, 0, client.width(), CaptionBar::kHeight);

    // Reparenting takes the focus out of the content; its first control has
    // it again when the window first shows.
    QWidget* focused = content.focusWidget();
    content.setParent(this, Qt::Widget);
    content.move(0, CaptionBar::kHeight);
    content.show();
    if (focused)
        focused->setFocus();
}

CaptionedWindow::~CaptionedWindow()
{
    if (content_) {
        content_->hide();
        content_->setParent(nullptr, contentFlags_);
    }
}

// The caption bar shows whether the window is active, and the window's icon,
// which the application gives only after the first frame.
void CaptionedWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowIconChange || event->type() == QEvent::ActivationChange)
        caption_->update();
    QWidget::changeEvent(event);
}

} // namespace ui
