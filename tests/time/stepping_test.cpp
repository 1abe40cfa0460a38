// The arithmetic of a step. What the keys step is the delivery's test (tests/model).
#include <gtest/gtest.h>

#include "time/field_text.h"
#include "time/stepping.h"

namespace {

// Each text is stepped both as minutes and as seconds. 75 up gives 76 and wraps to 16, with a
// carry for the seconds; -5 down gives -6, which stops at 00 as minutes but becomes 54 as seconds.
TEST(SteppingTest, MinutesWrapUpAndStopDownSecondsWrapBothWaysWithACarry) {
    struct Case {
        const char* text;
        bool up;
        const char* minute;
        const char* second;
        bool carry;
    };
    const Case cases[] = {
        {"00", true, "01", "01", false}, {"58", true, "59", "59", false}, {"59", true, "00", "00", true},
        {"00", false, "00", "59", true}, {"01", false, "00", "00", false}, {"75", true, "16", "16", true},
        {"75", false, "74", "74", false}, {"99", true, "40", "40", true},  {"-5", true, "04", "04", false},
        {"-5", false, "00", "54", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.up ? " up" : " down"));
        const int v = StepValue(c.text);
        // For -5 up the result is -4, whose sign StepText replaces by a zero: "04".
        EXPECT_EQ(StepText(NextMinute(v, c.up)), c.minute);
        const TSecondStep s = NextSecond(v, c.up);
        EXPECT_EQ(StepText(s.Value), c.second);
        EXPECT_EQ(s.Carry, c.carry);
    }
}

// 65537 is 0x10001, so 1 remains; $FFFF has all 16 bits set and reads as -1.
TEST(SteppingTest, TheValueIsTheLow16BitsOfTheConversion) {
    EXPECT_EQ(StepValue("65537"), 1);
    EXPECT_EQ(StepValue("$FFFF"), -1);
    EXPECT_THROW(StepValue(""), EConvertError);
}

}  // namespace
