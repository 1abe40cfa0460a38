// The look the window takes from what the desktop asks.
#include <gtest/gtest.h>

#include "app/desktop_look.h"

namespace {

// BreezeLight as Qt's KDE theme hands it over: dark text, but a light
// selection under white text; a high-contrast scheme; and one inverted.
constexpr TDesktopPalette kBreezeLight{0xF1F0EF, 0x292623, 0xFCFCFC, 0x292623,
                                       0xFCFCFC, 0x292623, 0xE9AE3D, 0xFFFFFF};
constexpr TDesktopPalette kContrastScheme{0xFFFFFF, 0x000000, 0xFFFFFF, 0x000000,
                                          0xFFFFFF, 0x000000, 0x800000, 0xFFFFFF};
constexpr TDesktopPalette kContrastDark{0x000000, 0x00FFFF, 0x000000, 0xFFFFFF,
                                        0x000000, 0xFFFFFF, 0x00FFFF, 0x000000};

TEST(DesktopLook, TheDesktopsRequestGivesTheLook) {
    enum Look { Design, Light, Dark };
    const struct {
        TDesktopAsks asks;
        Look look;
        const char* why;
    } cases[] = {
        {{}, Design, "nothing asked"},
        {{"Adwaita", "Adwaita", false, kBreezeLight}, Design, "ordinary themes and setting"},
        {{"HighContrast"}, Light, "GTK_THEME"},
        {{"HighContrast:dark"}, Light, "GTK_THEME with a variant"},
        {{"highcontrast"}, Light, "any case"},
        {{"HighContrastInverse"}, Dark, "the inverse theme"},
        {{"", "HighContrast"}, Light, "XSETTINGS Net/ThemeName"},
        {{"", "HighContrastInverse"}, Dark, "XSETTINGS, inverse"},
        {{"", "HighContrastish"}, Design, "only the theme's own name"},
        {{"", "", true}, Light, "GNOME's setting through the portal"},
        {{"", "", false}, Design, "GNOME's setting off"},
        {{"", "", std::nullopt, kContrastScheme}, Light, "a KDE scheme of high contrast"},
        {{"", "", std::nullopt, kContrastDark}, Dark, "a dark one"},
        {{"HighContrastInverse", "", true}, Dark, "the inverse theme wins over the plain setting"},
    };
    for (const auto& c : cases) {
        const TLook l = LookAsked(c.asks);
        const TLook want = c.look == Design ? DesignLook() : HighContrastLook(c.look == Dark);
        EXPECT_TRUE(l == want) << c.why;
    }
}

// Every text of a high-contrast look at least 7:1 on its ground; a
// bevel's edge in the text's colour, so raised still differs from lowered.
TEST(DesktopLook, HighContrastLooksStandAtLeastSevenToOne) {
    for (bool dark : {false, true}) {
        const TLook l = HighContrastLook(dark);
        EXPECT_FALSE(l.Fringe);
        EXPECT_GE(ContrastRatio(l.Text, l.Face), 7.0);
        EXPECT_GE(ContrastRatio(l.Text, l.Ground), 7.0);
        EXPECT_GE(ContrastRatio(l.SelectionText, l.Selection), 7.0);
        EXPECT_GE(ContrastRatio(l.Shadow, l.Face), 7.0);
        EXPECT_EQ(l.Highlight, l.Face);
    }
    // The design's, for comparison: white captions on the grey face.
    const TLook d = DesignLook();
    EXPECT_NEAR(ContrastRatio(d.Highlight, d.Face), 1.8, 0.05);
    EXPECT_NEAR(ContrastRatio(d.Shadow, d.Face), 2.17, 0.05);
}

}  // namespace
