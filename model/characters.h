// How characters from outside the program (keys, an input method, the
// clipboard, an assistive technology) become its single-byte text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The value of a Unicode decimal digit (ASCII, Arabic-Indic, Persian,
// Devanagari, full-width ...), or -1 for any other character.
int DecimalDigitValue(char32_t cp);
// A character as the program holds it: a decimal digit as its ASCII digit,
// so that the fields' rules see the digits they work on; a Latin-1
// character as itself; anything else '?'.
char SingleByteChar(char32_t cp);
// A text as the program holds it, character by character. Accents are
// composed with their letters before (the view's platform knows Unicode's
// compositions), so "e" and a combining acute come here as one "é".
std::string SingleByteText(std::u32string_view text);
// What a paste puts over an edit's selection, or at its caret when nothing
// is selected: the clipboard's text made single-byte, which the edit then
// cuts to what it takes. An empty one over a selection deletes it; with
// nothing selected it does nothing at all (nullopt).
std::optional<std::string> PastedText(std::u32string_view clip, bool selected);
