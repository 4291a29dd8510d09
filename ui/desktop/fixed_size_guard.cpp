// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/desktop/fixed_size_guard.h"

#include <QEvent>
#include <QWidget>

namespace ui {
namespace {

constexpr Qt::WindowStates kOversized = Qt::WindowMaximized | Qt::WindowFullScreen;
// A window manager's change arrives as several events (state, then size, then
// position); the guard answers once they have stopped.
constexpr int kSettleMilliseconds = 100;
constexpr int kMostRefusals = 5;

} // namespace

FixedSizeGuard::FixedSizeGuard(QWidget* window)
    : QObject(window)
    , window(window)
{
    settle.setSingleShot(true);
    settle.setInterval(kSettleMilliseconds);
    connect(&settle, &QTimer::timeout, this, &FixedSizeGuard::restore);
    window->installEventFilter(this);
}

bool FixedSizeGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window && (event->type() == QEvent::Resize || event->type() == QEvent::WindowStateChange)) {
        if (isHeld())
            refused = 0;
        else if (refused < kMostRefusals)
            settle.start();
    }
    return QObject::eventFilter(watched, event);
}

bool FixedSizeGuard::isHeld() const
{
    return window->size() == window->minimumSize() && !(window->windowState() & kOversized);
}

void FixedSizeGuard::restore()
{
    if (isHeld())
        return;
    ++refused;
    // Out of the state first, and the size in the next round: a Wayland
    // compositor ends the program if a frame of another size comes before it
    // has answered.
    if (window->windowState() & kOversized) {
        window->setWindowState(window->windowState() & ~kOversized);
        settle.start();
        return;
    }
    window->resize(window->minimumSize());
}

} // namespace ui
