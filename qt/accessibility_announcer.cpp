/*
 * Gathers messages and shows them as the name of a zero-sized widget; the first Say of a batch
 * queues one Flush, which joins all that arrived before it ran.
 */
#include "qt/accessibility_announcer.h"

#include <QMetaObject>
#include <QWidget>

#include "qt/accessibility_parts.h"

TAnnouncer::TAnnouncer(QWidget* window) : widget_(new QWidget(window)) {
    widget_->setAttribute(Qt::WA_TransparentForMouseEvents);
    widget_->setGeometry(0, 0, 0, 0);
    ExtraFor(widget_, QAccessible::Notification).Name = [this] { return message_; };
    widget_->hide();
}

void TAnnouncer::Say(const QString& text) {
    // An empty list means no Flush is queued yet, so this test must come before the append.
    if (pending_.isEmpty()) QMetaObject::invokeMethod(widget_, [this] { Flush(); }, Qt::QueuedConnection);
    pending_ << text;
}

void TAnnouncer::Flush() {
    widget_->hide();
    // Set before show(), as the widget's accessible name is read from message_.
    message_ = pending_.join(QStringLiteral(". "));
    pending_.clear();
    widget_->show();
}

namespace {

QString Count(std::int32_t n, const char* unit) {
    return QStringLiteral("%1 %2%3").arg(n).arg(QLatin1String(unit)).arg(n == 1 ? "" : "s");
}

// Minutes and seconds as the box's line shows them, the minutes cut toward zero.
QString MinutesAndSeconds(std::int32_t count) {
    // Both parts keep the sign: -75 gives "-1 minutes -15 seconds".
    const std::int32_t minutes = count / 60;
    return Count(minutes, "minute") + " " + Count(count - minutes * 60, "second");
}

}  // namespace

QString SpokenDuration(std::int32_t seconds) { return Count(seconds, "second") + ", " + MinutesAndSeconds(seconds); }

QString SpokenEntry(std::int32_t seconds) { return MinutesAndSeconds(seconds); }
