// Texts the user sees or hears are marked where they are written, with the
// context a translator finds them under. The program holds the English text
// and the view translates it when it shows or speaks it (Qt's lupdate reads
// the mark as QT_TRANSLATE_NOOP). A text with "%s" is a template: it is
// translated first and its argument put in afterwards.
#pragma once

#define TW_TEXT(context, text) text
