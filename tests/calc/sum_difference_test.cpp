// SumCount and DifferenceCount on the four fields as converted: 32 bits that
// wrap, the low 16 shown. Pressing the captions is tests/qt/calc.
#include <gtest/gtest.h>

#include "calc/sum_difference.h"

namespace {

TEST(SumDifferenceTest, CountsAndTheirWrap) {
    const struct {
        const char* what;
        TTimes times;  // Minutes1, Seconds1, Minutes2, Seconds2
        std::int16_t sum, difference;
    } cases[] = {
        {"all zero", {0, 0, 0, 0}, 0, 0},
        {"02:30 and 01:45", {2, 30, 1, 45}, 255, 45},
        {"equal times", {3, 20, 3, 20}, 400, 0},
        {"Time 2 larger", {0, 10, 0, 25}, 35, 15},
        {"Time 2 larger by its minutes", {1, 59, 2, 0}, 239, 1},
        {"seconds above 59", {0, 75, 0, 0}, 75, 75},
        {"minutes above 59", {75, 0, 0, 0}, 4500, 4500},
        {"99:99 and 99:99", {99, 99, 99, 99}, 12078, 0},
        {"99:99 and 00:00", {99, 99, 0, 0}, 6039, 6039},
        {"00:00 and 99:99", {0, 0, 99, 99}, 6039, 6039},
        {"pasted negative seconds", {0, -5, 0, 0}, -5, 5},
        {"pasted negative seconds, Time 2 01:00", {0, -5, 1, 0}, 55, 65},
        // The low 16 bits of the count.
        {"32767 seconds", {0, 32767, 0, 0}, 32767, 32767},
        {"32768 seconds", {0, 32768, 0, 0}, -32768, -32768},
        {"65536 seconds", {0, 65536, 0, 0}, 0, 0},
        {"65537 seconds", {0, 65537, 0, 0}, 1, 1},
        {"Time 2 larger by 40000", {0, 0, 0, 40000}, 40000 - 65536, 40000 - 65536},
        // The 32-bit value wraps before it is cut.
        {"the largest minutes", {2147483647, 0, 0, 0}, -60, 60},  // 2^31 - 1 times 60 is -60 in 32 bits
        {"the sum wraps past 2^32", {35791395, 0, 35791395, 0}, 104, 0},  // 4294967400 less 2^32
        {"the smallest seconds", {0, -2147483647 - 1, 0, 0}, 0, 0},  // -2^31 is its own negative
        {"the smallest seconds and 1", {0, -2147483647 - 1, 0, 1}, 1, -1},  // the difference wraps to 2^31 - 1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SumCount(c.times), c.sum);
        EXPECT_EQ(DifferenceCount(c.times), c.difference);
    }
}

}  // namespace
