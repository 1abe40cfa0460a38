/*
 * Asks the desktop's settings portal over D-Bus for the text scaling factor, on a thread of its
 * own, and hands the answer over without blocking the reader. AskTextScaling starts the thread if
 * the environment points to Wayland and a session bus; the thread leaves its result in the one
 * static question. DesktopTextScaling picks it up later, and AskTextScalingIfLate asks again by
 * another way if it was not picked up. In this file 0 stands for "no factor" throughout.
 */
#include "qt/text_scaling.h"

#include <dbus/dbus.h>
#include <sys/stat.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include <QGuiApplication>
#include <QVariant>

#include "qt/desktop_settings.h"

const char* const kTextScalingGroup = "org.gnome.desktop.interface";
const char* const kTextScalingKey = "text-scaling-factor";

namespace {

constexpr double kLeast = 0.5, kMost = 3.0;  // GNOME's own bounds
constexpr int kAnswerMs = 200;

// A NaN fails both comparisons, so it is turned down like a factor out of range.
bool Bounded(double factor) { return factor >= kLeast && factor <= kMost; }

// Whether Qt will try Wayland: told to, or left to choose in a Wayland session.
bool MayRunOnWayland() {
    const char* chosen = std::getenv("QT_QPA_PLATFORM");
    // The variable may hold a list, so the name is looked for anywhere in it: "wayland;xcb" says
    // yes, while "xcb" says no even in a Wayland session.
    if (chosen && *chosen) return std::strstr(chosen, "wayland") != nullptr;
    const char* display = std::getenv("WAYLAND_DISPLAY");
    const char* session = std::getenv("XDG_SESSION_TYPE");
    return (display && *display) || (session && std::strcmp(session, "wayland") == 0);
}

// A session bus to ask, without libdbus launching one through X11.
bool SessionBusKnown() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat st {};
    return runtime && *runtime && stat((std::string(runtime) + "/bus").c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

// The double in Read's answer: a variant, in a variant with older portals.
double FactorIn(DBusMessage* reply) {
    DBusMessageIter it;
    if (!dbus_message_iter_init(reply, &it)) return 0;
    // Each round opens one variant, so a double inside two of them is reached after two rounds.
    // The limit of three bounds the descent, and whatever lies there must still be a double.
    for (int depth = 0; depth < 3 && dbus_message_iter_get_arg_type(&it) == DBUS_TYPE_VARIANT; ++depth) {
        DBusMessageIter inner;
        dbus_message_iter_recurse(&it, &inner);
        it = inner;
    }
    if (dbus_message_iter_get_arg_type(&it) != DBUS_TYPE_DOUBLE) return 0;
    double v = 0;
    dbus_message_iter_get_basic(&it, &v);
    return v;
}

double AskPortal() {
    DBusError error;
    dbus_error_init(&error);
    // A private connection, because it is closed below, which libdbus forbids for the shared one.
    DBusConnection* bus = dbus_bus_get_private(DBUS_BUS_SESSION, &error);
    if (!bus) {
        dbus_error_free(&error);
        return 0;
    }
    // libdbus would otherwise end the whole process when the bus goes away.
    dbus_connection_set_exit_on_disconnect(bus, FALSE);
    double factor = 0;
    if (DBusMessage* call = dbus_message_new_method_call("org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
                                                         "org.freedesktop.portal.Settings", "Read")) {
        dbus_message_set_auto_start(call, FALSE);
        const char* group = kTextScalingGroup;
        const char* key = kTextScalingKey;
        if (dbus_message_append_args(call, DBUS_TYPE_STRING, &group, DBUS_TYPE_STRING, &key, DBUS_TYPE_INVALID)) {
            if (DBusMessage* reply = dbus_connection_send_with_reply_and_block(bus, call, kAnswerMs, &error)) {
                factor = FactorIn(reply);
                dbus_message_unref(reply);
            }
        }
        dbus_message_unref(call);
    }
    dbus_error_free(&error);
    dbus_connection_close(bus);
    dbus_connection_unref(bus);
    return factor;
}

struct TQuestion {
    std::thread thread;
    std::atomic<bool> answered{false};
    bool taken = false;  // the answer was there when the window was laid out
    double factor = 0;  // written before answered
    ~TQuestion() {
        // Destroying a thread that is still joinable would terminate the program, so exit waits
        // for the question to end.
        if (thread.joinable()) thread.join();
    }
};
TQuestion question;

}  // namespace

void AskTextScaling() {
    if (question.thread.joinable() || !MayRunOnWayland() || std::getenv("QT_WAYLAND_FORCE_DPI") || !SessionBusKnown())
        return;
    question.thread = std::thread([] {
        question.factor = AskPortal();
        // Pairs with the acquire in DesktopTextScaling: whoever sees answered set also sees the
        // factor written before it.
        question.answered.store(true, std::memory_order_release);
    });
}

double DesktopTextScaling() {
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return 0;
    if (!question.answered.load(std::memory_order_acquire)) return 0;
    // Set even when the factor is then refused as out of bounds: an answer did come, so
    // AskTextScalingIfLate has no reason to ask again.
    question.taken = true;
    return Bounded(question.factor) ? question.factor : 0;
}

void AskTextScalingIfLate() {
    // The thread is joined only at exit, so joinable here means that the question was asked,
    // whether or not it has ended.
    if (!question.thread.joinable() || question.taken || !QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    TDesktopSettings::Instance().Read(QLatin1String(kTextScalingGroup), QLatin1String(kTextScalingKey));
}

double TextScalingOf(const QVariant& value) {
    if (value.metaType() != QMetaType::fromType<double>()) return 0;
    const double factor = value.toDouble();
    return Bounded(factor) ? factor : 0;
}
