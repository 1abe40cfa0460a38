/*
 * Turns the model's colours, fonts and look into Qt palettes, QColor and QFont values. A look with
 * Fringe set gets the fixed classic palette; any other look has its palette built from the look's
 * own few colours. Single colours go through ToQColor, which swaps the three button colours for
 * the look's and hands the result to Rgb. DrawingOf decides for one label whether it is drawn and
 * how, with fonts from the cache in ToQFont.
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
    // Has to follow the loop, which has just written black into the Disabled group as well.
    p.setColor(QPalette::Disabled, QPalette::Text, kShadow);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, kShadow);
    return p;
}

namespace {
// The lowest byte is red, then green, then blue: 0x0080FF gives red 255, green 128, blue 0. A
// negative value has no channels to read and becomes black, as does any negative colour that
// ToQColor does not map first.
QColor Rgb(TColor c) { return c < 0 ? QColor(Qt::black) : QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
}  // namespace

QColor ToQColor(TColor c, const TLook& look) {
    switch (c) {
    case clBtnFace: return Rgb(look.Face);
    case clBtnShadow: return Rgb(look.Shadow);
    case clBtnHighlight: return Rgb(look.Highlight);
    default: return Rgb(c);
    }
}

QPalette PaletteOf(const TLook& look) {
    if (look.Fringe) return ClassicPalette();
    const QColor face = Rgb(look.Face), text = Rgb(look.Text), ground = Rgb(look.Ground);
    QPalette p(text, face);
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        // A frame drawn by Qt (fields, spin halves, the list) is closed all
        // round, its thicker side telling sunken from raised.
        for (auto role : {QPalette::Window, QPalette::Button, QPalette::Light}) p.setColor(group, role, face);
        for (auto role : {QPalette::Midlight, QPalette::Dark, QPalette::Mid, QPalette::Shadow, QPalette::Text, QPalette::WindowText,
                          QPalette::ButtonText, QPalette::ToolTipText, QPalette::PlaceholderText})
            p.setColor(group, role, text);
        p.setColor(group, QPalette::Base, ground);
        p.setColor(group, QPalette::AlternateBase, ground);
        p.setColor(group, QPalette::ToolTipBase, ground);
        p.setColor(group, QPalette::Highlight, Rgb(look.Selection));
        p.setColor(group, QPalette::HighlightedText, Rgb(look.SelectionText));
        p.setColor(group, QPalette::BrightText, text);
    }
    return p;
}

std::optional<QPalette> BoxPaletteOf(const TLook& look) {
    if (look.Fringe) return std::nullopt;
    return PaletteOf(look);
}

TLabelDrawing DrawingOf(const TLabel& label, const TLook& look) {
    if (look.Fringe) return {true, ToQColor(label.FontColor(), look), ToQFont(label.Font())};
    if (label.Front) return {false, {}, {}};
    TFont f = label.Font();
    f.Bold = label.FontColor() == clBtnHighlight;  // raised
    // Whole pixels of the text's colour: an antialiased regular stroke is
    // mostly grey at these sizes.
    QFont q = ToQFont(f);
    // q is a copy, so the strategy does not reach the font that ToQFont keeps in its cache and
    // hands to others.
    q.setStyleStrategy(QFont::NoAntialias);
    return {true, Rgb(look.Text), q};
}

// Map entries do not move when others are added and none is removed here, so a returned reference
// stays good. Height counts by size alone: -13 and 13 both give 13 pixels, as two entries.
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
