// Working the spin buttons with the mouse: which half, the hold and its
// repeat, the buttons, errors and the focus. The steps they make, with
// carries and wraps, are the fields' own tests.
#include "tests/support/fixture.h"

#include <functional>
#include <map>

#include <QLineEdit>

namespace {

using Events = std::vector<std::string>;

// The message shown when a step handler converts an emptied field.
const char* const kEmptyError = "'' is not a valid integer value";

// Every spin button's clicks are counted on top of the program's own step handlers.
class SpinTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        auto count = [](TNotifyEvent& ev, int& n) {
            ev = [&n, step = ev](TObject* s) {
                ++n;
                step(s);
            };
        };
        for (TSpinButton* s : {F().minspin1, F().secspin1, F().minspin2, F().secspin2}) {
            count(s->OnUpClick, ups_[s]);
            count(s->OnDownClick, downs_[s]);
        }
    }
    int Ups(const TSpinButton& s) { return ups_[&s]; }
    int Downs(const TSpinButton& s) { return downs_[&s]; }
    void ResetCounts() {
        for (auto* counts : {&ups_, &downs_})
            for (auto& [spin, n] : *counts) n = 0;
    }
    // A 20 by 24 spin button: rows 0 to 10 are the upper half, 11 to 23 the lower.
    QPoint Row(const TSpinButton& s, int y) { return Origin(s) + QPoint(10, y); }
    QPoint UpHalf(const TSpinButton& s) { return Row(s, 5); }
    QPoint DownHalf(const TSpinButton& s) { return Row(s, 18); }
    QPoint Beside(const TSpinButton& s) { return Origin(s) + QPoint(30, 12); }  // off the button, inside the window
    TSpinButton& Spin() { return *F().minspin1; }

private:
    std::map<const TSpinButton*, int> ups_, downs_;
};

// At 20 x 24 the upper half is rows 0 to 10; row 11, shared by the two, works the lower half.
TEST_F(SpinTest, AClickStepsTheHalfUnderThePointerOnce) {
    // Minutes at "00" stay there on a step down, so for those rows the count of 1 is the proof
    // that the lower half was hit. The rows from "11" show the step in the text as well.
    const struct {
        int row;
        const char *from, *text;
        int ups, downs;
    } cases[] = {
        {0, "00", "01", 1, 0},  {5, "00", "01", 1, 0},  {10, "00", "01", 1, 0},
        {11, "00", "00", 0, 1}, {12, "00", "00", 0, 1}, {23, "00", "00", 0, 1},
        {0, "10", "11", 1, 0},  {11, "11", "10", 0, 1}, {10, "10", "11", 1, 0}, {23, "11", "10", 0, 1},
    };
    // The rows in the table hold for this height alone; another size would move the border between
    // the halves.
    ASSERT_EQ(Spin().Bounds().Height, 24);
    for (const auto& c : cases) {
        ResetCounts();
        F().minedit1->SetText(c.from);
        Click(Row(Spin(), c.row));
        EXPECT_EQ(Ups(Spin()), c.ups) << "row " << c.row << " from " << c.from;
        EXPECT_EQ(Downs(Spin()), c.downs) << "row " << c.row << " from " << c.from;
        EXPECT_EQ(F().minedit1->Text(), c.text) << "row " << c.row << " from " << c.from;
    }
}

// A press that is let go off its half gives no click, whether the pointer
// was seen leaving or only the release was.
TEST_F(SpinTest, PressReleasedOffTheHalfGivesNoClick) {
    const struct {
        const char* what;
        std::function<QPoint()> press, off;
        bool moved;  // the pointer's way off is seen before the release
    } cases[] = {
        {"up, onto the lower half", [&] { return UpHalf(Spin()); }, [&] { return DownHalf(Spin()); }, true},
        {"up, beside the button", [&] { return UpHalf(Spin()); }, [&] { return Beside(Spin()); }, true},
        {"up, out of the window", [&] { return UpHalf(Spin()); }, [] { return QPoint(-20, -20); }, true},
        {"down, onto the upper half", [&] { return DownHalf(Spin()); }, [&] { return UpHalf(Spin()); }, true},
        {"up, released on the lower half", [&] { return UpHalf(Spin()); }, [&] { return Row(Spin(), 17); }, false},
        {"up, released on the field", [&] { return UpHalf(Spin()); }, [&] { return Centre(*F().minedit1); }, false},
        {"down, released below", [&] { return Row(Spin(), 17); }, [&] { return Origin(Spin()) + QPoint(10, 30); },
         false},
    };
    for (const auto& c : cases) {
        Press(c.press());
        EXPECT_TRUE(Spin().ShownPressed()) << c.what;
        if (c.moved) {
            Move(c.off());
            EXPECT_FALSE(Spin().ShownPressed()) << c.what;
        }
        Release(c.off());
        EXPECT_EQ(Spin().PressedHalf(), TSpinButton::None) << c.what;
        EXPECT_EQ(Ups(Spin()), 0) << c.what;
        EXPECT_EQ(Downs(Spin()), 0) << c.what;
    }
    EXPECT_EQ(F().minedit1->Text(), "00");
}

TEST_F(SpinTest, ADoubleClickIsTwoClicks) {
    const struct {
        TSpinButton* spin;
        TEdit* field;
    } cases[] = {{F().minspin1, F().minedit1}, {F().minspin2, F().minedit2}};
    for (const auto& c : cases) {
        // Each of the two presses is released over the half and steps once, so "00" becomes "02".
        DoubleClick(UpHalf(*c.spin));
        EXPECT_EQ(Ups(*c.spin), 2) << c.spin->Name;
        EXPECT_EQ(c.field->Text(), "02") << c.spin->Name;
    }
}

TEST_F(SpinTest, HeldPressRepeatsAfter400msThenEvery100msAndOnceMoreOnRelease) {
    const struct {
        std::vector<std::pair<int, int>> held;  // milliseconds on, clicks by then
        int afterRelease;
    } cases[] = {
        {{{399, 0}, {1, 1}, {300, 4}}, 5},  // the repeat's table is tests/model/delivery_test.cpp
    };
    for (const auto& c : cases) {
        ResetCounts();
        F().minedit1->SetText("00");
        Press(UpHalf(Spin()));
        int ms = 0;
        for (const auto& [advance, clicks] : c.held) {
            Clock().Advance(advance);
            ms += advance;
            EXPECT_EQ(Ups(Spin()), clicks) << ms << " ms";
            EXPECT_EQ(F().minedit1->Text(), QString::asprintf("%02d", clicks).toStdString()) << ms << " ms";
        }
        Release(UpHalf(Spin()));  // the release over the half clicks once more
        EXPECT_EQ(Ups(Spin()), c.afterRelease);
        const std::string text = QString::asprintf("%02d", c.afterRelease).toStdString();
        EXPECT_EQ(F().minedit1->Text(), text);
        Clock().Advance(1000);
        EXPECT_EQ(Ups(Spin()), c.afterRelease);
        EXPECT_EQ(F().minedit1->Text(), text);
        EXPECT_EQ(Downs(Spin()), 0);
    }
}

// The pointer's real moves off the button and back pause and resume the
// repeat; every step of it is tests/model/delivery_test.cpp.
TEST_F(SpinTest, MovingOffTheHalfPausesTheRepeatAndMovingBackResumesIt) {
    TSpinButton& min1 = *F().minspin1;
    const struct {
        const char* what;
        std::function<void()> act;
        int downs;
        bool shown;
        const char* minutes;
    } steps[] = {
        {"50, held down", [&] { F().minedit1->SetText("50"), Press(DownHalf(min1)); }, 0, true, "50"},
        {"400 ms", [&] { Clock().Advance(400); }, 1, true, "49"},
        {"beside the button", [&] { Move(Beside(min1)); }, 1, false, "49"},
        {"300 ms off", [&] { Clock().Advance(300); }, 1, false, "49"},
        {"back, 100 ms", [&] { Move(DownHalf(min1)), Clock().Advance(100); }, 2, true, "48"},
        {"released", [&] { Release(DownHalf(min1)); }, 3, false, "47"},
    };
    for (const auto& s : steps) {
        s.act();
        EXPECT_EQ(Ups(min1), 0) << s.what;
        EXPECT_EQ(Downs(min1), s.downs) << s.what;
        EXPECT_EQ(min1.ShownPressed(), s.shown) << s.what;
        EXPECT_EQ(F().minedit1->Text(), s.minutes) << s.what;
    }
}

TEST_F(SpinTest, OnlyTheLeftButtonWorksIt) {
    for (Qt::MouseButton b : {Qt::RightButton, Qt::MiddleButton}) {
        Press(UpHalf(Spin()), b);
        EXPECT_FALSE(Spin().ShownPressed());
        // Long past the 400 ms after which a left press would have started to repeat.
        Clock().Advance(1000);
        Release(UpHalf(Spin()), b);
        DoubleClick(DownHalf(Spin()), b);
    }
    EXPECT_EQ(Ups(Spin()), 0);
    // The text alone wouldn't reveal a step down from "00", so the count is checked too.
    EXPECT_EQ(Downs(Spin()), 0);
    EXPECT_EQ(F().minedit1->Text(), "00");
    // A second round after the user's own input in both fields, from "10", where a step up would
    // show as "11".
    Fill(*F().minedit1, "10");
    Fill(*F().secedit1, "00");
    for (Qt::MouseButton b : {Qt::RightButton, Qt::MiddleButton}) Click(UpHalf(Spin()), b);
    EXPECT_EQ(F().minedit1->Text(), "10");
    EXPECT_EQ(Ups(Spin()), 0);
}

// The field emptied by the keys, or by the user's own select and delete.
TEST_F(SpinTest, AnErrorInARepeatedClickStopsTheRepeatAndIsShownOnce) {
    // The first way needs the focus to be in minedit1 already, since SelectAll doesn't move it;
    // the second clicks into the field itself.
    const struct {
        const char* what;
        std::function<void()> empty;
    } ways[] = {
        {"select all and Delete",
         [&] {
             ASSERT_EQ(F().ActiveControl(), F().minedit1);
             F().minedit1->SelectAll();
             Key(Qt::Key_Delete);
         }},
        {"a click in, Ctrl+A and Delete", [&] { Fill(*F().minedit1, ""); }},
    };
    for (const auto& w : ways) {
        errors.clear();
        ResetCounts();
        // The previous row ends with "08" in the field, so each row starts again from "00" before
        // emptying it.
        F().minedit1->SetText("00");
        w.empty();
        ASSERT_EQ(F().minedit1->Text(), "") << w.what;
        Press(UpHalf(Spin()));
        // The first repeated click falls due here and its step fails on the empty text.
        Clock().Advance(400);
        EXPECT_EQ(errors, (Events{kEmptyError})) << w.what;
        EXPECT_FALSE(Spin().ShownPressed()) << w.what << ": sprung back";
        // Neither the time that passes nor the release over the half may click again, because the
        // error has ended the hold. The total stays at 1, the failed click, which the wrapper
        // counted before the step threw.
        Clock().Advance(1000);
        Release(UpHalf(Spin()));
        EXPECT_EQ(Ups(Spin()), 1) << w.what;
        EXPECT_EQ(errors.size(), 1u) << w.what;
        EXPECT_EQ(F().minedit1->Text(), "") << w.what;
        EXPECT_EQ(F().ActiveControl(), F().minedit1) << w.what;

        Click(UpHalf(Spin()));  // the next press steps again, and fails again
        EXPECT_EQ(errors.size(), 2u) << w.what;
        EXPECT_EQ(F().minedit1->Text(), "") << w.what;
        // The focus never left the empty field, so the digit lands there and the step makes "08"
        // from "7".
        Type("7");  // and with a digit it steps
        Click(UpHalf(Spin()));
        EXPECT_EQ(F().minedit1->Text(), "08") << w.what;
        EXPECT_EQ(errors.size(), 2u) << w.what;
    }
}

// Clicks, double clicks and holds of any spin button leave the focus, and
// the text of the focused field as typed, where they were.
TEST_F(SpinTest, OperatingASpinButtonRaisesNoFocusEvents) {
    const struct {
        const char* what;
        // into brings the focus and a text to secedit2; operate then works the spin buttons, and
        // its events alone are compared.
        std::function<void()> into, operate;
        const char *min1, *sec1, *sec2;
    } cases[] = {
        {"a digit typed after three Tabs",
         [&] {
             // From minedit1, three Tabs pass secedit1 and minedit2 and end in secedit2.
             for (int i = 0; i < 3; ++i) Key(Qt::Key_Tab);
             ASSERT_EQ(F().ActiveControl(), F().secedit2);
             Type("7");  // left as typed: only leaving the field would normalise it
         },
         [&] {
             // The minutes go up to "01", then down to "00", where the second step down leaves
             // them.
             Click(UpHalf(Spin()));
             DoubleClick(DownHalf(Spin()));
             Press(UpHalf(*F().secspin1));
             // Clicks come at 400, 500 and 600 ms and a fourth with the release, hence "04".
             Clock().Advance(600);
             Release(UpHalf(*F().secspin1));
         },
         "00", "04", "7"},
        {"a digit filled in", [&] { Fill(*F().secedit2, "5"); },
         [&] {
             Click(UpHalf(Spin()));
             Click(UpHalf(*F().secspin1));
         },
         "01", "01", "5"},
        {"the focused field's own spin button", [] {}, [&] { Click(UpHalf(*F().secspin2)); }, "00", "00",
         "06"},  // steps from the single digit as it stands
    };
    StartTrace();
    for (const auto& c : cases) {
        // Time 1's fields alone are reset. secedit2 keeps its text, and the last row, whose into
        // does nothing, depends on that: it steps the "5" filled in by the row before to "06".
        F().minedit1->SetText("00");
        F().secedit1->SetText("00");
        c.into();
        // Removes the events raised by into, which may well move the focus.
        trace.clear();
        c.operate();
        EXPECT_EQ(trace, Events{}) << c.what;
        EXPECT_EQ(F().ActiveControl(), F().secedit2) << c.what;
        EXPECT_EQ(FocusWidget(), WidgetOf(*F().secedit2)) << c.what;
        EXPECT_EQ(F().minedit1->Text(), c.min1) << c.what;
        EXPECT_EQ(F().secedit1->Text(), c.sec1) << c.what;
        EXPECT_EQ(F().secedit2->Text(), c.sec2) << c.what;
    }
}

}  // namespace
