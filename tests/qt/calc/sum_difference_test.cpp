// "Sum" and "Difference": pressing their captions computes from the four fields.
#include "tests/support/fixture.h"

namespace {

using Strings = std::vector<std::string>;

class SumDifferenceTest : public WindowTest {
protected:
    // Types Time 1 then Time 2; secedit2 keeps the focus and its text as typed.
    void Set(const char* m1, const char* s1, const char* m2, const char* s2) {
        // The order matters: secedit2 must come last, because a field that loses the focus is
        // normalised and would no longer hold the text as typed.
        Fill(*F().minedit1, m1);
        Fill(*F().secedit1, s1);
        Fill(*F().minedit2, m2);
        Fill(*F().secedit2, s2);
    }
    void Sum(Qt::MouseButton b = Qt::LeftButton) { Click(*F().Label13, b); }
    void Difference(Qt::MouseButton b = Qt::LeftButton) { Click(*F().Label15, b); }

    // The result display as the user reads it: the seconds caption and line 1.
    Strings Shown() {
        // Label19 and Label20 are the front and back of one caption, so a press has to change
        // both. EXPECT is used because ASSERT cannot stand in a function that returns a value.
        EXPECT_EQ(F().Label20->Caption(), F().Label19->Caption());
        EXPECT_EQ(F().Memo1->Lines().size(), 2u);
        return {F().Label19->Caption(), Memo(*F().Memo1)};
    }

    bool SumPressed() {
        // Checks both buttons, bevel and caption alike, so two lowered or two raised panels count
        // as neither pressed.
        return F().Panel13->BevelOuter() == bvLowered && Engraved(*F().Label13, *F().Label14) &&
               F().Panel14->BevelOuter() == bvRaised && Raised(*F().Label15, *F().Label16);
    }
    bool DifferencePressed() {
        return F().Panel14->BevelOuter() == bvLowered && Engraved(*F().Label15, *F().Label16) &&
               F().Panel13->BevelOuter() == bvRaised && Raised(*F().Label13, *F().Label14);
    }
};

TEST_F(SumDifferenceTest, ComputesFromTheFieldsAtFaceValue) {
    struct Case {
        const char* what;
        const char *m1, *s1, *m2, *s2;
        Strings sum, difference;
    };
    // Each time is minutes times 60 plus seconds: 02:30 is 150 and 01:45 is 105, giving 255 and
    // 45. 99:99 is 6039, and twice that is 12078, or 201 minutes and 18 seconds. The difference
    // has no sign: 0 against 7 gives 7. A negative field counts as such, so 60 less -5 is 65.
    const Case cases[] = {
        // The counts themselves are tests/calc/sum_difference_test.cpp.
        {"02:30 and 01:45", "02", "30", "01", "45", {"255 sec.", " 4 : 15"}, {"45 sec.", " 0 : 45"}},
        {"99:99 and 99:99", "99", "99", "99", "99", {"12078 sec.", " 201 : 18"}, {"0 sec.", " 0 : 00"}},
        // The focused field is read as it stands, not normalised.
        {"focused single digit", "01", "00", "00", "5", {"65 sec.", " 1 : 05"}, {"55 sec.", " 0 : 55"}},
        {"focused pasted blank and digit", "00", "00", "00", " 7", {"7 sec.", " 0 : 07"}, {"7 sec.", " 0 : 07"}},
        {"focused pasted hexadecimal", "00", "00", "00", "$F", {"15 sec.", " 0 : 15"}, {"15 sec.", " 0 : 15"}},
        {"focused pasted negative", "00", "00", "00", "-5", {"-5 sec.", " 0 : -5"}, {"5 sec.", " 0 : 05"}},
        {"focused pasted negative, Time 1 01:00", "01", "00", "00", "-5", {"55 sec.", " 0 : 55"},
         {"65 sec.", " 1 : 05"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Set(c.m1, c.s1, c.m2, c.s2);
        Sum();
        EXPECT_EQ(Shown(), c.sum);
        // Runs on the same fields without typing them again, which works because a press leaves
        // the text and the focus of secedit2 alone, as checked below.
        Difference();
        EXPECT_EQ(Shown(), c.difference);
        EXPECT_EQ(F().secedit2->Text(), c.s2);
        EXPECT_EQ(FocusWidget(), WidgetOf(*F().secedit2));
    }
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(F().Label23->Caption(), "");  // the total display is not touched
    EXPECT_EQ(F().Memo2->Lines(), (Strings{"", ""}));
}

TEST_F(SumDifferenceTest, EveryMouseButtonPresses) {
    const struct {
        Qt::MouseButton button;
        const char* s1;
        Strings sum, difference;
    } presses[] = {
        {Qt::LeftButton, "10", {"70 sec.", " 1 : 10"}, {"50 sec.", " 0 : 50"}},
        {Qt::RightButton, "20", {"80 sec.", " 1 : 20"}, {"40 sec.", " 0 : 40"}},
        {Qt::MiddleButton, "30", {"90 sec.", " 1 : 30"}, {"30 sec.", " 0 : 30"}},
    };
    for (const auto& p : presses) {
        SCOPED_TRACE(p.s1);
        Set("00", p.s1, "01", "00");
        Sum(p.button);
        EXPECT_EQ(Shown(), p.sum);
        EXPECT_TRUE(SumPressed());
        Difference(p.button);
        EXPECT_EQ(Shown(), p.difference);
        EXPECT_TRUE(DifferencePressed());
    }
}

TEST_F(SumDifferenceTest, BadFocusedFieldFailsAfterTheLookIsSet) {
    // A good calculation first, so that there is a known result which the failed presses must
    // leave on display.
    Set("02", "30", "01", "45");
    Difference();
    const Strings before = Shown();
    ASSERT_EQ(before, (Strings{"45 sec.", " 0 : 45"}));
    // A blank after the digit is refused, though one before it, as in " 7", is accepted.
    for (const char* text : {"", "x", "5 ", "-"}) {
        SCOPED_TRACE(std::string("'") + text + "'");
        errors.clear();
        Fill(*F().secedit2, text);
        // Each round starts with "Difference" pressed, so the look really has to change here
        // although the calculation fails. The bevels and captions flip before the fields are read,
        // and the old result stays.
        Sum();
        EXPECT_EQ(errors, (Strings{std::string("'") + text + "' is not a valid integer value"}));
        EXPECT_TRUE(SumPressed());
        EXPECT_EQ(Shown(), before);
        // Emptied between the presses so that each is seen to report exactly one error.
        errors.clear();
        Difference();
        EXPECT_EQ(errors, (Strings{std::string("'") + text + "' is not a valid integer value"}));
        EXPECT_TRUE(DifferencePressed());
        EXPECT_EQ(Shown(), before);
        EXPECT_EQ(F().secedit2->Text(), text);
    }
}

TEST_F(SumDifferenceTest, FirstBadFieldInReadingOrderIsNamed) {
    // Through the keyboard only the focused field can hold a bad text, so
    // several bad fields are put in directly.
    struct Case {
        const char *m1, *s1, *m2, *s2;
        const char* named;
    };
    // Each case mends the field named before it, which uncovers the next one read: secedit2,
    // secedit1, minedit2, then minedit1. Seconds come before minutes, and Time 2 before Time 1.
    const Case cases[] = {
        {"a", "b", "c", "d", "d"},
        {"a", "b", "c", "00", "b"},
        {"a", "00", "c", "00", "c"},
        {"a", "00", "00", "00", "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        F().minedit1->SetText(c.m1);
        F().secedit1->SetText(c.s1);
        F().minedit2->SetText(c.m2);
        F().secedit2->SetText(c.s2);
        const std::string message = std::string("'") + c.named + "' is not a valid integer value";
        errors.clear();
        Sum();
        Difference();
        // One message for each press: reading stops at the first bad field, however many others
        // are bad, and both buttons read in the same order.
        EXPECT_EQ(errors, (Strings{message, message}));
    }
}

TEST_F(SumDifferenceTest, LastPressedStaysPressed) {
    Set("02", "30", "01", "45");
    Sum();
    // The second press must not release the button or add to the result; it computes 255 again
    // from the fields.
    Sum();
    EXPECT_TRUE(SumPressed());
    EXPECT_EQ(Shown(), (Strings{"255 sec.", " 4 : 15"}));
    Difference();
    EXPECT_TRUE(DifferencePressed());
    EXPECT_EQ(Shown(), (Strings{"45 sec.", " 0 : 45"}));
    Sum();
    EXPECT_TRUE(SumPressed());
}

}  // namespace
