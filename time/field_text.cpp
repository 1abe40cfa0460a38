/*
 * Turns a field's raw text into two digits or into a 32-bit number, keeping no state between
 * calls. NormalizeField accepts any text, whereas TextToInteger sends each rejection through Fail,
 * which never returns and quotes the text as it was passed in. Both judge digits by IsDigit, so
 * they agree on what a digit is.
 */
#include "time/field_text.h"

namespace {

bool IsDigit(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= '0' && u <= '9';
}

int HexValue(char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

[[noreturn]] void Fail(std::string_view text) {
    throw EConvertError(TText("Error", TW_TEXT("Error", "'%s' is not a valid integer value"), {TText::Plain(std::string(text))}));
}

}  // namespace

std::string NormalizeField(std::string_view text) {
    std::string s(text);
    while (s.size() < 2) s.insert(s.begin(), '0');
    s.resize(2);
    for (char& c : s)
        if (!IsDigit(c)) c = '0';
    return s;
}

std::int32_t TextToInteger(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    if (i == text.size()) Fail(text);
    bool negative = false;
    if (text[i] == '+' || text[i] == '-') {
        negative = text[i] == '-';
        if (++i == text.size()) Fail(text);
    }
    std::uint32_t bits = 0;
    if (text[i] == '$') {
        if (++i == text.size()) Fail(text);
        for (; i < text.size(); ++i) {
            const int v = HexValue(text[i]);
            // The top four bits must be clear before the shift, or they would be lost. Leading
            // zeros keep them clear, so length alone is no error.
            if (v < 0 || (bits >> 28) != 0) Fail(text);
            bits = (bits << 4) | static_cast<std::uint32_t>(v);
        }
        // Unsigned negation wraps, so $80000000 negated stays as it is.
        if (negative) bits = 0u - bits;
        return static_cast<std::int32_t>(bits);
    }
    std::uint64_t value = 0;
    const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
    for (; i < text.size(); ++i) {
        if (!IsDigit(text[i])) Fail(text);
        value = value * 10 + static_cast<std::uint64_t>(text[i] - '0');
        // Checked after each digit, so value is at most 2147483648 before the next multiplication
        // and 64 bits cannot overflow, however long the text.
        if (value > limit) Fail(text);
    }
    // Negated as unsigned because 2147483648 has no positive 32-bit signed form.
    return static_cast<std::int32_t>(negative ? 0u - static_cast<std::uint32_t>(value)
                                              : static_cast<std::uint32_t>(value));
}
