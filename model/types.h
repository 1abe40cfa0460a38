// Basic types of the window model and the handlers. Standard C++ only.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

#include "model/text.h"

class TObject {
public:
    virtual ~TObject() = default;
};

// An error raised by a handler or a control operation. The window shows
// its message in the error box and goes on with the next event.
class Exception : public std::exception {
public:
    explicit Exception(TText text) : text_(std::move(text)), message_(text_.English()) {}
    // A message shown as it stands, in every language.
    explicit Exception(std::string message) : Exception(TText::Plain(std::move(message))) {}
    // The message in English, and as it was made, for the box to translate.
    const std::string& Message() const { return message_; }
    const TText& Text() const { return text_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    TText text_;
    std::string message_;
};

// Colours: clBlack is RGB 0; a negative value -(n+1) names system colour n.
using TColor = std::int32_t;
constexpr TColor clBlack = 0;
constexpr TColor clBtnFace = -16;
constexpr TColor clBtnShadow = -17;
constexpr TColor clBtnHighlight = -21;

enum TBevelCut { bvNone, bvLowered, bvRaised };
enum TAlign { alNone, alTop, alClient };
enum TAlignment { taLeftJustify, taCenter };
enum TMouseButton { mbLeft, mbRight, mbMiddle };

// Modifier keys, mouse buttons held, and the second press of a double click.
enum TShiftFlag : unsigned {
    ssShift = 1u << 0,
    ssAlt = 1u << 1,
    ssCtrl = 1u << 2,
    ssLeft = 1u << 3,
    ssRight = 1u << 4,
    ssMiddle = 1u << 5,
    ssDouble = 1u << 6,
};
using TShiftState = unsigned;

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TKeyEvent = std::function<void(TObject* Sender, std::uint16_t& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;
using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift,
                                       std::int16_t X, std::int16_t Y)>;

// Virtual-key codes the handlers test.
constexpr std::uint16_t VK_PRIOR = 33;  // Page Up
constexpr std::uint16_t VK_NEXT = 34;   // Page Down
constexpr std::uint16_t VK_SPACE = 32;
constexpr std::uint16_t VK_END = 35;
constexpr std::uint16_t VK_HOME = 36;
constexpr std::uint16_t VK_LEFT = 37;
constexpr std::uint16_t VK_UP = 38;
constexpr std::uint16_t VK_RIGHT = 39;
constexpr std::uint16_t VK_DOWN = 40;
