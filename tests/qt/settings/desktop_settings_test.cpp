// The settings portal's client against a stand-in portal on the test's own
// session bus (dbus-run-session): the portal's answers, held or refused, and
// the changes it tells of. The portal lives in this process on a connection
// of its own, so a client that waited for an answer would never get one.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QtTest/QTest>

#include "qt/desktop_settings.h"

namespace {

// Runs TDesktopSettings::Instance() against a portal in the same process, with both ends of the
// D-Bus talk served by one event loop. A test sets what TStandInPortal serves and how it answers,
// calls Read, then runs the loop with QTest::qWaitFor until SettingChanged has filled reports or
// the portal has counted the question. Portal, connection and client are shared by the whole
// suite, so the client's values and the Reads count carry over between tests; of the portal's
// state SetUp resets just Answer and Held.
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");

// org.freedesktop.portal.Settings.Read, answered as xdg-desktop-portal does
// (a variant in the reply's variant), refused, or held until Release.
class TStandInPortal : public QDBusVirtualObject {
public:
    enum class TAnswer { Value, Refuse, Hold };
    TAnswer Answer = TAnswer::Value;
    QVariant Served;  // what Read answers
    std::vector<QDBusMessage> Held;
    int Reads = 0;

    explicit TStandInPortal(QDBusConnection bus) : bus_(bus) {}
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& m, const QDBusConnection&) override {
        if (m.interface() != kInterface || m.member() != QLatin1String("Read")) return false;
        ++Reads;
        if (Answer == TAnswer::Hold) {
            // Returning true with nothing sent leaves the call open; the message is kept because
            // the later reply has to be made from it.
            Held.push_back(m);
            return true;
        }
        if (Answer == TAnswer::Refuse) {
            bus_.send(m.createErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"), QStringLiteral("no such setting")));
            return true;
        }
        Reply(m);
        return true;
    }
    void Release() {
        // Each held question gets what Served is now, not what it was when the question came.
        for (const QDBusMessage& m : Held) Reply(m);
        Held.clear();
    }
    void Change(const QString& group, const QString& key, const QVariant& value) {
        QDBusMessage s = QDBusMessage::createSignal(kPath, kInterface, QStringLiteral("SettingChanged"));
        s << group << key << QVariant::fromValue(QDBusVariant(value));
        bus_.send(s);
    }

private:
    void Reply(const QDBusMessage& m) {
        // With Served at 1.25 the reply is a variant holding a variant holding 1.25, and the
        // client has to take off both layers. The signal sent by Change wraps its value just once.
        bus_.send(m.createReply(QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(Served))))));
    }
    QDBusConnection bus_;
};

struct TReport {
    QString Group, Key;
    QVariant Value;
};

class DesktopSettings : public ::testing::Test {
protected:
    // An empty name gives a connection that is not connected; SetUpTestSuite puts the real one in
    // its place before the portal copies it.
    static inline QDBusConnection portalBus{QString()};
    static inline TStandInPortal* portal = nullptr;
    std::vector<TReport> reports;
    QMetaObject::Connection listening;

    static void SetUpTestSuite() {
        portalBus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("portal"));
        ASSERT_TRUE(portalBus.isConnected()) << "no session bus: run under dbus-run-session";
        portal = new TStandInPortal(portalBus);
        // The object is in place before the service name is claimed, so whoever finds the name on
        // the bus finds the object too.
        ASSERT_TRUE(portalBus.registerVirtualObject(kPath, portal));
        ASSERT_TRUE(portalBus.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
    }
    void SetUp() override {
        portal->Answer = TStandInPortal::TAnswer::Value;
        portal->Held.clear();
        listening = QObject::connect(&TDesktopSettings::Instance(), &TDesktopSettings::SettingChanged,
                                     [this](const QString& g, const QString& k, const QVariant& v) {
                                         reports.push_back({g, k, v});
                                     });
    }
    // The client outlives the fixture and the slot captures this, so a connection left in place
    // would push into a destroyed vector at the next signal.
    void TearDown() override { QObject::disconnect(listening); }
    // Reads a key of its own for each test, as the client keeps what it learnt.
    static QString Key(const char* name) { return QString::fromLatin1(name); }
    const QString group = QStringLiteral("org.gnome.desktop.interface");
};

TEST_F(DesktopSettings, AnAnswerComesFromTheEventLoopUnwrapped) {
    struct TCase {
        const char* Key;
        QVariant Served;
    };
    for (const TCase& c : {TCase{"text-scaling-factor", 1.25}, TCase{"high-contrast", true},
                           TCase{"gtk-theme", QStringLiteral("HighContrast")}, TCase{"color-scheme", 1u}}) {
        // Cleared in each round, so that a size of one means this case's answer has come.
        reports.clear();
        portal->Served = c.Served;
        TDesktopSettings::Instance().Read(group, Key(c.Key));
        ASSERT_TRUE(QTest::qWaitFor([&] { return reports.size() == size_t(1); }));
        EXPECT_EQ(reports[0].Key, Key(c.Key));
        EXPECT_EQ(reports[0].Value, c.Served) << c.Key;
        EXPECT_EQ(TDesktopSettings::Instance().Value(group, Key(c.Key)), std::optional<QVariant>(c.Served)) << c.Key;
    }
}

TEST_F(DesktopSettings, AHeldAnswerHoldsNothingAndIsTakenWhenItComes) {
    portal->Answer = TStandInPortal::TAnswer::Hold;
    portal->Served = 2.0;
    const int reads = portal->Reads;
    TDesktopSettings::Instance().Read(group, Key("held"));
    // Read has returned; the portal gets the question only from the event loop.
    ASSERT_TRUE(QTest::qWaitFor([&] { return portal->Reads == reads + 1; }));
    EXPECT_EQ(TDesktopSettings::Instance().Value(group, Key("held")), std::nullopt);
    EXPECT_TRUE(reports.empty());
    portal->Release();
    // Taken in by Value as soon as it has arrived, even before the event loop hands it out.
    ASSERT_TRUE(QTest::qWaitFor([&] { return TDesktopSettings::Instance().Value(group, Key("held")).has_value(); }));
    EXPECT_EQ(*TDesktopSettings::Instance().Value(group, Key("held")), QVariant(2.0));
    // Value may have taken the answer before the event loop handed it out; 50 ms more let a second
    // report show itself if there were one.
    QTest::qWait(50);
    ASSERT_EQ(reports.size(), size_t(1)) << "the one answer reported once";
    EXPECT_EQ(reports[0].Value, QVariant(2.0));
}

TEST_F(DesktopSettings, ARefusedKeyGivesNothing) {
    portal->Answer = TStandInPortal::TAnswer::Refuse;
    const int reads = portal->Reads;
    TDesktopSettings::Instance().Read(group, Key("no-such-key"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return portal->Reads == reads + 1; }));
    // A report that should not come can't be waited for, so the refusal gets 50 ms to reach the
    // client.
    QTest::qWait(50);
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(TDesktopSettings::Instance().Value(group, Key("no-such-key")), std::nullopt);
}

TEST_F(DesktopSettings, EveryChangeTheDesktopTellsOfIsReportedReadOrNot) {
    portal->Served = 1.0;
    TDesktopSettings::Instance().Read(group, Key("followed"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return reports.size() == size_t(1); }));
    struct TCase {
        QString Group;
        const char* Key;
        QVariant Value;
    };
    const QString appearance = QStringLiteral("org.freedesktop.appearance");
    // From the 1.0 just read, "followed" goes to 1.5 and back to 1.0, each time differing from the
    // value before. "color-scheme" has the key and value of the first test but another group, so
    // group and key together have to name a setting. "never-read" has no earlier value to differ
    // from.
    const std::vector<TCase> changes = {{group, "followed", 1.5}, {appearance, "color-scheme", 1u},
                                        {group, "followed", 1.0}, {group, "never-read", false}};
    for (const TCase& c : changes) portal->Change(c.Group, Key(c.Key), c.Value);
    // The answer to Read is report 0 and the four changes are reports 1 to 4, so the wait ends at
    // five.
    ASSERT_TRUE(QTest::qWaitFor([&] { return reports.size() == 1 + changes.size(); })) << reports.size() << " reports";
    for (size_t i = 0; i < changes.size(); ++i) {
        EXPECT_EQ(reports[1 + i].Group, changes[i].Group);
        EXPECT_EQ(reports[1 + i].Key, Key(changes[i].Key));
        EXPECT_EQ(reports[1 + i].Value, changes[i].Value);
    }
    EXPECT_EQ(TDesktopSettings::Instance().Value(group, Key("followed")), std::optional<QVariant>(1.0));
    // The same value again is no change.
    portal->Change(group, Key("followed"), 1.0);
    QTest::qWait(50);
    EXPECT_EQ(reports.size(), 1 + changes.size());
}

}  // namespace

int main(int argc, char** argv) {
    // The application comes first: replies and signals reach the client through its event loop,
    // which QTest::qWaitFor runs.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
