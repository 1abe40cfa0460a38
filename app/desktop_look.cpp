#include "app/desktop_look.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {

constexpr TColor kBlack = 0x000000, kWhite = 0xFFFFFF;
constexpr double kHighContrast = 7.0;

double Luminance(TColor c) {
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c & 0xFF) + 0.7152 * channel((c >> 8) & 0xFF) + 0.0722 * channel((c >> 16) & 0xFF);
}

// A GTK theme's name without its variant ("HighContrast:dark"), in lower case.
std::string ThemeName(const std::string& theme) {
    std::string name = theme.substr(0, theme.find(':'));
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

// 0: not a high-contrast theme; 1: dark on light; 2: light on dark.
int HighContrastTheme(const std::string& theme) {
    const std::string name = ThemeName(theme);
    if (name == "highcontrast") return 1;
    if (name == "highcontrastinverse") return 2;
    return 0;
}

bool HighContrastPalette(const TDesktopPalette& p) {
    return ContrastRatio(p.Window, p.WindowText) >= kHighContrast && ContrastRatio(p.Base, p.Text) >= kHighContrast &&
           ContrastRatio(p.Button, p.ButtonText) >= kHighContrast &&
           ContrastRatio(p.Highlight, p.HighlightedText) >= kHighContrast;
}

}  // namespace

double ContrastRatio(TColor a, TColor b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TLook DesignLook() { return {}; }

// Black and white only. The bevels keep their sense with one of their two
// edges in the text's colour (the lit edge is the face's), and the captions
// show relief by weight.
TLook HighContrastLook(bool dark) {
    const TColor text = dark ? kWhite : kBlack, ground = dark ? kBlack : kWhite;
    TLook l;
    l.Face = l.Highlight = l.Ground = l.SelectionText = ground;
    l.Shadow = l.Text = l.Selection = text;
    l.Fringe = false;
    return l;
}

TLook LookAsked(const TDesktopAsks& asks) {
    int theme = std::max(HighContrastTheme(asks.GtkTheme), HighContrastTheme(asks.XThemeName));
    if (!theme && asks.HighContrast.value_or(false)) theme = 1;
    if (!theme && asks.Palette && HighContrastPalette(*asks.Palette))
        theme = Luminance(asks.Palette->Window) < Luminance(asks.Palette->WindowText) ? 2 : 1;
    return theme ? HighContrastLook(theme == 2) : DesignLook();
}
