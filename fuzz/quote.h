// A text as a fuzzer's report shows it: in quotes, every byte outside
// printable ASCII written as \xNN, so any input reads back unambiguously.
#pragma once

#include <cstdio>
#include <string>

inline std::string Quote(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7f && c != '"' && c != '\\') {
            out += c;
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", u);
            out += buf;
        }
    }
    return out + "\"";
}
