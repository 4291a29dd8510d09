// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/linux/wayland_title_bars.h"

#include "xdg-decoration-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

#include <wayland-client.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace ui {
namespace {

template <auto destroy>
struct Destroyer {
    template <typename T>
    void operator()(T* object) const
    {
        destroy(object);
    }
};
template <typename T, auto destroy>
using Owned = std::unique_ptr<T, Destroyer<destroy>>;

struct Globals {
    Owned<wl_compositor, wl_compositor_destroy> compositor;
    Owned<xdg_wm_base, xdg_wm_base_destroy> shell;
    Owned<zxdg_decoration_manager_v1, zxdg_decoration_manager_v1_destroy> decorations;
};

template <typename T>
T* bind(wl_registry* registry, uint32_t name, const wl_interface& interface, uint32_t offered, uint32_t wanted)
{
    return static_cast<T*>(wl_registry_bind(registry, name, &interface, std::min(offered, wanted)));
}

void global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version)
{
    auto& globals = *static_cast<Globals*>(data);
    if (std::strcmp(interface, wl_compositor_interface.name) == 0 && !globals.compositor)
        globals.compositor.reset(bind<wl_compositor>(registry, name, wl_compositor_interface, version, 1));
    else if (std::strcmp(interface, xdg_wm_base_interface.name) == 0 && !globals.shell)
        globals.shell.reset(bind<xdg_wm_base>(registry, name, xdg_wm_base_interface, version, 1));
    else if (std::strcmp(interface, zxdg_decoration_manager_v1_interface.name) == 0 && !globals.decorations)
        globals.decorations.reset(
            bind<zxdg_decoration_manager_v1>(registry, name, zxdg_decoration_manager_v1_interface, version, 1));
}

void globalRemoved(void*, wl_registry*, uint32_t) { }

constexpr wl_registry_listener kRegistryListener{global, globalRemoved};

void ping(void*, xdg_wm_base* shell, uint32_t serial)
{
    xdg_wm_base_pong(shell, serial);
}

constexpr xdg_wm_base_listener kShellListener{ping};

// What the compositor says about the toplevel: the mode it draws in, then
// the end of its first configure.
struct Answer {
    uint32_t mode = 0;
    bool configured = false;
};

void decorationMode(void* data, zxdg_toplevel_decoration_v1*, uint32_t mode)
{
    static_cast<Answer*>(data)->mode = mode;
}

constexpr zxdg_toplevel_decoration_v1_listener kDecorationListener{decorationMode};

void surfaceConfigured(void* data, xdg_surface*, uint32_t)
{
    static_cast<Answer*>(data)->configured = true;
}

constexpr xdg_surface_listener kSurfaceListener{surfaceConfigured};

} // namespace

bool compositorDrawsTitleBars()
{
    const Owned<wl_display, wl_display_disconnect> display(wl_display_connect(nullptr));
    if (!display)
        return false;
    const Owned<wl_registry, wl_registry_destroy> registry(wl_display_get_registry(display.get()));
    Globals globals;
    if (!registry || wl_registry_add_listener(registry.get(), &kRegistryListener, &globals) != 0)
        return false;
    // One round trip: the compositor announces every global before it answers.
    if (wl_display_roundtrip(display.get()) < 0)
        return false;
    // Neither GNOME's compositor nor weston offers to draw title bars.
    if (!globals.compositor || !globals.shell || !globals.decorations)
        return false;
    xdg_wm_base_add_listener(globals.shell.get(), &kShellListener, nullptr);

    // A toplevel as Qt makes one for a window with a frame, leaving the mode
    // to the compositor; committed without a picture, so that it is
    // configured but never shown. Destroyed in the order the protocols ask.
    Answer answer;
    const Owned<wl_surface, wl_surface_destroy> surface(wl_compositor_create_surface(globals.compositor.get()));
    const Owned<xdg_surface, xdg_surface_destroy> shellSurface(
        xdg_wm_base_get_xdg_surface(globals.shell.get(), surface.get()));
    const Owned<xdg_toplevel, xdg_toplevel_destroy> toplevel(xdg_surface_get_toplevel(shellSurface.get()));
    const Owned<zxdg_toplevel_decoration_v1, zxdg_toplevel_decoration_v1_destroy> decoration(
        zxdg_decoration_manager_v1_get_toplevel_decoration(globals.decorations.get(), toplevel.get()));
    xdg_surface_add_listener(shellSurface.get(), &kSurfaceListener, &answer);
    zxdg_toplevel_decoration_v1_add_listener(decoration.get(), &kDecorationListener, &answer);
    zxdg_toplevel_decoration_v1_unset_mode(decoration.get());
    wl_surface_commit(surface.get());
    // The decoration's mode comes within the configure that the xdg_surface's
    // configure ends.
    while (!answer.configured)
        if (wl_display_dispatch(display.get()) < 0)
            return false;
    return answer.mode == ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE;
}

} // namespace ui
