// Stepping minutes and seconds with the spin buttons and the arrow and page keys.
#include "tests/support/fixture.h"

namespace {

using Strings = std::vector<std::string>;

// Compared as the only element of errors, so a second message, or another text, fails the test as
// well.
const char* const kEmptyError = "'' is not a valid integer value";

// One time's two fields and the spin button beside each, as plain pointers to controls the window
// holds, so that a test body can run unchanged for both times.
struct Time {
    const char* name;
    TEdit* min;
    TEdit* sec;
    TSpinButton* minSpin;
    TSpinButton* secSpin;
};

class SteppingTest : public WindowTest {
protected:
    Time T1() { return {"Time 1", F().minedit1, F().secedit1, F().minspin1, F().secspin1}; }
    Time T2() { return {"Time 2", F().minedit2, F().secedit2, F().minspin2, F().secspin2}; }
    std::vector<Time> Times() { return {T1(), T2()}; }
    // Told apart by the minutes field, since T1() and T2() build a new Time at each call.
    Time Other(const Time& t) { return t.min == F().minedit1 ? T2() : T1(); }

    // A 20 by 24 spin button: rows 0 to 10 are the upper half, 11 to 23 the lower.
    QPoint Row(const TSpinButton& s, int row) { return Origin(s) + QPoint(10, row); }
    // Rows 5 and 17 are the middles of the two halves, well away from the boundary between rows 10
    // and 11.
    QPoint UpHalf(const TSpinButton& s) { return Row(s, 5); }
    QPoint DownHalf(const TSpinButton& s) { return Row(s, 17); }

    // Types both fields; the focus ends in the seconds field.
    void Set(const Time& t, const char* min, const char* sec) {
        Fill(*t.min, min);
        Fill(*t.sec, sec);
    }
    Strings Texts(const Time& t) { return {t.min->Text(), t.sec->Text()}; }
};

// Each half of each spin button is where a click steps its field; what a
// step does is tests/model/stepping_test.cpp.
TEST_F(SteppingTest, SpinButtonHalvesStepTheirField) {
    struct Case {
        const char* what;
        const char *min, *sec;
        bool seconds, up;
        const char *wantMin, *wantSec;
    };
    // 10:30 steps without touching the other field; seconds at 59 going up and at 00 going down
    // are the two steps that must change the minutes too.
    const Case cases[] = {
        {"minutes up", "10", "30", false, true, "11", "30"},
        {"minutes down", "10", "30", false, false, "09", "30"},
        {"seconds 59 up carry", "10", "59", true, true, "11", "00"},
        {"seconds 00 down borrow", "10", "00", true, false, "09", "59"},
    };
    for (const Time& t : Times()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(t.name) + ", " + c.what);
            Set(t, c.min, c.sec);
            // Read after Set, so that the comparison below covers the click alone.
            const Strings other = Texts(Other(t));
            const TSpinButton& spin = c.seconds ? *t.secSpin : *t.minSpin;
            Click(c.up ? UpHalf(spin) : DownHalf(spin));
            EXPECT_EQ(Texts(t), (Strings{c.wantMin, c.wantSec}));
            EXPECT_EQ(Texts(Other(t)), other);
            EXPECT_TRUE(errors.empty());
        }
    }
}

// Real keys with their modifiers; the table of keys is tests/model/stepping_test.cpp.
TEST_F(SteppingTest, KeysInTheFieldStep) {
    struct Case {
        const char* what;
        const char *min, *sec;
        bool seconds;  // the key goes to the seconds field, else to the minutes
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char *wantMin, *wantSec;
    };
    // Page Up is ten single steps: from 59:55 the fifth brings the seconds to 00 and carries,
    // which wraps the minutes from 59 to 00, and the other five end at 05.
    const Case cases[] = {
        {"Shift+Up in minutes", "10", "30", false, Qt::Key_Up, Qt::ShiftModifier, "11", "30"},
        {"Ctrl+Down in seconds", "10", "30", true, Qt::Key_Down, Qt::ControlModifier, "10", "29"},
        {"Page Up in seconds of 59:55", "59", "55", true, Qt::Key_PageUp, {}, "00", "05"},
    };
    for (const Time& t : Times()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(t.name) + ", " + c.what);
            Set(t, c.min, c.sec);
            const Strings other = Texts(Other(t));
            // Set leaves the focus in the seconds field, so only a key meant for the minutes needs
            // a click first.
            if (!c.seconds) Click(*t.min);
            Key(c.key, c.mods);
            EXPECT_EQ(Texts(t), (Strings{c.wantMin, c.wantSec}));
            EXPECT_EQ(Texts(Other(t)), other);
            EXPECT_TRUE(errors.empty());
        }
    }
}

TEST_F(SteppingTest, HeldArrowKeyStepsOnEveryRepeat) {
    Set(T1(), "10", "58");
    // Through 10:59 and 11:00 to 11:01, so a lost repeat or a missed carry shows in the result.
    for (int i = 0; i < 3; ++i) Key(Qt::Key_Up, {}, true);
    EXPECT_EQ(Texts(T1()), (Strings{"11", "01"}));
}

// The step reads the text as it stands, "7", and writes its result in two digits.
TEST_F(SteppingTest, LoneDigitStepsFromItsValue) {
    for (const Time& t : Times()) {
        for (TEdit* field : {t.min, t.sec}) {
            SCOPED_TRACE(field->Name);
            const TSpinButton& spin = field == t.min ? *t.minSpin : *t.secSpin;
            Fill(*field, "7");
            Click(UpHalf(spin));
            EXPECT_EQ(field->Text(), "08");
            Fill(*field, "7");
            Click(DownHalf(spin));
            EXPECT_EQ(field->Text(), "06");
        }
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(SteppingTest, EmptiedFieldFailsAndKeepsItsText) {
    for (const Time& t : Times()) {
        for (TEdit* field : {t.min, t.sec}) {
            const TSpinButton& spin = field == t.min ? *t.minSpin : *t.secSpin;
            for (bool up : {true, false}) {
                SCOPED_TRACE(field->Name + (up ? " up" : " down"));
                // Each pass leaves one message behind, which would otherwise count against the
                // next.
                errors.clear();
                Fill(*field, "");
                Click(up ? UpHalf(spin) : DownHalf(spin));
                EXPECT_EQ(errors, (Strings{kEmptyError}));
                EXPECT_EQ(field->Text(), "");
                EXPECT_EQ(FocusWidget(), WidgetOf(*field));
                // The failed step left the field empty with the focus still in it; only leaving it
                // brings it to two digits.
                Key(Qt::Key_Tab);
                EXPECT_EQ(field->Text(), "00");
            }
        }
    }
}

TEST_F(SteppingTest, PageKeyInEmptiedFieldFailsOnce) {
    // The first step fails and the nine others are skipped.
    Fill(*F().secedit2, "");
    Key(Qt::Key_PageUp);
    EXPECT_EQ(errors, (Strings{kEmptyError}));
    EXPECT_EQ(F().secedit2->Text(), "");
}

TEST_F(SteppingTest, CarryIntoEmptiedMinuteFieldFailsAndChangesNothing) {
    for (const Time& t : Times()) {
        SCOPED_TRACE(t.name);
        errors.clear();
        // The minutes are emptied last: leaving an empty field turns it into "00", and the carry
        // would then succeed.
        Fill(*t.sec, "59");
        Fill(*t.min, "");
        Click(UpHalf(*t.secSpin));
        EXPECT_EQ(errors, (Strings{kEmptyError}));
        // The seconds stay at 59 rather than going to 00, so a carry that fails leaves no
        // half-made step.
        EXPECT_EQ(Texts(t), (Strings{"", "59"}));

        errors.clear();
        Fill(*t.sec, "00");
        // Emptied again, because filling the seconds took the focus out of the minutes and made
        // them "00".
        Fill(*t.min, "");
        Click(DownHalf(*t.secSpin));
        EXPECT_EQ(errors, (Strings{kEmptyError}));
        EXPECT_EQ(Texts(t), (Strings{"", "00"}));
    }
}

TEST_F(SteppingTest, PastedNegativeSteps) {
    for (const Time& t : Times()) {
        SCOPED_TRACE(t.name);
        Set(t, "10", "30");
        Fill(*t.min, "-5");
        Click(UpHalf(*t.minSpin));
        EXPECT_EQ(t.min->Text(), "04");  // -4, its minus written as '0'
        Fill(*t.min, "-5");
        Click(DownHalf(*t.minSpin));
        // Down from -5 the minutes end at "00", whereas the seconds below borrow.
        EXPECT_EQ(t.min->Text(), "00");

        // The minutes hold "00" by now; back at 10, they show whether a step in the seconds
        // borrows.
        Set(t, "10", "30");
        Fill(*t.sec, "-5");
        Click(UpHalf(*t.secSpin));
        EXPECT_EQ(Texts(t), (Strings{"10", "04"}));
        Fill(*t.sec, "-5");
        Click(DownHalf(*t.secSpin));
        // One less than -5 is -6, and 60 more is 54, with the borrowed minute taking 10 to 09.
        EXPECT_EQ(Texts(t), (Strings{"09", "54"}));
    }
    // Unlike an empty text, "-5" is a valid integer, so none of these steps raises an error.
    EXPECT_TRUE(errors.empty());
}

}  // namespace
