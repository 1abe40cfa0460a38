/*
 * Converts between Qt's UTF-16 strings and one byte per character, where code points up to 0xFF
 * keep their value.
 */
#include "qt/latin1.h"

#include <algorithm>

char ToLatin1Char(char32_t cp) { return cp <= 0xFF ? static_cast<char>(cp) : '?'; }

std::string ToLatin1(const QString& s) {
    std::string out;
    out.reserve(static_cast<size_t>(s.size()));
    // Going by code points makes a surrogate pair one '?', not two.
    for (char32_t cp : s.toUcs4()) out.push_back(ToLatin1Char(cp));
    return out;
}

QString FromLatin1(const std::string& s) {
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

QString LimitToLatin1(const QString& s) {
    const bool fits = std::all_of(s.begin(), s.end(), [](QChar c) { return c.unicode() <= 0xFF; });
    if (fits) return s;
    // Composed first, 'e' with a combining acute becomes 0xE9 instead of "e?".
    return FromLatin1(ToLatin1(s.normalized(QString::NormalizationForm_C)));
}
