// Stepping a time with its spin buttons and keys, through the delivery on
// the window with no Qt: the one table of what a step does to both fields
// of a time (the arithmetic alone is tests/time/stepping_test.cpp).
#include "tests/model/recording.h"

namespace {

// Borrowed pointers to the controls of one time; the form keeps them, and name serves the failure
// messages.
struct TTime {
    const char* name;
    TEdit* min;
    TEdit* sec;
    TSpinButton* minSpin;
    TSpinButton* secSpin;
};

// Lets one table of cases run on both times, and shows that stepping one leaves the other alone.
class SteppingRulesTest : public ModelTest {
protected:
    // Reads the form's members, so it can be called only after SetUp. The order matters: the end
    // of the key test takes element 0 as Time 1.
    std::vector<TTime> Times() {
        return {{"Time 1", F().minedit1, F().secedit1, F().minspin1, F().secspin1},
                {"Time 2", F().minedit2, F().secedit2, F().minspin2, F().secspin2}};
    }
    static std::vector<std::string> Texts(const TTime& t) { return {t.min->Text(), t.sec->Text()}; }
    // Tells the times apart by their minutes field's address. The result is assigned, not
    // appended, so it holds one pair of texts; a third time would overwrite it.
    std::vector<std::string> Others(const TTime& t) {
        std::vector<std::string> all;
        for (const TTime& o : Times())
            if (o.min != t.min) all = Texts(o);
        return all;
    }
};

// One click of a half, in either time; the other time is left as it was.
TEST_F(SteppingRulesTest, SpinHalvesStepTheirField) {
    // Up adds one and takes the result modulo 60: 75 gives 76, so 16, and 99 gives 100, so 40.
    // Seconds that reach 60 or more also carry one minute, so 10:75 becomes 11:16, and 59:59 wraps
    // to 00:00. Down subtracts one with no modulo, so 75 gives 74. Minutes stop at 00, while
    // seconds at 00 go to 59 and borrow a minute if there is one: 10:00 gives 09:59, 00:00 gives
    // 00:59.
    const struct {
        const char* what;
        const char *min, *sec;
        bool seconds, up;
        const char *wantMin, *wantSec;
    } cases[] = {
        {"minutes up", "10", "30", false, true, "11", "30"},
        {"minutes down", "10", "30", false, false, "09", "30"},
        {"minutes 59 up wrap", "59", "30", false, true, "00", "30"},
        {"minutes 00 down stop", "00", "30", false, false, "00", "30"},
        {"minutes 75 up", "75", "00", false, true, "16", "00"},
        {"minutes 75 down", "75", "00", false, false, "74", "00"},
        {"minutes 60 up", "60", "00", false, true, "01", "00"},
        {"minutes 99 up", "99", "00", false, true, "40", "00"},
        {"minutes 99 down", "99", "00", false, false, "98", "00"},
        {"seconds up", "10", "30", true, true, "10", "31"},
        {"seconds down", "10", "30", true, false, "10", "29"},
        {"seconds 59 up carry", "10", "59", true, true, "11", "00"},
        {"seconds 00 down borrow", "10", "00", true, false, "09", "59"},
        {"00:00 seconds down", "00", "00", true, false, "00", "59"},
        {"59:59 seconds up", "59", "59", true, true, "00", "00"},
        {"seconds 75 up carry", "10", "75", true, true, "11", "16"},
        {"seconds 75 down no borrow", "10", "75", true, false, "10", "74"},
        {"seconds 60 down no borrow", "10", "60", true, false, "10", "59"},
        {"seconds 99 up carry", "10", "99", true, true, "11", "40"},
        {"seconds carry into minutes 75", "75", "59", true, true, "16", "00"},
    };
    for (const TTime& t : Times()) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(t.name) + ", " + c.what);
            // Both fields are written afresh, so no case depends on what the one before it left.
            t.min->SetText(c.min);
            t.sec->SetText(c.sec);
            // Taken just before the click and compared with itself afterwards, since in the second
            // round Time 1 still holds the result of its last case.
            const auto others = Others(t);
            D().SpinClick(c.seconds ? *t.secSpin : *t.minSpin, c.up);
            // The parentheses around the vector are needed: without them the macro would split its
            // arguments at the comma inside the braces.
            EXPECT_EQ(Texts(t), (std::vector<std::string>{c.wantMin, c.wantSec}));
            EXPECT_EQ(Others(t), others);
        }
    }
    EXPECT_TRUE(errors.empty());
}

// Up and Down step the focused field once, Page Up and Page Down ten times,
// with the seconds' carry and borrow; other keys step nothing.
TEST_F(SteppingRulesTest, KeysInAFieldStepIt) {
    // Numbered like the VK_ constants, in the Windows virtual-key codes.
    constexpr std::uint16_t kHome = 36, kLeft = 37, kRight = 39;
    // A page key equals ten single steps, each with its own wrap, stop, carry or borrow. Page Up
    // on the seconds of 05:55 takes five steps to 06:00 and five more to 06:05. Page Down on those
    // of 10:05 takes five to 10:00, one to 09:59 and four to 09:55. Minutes at 75 go to 16 on the
    // first step up and reach 25 on the tenth.
    const struct {
        const char* what;
        bool seconds;  // the key goes to the seconds field, else to the minutes
        std::uint16_t vk;
        const char *min, *sec, *wantMin, *wantSec;
    } cases[] = {
        {"Up in the minutes", false, VK_UP, "05", "55", "06", "55"},
        {"Down in the minutes", false, VK_DOWN, "05", "55", "04", "55"},
        {"Page Up in the minutes", false, VK_PRIOR, "05", "55", "15", "55"},
        {"Page Down in the minutes", false, VK_NEXT, "05", "55", "00", "55"},  // ten steps down stop at 00
        {"Up in the seconds", true, VK_UP, "05", "55", "05", "56"},
        {"Down in the seconds", true, VK_DOWN, "05", "55", "05", "54"},
        {"Page Up in the seconds", true, VK_PRIOR, "05", "55", "06", "05"},
        {"Page Down in the seconds", true, VK_NEXT, "05", "55", "05", "45"},
        {"no key", false, 0, "05", "55", "05", "55"},
        {"Home", false, kHome, "05", "55", "05", "55"},
        {"Left", true, kLeft, "05", "55", "05", "55"},
        {"Right", true, kRight, "05", "55", "05", "55"},
        {"0 as a bare key", false, 48, "05", "55", "05", "55"},
        {"Page Down from 05 seconds borrows on its way", true, VK_NEXT, "05", "05", "04", "55"},
        {"Up in minutes", false, VK_UP, "10", "30", "11", "30"},
        {"Down in minutes", false, VK_DOWN, "10", "30", "09", "30"},
        {"Up in seconds 59", true, VK_UP, "10", "59", "11", "00"},
        {"Down in seconds 00", true, VK_DOWN, "10", "00", "09", "59"},
        {"Page Up in seconds of 10:55", true, VK_PRIOR, "10", "55", "11", "05"},
        {"Page Up in seconds of 59:55", true, VK_PRIOR, "59", "55", "00", "05"},
        {"Page Down in seconds of 00:05", true, VK_NEXT, "00", "05", "00", "55"},
        {"Page Down in seconds of 10:05", true, VK_NEXT, "10", "05", "09", "55"},
        {"Page Down in seconds of 10:75", true, VK_NEXT, "10", "75", "10", "65"},
        {"Page Up in minutes 55", false, VK_PRIOR, "55", "30", "05", "30"},
        {"Page Up in minutes 75", false, VK_PRIOR, "75", "30", "25", "30"},
        {"Page Down in minutes 03", false, VK_NEXT, "03", "30", "00", "30"},
        {"Page Down in minutes 20", false, VK_NEXT, "20", "30", "10", "30"},
        {"Left does not step", false, kLeft, "10", "30", "10", "30"},
        {"Home does not step", true, kHome, "10", "30", "10", "30"},
    };
    for (const TTime& t : Times()) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(t.name) + ", " + c.what);
            // Key sends to whatever control is active, so the focus has to move first. The texts
            // are set after it, so nothing the move does to a field can alter the case's starting
            // values.
            D().MoveFocus(c.seconds ? t.sec : t.min, false);
            t.min->SetText(c.min);
            t.sec->SetText(c.sec);
            const auto others = Others(t);
            Key(c.vk);
            EXPECT_EQ(Texts(t), (std::vector<std::string>{c.wantMin, c.wantSec}));
            EXPECT_EQ(Others(t), others);
        }
    }
    // Tab moves on and steps nothing.
    D().MoveFocus(F().secedit1, false);
    // 55 seconds would show a step in either direction, so unchanged texts after the key mean that
    // it only moved the focus, here on to the minutes of Time 2.
    F().minedit1->SetText("04");
    F().secedit1->SetText("55");
    Key(9);
    EXPECT_EQ(F().ActiveControl(), F().minedit2);
    EXPECT_EQ(Texts(Times()[0]), (std::vector<std::string>{"04", "55"}));
    // Checked once at the end, since errors gathers over all the cases and is not emptied between
    // them.
    EXPECT_TRUE(errors.empty());
}

}  // namespace
