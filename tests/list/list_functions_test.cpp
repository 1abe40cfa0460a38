/*
 * Pins down the list's text format and the arithmetic done on it. Two field texts become one
 * entry, a blank, two digits, a colon and two digits; the entry is read back by character position
 * into seconds; and the total adds those seconds over the whole list. Reading by position works
 * only on entries of that shape, so forming and reading have to change together.
 */
#include <gtest/gtest.h>

#include "list/list_total.h"
#include "time/field_text.h"

namespace {

TEST(ListEntryTest, FormsBlankMinutesColonSecondsFromTheShownFieldForms) {
    struct Case {
        const char* minutes;
        const char* seconds;
        const char* entry;
    };
    const Case cases[] = {
        {"07", "45", " 07:45"},
        {"7", "45", " 07:45"},  // a field still being typed in
        {"07", "", " 07:00"},
        {"", "", " 00:00"},
        {"99", "99", " 99:99"},
        {"4x", "?5", " 40:05"},  // pasted text: non-digits show as 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.minutes + "' '" + c.seconds + "'");
        EXPECT_EQ(ListEntry(c.minutes, c.seconds), c.entry);
    }
}

// Positions count from 1, with the blank as character 1. " 12:3" has one seconds digit left and
// still reads as 12 * 60 + 3 = 723.
TEST(EntrySecondsTest, ReadsMinutesAtCharacters2And3AndSecondsAt5And6) {
    struct Case {
        const char* entry;
        std::int32_t seconds;
    };
    const Case cases[] = {
        {" 00:00", 0}, {" 02:30", 150}, {" 00:75", 75}, {" 99:99", 6039}, {" 12:3", 723},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(EntrySeconds(c.entry), c.seconds);
    }
}

TEST(EntrySecondsTest, APartThatIsNoNumberRaisesTheConversionError) {
    struct Case {
        const char* entry;
        const char* message;
    };
    // In " 1:30" the missing digit shifts the colon into the minutes, so the text quoted is "1:".
    const Case cases[] = {
        {"", "'' is not a valid integer value"},
        {" 5", "'' is not a valid integer value"},  // no seconds at all
        {" 1:30", "'1:' is not a valid integer value"},
        {" 0a:00", "'0a' is not a valid integer value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.entry + "'");
        try {
            EntrySeconds(c.entry);
            ADD_FAILURE() << "no error";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
}

TEST(ListTotalTest, AddsEveryEntryInFull) {
    std::vector<std::string> list;
    EXPECT_EQ(ListTotal(list), 0);
    list.push_back(" 01:45");
    list.push_back(" 00:20");
    EXPECT_EQ(ListTotal(list), 125);
    for (int i = 0; i < 9; ++i) list.push_back(" 99:99");
    // 125 + 54351 = 54476, above 32767, the largest signed 16-bit value.
    EXPECT_EQ(ListTotal(list), 125 + 9 * 6039);  // past 16 bits, not wrapped
    list.push_back(" 0a:00");
    EXPECT_THROW(ListTotal(list), EConvertError);
}

}  // namespace
