/*
 * Answers questions about the window manager by asking the X server directly or, for tiling
 * desktops, by reading the environment. The frame question opens a private connection, makes a
 * window that is never mapped, sends the request and waits for the property that answers it. The
 * name questions share one lookup over Qt's own connection, which reads replies and takes no
 * events. Whatever fails on the way ends as no value, an empty name or false, so callers need no
 * error path.
 */
#include "qt/window_manager.h"

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <QByteArray>
#include <QGuiApplication>
#include <X11/Xlib.h>
#include <xcb/xcb.h>

namespace {

// Bounds the wait for the answer as a whole: the deadline is set once, so unrelated events do not
// extend it.
constexpr int kAnswerMs = 200;

template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// A blocking round trip. The atom is created if the server lacks it, so NONE means that the
// request failed, not that the name is unknown.
xcb_atom_t InternAtom(xcb_connection_t* c, const char* name) {
    Reply<xcb_intern_atom_reply_t> r(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr),
        &std::free);
    return r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Reads the four numbers in the property's order: left, right, top, bottom.
std::optional<TFrameExtents> Extents(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property) {
    Reply<xcb_get_property_reply_t> r(
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, property, XCB_ATOM_CARDINAL, 0, 4), nullptr), &std::free);
    // A property that is not there comes back with format 0, and one with fewer than four numbers
    // has under 16 bytes; both count as no answer.
    if (!r || r->format != 32 || xcb_get_property_value_length(r.get()) != 16) return std::nullopt;
    const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(r.get()));
    constexpr uint32_t kLargest = 1000;  // no frame is wider; more is a broken answer
    // Compared unsigned, so a negative number is refused too: -1 arrives as 4294967295.
    if (std::any_of(v, v + 4, [](uint32_t x) { return x > kLargest; })) return std::nullopt;
    return TFrameExtents{static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]), static_cast<int>(v[3])};
}

bool Offers(xcb_connection_t* c, xcb_window_t root, xcb_atom_t what) {
    Reply<xcb_get_property_reply_t> r(
        xcb_get_property_reply(c, xcb_get_property(c, 0, root, InternAtom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 0, 4096),
                               nullptr),
        &std::free);
    if (!r || r->format != 32) return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(r.get()));
    // The length is in bytes and an atom takes four: 240 bytes are 60 atoms.
    const int n = xcb_get_property_value_length(r.get()) / 4;
    return std::find(atoms, atoms + n, what) != atoms + n;
}

}  // namespace

std::optional<TFrameExtents> AskFrameExtents() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->display()) return std::nullopt;
    // A connection of its own: Qt's reads its events on a thread of its own.
    int screenNumber = 0;
    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(
        xcb_connect(XDisplayString(x11->display()), &screenNumber), &xcb_disconnect);
    xcb_connection_t* c = connection.get();
    // xcb_connect does not return null on failure; the error shows here, and the connection object
    // must still be released, which the unique_ptr does.
    if (xcb_connection_has_error(c)) return std::nullopt;
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    // For a display of ":0.1" the number is 1, and one step leads to the second screen's root.
    for (int i = 0; i < screenNumber && it.rem > 0; ++i) xcb_screen_next(&it);
    if (it.rem <= 0) return std::nullopt;
    const xcb_window_t root = it.data->root;
    const xcb_atom_t request = InternAtom(c, "_NET_REQUEST_FRAME_EXTENTS"), extents = InternAtom(c, "_NET_FRAME_EXTENTS");
    // Without this check a manager that ignores the request would cost the full wait.
    if (!Offers(c, root, request)) return std::nullopt;

    const xcb_window_t w = xcb_generate_id(c);
    // Chosen as the window is created, before the request goes out, so the answer's notification
    // cannot slip by unheard.
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, w, root, 0, 0, 100, 100, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    const xcb_atom_t normal = InternAtom(c, "_NET_WM_WINDOW_TYPE_NORMAL");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, InternAtom(c, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1, &normal);
    xcb_client_message_event_t m{};
    m.response_type = XCB_CLIENT_MESSAGE;
    m.format = 32;
    m.window = w;
    m.type = request;
    // Sent to the root with the substructure masks, since a window manager listens there; the
    // window in question is named inside the message.
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&m));
    // Requests sit in a buffer until flushed; without this the loop below could sleep on a
    // question that never left.
    xcb_flush(c);

    std::optional<TFrameExtents> answer;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kAnswerMs);
    // Empties the event queue before each sleep, as events already read into xcb's queue would not
    // wake poll. An unusable property leaves the answer empty, and the wait goes on.
    while (!answer) {
        while (xcb_generic_event_t* e = xcb_poll_for_event(c)) {
            const bool told = (e->response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
                              reinterpret_cast<xcb_property_notify_event_t*>(e)->atom == extents;
            std::free(e);
            if (told) answer = Extents(c, w, extents);
        }
        if (answer || xcb_connection_has_error(c)) break;
        // Rounded up, so 0.4 ms left sleeps for 1 ms instead of ending early; once the deadline
        // has passed the result is 0 or less.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd p{xcb_get_file_descriptor(c), POLLIN, 0};
        poll(&p, 1, static_cast<int>(left.count()));
    }
    xcb_destroy_window(c, w);
    xcb_flush(c);
    return answer;
}

namespace {

// The running X window manager's name (its _NET_SUPPORTING_WM_CHECK window's
// _NET_WM_NAME); empty off X11 and with none running.
std::string X11WindowManagerName() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c) return {};
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    auto window = [c](xcb_window_t of) -> xcb_window_t {
        Reply<xcb_get_property_reply_t> r(
            xcb_get_property_reply(
                c, xcb_get_property(c, 0, of, InternAtom(c, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 0, 1),
                nullptr),
            &std::free);
        if (!r || r->format != 32 || xcb_get_property_value_length(r.get()) != 4) return XCB_NONE;
        return *static_cast<const xcb_window_t*>(xcb_get_property_value(r.get()));
    };
    // The check window names itself the same on itself, or the manager is gone.
    const xcb_window_t check = window(root);
    // If a manager ended and left its id on the root, the second lookup fails on the destroyed
    // window and gives NONE, which differs from the id.
    if (check == XCB_NONE || window(check) != check) return {};
    Reply<xcb_get_property_reply_t> name(
        xcb_get_property_reply(c, xcb_get_property(c, 0, check, InternAtom(c, "_NET_WM_NAME"), XCB_GET_PROPERTY_TYPE_ANY, 0, 64),
                               nullptr),
        &std::free);
    if (!name || name->format != 8) return {};
    // The bytes carry no closing zero, so the length must come from the reply.
    return {static_cast<const char*>(xcb_get_property_value(name.get())),
            static_cast<size_t>(xcb_get_property_value_length(name.get()))};
}

}  // namespace

bool MaximiseKeepsTheResizeStep() { return X11WindowManagerName() == "KWin"; }

bool AttachesModalDialogs() {
    const std::string name = X11WindowManagerName();
    return name == "GNOME Shell" || name == "Mutter";
}

bool TilingDesktop() {
    // Being set is enough, even to an empty value.
    if (qEnvironmentVariableIsSet("SWAYSOCK") || qEnvironmentVariableIsSet("I3SOCK")) return true;
    const QByteArray desktops = qgetenv("XDG_CURRENT_DESKTOP").toLower();
    // Whole entries are compared, in lower case: "Foo:Sway" matches by its second entry, while
    // "swayish" does not.
    for (const QByteArray& d : desktops.split(':'))
        if (d == "sway" || d == "i3") return true;
    return false;
}
