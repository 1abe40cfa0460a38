// The program's texts in the user's language: its own translations and
// Qt's, for the language the environment names (LANG, LC_MESSAGES, LC_ALL,
// LANGUAGE). In C and in English nothing is translated: every text is the
// program's own English.
#pragma once

#include <string>

#include <QString>

class TText;

// Loads the translations for the user's language. Runs before QApplication,
// so that --help is translated as well.
void LoadTranslations();
// Hands both to the application, once it exists: Qt's own texts (the error
// box's button) come from Qt's.
void InstallTranslations();
// Whether texts are shown in another language than English.
bool Translating();

QString Translated(const TText& text);
// A text marked as a whole, in its context ("Caption", "Hint" ...).
QString Translated(const char* context, const std::string& english);
