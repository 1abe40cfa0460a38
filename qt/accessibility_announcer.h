// What a screen reader is to say of itself: a result, the list's new total,
// a field that a carry changed, a step that stayed at a limit.
#pragma once

#include <cstdint>

#include <QString>
#include <QStringList>

class QWidget;

// Shown once the event that caused it is over, so that each gives one
// notification, which a screen reader reads out when it appears: hidden
// and shown again for every message. It has no size, so that a screen
// reader's review of the window does not find it.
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

// A count of seconds in words, as the box and its caption show it:
// 255 is "255 seconds, 4 minutes 15 seconds".
QString SpokenDuration(std::int32_t seconds);
// An entry's value in words: "2 minutes 30 seconds".
QString SpokenEntry(std::int32_t seconds);
