// What a screen reader is to say of itself: a result, the list's new total,
// a field that a carry changed.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;
class TLabel;
class TMemo;

// Shown once the event that caused it is over, so that each gives one
// notification, which a screen reader reads out when it appears: hidden
// and shown again for every message.
class TAnnouncer {
public:
    explicit TAnnouncer(QWidget* window);
    void Say(const QString& text);

private:
    void Flush();
    QWidget* widget_;  // the window owns it
    QString message_;
    QStringList pending_;
};

// A display's name in words: "Result: 255 seconds, 4 minutes 15 seconds".
QString DisplayName(const QString& what, const TLabel& seconds, const TMemo& box);
