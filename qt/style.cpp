/*
 * Translates the model's colours and fonts into Qt's and builds the grey palette. The palette and
 * the named button colours draw on the same three constants, so they agree.
 */
#include "qt/style.h"

#include <map>
#include <tuple>

namespace {
const QColor kFace(192, 192, 192), kShadow(128, 128, 128), kHighlight(255, 255, 255);
}  // namespace

QPalette ClassicPalette() {
    QPalette p(Qt::black, kFace);
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Window, kFace);
        p.setColor(group, QPalette::Button, kFace);
        p.setColor(group, QPalette::Light, kHighlight);
        p.setColor(group, QPalette::Midlight, QColor(223, 223, 223));
        p.setColor(group, QPalette::Dark, kShadow);
        p.setColor(group, QPalette::Mid, kShadow);
        p.setColor(group, QPalette::Shadow, Qt::black);
        p.setColor(group, QPalette::Base, Qt::white);
        p.setColor(group, QPalette::Text, Qt::black);
        p.setColor(group, QPalette::WindowText, Qt::black);
        p.setColor(group, QPalette::ButtonText, Qt::black);
    }
    // Must follow the loop, which has just set these two roles to black for the disabled group as
    // well.
    p.setColor(QPalette::Disabled, QPalette::Text, kShadow);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, kShadow);
    return p;
}

// Named colours are matched before the value is split into bytes, red lowest: 0x80FFFF gives red
// 255, green 255, blue 128. Any other negative value is black.
QColor ToQColor(TColor c) {
    switch (c) {
    case clBtnFace: return kFace;
    case clBtnShadow: return kShadow;
    case clBtnHighlight: return kHighlight;
    default: break;
    }
    if (c < 0) return Qt::black;
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// The returned reference stays valid as the cache grows, because a std::map does not move its
// entries and none is erased here.
const QFont& ToQFont(const TFont& f) {
    static std::map<std::tuple<std::string, int, bool>, QFont> cache;
    auto key = std::make_tuple(f.Name, f.Height, f.Bold);
    auto it = cache.find(key);
    if (it == cache.end()) {
        QFont q(QString::fromStdString(f.Name));
        // The sign is dropped: -11 and 11 both give 11 pixels, though each has its own cache
        // entry.
        q.setPixelSize(f.Height < 0 ? -f.Height : f.Height);
        q.setBold(f.Bold);
        it = cache.emplace(key, q).first;
    }
    return it->second;
}
