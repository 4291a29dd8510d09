// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QRgb>
#include <QSize>

#include <array>
#include <optional>
#include <span>

namespace ui {

enum class ControlKind { PictureBox, PushButton, Frame, OptionButton, ListBox, TextBox, Label };

inline constexpr int kNoIndex = -1; // a control that is not part of an array

// One control of the window. Texts are UTF-8.
struct ControlDefinition {
    const char* name; // the control array, e.g. "Option2"
    int index;        // element of the array, or kNoIndex
    ControlKind kind;
    const char* container;          // "Form1" or the frame that holds the control
    const char* content;            // caption, text, list items one per line, or picture resource
    std::optional<QRgb> background; // empty: the platform's default
    QRect geometry;                 // logical pixels, from the container's top left
    int tab;                        // position in the tab order
    bool visible;
    const char* accessibleName = nullptr;        // what a screen reader calls a control without a caption
    const char* accessibleDescription = nullptr; // what a picture shows, in words
};

struct WindowDefinition {
    const char* name;
    QSize clientSize;
    QRgb background;
    const char* fontFamily;
    int fontPointSize;
    const char* caption;
    std::array<const char*, 3> icon; // the same picture drawn at each size, smallest first
};

const WindowDefinition& form1Window();

// Every control, in the order the window defines them; containers come before
// the controls they hold.
std::span<const ControlDefinition> form1Controls();

} // namespace ui
