// The desktop's settings as its settings portal serves them
// (org.freedesktop.portal.Settings on the session bus: GNOME's text scaling,
// its high contrast, the colour scheme...), asked without ever waiting for
// the portal. A portal that is not running is not started for it, and one
// that never answers costs the program nothing but the question.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>

class QDBusMessage;

class TDesktopSettings : public QObject {
    Q_OBJECT
    // Qt's D-Bus finds the slot's argument type through the meta-object.
    Q_MOC_INCLUDE(<QDBusMessage>)

public:
    // The program's one reader, made on first use as a child of the
    // application; from then on it hears every change the portal tells of.
    static TDesktopSettings& Instance();

    // Asks the portal for a key of a namespace ("org.gnome.desktop.interface",
    // "text-scaling-factor"). The value comes through SettingChanged, from the
    // event loop or from Value; nothing comes when there is no portal, it
    // lacks the key or never answers.
    void Read(const QString& group, const QString& key);
    // The key's value as far as it is known now: an answer that has arrived
    // is taken in (and SettingChanged sent for it) without waiting for the
    // event loop. Nothing while no value has come.
    std::optional<QVariant> Value(const QString& group, const QString& key);

signals:
    // A key's value, whenever the value known for it changes: the answer to
    // Read, then each change the portal tells of, for any key read or not.
    // Nested D-Bus variants are unwrapped: a double, a bool, a string...
    void SettingChanged(const QString& group, const QString& key, const QVariant& value);

private slots:
    void OnPortalChanged(const QDBusMessage& change);

private:
    explicit TDesktopSettings(QObject* parent);
    ~TDesktopSettings() override;
    struct TAsked;
    void TakeAnswer(int serial);
    void Learn(const QString& group, const QString& key, QVariant value);

    std::unique_ptr<std::vector<TAsked>> asked_;  // the questions not yet answered
    int serial_ = 0;
    QHash<QString, QVariant> values_;  // by group, a newline, key
};
