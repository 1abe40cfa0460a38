// NormalizeField and TextToInteger: the text rules every reader of a field uses.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "time/field_text.h"

namespace {

TEST(NormalizeFieldTest, BringsAnyTextToTwoDigits) {
    struct Case {
        std::string text, normal;
    };
    // Padding comes before replacing, so "7x" is already long enough and gives "70", while "7"
    // gives "07". "\xC8" "3" is written in two pieces because a hex escape would take the 3 as one
    // more digit of its own.
    const Case cases[] = {
        {"", "00"},
        {"7", "07"},
        {"07", "07"},
        {"00", "00"},
        {"75", "75"},
        {"99", "99"},
        {"123", "12"},
        {"7x", "70"},
        {"x7", "07"},
        {"-5", "05"},
        {" 5", "05"},
        {"5 ", "50"},
        {"$F", "00"},
        {"/:", "00"},  // the neighbours of '0' and '9'
        {"\xC8" "3", "03"},  // codes from 128 up are not digits
        {"9\xFF", "90"},
        {"-", "00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("text '" + c.text + "'");
        EXPECT_EQ(NormalizeField(c.text), c.normal);
        // A second pass must change nothing, since the fields' exit handlers normalise whatever
        // text is there, often one already normalised.
        EXPECT_EQ(NormalizeField(NormalizeField(c.text)), c.normal);
    }
}

TEST(TextToIntegerTest, AcceptsDecimalAndHexadecimalWithSignAndLeadingBlanks) {
    struct Case {
        std::string text;
        std::int32_t value;
    };
    // Decimal values are held to the signed range, but hexadecimal ones are taken as 32 raw bits:
    // "$FFFFFFFF" is -1, and negating it gives 1. The lowest value is written as -2147483647 - 1
    // because 2147483648 does not fit an int before the minus is applied.
    const Case cases[] = {
        {"07", 7},
        {"00", 0},
        {"0", 0},
        {"99", 99},
        {" 5", 5},
        {"   42", 42},
        {" -5", -5},
        {"-5", -5},
        {"+5", 5},
        {"-0", 0},
        {"$1F", 31},
        {"$1f", 31},
        {"$F", 15},
        {"$aBcD", 0xABCD},
        {"-$1", -1},
        {"+$A", 10},
        {"2147483647", 2147483647},
        {"+2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"00000000002147483647", 2147483647},
        {"$7FFFFFFF", 2147483647},
        {"$FFFFFFFF", -1},
        {"$80000000", -2147483647 - 1},
        {"-$80000000", -2147483647 - 1},
        {"-$FFFFFFFF", 1},
        {"$000000001", 1},
        {"$00000000FFFFFFFF", -1},  // leading zeros never overflow
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("text '" + c.text + "'");
        EXPECT_EQ(TextToInteger(c.text), c.value);
    }
}

// The message quotes the text whole, blanks and tabs too, and '' for none.
TEST(TextToIntegerTest, RejectsAnythingElseQuotingTheWholeText) {
    // Many of these sit one step from an accepted text: "$-1" has the sign on the wrong side of
    // the '$', "2147483648" is one too high, "-2147483649" one too low, and "$100000000" needs a
    // 33rd bit.
    const std::string texts[] = {
        "",
        " ",
        "  ",
        "   ",
        "5 ",   // a trailing blank
        " 5 ",
        "\t5",  // only code 32 counts as a leading blank
        "-",
        "+",
        "$",
        "-$",
        "+$",
        "$-1",
        "--5",
        "+-5",
        "- 5",
        "$ 1",
        "5-",
        "1F",
        "0x1F",
        "$G",
        "5a",
        "1.0",
        "\xC8" "3",
        "2147483648",
        "+2147483648",
        "-2147483649",
        "9999999999",
        "99999999999999999999999999",
        "$100000000",
        "$1FFFFFFFF",
        "-$100000000",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE("text '" + text + "'");
        try {
            // Reached without a throw, the next line records a failure but lets the remaining
            // texts run. An exception of another type is not caught here and ends the whole test.
            const std::int32_t v = TextToInteger(text);
            ADD_FAILURE() << "accepted as " << v;
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), "'" + text + "' is not a valid integer value");
        }
    }
}

}  // namespace
