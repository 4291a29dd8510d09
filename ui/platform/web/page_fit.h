// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace ui {

// Makes the window as much smaller as the web page asks, now and whenever
// the page asks again, keeping it whole in the page's screen element. Call
// it before the window first shows.
void fitWindowToPage(QWidget& window);

} // namespace ui
