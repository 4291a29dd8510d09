// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>

class QWidget;
class QWindow;

namespace ui {

// Holds a fixed-size window at its size where the desktop does not honour the
// window's size hints: some window managers maximise, tile, make fullscreen or
// resize any window on request (a key, a menu, another program). The guard
// takes the window out of the maximised and fullscreen states and asks for its
// own size again once the desktop has answered, so the window settles after
// one step instead of fighting the window manager frame by frame.
//
// It never asks for a size while the desktop still holds the window
// maximised or fullscreen: a Wayland compositor sets the size in those
// states, and ends the program if a frame of another size comes (xdg-shell).
// So it waits for the desktop's own report that the state is left, however
// late that comes, not for a time.
class FixedSizeGuard : public QObject {
    Q_OBJECT
public:
    // Guards the window's current fixed size; the window becomes the guard's parent.
    explicit FixedSizeGuard(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isHeld() const;
    void restoreSoon();
    void restore();

    QWidget* window_;
    // The window system's window, to which the desktop's reports come. The
    // widget itself hears of a state only where it differs from the one it
    // asked for, and so never of the desktop's answer.
    QPointer<QWindow> native_;
    // Asked to leave the maximised or fullscreen state, and not yet answered.
    bool leaving_ = false;
    bool restoreQueued_ = false;
    // Requests in a row that the window manager has turned down; the guard
    // gives up after a few so that a manager that insists never makes it flicker.
    int refused_ = 0;
};

} // namespace ui
