/*
 * Converts between a time field's text and a number, with the range taken from the edit's maximum
 * length rather than fixed at two digits.
 */
#include "app/field_number.h"

#include <algorithm>

#include "model/controls.h"
#include "time/field_text.h"

namespace {

// At most 9 digits, so that Largest stays within an int: 999999999 fits, ten nines would not.
int Digits(const TEdit& edit) { return std::clamp(edit.MaxLength(), 1, 9); }

int Largest(const TEdit& edit) {
    int largest = 1;
    for (int i = 0; i < Digits(edit); ++i) largest *= 10;
    return largest - 1;
}

}  // namespace

TFieldNumber FieldNumber(const TEdit& edit) {
    TFieldNumber n{std::nullopt, 0, Largest(edit)};
    try {
        n.Value = TextToInteger(edit.Text());
    } catch (const EConvertError&) {
    }
    return n;
}

// In a two-digit field 7 gives "07", 250 gives "99" and -5 gives "00".
std::string FieldTextFor(const TEdit& edit, long long value) {
    std::string text = std::to_string(std::clamp<long long>(value, 0, Largest(edit)));
    text.insert(0, static_cast<size_t>(std::max(0, Digits(edit) - static_cast<int>(text.size()))), '0');
    return text;
}
