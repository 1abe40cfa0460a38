// The arithmetic of one step of a minute or second field, and of the keys
// that step. Plain functions on texts and numbers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The number a field's text stands for in a step: the low 16 bits of its
// conversion (raises EConvertError for a text that is not a number).
std::int16_t StepValue(std::string_view text);
// The field's text for a stepped value: two digits.
std::string StepText(int value);

// Minutes wrap from 59 to 00 going up and stop at 00 going down.
int NextMinute(int value, bool up);
// Seconds wrap both ways; a wrap carries into, or borrows from, the minutes.
struct TSecondStep {
    int Value;
    bool Carry;
};
TSecondStep NextSecond(int value, bool up);

// Up and Down step once, Page Up and Page Down ten times; other keys not at all.
struct TKeySteps {
    int Count = 0;
    bool Up = false;
};
TKeySteps StepsForKey(std::uint16_t key);
