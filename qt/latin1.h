// The boundary between Qt's strings and the program's single-byte texts.
#pragma once

#include <string>

#include <QList>
#include <QString>

// A character with no single-byte form becomes '?'.
char ToLatin1Char(char32_t cp);
std::string ToLatin1(const QString& s);
QString FromLatin1(const std::string& s);
// The same text with every character outside Latin-1 replaced by '?',
// after composing accents with their letters where Latin-1 has the result.
QString LimitToLatin1(const QString& s);
