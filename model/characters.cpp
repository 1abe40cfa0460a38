/*
 * Reduces Unicode characters to the one byte each that the model stores. A digit of a listed
 * script becomes its ASCII digit, found by a binary search of the sorted table of zeros; the text
 * functions apply that rule character by character.
 */
#include "model/characters.h"

#include <algorithm>
#include <iterator>

namespace {

// The zero of every run of ten decimal digits (general category Nd), as of
// Unicode 15.0; each run holds the digits 0 to 9 in order.
constexpr char32_t kZeros[] = {
    0x30,    0x660,   0x6F0,   0x7C0,   0x966,   0x9E6,   0xA66,   0xAE6,   0xB66,   0xBE6,   0xC66,
    0xCE6,   0xD66,   0xDE6,   0xE50,   0xED0,   0xF20,   0x1040,  0x1090,  0x17E0,  0x1810,  0x1946,
    0x19D0,  0x1A80,  0x1A90,  0x1B50,  0x1BB0,  0x1C40,  0x1C50,  0xA620,  0xA8D0,  0xA900,  0xA9D0,
    0xA9F0,  0xAA50,  0xABF0,  0xFF10,  0x104A0, 0x10D30, 0x11066, 0x110F0, 0x11136, 0x111D0, 0x112F0,
    0x11450, 0x114D0, 0x11650, 0x116C0, 0x11730, 0x118E0, 0x11950, 0x11C50, 0x11D50, 0x11DA0, 0x11F50,
    0x16A60, 0x16AC0, 0x16B50, 0x1D7CE, 0x1D7D8, 0x1D7E2, 0x1D7EC, 0x1D7F6, 0x1E140, 0x1E2F0, 0x1E4F0,
    0x1E950, 0x1FBF0,
};

}  // namespace

int DecimalDigitValue(char32_t cp) {
    // The nearest zero at or below cp is the entry before the first greater one. For 0x664 that is
    // 0x660, giving 4; 0x3A lies 10 past 0x30 and gives -1.
    const auto* after = std::upper_bound(std::begin(kZeros), std::end(kZeros), cp);
    if (after == std::begin(kZeros)) return -1;
    const char32_t zero = *(after - 1);
    return cp - zero < 10 ? static_cast<int>(cp - zero) : -1;
}

char SingleByteChar(char32_t cp) {
    // Digits come before the Latin-1 test, which would turn those above 0xFF into '?'.
    const int digit = DecimalDigitValue(cp);
    if (digit >= 0) return static_cast<char>('0' + digit);
    return cp <= 0xFF ? static_cast<char>(cp) : '?';
}

std::string SingleByteText(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char32_t cp : text) out.push_back(SingleByteChar(cp));
    return out;
}

std::optional<std::string> PastedText(std::u32string_view clip, bool selected) {
    if (clip.empty() && !selected) return std::nullopt;
    return SingleByteText(clip);
}
