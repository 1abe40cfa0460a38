// Qt's keys and buttons as the rules see them: a virtual-key code for every
// key, the single-byte character of a key that types, and the shift state.
#pragma once

#include <QtCore/qnamespace.h>

#include "model/delivery.h"

class QKeyEvent;

// Decided from the key and the modifiers; the event's text is read only for
// the character of a printable key.
TKeyInput TranslateKey(const QKeyEvent& e);
// A character an input method committed, as the key that would have typed
// it; not Typed for a control character, which no key of a field types.
TKeyInput CommittedKey(char32_t cp);
TShiftState ShiftOf(Qt::KeyboardModifiers m, Qt::MouseButtons b = Qt::NoButton);
// The modifiers of a key; Backtab is Shift+Tab whatever the modifiers say.
TShiftState KeyShift(const QKeyEvent& e);
