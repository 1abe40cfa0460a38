#include "app/title.h"

namespace {

char Lower(char c) {
    const auto u = static_cast<unsigned char>(c);
    // ASCII and Latin-1 capitals; 0xD7 is the multiplication sign.
    if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7)) return static_cast<char>(u + 32);
    return c;
}

// The length of the UTF-8 sequence at s[i] and its code point, or 0 where
// the bytes there are not one.
size_t Utf8At(std::string_view s, size_t i, char32_t& cp) {
    const auto b = static_cast<unsigned char>(s[i]);
    size_t n = b >= 0xF0 && b <= 0xF4 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 && b <= 0xDF ? 2 : 0;
    if (n == 0 || b >= 0xF5 || i + n > s.size()) return 0;
    cp = b & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (c & 0x3F);
    }
    const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

std::string SingleByte(std::string_view bytes) {
    std::string out;
    for (size_t i = 0; i < bytes.size();) {
        char32_t cp = 0;
        if (const size_t n = Utf8At(bytes, i, cp)) {
            out.push_back(cp <= 0xFF ? static_cast<char>(cp) : '?');
            i += n;
        } else {
            out.push_back(bytes[i++]);  // not UTF-8 here: the byte stands for itself
        }
    }
    return out;
}

}  // namespace

std::string ApplicationTitle(std::string_view exePath) {
    const size_t slash = exePath.find_last_of("/\\");
    std::string_view name = slash == std::string_view::npos ? exePath : exePath.substr(slash + 1);
    std::string title = SingleByte(name.substr(0, name.find('.')));
    for (size_t i = 1; i < title.size(); ++i) title[i] = Lower(title[i]);
    return title.empty() ? "Tockwise" : title;
}
