// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPalette>

namespace ui {

// The colours of a plain light desktop, for whatever the window's own table
// leaves open: text, text boxes, scroll bars, borders and the selection.
// Every role is set, so none comes from the desktop, whose palette (and the
// style's standard one, which follows it) may be dark.
QPalette lightPalette();

} // namespace ui
