// What the program makes of characters from outside: every decimal digit
// is its ASCII digit, Latin-1 stays, anything else is '?'; and what a paste
// puts in.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "model/characters.h"

namespace {

TEST(CharactersTest, EveryDecimalDigitBecomesItsAsciiDigit) {
    const struct {
        std::u32string text;
        std::string held;
    } cases[] = {
        {U"07", "07"},
        {U"\u06F1\u06F2", "12"},    // Persian, as the "ir" keyboard layout types them
        {U"\u0663\u0664", "34"},    // Arabic-Indic
        {U"\uFF11\uFF12", "12"},    // full-width
        {U"\u0660\u0669", "09"},    // the ends of a run
        {U"\u096A\u0968", "42"},    // Devanagari
        {U"\U0001D7CF\U0001D7D7", "19"},  // mathematical bold, outside the first plane
        {U"\u0E51\u0E50", "10"},    // Thai
        {U"\u066A\u066B", "??"},    // the Arabic percent and decimal signs next to the digits
        {U"\uFF10\uFF1A", "0?"},    // full-width 0 and colon
        {U"\u00B2\u00B9", "\xB2\xB9"},  // superscripts are no decimal digits: Latin-1 as they are
        {U"\u2460\u216B", "??"},    // circled one, Roman twelve: numbers, not decimal digits
        {U"/:", "/:"},
        {U"\u00E9\u00FF", "\xE9\xFF"},
        {U"\u20AC\U0001F600", "??"},
        {U"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(SingleByteText(c.text), c.held) << c.held;
}

TEST(CharactersTest, DigitValuesOfEveryRunAndNoneAroundThem) {
    // Each run's zero, and the characters just before and after the run.
    for (const char32_t zero : {U'0', U'\u0660', U'\u06F0', U'\u0966', U'\uFF10', U'\U0001FBF0'}) {
        EXPECT_EQ(DecimalDigitValue(zero - 1), -1) << std::hex << static_cast<unsigned>(zero);
        for (int d = 0; d < 10; ++d) EXPECT_EQ(DecimalDigitValue(zero + d), d) << std::hex << static_cast<unsigned>(zero);
        EXPECT_EQ(DecimalDigitValue(zero + 10), -1) << std::hex << static_cast<unsigned>(zero);
    }
    EXPECT_EQ(DecimalDigitValue(0x10FFFF), -1);
}

TEST(CharactersTest, APastePutsItsSingleByteTextAndAnEmptyOneDeletesOnlyASelection) {
    const struct {
        std::u32string clip;
        bool selected;
        std::optional<std::string> put;
    } cases[] = {
        {U"12", false, "12"},
        {U"\u0663\u0664", true, "34"},
        {U"\u20AC5", false, "?5"},
        {U"", true, ""},               // the selection goes
        {U"", false, std::nullopt},    // nothing happens
    };
    for (const auto& c : cases) EXPECT_EQ(PastedText(c.clip, c.selected), c.put) << (c.put ? *c.put : "nothing");
}

}  // namespace
