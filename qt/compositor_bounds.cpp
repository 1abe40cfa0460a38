/*
 * Opens a second Wayland connection, puts up a toplevel without content and notes the bounds the
 * compositor sends for it. The work runs in two waits: first for the registry's globals, then for
 * the surface's first configure. The listeners write what they hear into one Probe, and Until
 * dispatches events until the flag it was given turns true. Everything made on the way is
 * destroyed before the connection closes, whether or not an answer came.
 */
#include "qt/compositor_bounds.h"

#include <poll.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>

#include <QGuiApplication>
#include <wayland-client.h>

#include "xdg-shell-client-protocol.h"

namespace {

// One budget for both waits together: if the globals take 150 ms, 50 ms are left for the
// configure.
constexpr int kAnswerMs = 200;
// configure_bounds came with xdg_wm_base version 4.
constexpr uint32_t kBoundsVersion = 4;

// Lives on the stack of AskCompositorBounds and is the listeners' user data, so no event may be
// dispatched after that function returns. A width or height of 0 means that no bounds were told.
struct Probe {
    wl_compositor* compositor = nullptr;
    xdg_wm_base* shell = nullptr;
    wl_callback* sync = nullptr;
    bool synced = false;      // the registry's globals have all been told
    bool configured = false;  // the first configure is complete
    int width = 0, height = 0;
};

void Global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
    auto* p = static_cast<Probe*>(data);
    // The first of each global is taken. The shell is bound at exactly version 4 even where more
    // is offered, so events of later versions do not arrive; below 4 it stays null and the
    // question ends there.
    if (std::strcmp(interface, wl_compositor_interface.name) == 0 && !p->compositor)
        p->compositor = static_cast<wl_compositor*>(wl_registry_bind(registry, name, &wl_compositor_interface, 1));
    else if (std::strcmp(interface, xdg_wm_base_interface.name) == 0 && !p->shell && version >= kBoundsVersion)
        p->shell = static_cast<xdg_wm_base*>(wl_registry_bind(registry, name, &xdg_wm_base_interface, kBoundsVersion));
}
void GlobalRemove(void*, wl_registry*, uint32_t) {}
const wl_registry_listener kRegistry{Global, GlobalRemove};

void Synced(void* data, wl_callback* callback, uint32_t) {
    auto* p = static_cast<Probe*>(data);
    p->synced = true;
    // Cleared because the callback is destroyed here; the cleanup at the end destroys it only if
    // it is still set.
    p->sync = nullptr;
    wl_callback_destroy(callback);
}
const wl_callback_listener kSync{Synced};

void Ping(void*, xdg_wm_base* shell, uint32_t serial) { xdg_wm_base_pong(shell, serial); }
const xdg_wm_base_listener kShell{Ping};

void SurfaceConfigure(void* data, xdg_surface*, uint32_t) { static_cast<Probe*>(data)->configured = true; }
const xdg_surface_listener kSurface{SurfaceConfigure};

void Configure(void*, xdg_toplevel*, int32_t, int32_t, wl_array*) {}
void Close(void*, xdg_toplevel*) {}
void Bounds(void* data, xdg_toplevel*, int32_t width, int32_t height) {
    auto* p = static_cast<Probe*>(data);
    p->width = width;
    p->height = height;
}
void Capabilities(void*, xdg_toplevel*, wl_array*) {}
const xdg_toplevel_listener kToplevel{Configure, Close, Bounds, Capabilities};

// Reads and handles the compositor's events until done is set, the deadline
// passes or the connection fails; whether done was set.
bool Until(wl_display* d, std::chrono::steady_clock::time_point deadline, const bool& done) {
    // Each successful prepare_read must be followed by a read or a cancel, on every way out.
    // Preparing fails while events are queued, so those are dispatched first.
    const int fd = wl_display_get_fd(d);
    while (!done) {
        while (wl_display_prepare_read(d) != 0)
            if (wl_display_dispatch_pending(d) < 0) return false;
        // That dispatch may have set done; polling now would wait for an event that has already
        // come.
        if (done) {
            wl_display_cancel_read(d);
            break;
        }
        // Requests are only buffered until flushed; unsent, they would leave the poll waiting for
        // an answer to nothing.
        wl_display_flush(d);
        // Rounded up, so that 0.3 ms left waits 1 ms instead of counting as the deadline.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd p{fd, POLLIN, 0};
        const int ready = left.count() > 0 ? poll(&p, 1, static_cast<int>(left.count())) : 0;
        if (ready > 0) {
            if (wl_display_read_events(d) < 0) return false;
        } else {
            wl_display_cancel_read(d);
            // A timeout ends the wait; a poll interrupted by a signal goes round again with the
            // time that is left.
            if (ready == 0 || errno != EINTR) return false;
        }
        if (wl_display_dispatch_pending(d) < 0) return false;
    }
    return true;
}

}  // namespace

std::optional<TRect> AskCompositorBounds() {
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return std::nullopt;
    // A connection of its own to the compositor Qt talks to (WAYLAND_DISPLAY,
    // as Qt reads it): Qt's reads its events on a thread of its own.
    std::unique_ptr<wl_display, decltype(&wl_display_disconnect)> display(wl_display_connect(nullptr),
                                                                           &wl_display_disconnect);
    if (!display) return std::nullopt;
    wl_display* d = display.get();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kAnswerMs);
    Probe p;
    wl_registry* registry = wl_display_get_registry(d);
    wl_registry_add_listener(registry, &kRegistry, &p);
    // The compositor handles requests in order, so this callback fires after the globals have been
    // announced.
    p.sync = wl_display_sync(d);
    wl_callback_add_listener(p.sync, &kSync, &p);
    std::optional<TRect> answer;
    if (Until(d, deadline, p.synced) && p.compositor && p.shell) {
        xdg_wm_base_add_listener(p.shell, &kShell, &p);
        wl_surface* surface = wl_compositor_create_surface(p.compositor);
        xdg_surface* role = xdg_wm_base_get_xdg_surface(p.shell, surface);
        xdg_surface_add_listener(role, &kSurface, &p);
        xdg_toplevel* toplevel = xdg_surface_get_toplevel(role);
        xdg_toplevel_add_listener(toplevel, &kToplevel, &p);
        // Committed with no buffer: the compositor configures it and shows nothing.
        wl_surface_commit(surface);
        // The bounds, where sent, come before the configure they belong to.
        if (Until(d, deadline, p.configured) && p.width > 0 && p.height > 0) answer = TRect{0, 0, p.width, p.height};
        // The protocol wants this order: the toplevel before its xdg_surface, that before the
        // wl_surface, and the shell after the surfaces made from it.
        xdg_toplevel_destroy(toplevel);
        xdg_surface_destroy(role);
        wl_surface_destroy(surface);
    }
    if (p.sync) wl_callback_destroy(p.sync);
    if (p.shell) xdg_wm_base_destroy(p.shell);
    if (p.compositor) wl_compositor_destroy(p.compositor);
    wl_registry_destroy(registry);
    wl_display_flush(d);
    return answer;
}
