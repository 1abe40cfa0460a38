#include "qt/desktop_settings.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QPointer>

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");

QString Id(const QString& group, const QString& key) { return group + QLatin1Char('\n') + key; }

// Read wraps the value in a variant, older portals in two.
QVariant Unwrapped(QVariant v) {
    for (int i = 0; i < 2 && v.metaType() == QMetaType::fromType<QDBusVariant>(); ++i)
        v = v.value<QDBusVariant>().variant();
    return v;
}

}  // namespace

struct TDesktopSettings::TAsked {
    int Serial;
    QString Group, Key;
    QDBusPendingCall Call;
};

TDesktopSettings& TDesktopSettings::Instance() {
    static QPointer<TDesktopSettings> one;
    if (!one) one = new TDesktopSettings(QCoreApplication::instance());
    return *one;
}

TDesktopSettings::~TDesktopSettings() = default;

TDesktopSettings::TDesktopSettings(QObject* parent) : QObject(parent), asked_(std::make_unique<std::vector<TAsked>>()) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    // From any sender: naming the portal's service would make Qt 6.4.2 ask the bus
    // for its owner, and wait for that answer. The slot takes the whole
    // message: Qt 6.4 does not connect one taking a QDBusVariant.
    if (bus.isConnected())
        bus.connect(QString(), kPath, kInterface, QStringLiteral("SettingChanged"), this,
                    SLOT(OnPortalChanged(QDBusMessage)));
}

void TDesktopSettings::Read(const QString& group, const QString& key) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Read"));
    call << group << key;
    call.setAutoStartService(false);
    const QDBusPendingCall pending = bus.asyncCall(call);
    const int serial = ++serial_;
    asked_->push_back({serial, group, key, pending});
    auto* watcher = new QDBusPendingCallWatcher(pending, this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, serial] {
        TakeAnswer(serial);
        watcher->deleteLater();
    });
}

std::optional<QVariant> TDesktopSettings::Value(const QString& group, const QString& key) {
    // The replies are taken in on Qt 6.4.2's D-Bus thread; a finished call has its answer.
    std::vector<int> answered;
    for (const TAsked& a : *asked_)
        if (a.Group == group && a.Key == key && a.Call.isFinished()) answered.push_back(a.Serial);
    for (int serial : answered) TakeAnswer(serial);
    const auto v = values_.constFind(Id(group, key));
    if (v == values_.constEnd()) return std::nullopt;
    return *v;
}

void TDesktopSettings::TakeAnswer(int serial) {
    for (auto a = asked_->begin(); a != asked_->end(); ++a) {
        if (a->Serial != serial) continue;
        const TAsked asked = *a;
        asked_->erase(a);
        const QDBusMessage reply = asked.Call.reply();
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
            Learn(asked.Group, asked.Key, Unwrapped(reply.arguments().first()));
        return;
    }
}

void TDesktopSettings::OnPortalChanged(const QDBusMessage& change) {
    const QVariantList a = change.arguments();
    if (a.size() != 3 || a[0].metaType() != QMetaType::fromType<QString>() || a[1].metaType() != QMetaType::fromType<QString>())
        return;
    const QString group = a[0].toString(), key = a[1].toString();
    // A change may overtake the answer to the question asked before it.
    std::erase_if(*asked_, [&](const TAsked& a) { return a.Group == group && a.Key == key; });
    Learn(group, key, Unwrapped(a[2]));
}

void TDesktopSettings::Learn(const QString& group, const QString& key, QVariant value) {
    const QString id = Id(group, key);
    const auto known = values_.constFind(id);
    if (known != values_.constEnd() && *known == value) return;
    values_.insert(id, value);
    emit SettingChanged(group, key, value);
}
