/*
 * Asks the settings portal for the text scaling factor in one blocking call and returns 0 for a
 * failed call, a value of the wrong type or one out of range.
 */
#include "qt/text_scaling.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QVariant>

namespace {
// The longest the calling thread is held up waiting for the reply.
constexpr int kAnswerMs = 250;
constexpr double kLeast = 0.5, kMost = 3.0;  // GNOME's own bounds
}  // namespace

double DesktopTextScaling() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return 0;
    QDBusMessage call =
        QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.portal.Desktop"),
                                       QStringLiteral("/org/freedesktop/portal/desktop"),
                                       QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("Read"));
    call << QStringLiteral("org.gnome.desktop.interface") << QStringLiteral("text-scaling-factor");
    call.setAutoStartService(false);
    const QDBusMessage reply = bus.call(call, QDBus::Block, kAnswerMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return 0;
    // Read wraps the value in a variant, older portals in two.
    QVariant v = reply.arguments().first();
    for (int i = 0; i < 2 && v.metaType() == QMetaType::fromType<QDBusVariant>(); ++i)
        v = v.value<QDBusVariant>().variant();
    // The type must match exactly, so an integer is refused rather than converted.
    if (v.metaType() != QMetaType::fromType<double>()) return 0;
    const double factor = v.toDouble();
    // The bounds themselves are accepted, but nothing is clamped: 3.5 gives 0, not 3. A NaN fails
    // the comparisons and gives 0 too.
    return factor >= kLeast && factor <= kMost ? factor : 0;
}
