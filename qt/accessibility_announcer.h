// What a screen reader is to say of itself: a result, the list's new total,
// a field that a carry changed, a step that stayed at a limit.
#pragma once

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
    void Say(const QString& text);  // an empty text says nothing

private:
    void Flush();
    QWidget* widget_;  // the window owns it
    QString message_;
    QStringList pending_;
};
