// Keyboard input as the handlers see it: a virtual-key code for every key,
// and for keys that type something, the single-byte character typed.
#pragma once

#include <cstdint>

#include <QtCore/qnamespace.h>

#include "window/types.h"

class QKeyEvent;

struct TKeyInput {
    std::uint16_t Vk = 0;
    bool Typed = false;  // the key produces a character
    char Char = 0;
};

// Decided from the key and the modifiers; the event's text is read only for
// the character of a printable key.
TKeyInput TranslateKey(const QKeyEvent& e);
TShiftState ShiftOf(Qt::KeyboardModifiers m, Qt::MouseButtons b = Qt::NoButton);
