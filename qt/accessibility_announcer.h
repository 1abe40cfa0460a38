// What a screen reader is to say of itself: a result, the list's new total,
// a field that a carry changed, a step that stayed at a limit.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Said once the event that caused it is over, all of it at once. Where the
// window holds the focus, as a new description of the focused object, which
// a screen reader speaks alone. Elsewhere (no focus in the window) as a
// notification, which it reads out when it appears, with the word
// "notification" before it: hidden and shown again for every message. The
// notification has no size, so that a screen reader's review of the window
// does not find it.
class TAnnouncer {
public:
    explicit TAnnouncer(QWidget* window);
    void Say(const QString& text);  // an empty text says nothing

private:
    void Flush();
    QWidget* window_;
    QWidget* widget_;  // the window owns it
    QString message_;
    QStringList pending_;
};
