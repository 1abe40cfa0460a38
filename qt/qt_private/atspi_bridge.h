// Where the program meets Qt's AT-SPI bridge below its public face: the
// connection the bridge talks on, the paths it serves objects at, and two
// of its objects the program answers for in its place.
#pragma once

#include <functional>

#include <QAccessible>
#include <QDBusConnection>
#include <QList>
#include <QString>

class QAccessibleInterface;
class QDBusMessage;

// The bridge's connection to the accessibility bus (not connected while
// no assistive technology is on).
QDBusConnection BridgeConnection();
// The path the bridge serves an object at, and the application's own.
QString BridgePath(QAccessibleInterface* iface);
QString BridgeRootPath();

// The bridge's own mapping, copied for the items the program sends in its
// place: AT-SPI's role of a list (31) or a row (32), and the state bits the
// bridge gives a QAccessible::State (atspi-constants.h), except "manages
// descendants", as every row is there to be kept. Rows the bridge also
// marks transient; the copy leaves that out.
quint32 BridgeRole(QAccessible::Role role);
QList<quint32> BridgeStates(const QAccessible::State& s);

// Orca 43 speaks a new accessible description of the object it has the
// focus on, and nothing with it (scripts/default.py, onDescriptionChanged).
// Qt 6.4.2's bridge puts the object's path in that event, not the text, so
// the change is sent here: once with `text`, then once with no text, which
// Orca does not speak and which makes libatspi (at-spi2-core 2.46) drop the
// text it kept as the description, so that the next reader of it asks the
// object. False when the bridge is not connected.
bool SpeakAsDescription(QAccessibleInterface* focused, const QString& text);

// From the moment the bridge is up, and again whenever it comes up anew:
// org.freedesktop.DBus.Properties.GetAll is answered for every object the
// bridge serves (Qt's own answer crashes), and org.a11y.atspi.Cache.GetItems,
// which each screen reader's libatspi calls once for the application, is
// handed to `items`, which replies to the call itself (Qt's answers an
// empty array).
void GuardBridge(std::function<void(const QDBusMessage& call)> items);
