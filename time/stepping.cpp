/*
 * Turns a field's text into a number, steps it and gives back two digits, with minutes and seconds
 * differing in how they wrap.
 */
#include "time/stepping.h"

#include "model/types.h"
#include "time/field_text.h"

std::int16_t StepValue(std::string_view text) {
    // Only the low 16 bits count; the wrap is the documented narrowing.
    return static_cast<std::int16_t>(TextToInteger(text));
}

std::string StepText(int value) { return NormalizeField(std::to_string(value)); }

int NextMinute(int value, bool up) {
    int v = value + (up ? 1 : -1);
    // Subtracting 60 instead of resetting to 0 turns 75 up into 16.
    if (up && v > 59) v -= 60;
    if (!up && v < 0) v = 0;
    return v;
}

TSecondStep NextSecond(int value, bool up) {
    int v = value + (up ? 1 : -1);
    if (up && v > 59) return {v - 60, true};
    // No carry is lost here: 0 down gives -1, hence 59 and a carry.
    if (!up && v < 0) return {v + 60, true};
    return {v, false};
}

TKeySteps StepsForKey(std::uint16_t key) {
    switch (key) {
    case VK_DOWN: return {1, false};
    case VK_UP: return {1, true};
    case VK_NEXT: return {10, false};
    case VK_PRIOR: return {10, true};
    default: return {};
    }
}
