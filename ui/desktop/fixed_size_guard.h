// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QTimer>

class QWidget;

namespace ui {

// Holds a fixed-size window at its size where the desktop does not honour the
// window's size hints: some window managers maximise, tile, make fullscreen or
// resize any window on request (a key, a menu, another program). The guard
// takes the window out of the maximised and fullscreen states and asks for its
// own size again, once the desktop has finished its change, so the window
// settles after one step instead of fighting the window manager frame by frame.
class FixedSizeGuard : public QObject {
    Q_OBJECT
public:
    // Guards the window's current fixed size; the window becomes the guard's parent.
    explicit FixedSizeGuard(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isHeld() const;
    void restore();

    QWidget* window;
    QTimer settle;
    // Requests in a row that the window manager has turned down; the guard
    // gives up after a few so that a manager that insists never makes it flicker.
    int refused = 0;
};

} // namespace ui
