#include "app/title.h"

namespace {
char Lower(char c) {
    const auto u = static_cast<unsigned char>(c);
    // ASCII and Latin-1 capitals; 0xD7 is the multiplication sign.
    if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7)) return static_cast<char>(u + 32);
    return c;
}
}  // namespace

std::string ApplicationTitle(std::string_view exePath) {
    const size_t slash = exePath.find_last_of("/\\");
    std::string_view name = slash == std::string_view::npos ? exePath : exePath.substr(slash + 1);
    name = name.substr(0, name.find('.'));
    std::string title(name);
    for (size_t i = 1; i < title.size(); ++i) title[i] = Lower(title[i]);
    return title;
}
