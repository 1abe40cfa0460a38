// Leans on Qt's private side, checked with Qt 6.4.2 (Debian 12) and mutter 43:
// - QPlatformNativeInterface's resources "wl_display" (up to Qt 6.4; from 6.5
//   QNativeInterface::QWaylandApplication gives it) and "surface" of a window;
// - the libwayland-client that Qt's Wayland plugin has loaded, found by dlsym;
// - Qt giving a box that is shown again a new wl_surface;
// - Qt itself saying nothing about modality: from 6.8 it says it through
//   xdg_wm_dialog_v1 where the compositor offers that, and this steps aside.
// Watched by mutter_test.sh: the box's own wl_surface, the one Qt gives a
// parent, is announced modal at each showing.
#include "qt/qt_private/wayland_dialog.h"

#include <dlfcn.h>
#include <wayland-client-core.h>

#include <algorithm>
#include <cstring>

#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <QtGlobal>
#include <qpa/qplatformnativeinterface.h>
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
#include <QtGui/qguiapplication_platform.h>
#endif

namespace {

// The calls are looked up in the Wayland client library that Qt's Wayland
// plugin has loaded (as its own, so they must be asked of the library), and
// the program needs no Wayland library under X11.
struct WaylandCalls {
    decltype(&wl_display_create_queue) create_queue = nullptr;
    decltype(&wl_display_roundtrip_queue) roundtrip_queue = nullptr;
    decltype(&wl_display_dispatch_queue_pending) dispatch_queue_pending = nullptr;
    decltype(&wl_display_flush) flush = nullptr;
    decltype(&wl_proxy_create_wrapper) create_wrapper = nullptr;
    decltype(&wl_proxy_wrapper_destroy) wrapper_destroy = nullptr;
    decltype(&wl_proxy_set_queue) set_queue = nullptr;
    decltype(&wl_proxy_marshal_constructor) marshal_constructor = nullptr;
    decltype(&wl_proxy_marshal_constructor_versioned) marshal_constructor_versioned = nullptr;
    decltype(&wl_proxy_marshal) marshal = nullptr;
    decltype(&wl_proxy_add_listener) add_listener = nullptr;
    decltype(&wl_proxy_destroy) destroy = nullptr;
    const wl_interface* registry_interface = nullptr;
    const wl_interface* surface_interface = nullptr;

    bool Load() {
        void* library = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_NOLOAD);
        if (!library) return false;
        bool all = true;
        auto get = [&all, library](auto& call, const char* name) {
            call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(dlsym(library, name));
            all = all && call;
        };
        get(create_queue, "wl_display_create_queue");
        get(roundtrip_queue, "wl_display_roundtrip_queue");
        get(dispatch_queue_pending, "wl_display_dispatch_queue_pending");
        get(flush, "wl_display_flush");
        get(create_wrapper, "wl_proxy_create_wrapper");
        get(wrapper_destroy, "wl_proxy_wrapper_destroy");
        get(set_queue, "wl_proxy_set_queue");
        get(marshal_constructor, "wl_proxy_marshal_constructor");
        get(marshal_constructor_versioned, "wl_proxy_marshal_constructor_versioned");
        get(marshal, "wl_proxy_marshal");
        get(add_listener, "wl_proxy_add_listener");
        get(destroy, "wl_proxy_destroy");
        get(registry_interface, "wl_registry_interface");
        get(surface_interface, "wl_surface_interface");
        return all;
    }
};

// gtk_shell1 and gtk_surface1 (GTK's protocol) as far as this program
// speaks them: the requests up to release, and every event up to version 4,
// so that the library can read them; nothing listens.
const wl_interface* kNoTypes[6] = {};
const wl_interface* kGetSurfaceTypes[2] = {};  // gtk_surface1, wl_surface: filled in when loaded

const wl_message kGtkSurfaceRequests[] = {
    {"set_dbus_properties", "?s?s?s?s?s?s", kNoTypes},
    {"set_modal", "", kNoTypes},
    {"unset_modal", "", kNoTypes},
    {"present", "u", kNoTypes},
    {"request_focus", "3?s", kNoTypes},
    {"release", "4", kNoTypes},
};
const wl_message kGtkSurfaceEvents[] = {
    {"configure", "a", kNoTypes},
    {"configure_edges", "2a", kNoTypes},
};
const wl_interface kGtkSurface = {"gtk_surface1", 4, 6, kGtkSurfaceRequests, 2, kGtkSurfaceEvents};
constexpr uint32_t kSetModal = 1;
constexpr uint32_t kRelease = 5;  // since version 4

const wl_message kGtkShellRequests[] = {
    {"get_gtk_surface", "no", kGetSurfaceTypes},
};
const wl_message kGtkShellEvents[] = {
    {"capabilities", "u", kNoTypes},
};
const wl_interface kGtkShell = {"gtk_shell1", 4, 1, kGtkShellRequests, 1, kGtkShellEvents};
constexpr uint32_t kGetGtkSurface = 0;

constexpr uint32_t kDisplayGetRegistry = 1;  // wl_display.get_registry
constexpr uint32_t kRegistryBind = 0;         // wl_registry.bind

// The compositor's gtk_shell1, bound once on a queue of its own so that
// nothing here reads or dispatches Qt's events.
struct GtkShell {
    WaylandCalls wl;
    wl_display* display = nullptr;
    wl_event_queue* queue = nullptr;
    wl_proxy* registry = nullptr;
    wl_proxy* shell = nullptr;
    uint32_t version = 0;
    bool dialog_protocol = false;  // the compositor offers xdg_wm_dialog_v1
};

void Global(void* data, wl_proxy* registry, uint32_t name, const char* interface, uint32_t version) {
    auto* s = static_cast<GtkShell*>(data);
    if (std::strcmp(interface, "xdg_wm_dialog_v1") == 0) s->dialog_protocol = true;
    if (s->shell || std::strcmp(interface, kGtkShell.name) != 0) return;
    s->version = std::min<uint32_t>(version, kGtkShell.version);
    s->shell = s->wl.marshal_constructor_versioned(registry, kRegistryBind, &kGtkShell, s->version, name,
                                                   kGtkShell.name, s->version, nullptr);
}
void GlobalRemove(void*, wl_proxy*, uint32_t) {}
struct {
    void (*global)(void*, wl_proxy*, uint32_t, const char*, uint32_t);
    void (*global_remove)(void*, wl_proxy*, uint32_t);
} const kRegistryListener = {Global, GlobalRemove};

wl_display* Display() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    auto* app = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QWaylandApplication>() : nullptr;
    return app ? app->display() : nullptr;
#else
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    return native ? static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display")) : nullptr;
#endif
}

// Null where the platform is not Wayland or the compositor offers no gtk_shell1.
GtkShell* Shell() {
    static GtkShell* shell = [] () -> GtkShell* {
        if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return nullptr;
        wl_display* display = Display();
        static GtkShell s;
        if (!display || !s.wl.Load()) return nullptr;
        kGetSurfaceTypes[0] = &kGtkSurface;
        kGetSurfaceTypes[1] = s.wl.surface_interface;
        s.display = display;
        s.queue = s.wl.create_queue(display);
        auto* wrapper = static_cast<wl_proxy*>(s.wl.create_wrapper(display));
        s.wl.set_queue(wrapper, s.queue);
        s.registry = s.wl.marshal_constructor(wrapper, kDisplayGetRegistry, s.wl.registry_interface, nullptr);
        s.wl.wrapper_destroy(wrapper);
        s.wl.add_listener(s.registry, reinterpret_cast<void (**)(void)>(const_cast<void*>(
                                          static_cast<const void*>(&kRegistryListener))), &s);
        s.wl.roundtrip_queue(display, s.queue);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        if (s.dialog_protocol) return nullptr;  // Qt says it itself
#endif
        return s.shell ? &s : nullptr;
    }();
    return shell;
}

// Announces the box each time it is shown, before its first frame: mutter
// places a window when it first draws it. Qt gives a box that is shown
// again a new surface, so each showing has its own gtk_surface1. It watches
// the box for its showing and whatever window Qt has made for it then.
class ModalAnnouncer : public QObject {
public:
    explicit ModalAnnouncer(QWidget* box) : QObject(box), box_(box) {}
    ~ModalAnnouncer() override { Release(); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == box_ && e->type() == QEvent::Show) {
            QWindow* w = box_->windowHandle();
            if (w && w != window_) {
                if (window_) window_->removeEventFilter(this);
                window_ = w;
                w->installEventFilter(this);
            }
        } else if (o == window_ && e->type() == QEvent::Hide) {
            Release();
        } else if (o == window_ && e->type() == QEvent::Expose && !gtk_surface_ && window_->isVisible()) {
            Announce();
        }
        return false;
    }

private:
    void Announce() {
        GtkShell* s = Shell();
        if (!s) return;
        auto* surface = static_cast<wl_proxy*>(
            QGuiApplication::platformNativeInterface()->nativeResourceForWindow("surface", window_));
        if (!surface) return;
        s->wl.dispatch_queue_pending(s->display, s->queue);  // drops what came for us: nothing listens
        gtk_surface_ = s->wl.marshal_constructor(s->shell, kGetGtkSurface, &kGtkSurface, nullptr, surface);
        s->wl.marshal(gtk_surface_, kSetModal);
        s->wl.flush(s->display);
    }

    void Release() {
        if (!gtk_surface_) return;
        GtkShell* s = Shell();
        if (s->version >= 4) s->wl.marshal(gtk_surface_, kRelease);
        s->wl.destroy(gtk_surface_);
        gtk_surface_ = nullptr;
    }

    QWidget* box_;
    QPointer<QWindow> window_;
    wl_proxy* gtk_surface_ = nullptr;
};

}  // namespace

void AnnounceModalOnWayland(QWidget* box) {
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return;
    box->installEventFilter(new ModalAnnouncer(box));
}
