// The boundary between Qt's strings and the program's single-byte texts;
// which character becomes what is the model's rule (model/characters.h).
#pragma once

#include <string>

#include <QString>

// The characters of a text with accents composed with their letters
// (Unicode's normalization form C).
std::u32string Composed(const QString& s);
// A text from outside as the program holds it.
std::string ToLatin1(const QString& s);
QString FromLatin1(const std::string& s);
