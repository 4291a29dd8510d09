// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/desktop/wayland_title_bars.h"

#include <wayland-client.h>

#include <cstring>
#include <memory>

namespace ui {
namespace {

struct DisplayCloser {
    void operator()(wl_display* display) const { wl_display_disconnect(display); }
};
struct RegistryDestroyer {
    void operator()(wl_registry* registry) const { wl_registry_destroy(registry); }
};

void global(void* data, wl_registry*, uint32_t, const char* interface, uint32_t)
{
    if (std::strcmp(interface, "zxdg_decoration_manager_v1") == 0)
        *static_cast<bool*>(data) = true;
}

void globalRemoved(void*, wl_registry*, uint32_t) {}

constexpr wl_registry_listener kListener{global, globalRemoved};

} // namespace

bool compositorDrawsTitleBars()
{
    const std::unique_ptr<wl_display, DisplayCloser> display(wl_display_connect(nullptr));
    if (!display)
        return false;
    const std::unique_ptr<wl_registry, RegistryDestroyer> registry(wl_display_get_registry(display.get()));
    bool offered = false;
    if (!registry || wl_registry_add_listener(registry.get(), &kListener, &offered) != 0)
        return false;
    // One round trip: the compositor announces every global before it answers.
    if (wl_display_roundtrip(display.get()) < 0)
        return false;
    return offered;
}

} // namespace ui
