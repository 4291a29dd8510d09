// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/desktop/fixed_size_guard.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace ui {
namespace {

constexpr Qt::WindowStates kOversized = Qt::WindowMaximized | Qt::WindowFullScreen;
constexpr int kMostRefusals = 5;

} // namespace

FixedSizeGuard::FixedSizeGuard(QWidget* window)
    : QObject(window)
    , window_(window)
{
    window->installEventFilter(this);
}

bool FixedSizeGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_) {
        // The window system's window exists once the widget is about to show.
        if (event->type() == QEvent::Show && window_->isWindow() && window_->windowHandle() != native_) {
            native_ = window_->windowHandle();
            if (native_)
                native_->installEventFilter(this);
        }
    } else if (watched == native_ && event->spontaneous()
               && (event->type() == QEvent::WindowStateChange || event->type() == QEvent::Resize)) {
        // Whatever the desktop reports after a request is its answer: on
        // Wayland each report comes with a configure of the compositor's,
        // which Qt has acknowledged by then, so that a size asked for after
        // it is the window's own to choose again; an X11 window manager may
        // answer with the size alone.
        leaving_ = false;
        restoreSoon();
    }
    return QObject::eventFilter(watched, event);
}

bool FixedSizeGuard::isHeld() const
{
    return window_->size() == window_->minimumSize() && !(window_->windowState() & kOversized);
}

// A desktop's change comes as several reports (state, size, place), each of
// them first to the window system's window and then to the widget: the guard
// looks at the window once all that have come are through.
void FixedSizeGuard::restoreSoon()
{
    if (restoreQueued_)
        return;
    restoreQueued_ = true;
    QMetaObject::invokeMethod(this, &FixedSizeGuard::restore, Qt::QueuedConnection);
}

void FixedSizeGuard::restore()
{
    restoreQueued_ = false;
    if (isHeld()) {
        refused_ = 0;
        return;
    }
    if (leaving_ || refused_ >= kMostRefusals)
        return;
    ++refused_;
    // Out of the state first, and the size only once the desktop has said
    // that the window has left it.
    if (window_->windowState() & kOversized) {
        leaving_ = true;
        window_->setWindowState(window_->windowState() & ~kOversized);
        return;
    }
    window_->resize(window_->minimumSize());
}

} // namespace ui
