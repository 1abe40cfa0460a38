/*
 * Turns Qt key events, input-method characters and modifier sets into the values the rules take.
 * TranslateKey and CommittedKey both get their code from VirtualKey and then settle separately
 * whether a character was typed, so a key can carry a code and type nothing. Nothing is kept
 * between calls.
 */
#include "qt/keys.h"

#include <QKeyEvent>

#include "model/characters.h"

namespace {

// The answer for a key the table lacks, and for a committed character beyond ASCII.
constexpr std::uint16_t kNoVk = 0xFF;

std::uint16_t VirtualKey(int key, Qt::KeyboardModifiers mods) {
    // The keypad is tried first because its keys share Qt's values with the main ones: 5 gives 101
    // here and 53 below. Keypad keys not listed, such as Enter and the arrows, fall through to the
    // general table.
    if (mods & Qt::KeypadModifier) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<std::uint16_t>(96 + key - Qt::Key_0);
        switch (key) {
        case Qt::Key_Asterisk: return 106;
        case Qt::Key_Plus: return 107;
        case Qt::Key_Minus: return 109;
        case Qt::Key_Period: case Qt::Key_Comma: return 110;
        case Qt::Key_Slash: return 111;
        default: break;
        }
    }
    // Qt's values for digits and capital letters are their ASCII codes, so they pass unchanged.
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<std::uint16_t>(key);
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<std::uint16_t>(key);
    // F1 gives 112, F5 gives 116 and F24 gives 135.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return static_cast<std::uint16_t>(112 + key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: case Qt::Key_Backtab: return 9;
    case Qt::Key_Clear: return 12;
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Print: return 44;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_NumLock: return 144;
    case Qt::Key_ScrollLock: return 145;
    // Shifted digits of a US keyboard report the digit's key.
    case Qt::Key_Exclam: return '1';
    case Qt::Key_At: return '2';
    case Qt::Key_NumberSign: return '3';
    case Qt::Key_Dollar: return '4';
    case Qt::Key_Percent: return '5';
    case Qt::Key_AsciiCircum: return '6';
    case Qt::Key_Ampersand: return '7';
    case Qt::Key_Asterisk: return '8';
    case Qt::Key_ParenLeft: return '9';
    case Qt::Key_ParenRight: return '0';
    case Qt::Key_Semicolon: case Qt::Key_Colon: return 186;
    case Qt::Key_Equal: case Qt::Key_Plus: return 187;
    case Qt::Key_Comma: case Qt::Key_Less: return 188;
    case Qt::Key_Minus: case Qt::Key_Underscore: return 189;
    case Qt::Key_Period: case Qt::Key_Greater: return 190;
    case Qt::Key_Slash: case Qt::Key_Question: return 191;
    case Qt::Key_QuoteLeft: case Qt::Key_AsciiTilde: return 192;
    case Qt::Key_BracketLeft: case Qt::Key_BraceLeft: return 219;
    case Qt::Key_Backslash: case Qt::Key_Bar: return 220;
    case Qt::Key_BracketRight: case Qt::Key_BraceRight: return 221;
    case Qt::Key_Apostrophe: case Qt::Key_QuoteDbl: return 222;
    default: return kNoVk;
    }
}

}  // namespace

// Meta and the keypad modifier set no flag.
TShiftState ShiftOf(Qt::KeyboardModifiers m, Qt::MouseButtons b) {
    TShiftState s = 0;
    if (m & Qt::ShiftModifier) s |= ssShift;
    if (m & Qt::AltModifier) s |= ssAlt;
    if (m & Qt::ControlModifier) s |= ssCtrl;
    if (b & Qt::LeftButton) s |= ssLeft;
    if (b & Qt::RightButton) s |= ssRight;
    if (b & Qt::MiddleButton) s |= ssMiddle;
    return s;
}

TKeyInput TranslateKey(const QKeyEvent& e) {
    TKeyInput in;
    const auto mods = e.modifiers();
    in.Vk = VirtualKey(e.key(), mods);
    const bool ctrl = mods & Qt::ControlModifier;
    switch (e.key()) {
    case Qt::Key_Backspace:
        in.Typed = true;
        // Set before the modifier test below, which would leave Ctrl+Backspace and Ctrl+Enter
        // without a character.
        in.Char = ctrl ? '\x7f' : '\b';
        return in;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        in.Typed = true;
        in.Char = ctrl ? '\n' : '\r';
        return in;
    case Qt::Key_Escape:
        in.Typed = true;
        in.Char = '\x1b';
        return in;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        // These keep their code but type nothing.
        return in;
    default:
        break;
    }
    // Shift and the keypad modifier are not tested, so capitals and keypad digits still type.
    if (mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return in;
    const QString text = e.text();
    if (text.isEmpty()) return in;
    // Whole code points, so a surrogate pair counts as one character; anything after the first is
    // dropped.
    const char32_t cp = text.toUcs4().value(0);
    if (cp < 0x20 || cp == 0x7f) return in;
    in.Typed = true;
    in.Char = SingleByteChar(cp);
    return in;
}

TKeyInput CommittedKey(char32_t cp) {
    TKeyInput in;
    // Control characters leave before a code is set.
    if (cp < 0x20 || cp == 0x7f || (cp >= 0x80 && cp < 0xa0)) return in;
    // The key that types it on a US keyboard: a letter's key is its capital.
    const int key = cp < 0x80 ? static_cast<int>(cp >= 'a' && cp <= 'z' ? cp - 'a' + 'A' : cp) : 0;
    // 'a' (97) is looked up as 65, and '!' gives the code of '1'. Without modifiers '+' gives 187,
    // not the keypad's 107.
    in.Vk = key ? VirtualKey(key, Qt::NoModifier) : kNoVk;
    in.Typed = true;
    in.Char = SingleByteChar(cp);
    return in;
}

// Tab and Backtab share code 9, so the shift flag alone tells them apart.
TShiftState KeyShift(const QKeyEvent& e) {
    return ShiftOf(e.modifiers()) | (e.key() == Qt::Key_Backtab ? ssShift : 0u);
}
