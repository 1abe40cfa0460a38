// How a count of seconds is shown: the seconds caption and line 1 of the box.
#include <gtest/gtest.h>

#include "calc/duration.h"

namespace {

TEST(DurationTextTest, CaptionAndLineForACount) {
    struct Case {
        std::int32_t count;
        const char *caption, *line;
    };
    const Case cases[] = {
        {0, "0 sec.", " 0 : 00"},
        {5, "5 sec.", " 0 : 05"},
        {59, "59 sec.", " 0 : 59"},
        {60, "60 sec.", " 1 : 00"},
        {255, "255 sec.", " 4 : 15"},
        {6039, "6039 sec.", " 100 : 39"},
        {12078, "12078 sec.", " 201 : 18"},
        {32767, "32767 sec.", " 546 : 07"},
        {40000, "40000 sec.", " 666 : 40"},
        {65535, "65535 sec.", " 1092 : 15"},
        // Negative counts divide toward zero; a remainder of -1 to -9 gets no '0'.
        {-5, "-5 sec.", " 0 : -5"},
        {-59, "-59 sec.", " 0 : -59"},
        {-65, "-65 sec.", " -1 : -5"},
        {-600, "-600 sec.", " -10 : 00"},
        {-32768, "-32768 sec.", " -546 : -8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(SecondsCaption(c.count), c.caption);
        EXPECT_EQ(DurationLine(c.count), c.line);
    }
}

}  // namespace
