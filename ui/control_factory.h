// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/form1_definition.h"

#include <QRgb>
#include <QString>

class QWidget;

namespace ui {

// "Option2(3)", or just "Frame1" for a control outside any array.
QString controlName(const char* name, int index);

// Creates the control of the given definition inside its container, with its
// geometry, colours, content and visibility. The container owns it.
QWidget* createControl(const ControlDefinition& definition, QWidget* container);

bool takesFocus(ControlKind kind);

// Lists and picture boxes show their focus inside themselves; the other
// controls that take it are ringed from outside.
bool drawsItsOwnFocusRing(ControlKind kind);

// Paints the whole widget in the colour, whichever palette role it fills with.
void fillBackground(QWidget* widget, QRgb colour);

} // namespace ui
