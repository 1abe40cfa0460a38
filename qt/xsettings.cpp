/*
 * Keeps a live copy of the desktop's XSETTINGS and of the X resources string, and tells listeners
 * which names changed. A native event filter on Qt's connection watches the root window and the
 * window owning the settings selection. Find looks up that owner and then calls Read, which parses
 * its property and passes the map to Set; Set compares it with the old one and calls Tell. The
 * resources take a shorter path through ReadResources to the same Tell. The filter must exist
 * before any of these readers run, as it holds their connection, windows and atoms.
 */
#include "qt/xsettings.h"

#include <cstring>
#include <memory>
#include <string>

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <xcb/xcb.h>

// Parses until the data ends or stops making sense, and returns the entries completed by then; a
// damaged tail does not cost the settings before it.
TXSettingsMap ParseXSettings(std::string_view bytes) {
    TXSettingsMap out;
    if (bytes.size() < 12) return out;
    const bool big = bytes[0] == 1;
    if (bytes[0] != 0 && !big) return out;
    size_t at = 0;
    // Moves forward only if all n bytes are there. As the position never passes the end, the
    // subtraction cannot wrap round.
    auto take = [&](size_t n) -> std::optional<std::string_view> {
        if (bytes.size() - at < n) return std::nullopt;
        const std::string_view s = bytes.substr(at, n);
        at += n;
        return s;
    };
    // Reads n bytes, at most four here, most significant first: bytes 01 02 give 258 in big-endian
    // order and 513 in little-endian.
    auto number = [&](size_t n) -> std::optional<std::uint32_t> {
        const auto s = take(n);
        if (!s) return std::nullopt;
        std::uint32_t v = 0;
        for (size_t i = 0; i < n; ++i) {
            // Without the unsigned cast a byte above 127 could turn negative and set all the
            // higher bits.
            const auto byte = static_cast<unsigned char>((*s)[big ? i : n - 1 - i]);
            v = v << 8 | byte;
        }
        return v;
    };
    // Rounds up to a multiple of four: 5 becomes 8, and 8 stays 8.
    auto padded = [](size_t n) { return (n + 3) & ~size_t{3}; };
    take(8);  // byte order, padding, serial
    const std::optional<std::uint32_t> count = number(4);
    // The count is taken from the data but nothing is allocated by it; one that is too large ends
    // at the first read that fails.
    for (std::uint32_t i = 0; count && i < *count; ++i) {
        const auto type = number(1);
        // A padding byte. Its result needs no check: if it is missing, the length read next fails
        // as well.
        take(1);
        const auto nameLength = number(2);
        if (!type || !nameLength) return out;
        const auto name = take(*nameLength);
        // Skips the name's padding, three bytes after a name of five, and then the serial of the
        // setting's last change.
        if (!name || !take(padded(*nameLength) - *nameLength) || !number(4)) return out;
        TXSettingValue value;
        if (*type == 0) {
            const auto v = number(4);
            if (!v) return out;
            value = static_cast<std::int32_t>(*v);
        } else if (*type == 1) {
            const auto length = number(4);
            if (!length) return out;
            const auto text = take(*length);
            if (!text || !take(padded(*length) - *length)) return out;
            value = std::string(*text);
        } else if (*type == 2) {
            TXSettingColor c;
            for (std::uint16_t* part : {&c.Red, &c.Green, &c.Blue, &c.Alpha}) {
                const auto v = number(2);
                if (!v) return out;
                *part = static_cast<std::uint16_t>(*v);
            }
            value = c;
        } else {
            return out;  // a type of a later version: its length is unknown
        }
        // A name given twice keeps its later value.
        out.insert_or_assign(std::string(*name), std::move(value));
    }
    return out;
}

// Lists names that are new, differ in value or type, or have gone. From {a=1, b=2} to {b=3, c=4}
// the result is b, c, a, with no name twice.
std::vector<std::string> ChangedXSettings(const TXSettingsMap& before, const TXSettingsMap& after) {
    std::vector<std::string> changed;
    for (const auto& [name, value] : after) {
        const auto it = before.find(name);
        if (it == before.end() || it->second != value) changed.push_back(name);
    }
    for (const auto& [name, value] : before)
        if (!after.contains(name)) changed.push_back(name);
    return changed;
}

// Finds the value of a resource by its literal name: with "Xft.dpi:\t96\n" and the name "Xft.dpi"
// it returns "96". Patterns with wildcards are not interpreted.
std::optional<std::string> XResource(std::string_view resources, std::string_view name) {
    std::optional<std::string> found;
    while (!resources.empty()) {
        const size_t end = resources.find('\n');
        std::string_view line = resources.substr(0, end);
        resources.remove_prefix(end == std::string_view::npos ? resources.size() : end + 1);
        // Passes over lines that start otherwise or have nothing but blanks after the name.
        if (!line.starts_with(name) || line.substr(name.size()).find_first_not_of(" \t") == std::string_view::npos)
            continue;
        line.remove_prefix(name.size());
        line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
        // A colon must come next, so a longer name that merely begins with the wanted one does not
        // match.
        if (!line.starts_with(':')) continue;
        line.remove_prefix(1);
        line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
        // A value of blanks gives an empty string, which still differs from a resource that was
        // not found.
        const size_t last = line.find_last_not_of(" \t\r");
        found = std::string(line.substr(0, last == std::string_view::npos ? 0 : last + 1));  // the last one counts
    }
    return found;
}

namespace {

xcb_atom_t Atom(xcb_connection_t* c, const std::string& name) {
    const auto cookie = xcb_intern_atom(c, 0, static_cast<uint16_t>(name.size()), name.c_str());
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(xcb_intern_atom_reply(c, cookie, nullptr),
                                                                        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Adds events to what this connection (Qt's) already hears from a window,
// so that Qt's own choice for it stays.
void Hear(xcb_connection_t* c, xcb_window_t w, uint32_t events) {
    std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> now(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr), &std::free);
    // No reply means that the window is already gone, and there is nothing to listen to.
    if (!now) return;
    // Setting a mask replaces the connection's former one, hence the union with what it has now.
    const uint32_t mask = now->your_event_mask | events;
    xcb_change_window_attributes(c, w, XCB_CW_EVENT_MASK, &mask);
}

}  // namespace

// Qt hands every X event to the application's native filters before it
// handles it; the settings' events are looked at and passed on.
class TXSettings::Filter final : public QAbstractNativeEventFilter {
public:
    Filter(TXSettings& owner, xcb_connection_t* c, xcb_window_t root, int screen)
        : owner_(owner), connection(c), root(root) {
        // The selection belongs to one screen: screen 0 has _XSETTINGS_S0.
        selection = Atom(c, "_XSETTINGS_S" + std::to_string(screen));
        property = Atom(c, "_XSETTINGS_SETTINGS");
        manager = Atom(c, "MANAGER");
        resources = Atom(c, "RESOURCE_MANAGER");
        // A daemon that starts later says so to the root window, which also
        // carries the resources.
        Hear(c, root, XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE);
    }

    // Returns false whatever the event, so Qt still handles it.
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* e = static_cast<const xcb_generic_event_t*>(message);
        // The top bit marks events sent by another client, as a daemon's announcement is: 161
        // becomes 33, a client message.
        switch (e->response_type & 0x7f) {
        case XCB_PROPERTY_NOTIFY: {
            const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(e);
            if (p->window == owner && owner && p->atom == property) owner_.Read();
            if (p->window == root && p->atom == resources) owner_.ReadResources();
            break;
        }
        case XCB_DESTROY_NOTIFY:
            // The daemon's window has gone. Find looks for a successor; with none, the settings
            // become empty and listeners hear of each lost name.
            if (reinterpret_cast<const xcb_destroy_notify_event_t*>(e)->window == owner && owner) owner_.Find();
            break;
        case XCB_CLIENT_MESSAGE: {
            const auto* m = reinterpret_cast<const xcb_client_message_event_t*>(e);
            // The second data word names the selection that was taken, which tells this
            // announcement from those for other selections.
            if (m->window == root && m->type == manager && m->format == 32 && m->data.data32[1] == selection)
                owner_.Find();
            break;
        }
        default:
            break;
        }
        return false;
    }

    TXSettings& owner_;
    xcb_connection_t* connection;
    xcb_window_t root;
    xcb_atom_t selection = XCB_ATOM_NONE, property = XCB_ATOM_NONE, manager = XCB_ATOM_NONE;
    xcb_atom_t resources = XCB_ATOM_NONE;
    // Set by Find, and NONE while no daemon runs. The handlers test for that, so that an event
    // cannot match a missing owner.
    xcb_window_t owner = XCB_NONE;
};

// Created on first use and never destroyed. The application object must exist by then, since the
// constructor runs once and does not look for X11 again.
TXSettings& TXSettings::Desktop() {
    static TXSettings* const settings = new TXSettings;
    return *settings;
}

TXSettings::TXSettings() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    // Off X11 no filter is made and the map stays empty, so Integer and String return no value.
    if (!c) return;
    int screen = 0;
    const xcb_setup_t* setup = xcb_get_setup(c);
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(setup);
    // The digits after the last dot choose the screen: ":0.1" gives 1, and ":0" leaves 0.
    if (const QByteArray d = qgetenv("DISPLAY"); d.contains('.'))
        screen = std::max(0, std::atoi(d.mid(d.lastIndexOf('.') + 1).constData()));
    for (int i = 0; i < screen && it.rem > 0; ++i) xcb_screen_next(&it);
    if (it.rem <= 0) return;
    // Must come before Find and ReadResources, which both work through the filter.
    filter_ = new Filter(*this, c, it.data->root, screen);
    QCoreApplication::instance()->installNativeEventFilter(filter_);
    Find();
    ReadResources();
}

// Qt's base class takes a filter off the application when it is destroyed.
TXSettings::~TXSettings() { delete filter_; }

void TXSettings::Find() {
    xcb_connection_t* c = filter_->connection;
    // Grabbed, so that the owner cannot go between asking who it is and
    // hearing of its window.
    xcb_grab_server(c);
    std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> reply(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, filter_->selection), nullptr), &std::free);
    filter_->owner = reply ? reply->owner : XCB_NONE;
    if (filter_->owner) Hear(c, filter_->owner, XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE);
    xcb_ungrab_server(c);
    // Sends the ungrab at once; left in the buffer, it would keep other clients shut out of the
    // server.
    xcb_flush(c);
    // Done after the grab ends, so neither a long property nor the listeners hold up other
    // clients.
    Read();
}

namespace {

// A property of 8-bit items, read in pieces, as a long one may be.
std::string ReadProperty(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property, xcb_atom_t type) {
    std::string bytes;
    constexpr uint32_t kPieceWords = 1 << 14;
    for (uint32_t offset = 0;;) {
        std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> piece(
            xcb_get_property_reply(c, xcb_get_property(c, 0, w, property, type, offset, kPieceWords), nullptr),
            &std::free);
        // A missing property has format 0 and so yields an empty string.
        if (!piece || piece->format != 8) break;
        const int n = xcb_get_property_value_length(piece.get());
        bytes.append(static_cast<const char*>(xcb_get_property_value(piece.get())), static_cast<size_t>(n));
        if (piece->bytes_after == 0) break;
        // Offsets count 32-bit words: a full piece of 65536 bytes moves on by 16384.
        offset += static_cast<uint32_t>(n) / 4;
    }
    return bytes;
}

}  // namespace

void TXSettings::Read() {
    if (!filter_->owner) {
        // Goes through Set, not a plain clear, so that listeners learn which names were dropped.
        Set({});
        return;
    }
    Set(ParseXSettings(ReadProperty(filter_->connection, filter_->owner, filter_->property, filter_->property)));
}

void TXSettings::ReadResources() {
    std::string now = ReadProperty(filter_->connection, filter_->root, filter_->resources, XCB_ATOM_STRING);
    // The property may be rewritten with the same text; listeners are not bothered then.
    if (now == resources_) return;
    resources_ = std::move(now);
    Tell({kResourcesChanged});
}

void TXSettings::Set(TXSettingsMap now) {
    // Compared before the old map is overwritten, and told after the new one is stored, so a
    // listener that asks for a value gets the new one.
    const std::vector<std::string> changed = ChangedXSettings(settings_, now);
    settings_ = std::move(now);
    if (!changed.empty()) Tell(changed);
}

void TXSettings::Tell(const std::vector<std::string>& changed) {
    // A listener may add or remove listeners.
    const auto listeners = listeners_;
    // Walks the copy but checks the live map: a listener removed by an earlier one is skipped, and
    // one just added waits for the next change.
    for (const auto& [id, listener] : listeners)
        if (listeners_.contains(id)) listener(changed);
}

// No value if the name is absent or holds another type; a string such as "96" is not converted.
std::optional<std::int32_t> TXSettings::Integer(std::string_view name) const {
    const auto it = settings_.find(name);
    if (it == settings_.end()) return std::nullopt;
    if (const auto* v = std::get_if<std::int32_t>(&it->second)) return *v;
    return std::nullopt;
}

std::optional<std::string> TXSettings::String(std::string_view name) const {
    const auto it = settings_.find(name);
    if (it == settings_.end()) return std::nullopt;
    if (const auto* v = std::get_if<std::string>(&it->second)) return *v;
    return std::nullopt;
}

// Returns the id that Unlisten takes. Ids count upwards and are not reused, so an old one cannot
// remove a later listener. The listener is not called for the settings already held.
int TXSettings::Listen(std::function<void(const std::vector<std::string>&)> listener) {
    listeners_[nextId_] = std::move(listener);
    return nextId_++;
}

// An id that is unknown or already removed does nothing.
void TXSettings::Unlisten(int id) { listeners_.erase(id); }
