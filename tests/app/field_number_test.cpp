// A field as a screen reader reads its number, against what Sum reads of
// the same text, on a window with no view.
#include <gtest/gtest.h>

#include "app/field_number.h"
#include "calc/duration.h"
#include "model/characters.h"
#include "model/delivery.h"
#include "tests/app/viewless_window.h"

namespace {

class FieldNumberTest : public ViewlessWindowTest {
protected:
    // What Sum makes of Time 1's seconds with every other field 00: the
    // seconds it counts, or none when it reports an error.
    std::optional<std::int32_t> SumReads(const std::string& seconds) {
        for (TEdit* e : {F().minedit1, F().minedit2, F().secedit2}) e->SetText("00");
        F().secedit1->SetText(seconds);
        const size_t before = errors.size();
        F().Delivery().ClickLabel(*F().Label13);
        if (errors.size() != before) return std::nullopt;
        for (std::int32_t n = -99; n <= 99; ++n)
            if (F().Label19->Caption() == SecondsCaption(n)) return n;
        ADD_FAILURE() << "Sum showed " << F().Label19->Caption();
        return std::nullopt;
    }
};

TEST_F(FieldNumberTest, TheValueIsWhatSumReads) {
    const struct {
        std::u32string pasted;  // over the field's whole text
        std::optional<std::int32_t> value;
    } cases[] = {
        {U" 5", 5},    // blanks before the number are read over
        {U"5 ", {}},   // and none after it
        {U"$F", 15},   // hexadecimal
        {U"-0", 0},
        {U"-5", -5},   // below the range a number written in is brought to
        {U"", {}},
        {U"07", 7},
        {U"\u0661\u0662", 12},  // Arabic-Indic digits, put in as their ASCII digits
        {U"x", {}},
    };
    for (const auto& c : cases) {
        const std::string text = PastedText(c.pasted, true).value_or("");
        SCOPED_TRACE("'" + text + "'");
        F().secedit1->SetText(text);
        EXPECT_EQ(FieldNumber(*F().secedit1).Value, c.value);
        EXPECT_EQ(SumReads(text), c.value);
    }
}

TEST_F(FieldNumberTest, RangeAndTheNumberWrittenIn) {
    const TFieldNumber n = FieldNumber(*F().secedit1);
    EXPECT_EQ(n.Minimum, 0);
    EXPECT_EQ(n.Maximum, 99);
    // The nearest the field holds, in two digits.
    const struct {
        long long value;
        const char* text;
    } cases[] = {{7, "07"}, {0, "00"}, {45, "45"}, {99, "99"}, {100, "99"}, {-1, "00"}, {1LL << 40, "99"},
                 {-(1LL << 40), "00"}};
    for (const auto& c : cases) EXPECT_EQ(FieldTextFor(*F().secedit1, c.value), c.text) << c.value;
}

}  // namespace
