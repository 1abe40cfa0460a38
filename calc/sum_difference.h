// The sum and the difference of Time 1 and Time 2 as the display's count:
// computed in 32 bits that wrap rather than overflow, shown as the low 16 bits.
#pragma once

#include <cstdint>

struct TTimes {
    std::int32_t Minutes1, Seconds1, Minutes2, Seconds2;  // the fields as converted
};

std::int16_t SumCount(const TTimes& t);
// |Time 1 - Time 2|, taken on the full 32-bit value.
std::int16_t DifferenceCount(const TTimes& t);
