#include "qt/accessibility_announcer.h"

#include <QMetaObject>
#include <QWidget>

#include "model/controls.h"
#include "qt/accessibility_parts.h"
#include "qt/latin1.h"

TAnnouncer::TAnnouncer(QWidget* window) : widget_(new QWidget(window)) {
    widget_->setAttribute(Qt::WA_TransparentForMouseEvents);
    widget_->setGeometry(0, 0, 1, 1);
    ExtraFor(widget_, QAccessible::Notification).Name = [this] { return message_; };
    widget_->hide();
}

void TAnnouncer::Say(const QString& text) {
    if (pending_.isEmpty()) QMetaObject::invokeMethod(widget_, [this] { Flush(); }, Qt::QueuedConnection);
    pending_ << text;
}

void TAnnouncer::Flush() {
    widget_->hide();
    message_ = pending_.join(QStringLiteral(". "));
    pending_.clear();
    widget_->show();
}

namespace {

QString Count(int n, const char* unit) { return QStringLiteral("%1 %2%3").arg(n).arg(unit).arg(n == 1 ? "" : "s"); }

// The seconds caption and the box's line in words: "255 sec." and
// " 4 : 15" become "255 seconds, 4 minutes 15 seconds".
QString SpokenDuration(const TLabel& seconds, const TMemo& box) {
    const QString caption = FromLatin1(seconds.Caption()).trimmed();
    const auto& lines = box.Lines();
    const auto k = static_cast<size_t>(box.ShownLine());
    const QString line = k < lines.size() ? FromLatin1(lines[k]).trimmed() : QString();
    QStringList spoken;
    bool ok = false;
    if (caption.endsWith(QStringLiteral(" sec."))) {
        const int n = caption.chopped(5).toInt(&ok);
        spoken << (ok ? Count(n, "second") : caption);
    } else if (!caption.isEmpty()) {
        spoken << caption;
    }
    const QStringList parts = line.split(QLatin1Char(':'));
    bool okMinutes = false, okSeconds = false;
    const int minutes = parts.value(0).trimmed().toInt(&okMinutes);
    const int secs = parts.value(1).trimmed().toInt(&okSeconds);
    if (parts.size() == 2 && okMinutes && okSeconds)
        spoken << Count(minutes, "minute") + " " + Count(secs, "second");
    else if (!line.isEmpty())
        spoken << line;
    return spoken.join(QStringLiteral(", "));
}

}  // namespace

QString DisplayName(const QString& what, const TLabel& seconds, const TMemo& box) {
    const QString spoken = SpokenDuration(seconds, box);
    return spoken.isEmpty() ? what : what + ": " + spoken;
}

