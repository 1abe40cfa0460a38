// Stepping minutes and seconds with the spin buttons and the arrow and page keys.
#include "tests/support/fixture.h"

namespace {

using Strings = std::vector<std::string>;

const char* const kEmptyError = "'' is not a valid integer value";

// One minutes and seconds pair with its spin buttons. The pointers refer to the window's controls
// and own nothing.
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
    // Only the minutes field is compared, so t has to come from T1() or T2().
    Time Other(const Time& t) { return t.min == F().minedit1 ? T2() : T1(); }

    // A 20 by 24 spin button: rows 0 to 10 are the upper half, 11 to 23 the lower.
    QPoint Row(const TSpinButton& s, int row) { return Origin(s) + QPoint(10, row); }
    // Rows 5 and 17 are the middles of the two halves, 0 to 10 and 11 to 23, so a click is well
    // clear of the border between them.
    QPoint UpHalf(const TSpinButton& s) { return Row(s, 5); }
    QPoint DownHalf(const TSpinButton& s) { return Row(s, 17); }

    // Types both fields; the focus ends in the seconds field.
    void Set(const Time& t, const char* min, const char* sec) {
        // Going on to the seconds takes the focus from the minutes, which brings them to two
        // digits. The seconds keep the text as typed until something else takes the focus.
        Fill(*t.min, min);
        Fill(*t.sec, sec);
    }
    Strings Texts(const Time& t) { return {t.min->Text(), t.sec->Text()}; }
};

TEST_F(SteppingTest, SpinButtonHalvesStepByTheRules) {
    struct Case {
        const char* what;
        const char *min, *sec;
        bool seconds, up;
        const char *wantMin, *wantSec;
    };
    // Up adds one and takes the result modulo 60: 75 gives 76 and so 16, 99 gives 100 and so 40.
    // Down only subtracts, so 75 becomes 74; minutes stop at 00, while seconds go from 00 to 59
    // and take one from the minutes. A carry is itself a step up of the minutes, hence 75:59
    // becomes 16:00, and a borrow is a step down, which at 00 leaves the minutes alone: 00:00
    // becomes 00:59.
    const Case cases[] = {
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
    for (const Time& t : Times()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(t.name) + ", " + c.what);
            Set(t, c.min, c.sec);
            // Read after Set and before the click, so a difference can only come from the step.
            const Strings other = Texts(Other(t));
            const TSpinButton& spin = c.seconds ? *t.secSpin : *t.minSpin;
            Click(c.up ? UpHalf(spin) : DownHalf(spin));
            EXPECT_EQ(Texts(t), (Strings{c.wantMin, c.wantSec}));
            EXPECT_EQ(Texts(Other(t)), other);
            EXPECT_TRUE(errors.empty());
        }
    }
}

TEST_F(SteppingTest, KeysInTheFieldStep) {
    struct Case {
        const char* what;
        const char *min, *sec;
        bool seconds;  // the key goes to the seconds field, else to the minutes
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char *wantMin, *wantSec;
    };
    // A page key is ten single steps, not an addition of ten. From 00:05 Page Down reaches 00:00
    // after five steps, 00:59 at the sixth and 00:55 at the tenth; minutes 75 go up to 16 at the
    // first step and to 25 after nine more. Shift and Ctrl do not change the step of an arrow key.
    const Case cases[] = {
        {"Up in minutes", "10", "30", false, Qt::Key_Up, {}, "11", "30"},
        {"Down in minutes", "10", "30", false, Qt::Key_Down, {}, "09", "30"},
        {"Shift+Up in minutes", "10", "30", false, Qt::Key_Up, Qt::ShiftModifier, "11", "30"},
        {"Ctrl+Down in seconds", "10", "30", true, Qt::Key_Down, Qt::ControlModifier, "10", "29"},
        {"Up in seconds 59", "10", "59", true, Qt::Key_Up, {}, "11", "00"},
        {"Down in seconds 00", "10", "00", true, Qt::Key_Down, {}, "09", "59"},
        {"Page Up in seconds of 10:55", "10", "55", true, Qt::Key_PageUp, {}, "11", "05"},
        {"Page Up in seconds of 59:55", "59", "55", true, Qt::Key_PageUp, {}, "00", "05"},
        {"Page Down in seconds of 00:05", "00", "05", true, Qt::Key_PageDown, {}, "00", "55"},
        {"Page Down in seconds of 10:05", "10", "05", true, Qt::Key_PageDown, {}, "09", "55"},
        {"Page Down in seconds of 10:75", "10", "75", true, Qt::Key_PageDown, {}, "10", "65"},
        {"Page Up in minutes 55", "55", "30", false, Qt::Key_PageUp, {}, "05", "30"},
        {"Page Up in minutes 75", "75", "30", false, Qt::Key_PageUp, {}, "25", "30"},
        {"Page Down in minutes 03", "03", "30", false, Qt::Key_PageDown, {}, "00", "30"},
        {"Page Down in minutes 20", "20", "30", false, Qt::Key_PageDown, {}, "10", "30"},
        {"Left does not step", "10", "30", false, Qt::Key_Left, {}, "10", "30"},
        {"Home does not step", "10", "30", true, Qt::Key_Home, {}, "10", "30"},
    };
    for (const Time& t : Times()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(t.name) + ", " + c.what);
            Set(t, c.min, c.sec);
            const Strings other = Texts(Other(t));
            // Set leaves the focus in the seconds, so a minutes case must first move it; the key
            // goes to whichever field has it.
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
    // The steps are 10:59, 11:00 and 11:01, so the second one carries.
    for (int i = 0; i < 3; ++i) Key(Qt::Key_Up, {}, true);
    EXPECT_EQ(Texts(T1()), (Strings{"11", "01"}));
}

TEST_F(SteppingTest, LoneDigitStepsFromItsValue) {
    for (const Time& t : Times()) {
        for (TEdit* field : {t.min, t.sec}) {
            SCOPED_TRACE(field->Name);
            const TSpinButton& spin = field == t.min ? *t.minSpin : *t.secSpin;
            Fill(*field, "7");
            Click(UpHalf(spin));
            EXPECT_EQ(field->Text(), "08");
            // The field holds "08" now, so it is filled again to start from the lone digit.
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
                errors.clear();
                Fill(*field, "");
                Click(up ? UpHalf(spin) : DownHalf(spin));
                EXPECT_EQ(errors, (Strings{kEmptyError}));
                EXPECT_EQ(field->Text(), "");
                // The spin button must not take the focus. If it did, leaving would turn the empty
                // text into "00" and the step would succeed; that change comes only with the Tab
                // below.
                EXPECT_EQ(FocusWidget(), WidgetOf(*field));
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
        Fill(*t.sec, "59");
        // The minutes are emptied last so that the focus stays in them. In the other order, going
        // to the seconds would fill them with "00" and the carry would succeed.
        Fill(*t.min, "");
        Click(UpHalf(*t.secSpin));
        EXPECT_EQ(errors, (Strings{kEmptyError}));
        // The seconds keep "59": a step whose carry fails must not leave half its result behind.
        EXPECT_EQ(Texts(t), (Strings{"", "59"}));

        errors.clear();
        Fill(*t.sec, "00");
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
        // The focus stays in the field during the click, so the step reads -5 and not the "05"
        // that leaving would give.
        Fill(*t.min, "-5");
        Click(UpHalf(*t.minSpin));
        EXPECT_EQ(t.min->Text(), "04");  // -4, its minus written as '0'
        Fill(*t.min, "-5");
        Click(DownHalf(*t.minSpin));
        // The result, -6, is below zero, where minutes stop.
        EXPECT_EQ(t.min->Text(), "00");

        Set(t, "10", "30");
        Fill(*t.sec, "-5");
        Click(UpHalf(*t.secSpin));
        EXPECT_EQ(Texts(t), (Strings{"10", "04"}));
        Fill(*t.sec, "-5");
        Click(DownHalf(*t.secSpin));
        // The result, -6, borrows a minute: 60 - 6 is 54, and 10 becomes 09.
        EXPECT_EQ(Texts(t), (Strings{"09", "54"}));
    }
    EXPECT_TRUE(errors.empty());
}

}  // namespace
