/*
 * Texts gather in pending_ until a queued Flush joins them. It tries the focused object's
 * description first; if that is refused, it shows a widget whose accessible name is read from
 * message_.
 */
#include "qt/accessibility_announcer.h"

#include <QAccessible>
#include <QApplication>
#include <QMetaObject>
#include <QWidget>

#include "qt/accessibility_parts.h"
#include "qt/qt_private/atspi_bridge.h"

namespace {

// The object of the window a screen reader has the focus on: the focused
// widget, or the row of the list that holds the focus.
QAccessibleInterface* FocusedIn(QWidget* window) {
    QWidget* w = QApplication::focusWidget();
    if (!w || w->window() != window || !QAccessible::isActive()) return nullptr;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    QAccessibleInterface* child = iface ? iface->focusChild() : nullptr;
    return child && child->isValid() ? child : iface;
}

}  // namespace

TAnnouncer::TAnnouncer(QWidget* window) : window_(window), widget_(new QWidget(window)) {
    widget_->setAttribute(Qt::WA_TransparentForMouseEvents);
    widget_->setGeometry(0, 0, 0, 0);
    ExtraFor(widget_, QAccessible::Notification).Name = [this] { return message_; };
    widget_->hide();
}

void TAnnouncer::Say(const QString& text) {
    if (text.isEmpty()) return;
    // Only the first text of a batch queues a Flush, so this test must come before the append. "A"
    // and "B" are then said as "A. B".
    if (pending_.isEmpty()) QMetaObject::invokeMethod(widget_, [this] { Flush(); }, Qt::QueuedConnection);
    pending_ << text;
}

void TAnnouncer::Flush() {
    const QString text = pending_.join(QStringLiteral(". "));
    pending_.clear();
    if (SpeakAsDescription(FocusedIn(window_), text)) return;
    // Hidden first, since showing a visible widget does nothing; message_ is set before show() so
    // that the name is already the new one.
    widget_->hide();
    message_ = text;
    widget_->show();
}
