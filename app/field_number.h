// A time field as a number, for assistive technology: the one reading of
// its text that Sum and Difference make, and the range a number written
// into it is brought to.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

class TEdit;

struct TFieldNumber {
    std::optional<std::int32_t> Value;  // none where Sum would report the text as no integer
    int Minimum = 0, Maximum = 0;
};
TFieldNumber FieldNumber(const TEdit& edit);

// A number written into a field puts in the nearest the field holds, in as
// many digits as it takes (two), as a paste over its whole text.
std::string FieldTextFor(const TEdit& edit, long long value);
