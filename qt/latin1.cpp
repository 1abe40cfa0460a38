/*
 * Converts between Qt strings and single-byte texts, composing accents first so an accented letter
 * arrives as one character.
 */
#include "qt/latin1.h"

#include "model/characters.h"

std::u32string Composed(const QString& s) { return s.normalized(QString::NormalizationForm_C).toStdU32String(); }

std::string ToLatin1(const QString& s) { return SingleByteText(Composed(s)); }

QString FromLatin1(const std::string& s) {
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}
