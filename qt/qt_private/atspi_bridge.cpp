/*
 * Puts two objects of the program in place of those Qt's accessibility bridge registers on D-Bus,
 * and sends one description event the program words itself. A timer looks for the bridge's object;
 * once it is there, a guard wraps it and a second object takes over the cache path. The guard
 * answers GetAll from the live QAccessible interfaces and hands other well-formed calls to the
 * wrapped bridge. Object paths carry QAccessible ids, written and read back here, and every
 * function reaches the bus through the same named connection.
 */
#include "qt/qt_private/atspi_bridge.h"

#include <optional>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QLocale>
#include <QPointer>
#include <QTimer>
#include <QVariantMap>

// Leans on Qt 6.4.2's bridge (src/gui/accessible/linux): it connects under
// the name "a11y", serves every object below /org/a11y/atspi/accessible
// through one QDBusVirtualObject registered with SubPath (the application
// at .../root, the others at their QAccessible::uniqueId), and its
// Properties handler reads a second argument that GetAll does not have.
// Its cache object at /org/a11y/atspi/cache answers GetItems with nothing.
// Watched by accessibility_test.py (GetAll on every interface of a field
// and of the list; the list's rows in libatspi's cache) and orca_test.sh.

namespace {

const QString kAccessiblePath = QStringLiteral("/org/a11y/atspi/accessible");
const QString kCachePath = QStringLiteral("/org/a11y/atspi/cache");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

// A D-Bus reference to an accessible object: the bus name that serves it and its path there. Left
// at its defaults it is AT-SPI's way of saying "no object".
struct TObjectRef {
    QString Service;
    QString Path = QStringLiteral("/org/a11y/atspi/null");
};

// Writes the D-Bus structure (so). The path has to go in as a QDBusObjectPath, as a plain QString
// would be sent as type s.
QDBusArgument& operator<<(QDBusArgument& a, const TObjectRef& r) {
    a.beginStructure();
    a << r.Service << QDBusObjectPath(r.Path);
    a.endStructure();
    return a;
}
// qDBusRegisterMetaType needs a reading operator as well. References are only sent from here, so
// this one reads nothing.
const QDBusArgument& operator>>(const QDBusArgument& a, TObjectRef&) { return a; }

}  // namespace
Q_DECLARE_METATYPE(TObjectRef)

namespace {

// The reverse of BridgePath: ".../accessible/7" gives the interface with id 7. A tail that is not
// an unsigned number, such as "7/x", gives null, and so does a path outside the tree.
QAccessibleInterface* InterfaceAt(const QString& path) {
    if (path == BridgeRootPath()) return QAccessible::queryAccessibleInterface(qApp);
    if (!path.startsWith(kAccessiblePath + QLatin1Char('/'))) return nullptr;
    bool ok = false;
    const uint id = path.mid(kAccessiblePath.size() + 1).toUInt(&ok);
    return ok ? QAccessible::accessibleInterface(id) : nullptr;
}

// The properties of one interface of an object, as the bridge's Get gives
// them one by one; nullopt for an interface the object does not have.
std::optional<QVariantMap> Properties(QAccessibleInterface* iface, bool root, const QString& name) {
    QVariantMap p;
    if (name == QLatin1String("org.a11y.atspi.Accessible")) {
        p[QStringLiteral("Name")] = iface->text(QAccessible::Name);
        p[QStringLiteral("Description")] = iface->text(QAccessible::Description);
        p[QStringLiteral("ChildCount")] = iface->childCount();
        p[QStringLiteral("Locale")] = QLocale().name();
        TObjectRef parent;
        // The application has no parent to ask for, so its reference keeps the null path and an
        // empty service.
        if (QAccessibleInterface* up = root ? nullptr : iface->parent()) {
            parent.Service = BridgeConnection().baseService();
            parent.Path = BridgePath(up);
        }
        p[QStringLiteral("Parent")] = QVariant::fromValue(parent);
        return p;
    }
    if (name == QLatin1String("org.a11y.atspi.Application")) {
        if (!root) return std::nullopt;
        p[QStringLiteral("ToolkitName")] = QStringLiteral("Qt");
        p[QStringLiteral("Version")] = QString::fromLatin1(qVersion());
        p[QStringLiteral("AtspiVersion")] = QStringLiteral("2.1");
        return p;
    }
    // This interface has no properties in the reply, which is not the same as lacking the
    // interface: the empty map becomes a normal reply, while nullopt becomes an UnknownInterface
    // error.
    if (name == QLatin1String("org.a11y.atspi.Component")) return root ? std::nullopt : std::optional(p);
    if (name == QLatin1String("org.a11y.atspi.Value")) {
        QAccessibleValueInterface* v = iface->valueInterface();
        if (!v) return std::nullopt;
        p[QStringLiteral("MinimumValue")] = v->minimumValue().toDouble();
        p[QStringLiteral("MaximumValue")] = v->maximumValue().toDouble();
        p[QStringLiteral("MinimumIncrement")] = v->minimumStepSize().toDouble();
        p[QStringLiteral("CurrentValue")] = v->currentValue().toDouble();
        return p;
    }
    if (name == QLatin1String("org.a11y.atspi.Text")) {
        QAccessibleTextInterface* t = iface->textInterface();
        if (!t) return std::nullopt;
        p[QStringLiteral("CharacterCount")] = t->characterCount();
        p[QStringLiteral("CaretOffset")] = t->cursorPosition();
        return p;
    }
    if (name == QLatin1String("org.a11y.atspi.EditableText"))
        return iface->editableTextInterface() ? std::optional(p) : std::nullopt;
    if (name == QLatin1String("org.a11y.atspi.Action")) {
        QAccessibleActionInterface* a = iface->actionInterface();
        if (!a) return std::nullopt;
        // The list's size is a qsizetype, which would go out as a 64-bit integer; the cast makes
        // it D-Bus type i.
        p[QStringLiteral("NActions")] = static_cast<int>(a->actionNames().size());
        return p;
    }
    if (name == QLatin1String("org.a11y.atspi.Table")) {
        QAccessibleTableInterface* t = iface->tableInterface();
        if (!t) return std::nullopt;
        p[QStringLiteral("NRows")] = t->rowCount();
        p[QStringLiteral("NColumns")] = t->columnCount();
        p[QStringLiteral("NSelectedRows")] = t->selectedRowCount();
        p[QStringLiteral("NSelectedColumns")] = t->selectedColumnCount();
        return p;
    }
    return std::nullopt;
}

// Builds the whole reply, an error included, and leaves the sending to the caller. The checks run
// from the argument to the object to the interface, so Properties is given only an interface that
// is there and valid.
QDBusMessage GetAll(const QDBusMessage& call) {
    const QList<QVariant> args = call.arguments();
    // The type is compared exactly because QVariant::toString would also turn a number into a
    // name.
    if (args.size() != 1 || args.front().metaType() != QMetaType::fromType<QString>())
        return call.createErrorReply(QDBusError::InvalidArgs, QStringLiteral("GetAll takes an interface name"));
    const bool root = call.path() == BridgeRootPath();
    QAccessibleInterface* iface = InterfaceAt(call.path());
    if (!iface || !iface->isValid())
        return call.createErrorReply(QDBusError::UnknownObject, QStringLiteral("No such object"));
    const std::optional<QVariantMap> p = Properties(iface, root, args.front().toString());
    if (!p) return call.createErrorReply(QDBusError::UnknownInterface, QStringLiteral("No such interface"));
    return call.createReply(QVariant::fromValue(*p));
}

// In the bridge's place below /org/a11y/atspi/accessible: GetAll here, a
// Get or Set short of its arguments refused, everything else to the bridge.
class TAccessibleGuard final : public QDBusVirtualObject {
public:
    TAccessibleGuard(QDBusVirtualObject* bridge, QObject* parent) : QDBusVirtualObject(parent), bridge_(bridge) {}
    QString introspect(const QString& path) const override { return bridge_ ? bridge_->introspect(path) : QString(); }
    bool handleMessage(const QDBusMessage& m, const QDBusConnection& c) override {
        if (m.interface() == kProperties) {
            // Set takes interface, property and value; Get takes interface and property. GetAll
            // has just one argument, so it must be dealt with before the count is compared with
            // this.
            const qsizetype needed = m.member() == QLatin1String("Set") ? 3 : 2;
            if (m.member() == QLatin1String("GetAll")) {
                c.send(GetAll(m));
                return true;
            }
            if (m.arguments().size() < needed) {
                c.send(m.createErrorReply(QDBusError::InvalidArgs, QStringLiteral("Too few arguments")));
                return true;
            }
        }
        // The bridge may delete its object while the guard is still registered; the QPointer is
        // then null, and false tells QtDBus that nobody handled the call.
        return bridge_ && bridge_->handleMessage(m, c);
    }

private:
    QPointer<QDBusVirtualObject> bridge_;
};

class TCacheObject final : public QDBusVirtualObject {
public:
    TCacheObject(std::function<void(const QDBusMessage&)> items, QObject* parent)
        : QDBusVirtualObject(parent), items_(std::move(items)) {}
    QString introspect(const QString&) const override {
        // The signature GetItems promises to callers; the reply that items_ sends has to match it.
        return QStringLiteral(
            "<interface name=\"org.a11y.atspi.Cache\"><method name=\"GetItems\"><arg direction=\"out\" "
            "type=\"a((so)(so)(so)iiassusau)\"/></method></interface>");
    }
    bool handleMessage(const QDBusMessage& m, const QDBusConnection& c) override {
        if (m.interface() == QLatin1String("org.a11y.atspi.Cache") && m.member() == QLatin1String("GetItems")) {
            // No reply is sent here, since items_ answers the call itself. Returning true keeps
            // QtDBus from adding an error reply of its own.
            items_(m);
            return true;
        }
        if (m.interface() == kProperties && m.member() == QLatin1String("GetAll")) {
            c.send(m.createReply(QVariant::fromValue(QVariantMap())));
            return true;
        }
        return false;
    }

private:
    std::function<void(const QDBusMessage&)> items_;
};

// Puts the guards in once the bridge has registered its objects; looks
// again now and then, as the bridge builds them anew when it reconnects.
class TGuardWatch final : public QObject {
public:
    explicit TGuardWatch(std::function<void(const QDBusMessage&)> items) : items_(std::move(items)) {
        // The type must be known to QtDBus before the first GetAll, whose Parent property carries
        // a TObjectRef.
        qDBusRegisterMetaType<TObjectRef>();
        connect(&timer_, &QTimer::timeout, this, [this] { Look(); });
        timer_.start(200);
    }

private:
    // One look at the bus, harmless to repeat: it changes something only when the object at the
    // accessible path is a virtual object other than the guard. That one path stands for both, so
    // the cache object is replaced whenever the guard is put in.
    void Look() {
        QDBusConnection c = BridgeConnection();
        if (!c.isConnected()) return;
        QObject* at = c.objectRegisteredAt(kAccessiblePath);
        auto* bridge = qobject_cast<QDBusVirtualObject*>(at);
        if (!bridge || dynamic_cast<TAccessibleGuard*>(bridge)) return;
        // QtDBus refuses to register on a path that is taken, so the old object has to go first.
        // Unregistering does not delete it, and the guard goes on passing calls to it.
        c.unregisterObject(kAccessiblePath);
        // SubPath sends the calls for every path below this one to the guard too; without it only
        // the path itself would be answered.
        c.registerVirtualObject(kAccessiblePath, new TAccessibleGuard(bridge, this), QDBusConnection::SubPath);
        c.unregisterObject(kCachePath);
        c.registerVirtualObject(kCachePath, new TCacheObject(items_, this));
        // The first looks come every 200 ms so that the guard is in soon after the bridge; from
        // then on one a second is enough to notice a new bridge.
        timer_.setInterval(1000);
    }
    std::function<void(const QDBusMessage&)> items_;
    QTimer timer_;
};

}  // namespace

// Attaches to a connection already opened under this name and opens none itself. Before the bridge
// has made it, the result is simply not connected, which is why callers test isConnected.
QDBusConnection BridgeConnection() { return QDBusConnection(QStringLiteral("a11y")); }

QString BridgePath(QAccessibleInterface* iface) {
    // The application is served under a word and not under its id, so it has to be recognised
    // before an id is asked for.
    if (iface && iface->object() == qApp) return BridgeRootPath();
    return kAccessiblePath + QLatin1Char('/') + QString::number(QAccessible::uniqueId(iface));
}

QString BridgeRootPath() { return kAccessiblePath + QStringLiteral("/root"); }

bool SpeakAsDescription(QAccessibleInterface* focused, const QString& text) {
    QDBusConnection c = BridgeConnection();
    if (!focused || !c.isConnected()) return false;
    // This can run before any TGuardWatch exists, so the type is registered here as well; doing it
    // twice does no harm.
    qDBusRegisterMetaType<TObjectRef>();
    const auto send = [&c, path = BridgePath(focused)](const QVariant& data) {
        QDBusMessage m = QDBusMessage::createSignal(path, QStringLiteral("org.a11y.atspi.Event.Object"),
                                                    QStringLiteral("PropertyChange"));
        // The arguments follow AT-SPI's event layout: the detail, two integers, the value, and a
        // reference to the application. QDBusVariant makes the value go out as type v, whatever it
        // holds.
        m << QStringLiteral("accessible-description") << 0 << 0 << QVariant::fromValue(QDBusVariant(data))
          << QVariant::fromValue(TObjectRef{c.baseService(), BridgeRootPath()});
        return c.send(m);
    };
    // libatspi keeps a string as the new description and forgets it on
    // anything else; Orca speaks only a string that is not empty.
    if (!send(QVariant(text))) return false;
    // The result of this one is not looked at: the return value tells only whether the text was
    // sent.
    send(QVariant(0));
    return true;
}

// Only the first call counts while the application lives; a later one returns at once and its
// items is dropped. The QApplication must exist already, as it becomes the owner of the watch.
void GuardBridge(std::function<void(const QDBusMessage& call)> items) {
    static TGuardWatch* watch = nullptr;
    if (watch) return;
    watch = new TGuardWatch(std::move(items));
    // A QObject emits destroyed before it deletes its children, so the pointer is cleared before
    // the watch goes, and a later application can be guarded afresh.
    QObject::connect(qApp, &QObject::destroyed, [] { watch = nullptr; });
    watch->setParent(qApp);
}

quint32 BridgeRole(QAccessible::Role role) { return role == QAccessible::List ? 31 : 32; }

// Each state sets its bit in a 64-bit set, which is then cut into two words, low word first. An
// enabled, selectable row on screen sets bits 8, 22, 24, 25 and 30, which gives {0x43400100, 0}.
QList<quint32> BridgeStates(const QAccessible::State& s) {
    quint64 bits = 0;
    const auto set = [&bits](int bit) { bits |= quint64{1} << bit; };
    if (s.active) set(1);
    if (!s.disabled) set(8), set(24);
    if (s.focusable) set(11);
    if (s.focused) set(12);
    if (s.selectable) set(22);
    if (s.selected) set(23);
    // An object scrolled out of view keeps bit 30 and loses 25; an invisible one has neither.
    if (!s.invisible) {
        set(30);
        if (!s.offscreen) set(25);
    }
    return {quint32(bits), quint32(bits >> 32)};
}
