// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/light_palette.h"

#include <QWidget>

#include <algorithm>
#include <array>

namespace ui {
namespace {

struct RoleColours {
    QPalette::ColorRole role;
    QRgb enabled; // active and inactive alike
    QRgb disabled;
};

// clang-format off
constexpr auto kLightDesktop = std::to_array<RoleColours>({
//   role                         enabled                      disabled
    {QPalette::WindowText,        qRgb(0x00, 0x00, 0x00),      qRgb(0xbe, 0xbe, 0xbe)},
    {QPalette::Button,            qRgb(0xef, 0xef, 0xef),      qRgb(0xef, 0xef, 0xef)},
    {QPalette::Light,             qRgb(0xff, 0xff, 0xff),      qRgb(0xff, 0xff, 0xff)},
    {QPalette::Midlight,          qRgb(0xca, 0xca, 0xca),      qRgb(0xca, 0xca, 0xca)},
    {QPalette::Dark,              qRgb(0x9f, 0x9f, 0x9f),      qRgb(0xbe, 0xbe, 0xbe)},
    {QPalette::Mid,               qRgb(0xb8, 0xb8, 0xb8),      qRgb(0xb8, 0xb8, 0xb8)},
    {QPalette::Text,              qRgb(0x00, 0x00, 0x00),      qRgb(0xbe, 0xbe, 0xbe)},
    {QPalette::BrightText,        qRgb(0xff, 0xff, 0xff),      qRgb(0xff, 0xff, 0xff)},
    {QPalette::ButtonText,        qRgb(0x00, 0x00, 0x00),      qRgb(0xbe, 0xbe, 0xbe)},
    {QPalette::Base,              qRgb(0xff, 0xff, 0xff),      qRgb(0xef, 0xef, 0xef)},
    {QPalette::Window,            qRgb(0xef, 0xef, 0xef),      qRgb(0xef, 0xef, 0xef)},
    {QPalette::Shadow,            qRgb(0x76, 0x76, 0x76),      qRgb(0xb1, 0xb1, 0xb1)},
    {QPalette::Highlight,         qRgb(0x29, 0x77, 0xa8),      qRgb(0x91, 0x91, 0x91)}, // white text on it at 4.9:1
    {QPalette::HighlightedText,   qRgb(0xff, 0xff, 0xff),      qRgb(0xff, 0xff, 0xff)},
    {QPalette::Link,              qRgb(0x00, 0x00, 0xff),      qRgb(0x00, 0x00, 0xff)},
    {QPalette::LinkVisited,       qRgb(0xff, 0x00, 0xff),      qRgb(0xff, 0x00, 0xff)},
    {QPalette::AlternateBase,     qRgb(0xf7, 0xf7, 0xf7),      qRgb(0xf7, 0xf7, 0xf7)},
    {QPalette::NoRole,            qRgb(0x00, 0x00, 0x00),      qRgb(0x00, 0x00, 0x00)},
    {QPalette::ToolTipBase,       qRgb(0xff, 0xff, 0xdc),      qRgb(0xff, 0xff, 0xdc)},
    {QPalette::ToolTipText,       qRgb(0x00, 0x00, 0x00),      qRgb(0x00, 0x00, 0x00)},
    {QPalette::PlaceholderText,   qRgba(0x00, 0x00, 0x00, 0x80), qRgba(0x00, 0x00, 0x00, 0x80)},
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    // Qt 6.6 took the accent out of the highlight: Fusion now draws in it what
    // it drew in the highlight before (focus frames, the outline of a checked
    // option mark). The highlight's own blue keeps those as Qt 6.4 draws them,
    // and no desktop's accent (a user's pick of any colour) gets in.
    {QPalette::Accent,            qRgb(0x29, 0x77, 0xa8),      qRgb(0x91, 0x91, 0x91)},
#endif
});
// clang-format on

static_assert(kLightDesktop.size() == QPalette::NColorRoles, "every role has its colours");

} // namespace

QPalette lightPalette()
{
    QPalette palette;
    for (const RoleColours& colours : kLightDesktop) {
        // setColor marks the role as set, which makes the window's children inherit it.
        palette.setColor(QPalette::Active, colours.role, QColor::fromRgba(colours.enabled));
        palette.setColor(QPalette::Inactive, colours.role, QColor::fromRgba(colours.enabled));
        palette.setColor(QPalette::Disabled, colours.role, QColor::fromRgba(colours.disabled));
    }
    return palette;
}

void keepBordersNeutral(QWidget* control)
{
    // From the table: a whole palette built for each such control would slow the start.
    const RoleColours& window =
        *std::find_if(std::begin(kLightDesktop), std::end(kLightDesktop),
                      [](const RoleColours& colours) { return colours.role == QPalette::Window; });
    QPalette palette = control->palette();
    palette.setColor(QPalette::Active, QPalette::Window, QColor::fromRgba(window.enabled));
    palette.setColor(QPalette::Inactive, QPalette::Window, QColor::fromRgba(window.enabled));
    palette.setColor(QPalette::Disabled, QPalette::Window, QColor::fromRgba(window.disabled));
    control->setPalette(palette);
    control->setAutoFillBackground(true);
}

} // namespace ui
