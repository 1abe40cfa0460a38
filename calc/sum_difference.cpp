/*
 * Turns two times into 16-bit counts through unsigned arithmetic, since signed overflow is
 * undefined.
 */
#include "calc/sum_difference.h"

namespace {

std::uint32_t U(std::int32_t v) { return static_cast<std::uint32_t>(v); }
std::int16_t Count16(std::uint32_t v) { return static_cast<std::int16_t>(v); }

}  // namespace

std::int16_t SumCount(const TTimes& t) {
    return Count16(U(t.Minutes1) * 60u + U(t.Minutes2) * 60u + U(t.Seconds1) + U(t.Seconds2));
}

std::int16_t DifferenceCount(const TTimes& t) {
    std::uint32_t d = U(t.Minutes1) * 60u - U(t.Minutes2) * 60u + U(t.Seconds1) - U(t.Seconds2);
    // Unsigned negation is defined even for 0x80000000, which stays unchanged and narrows to 0.
    if (static_cast<std::int32_t>(d) < 0) d = 0u - d;
    return Count16(d);
}
