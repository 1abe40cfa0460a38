// The settings list as a settings daemon writes it, in either byte order,
// and lists that are damaged or of a later version.
#include <gtest/gtest.h>

#include <string>

#include "qt/xsettings.h"

namespace {

// A settings list: the byte order (0 little-endian, 1 big-endian), a serial,
// then the settings as (type, name, value) in the wire format.
struct TWriter {
    bool big;
    std::string out;
    void N(std::uint32_t v, int bytes) {
        // The shift picks which byte goes out next: little-endian starts with the lowest,
        // big-endian with the highest. 122880 is 0x0001E000, so it goes out as 00 E0 01 00 or 00
        // 01 E0 00.
        for (int i = 0; i < bytes; ++i) {
            const int shift = 8 * (big ? bytes - 1 - i : i);
            out.push_back(static_cast<char>(v >> shift & 0xff));
        }
    }
    void Text(const std::string& s) {
        out += s;
        // Pads to a multiple of four: "Xft/DPI" has 7 bytes and gets one zero. The outer % 4 keeps
        // a text such as "HighContrast", 12 bytes, from getting four more.
        out.append((4 - s.size() % 4) % 4, '\0');
    }
    void Head(std::uint32_t count) {
        // One byte reads alike in both orders, so it can announce the order of the numbers after
        // it. The head is 12 bytes long.
        N(big ? 1 : 0, 1);
        N(0, 3);
        N(7, 4);
        N(count, 4);
    }
    void Name(int type, const std::string& name) {
        N(static_cast<std::uint32_t>(type), 1);
        N(0, 1);
        // The length counts the name without its padding, so a reader must round it up itself to
        // find what follows.
        N(static_cast<std::uint32_t>(name.size()), 2);
        Text(name);
        N(3, 4);
    }
};

std::string Gnome(bool big) {
    TWriter w{big, {}};
    w.Head(3);
    w.Name(0, "Xft/DPI");
    w.N(122880, 4);
    w.Name(1, "Net/ThemeName");
    w.N(12, 4);
    w.Text("HighContrast");
    w.Name(2, "Gtk/Color");
    for (std::uint32_t c : {0x1111u, 0x2222u, 0x3333u, 0xffffu}) w.N(c, 2);
    return w.out;
}

TEST(XSettings, ReadsEveryTypeInEitherByteOrder) {
    for (bool big : {false, true}) {
        const TXSettingsMap m = ParseXSettings(Gnome(big));
        ASSERT_EQ(m.size(), 3u) << big;
        EXPECT_EQ(std::get<std::int32_t>(m.at("Xft/DPI")), 122880);
        EXPECT_EQ(std::get<std::string>(m.at("Net/ThemeName")), "HighContrast");
        EXPECT_EQ(std::get<TXSettingColor>(m.at("Gtk/Color")), (TXSettingColor{0x1111, 0x2222, 0x3333, 0xffff}));
    }
}

TEST(XSettings, DamagedListsKeepWhatCameBefore) {
    const std::string whole = Gnome(false);
    TWriter later{false, {}};
    later.Head(2);
    later.Name(0, "Xft/DPI");
    later.N(98304, 4);
    later.Name(9, "Future/Thing");
    later.N(1, 4);
    // The first setting ends at byte 32 and the second at 72 of 100. A cut at 40 falls in the name
    // "Net/ThemeName" and keeps one setting; losing the last two bytes spoils only the colour.
    struct Case {
        const char* what;
        std::string bytes;
        size_t settings;
    } cases[] = {
        {"empty", "", 0},
        {"only a head", whole.substr(0, 12), 0},
        {"an unknown byte order", "\x02" + whole.substr(1), 0},
        {"cut inside the theme's name", whole.substr(0, 40), 1},
        {"cut inside the colour", whole.substr(0, whole.size() - 2), 2},
        {"a type of a later version", later.out, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseXSettings(c.bytes).size(), c.settings) << c.what;
}

TEST(XSettings, ChangesNameWhatDiffers) {
    TXSettingsMap before = ParseXSettings(Gnome(false)), after = before;
    after["Xft/DPI"] = std::int32_t{98304};
    after.erase("Gtk/Color");
    after["Net/IconThemeName"] = std::string("Adwaita");
    // The order counts: new and changed names come first, removed ones last. The unchanged
    // "Net/ThemeName" is not listed.
    EXPECT_EQ(ChangedXSettings(before, after),
              (std::vector<std::string>{"Net/IconThemeName", "Xft/DPI", "Gtk/Color"}));
    EXPECT_TRUE(ChangedXSettings(before, before).empty());
}

}  // namespace
