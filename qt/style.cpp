#include "qt/style.h"

#include <map>
#include <tuple>

QColor ToQColor(TColor c, const QPalette& palette) {
    switch (c) {
    case clBtnFace: return palette.color(QPalette::Button);
    case clBtnShadow: return palette.color(QPalette::Dark);
    case clBtnHighlight: return palette.color(QPalette::Light);
    default: break;
    }
    if (c < 0) return palette.color(QPalette::WindowText);
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

const QFont& ToQFont(const TFont& f) {
    static std::map<std::tuple<std::string, int, bool>, QFont> cache;
    auto key = std::make_tuple(f.Name, f.Height, f.Bold);
    auto it = cache.find(key);
    if (it == cache.end()) {
        QFont q(QString::fromStdString(f.Name));
        q.setPixelSize(f.Height < 0 ? -f.Height : f.Height);
        q.setBold(f.Bold);
        it = cache.emplace(key, q).first;
    }
    return it->second;
}
