// The look the window is drawn in, from what the desktop asks: the design's,
// or a high-contrast one, dark on light or light on dark.
#pragma once

#include <optional>
#include <string>

#include "model/look.h"

// A desktop's palette, as its platform theme hands it over: each text's
// colour and its ground.
struct TDesktopPalette {
    TColor Window, WindowText, Base, Text, Button, ButtonText, Highlight, HighlightedText;
};

struct TDesktopAsks {
    std::string GtkTheme = {};                    // GTK_THEME, as set
    std::string XThemeName = {};                  // XSETTINGS Net/ThemeName, empty when none
    std::optional<bool> HighContrast = {};        // GNOME's a11y high-contrast, through the settings portal
    std::optional<TDesktopPalette> Palette = {};  // KDE's colour scheme, when Qt's KDE theme handed it over
};

TLook DesignLook();
TLook HighContrastLook(bool dark);
// High contrast when any source asks for it: a GTK theme named
// HighContrast (HighContrastInverse: light on dark), GNOME's setting, or a
// colour scheme whose every text stands at least 7:1 against its ground
// (dark when its window is). Otherwise the design's look.
TLook LookAsked(const TDesktopAsks& asks);

// The contrast of two colours as WCAG measures it: 1 to 21.
double ContrastRatio(TColor a, TColor b);
