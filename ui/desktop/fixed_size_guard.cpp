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
    , window(window)
{
    window->installEventFilter(this);
}

bool FixedSizeGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window) {
        // The window system's window exists once the widget is about to show.
        if (event->type() == QEvent::Show && window->isWindow() && window->windowHandle() != native) {
            native = window->windowHandle();
            if (native)
                native->installEventFilter(this);
        }
    } else if (watched == native && event->spontaneous()
               && (event->type() == QEvent::WindowStateChange || event->type() == QEvent::Resize)) {
        // Whatever the desktop reports after a request is its answer: on
        // Wayland each report comes with a configure of the compositor's,
        // which Qt has acknowledged by then, so that a size asked for after
        // it is the window's own to choose again; an X11 window manager may
        // answer with the size alone.
        leaving = false;
        restoreSoon();
    }
    return QObject::eventFilter(watched, event);
}

bool FixedSizeGuard::isHeld() const
{
    return window->size() == window->minimumSize() && !(window->windowState() & kOversized);
}

// A desktop's change comes as several reports (state, size, place), each of
// them first to the window system's window and then to the widget: the guard
// looks at the window once all that have come are through.
void FixedSizeGuard::restoreSoon()
{
    if (restoreQueued)
        return;
    restoreQueued = true;
    QMetaObject::invokeMethod(this, &FixedSizeGuard::restore, Qt::QueuedConnection);
}

void FixedSizeGuard::restore()
{
    restoreQueued = false;
    if (isHeld()) {
        refused = 0;
        return;
    }
    if (leaving || refused >= kMostRefusals)
        return;
    ++refused;
    // Out of the state first, and the size only once the desktop has said
    // that the window has left it.
    if (window->windowState() & kOversized) {
        leaving = true;
        window->setWindowState(window->windowState() & ~kOversized);
        return;
    }
    window->resize(window->minimumSize());
}

} // namespace ui
