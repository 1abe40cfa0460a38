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
    if (text.isEmpty()) return;
    if (pending_.isEmpty()) QMetaObject::invokeMethod(widget_, [this] { Flush(); }, Qt::QueuedConnection);
    pending_ << text;
}

void TAnnouncer::Flush() {
    widget_->hide();
    message_ = pending_.join(QStringLiteral(". "));
    pending_.clear();
    widget_->show();
}
