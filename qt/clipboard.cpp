#include "qt/clipboard.h"

#include <poll.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>

#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QStringDecoder>

// From Xlib, whose header's macros clash with Qt's names.
extern "C" char* XDisplayString(Display* display);

namespace {

using Clock = std::chrono::steady_clock;

template <class T>
using XcbPtr = std::unique_ptr<T, decltype(&std::free)>;

// A connection of our own: Qt 6.4.2 reads the events of its connection on a thread
// of its own, and waiting for an answer must not run Qt's event loop.
struct Connection {
    xcb_connection_t* c = nullptr;
    xcb_window_t root = XCB_NONE;
    xcb_atom_t clipboard = XCB_NONE;
    xcb_atom_t utf8 = XCB_NONE;
    xcb_atom_t incr = XCB_NONE;
    xcb_atom_t property = XCB_NONE;  // where owners put what we ask for
};

// Waits for the connection to have something to read; false at the deadline.
bool WaitReadable(xcb_connection_t* c, Clock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0 || xcb_connection_has_error(c)) return false;
    pollfd p{xcb_get_file_descriptor(c), POLLIN, 0};
    return poll(&p, 1, static_cast<int>(left)) >= 0;
}

template <class Reply>
XcbPtr<Reply> ReplyBy(xcb_connection_t* c, unsigned int sequence, Clock::time_point deadline) {
    xcb_flush(c);
    do {
        void* reply = nullptr;
        xcb_generic_error_t* error = nullptr;
        if (xcb_poll_for_reply(c, sequence, &reply, &error)) {
            std::free(error);
            return {static_cast<Reply*>(reply), &std::free};
        }
    } while (WaitReadable(c, deadline));
    return {nullptr, &std::free};
}

// The first event that `wanted` accepts; the others are dropped.
template <class Wanted>
XcbPtr<xcb_generic_event_t> EventBy(xcb_connection_t* c, Clock::time_point deadline, Wanted wanted) {
    xcb_flush(c);
    do {
        while (xcb_generic_event_t* e = xcb_poll_for_event(c)) {
            if (wanted(e)) return {e, &std::free};
            std::free(e);
        }
    } while (WaitReadable(c, deadline));
    return {nullptr, &std::free};
}

Connection* Connect(Clock::time_point deadline) {
    static Connection x;
    if (x.c && !xcb_connection_has_error(x.c)) return &x;
    if (x.c) xcb_disconnect(x.c);
    x = Connection();

    // The display Qt is on, which a -display argument may have chosen.
    const char* name = nullptr;
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>(); x11 && x11->display())
        name = XDisplayString(x11->display());
    int screen = 0;
    x.c = xcb_connect(name, &screen);
    if (xcb_connection_has_error(x.c)) return nullptr;
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(x.c));
    for (; it.rem && screen > 0; --screen) xcb_screen_next(&it);
    if (!it.rem) return nullptr;
    x.root = it.data->root;

    const char* names[] = {"CLIPBOARD", "UTF8_STRING", "INCR", "TOCKWISE_PASTE"};
    xcb_atom_t* atoms[] = {&x.clipboard, &x.utf8, &x.incr, &x.property};
    xcb_intern_atom_cookie_t cookies[4];
    for (int i = 0; i < 4; ++i)
        cookies[i] = xcb_intern_atom(x.c, 0, static_cast<uint16_t>(std::strlen(names[i])), names[i]);
    for (int i = 0; i < 4; ++i) {
        auto reply = ReplyBy<xcb_intern_atom_reply_t>(x.c, cookies[i].sequence, deadline);
        if (!reply) return nullptr;
        *atoms[i] = reply->atom;
    }
    return &x;
}

struct Answer {
    enum { Text, Refused, Silent } kind = Silent;
    QByteArray bytes;
    xcb_atom_t type = XCB_NONE;
};

// Reads at most maxBytes of the property, and deletes it.
XcbPtr<xcb_get_property_reply_t> TakeProperty(const Connection& x, xcb_window_t w, int maxBytes,
                                              Clock::time_point deadline) {
    const auto cookie = xcb_get_property(x.c, 1, w, x.property, XCB_GET_PROPERTY_TYPE_ANY, 0,
                                         static_cast<uint32_t>(maxBytes + 3) / 4);
    auto reply = ReplyBy<xcb_get_property_reply_t>(x.c, cookie.sequence, deadline);
    // The server deletes it only when it was read to the end.
    if (reply && reply->bytes_after > 0) xcb_delete_property(x.c, w, x.property);
    return reply;
}

Answer Convert(const Connection& x, xcb_window_t w, xcb_atom_t target, int maxBytes, Clock::time_point deadline) {
    xcb_convert_selection(x.c, w, x.clipboard, target, x.property, XCB_CURRENT_TIME);
    const auto notify = EventBy(x.c, deadline, [&](xcb_generic_event_t* e) {
        const auto* n = reinterpret_cast<xcb_selection_notify_event_t*>(e);
        return (e->response_type & 0x7f) == XCB_SELECTION_NOTIFY && n->requestor == w && n->selection == x.clipboard;
    });
    if (!notify) return {};
    if (reinterpret_cast<xcb_selection_notify_event_t*>(notify.get())->property == XCB_NONE)
        return {Answer::Refused, {}, XCB_NONE};

    auto reply = TakeProperty(x, w, maxBytes, deadline);
    if (reply && reply->type == x.incr) {
        // Large data comes in pieces, the next one each time we delete the
        // property (which reading the INCR marker did); the first is plenty.
        const auto piece = EventBy(x.c, deadline, [&](xcb_generic_event_t* e) {
            const auto* p = reinterpret_cast<xcb_property_notify_event_t*>(e);
            return (e->response_type & 0x7f) == XCB_PROPERTY_NOTIFY && p->window == w && p->atom == x.property &&
                   p->state == XCB_PROPERTY_NEW_VALUE;
        });
        if (!piece) return {};
        reply = TakeProperty(x, w, maxBytes, deadline);
    }
    if (!reply) return {};
    if (reply->format != 8) return {Answer::Refused, {}, XCB_NONE};
    const int length = std::min(xcb_get_property_value_length(reply.get()), maxBytes);
    return {Answer::Text, QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())), length),
            reply->type};
}

std::optional<QString> ReadX11(int maxBytes, Clock::time_point deadline) {
    Connection* x = Connect(deadline);
    if (!x) return std::nullopt;
    while (xcb_generic_event_t* stale = xcb_poll_for_event(x->c)) std::free(stale);

    const xcb_window_t w = xcb_generate_id(x->c);
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(x->c, 0, w, x->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT,
                      XCB_CW_EVENT_MASK, &events);
    std::optional<QString> text;
    for (const xcb_atom_t target : {x->utf8, xcb_atom_t(XCB_ATOM_STRING)}) {
        const Answer a = Convert(*x, w, target, maxBytes, deadline);
        if (a.kind == Answer::Silent) {
            text.reset();
            break;
        }
        text = QString();  // refused: the clipboard may still have it as the next type
        if (a.kind == Answer::Refused) continue;
        if (a.type == XCB_ATOM_STRING) {
            text = QString::fromLatin1(a.bytes);
        } else {
            // Stateful: a character cut off at the end is left out, not replaced.
            QStringDecoder utf8(QStringDecoder::Utf8);
            text = QString(utf8.decode(a.bytes));
        }
        break;
    }
    xcb_destroy_window(x->c, w);
    xcb_flush(x->c);
    return text;
}

}  // namespace

std::optional<QString> ReadClipboardText(int maxBytes, std::chrono::milliseconds wait) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Our own copy is at hand without asking anyone; asking the X server
    // would wait for this very thread to answer.
    if (QGuiApplication::platformName() == QLatin1String("xcb") && !clipboard->ownsClipboard())
        return ReadX11(maxBytes, Clock::now() + wait);
    try {
        return clipboard->text().left(maxBytes);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
