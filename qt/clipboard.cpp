#include "qt/clipboard.h"

#include <QApplication>
#include <QClipboard>

std::optional<QString> ClipboardText() {
    try {
        QString text = QApplication::clipboard()->text();
        if (text.isNull()) return std::nullopt;
        return text;
    } catch (...) {
        return std::nullopt;  // a clipboard too large to read: the field keeps its text
    }
}
