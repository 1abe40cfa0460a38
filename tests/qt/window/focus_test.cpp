/*
 * Sends keys and clicks to the window and checks that the model's ActiveControl and Qt's focus
 * widget agree on where the focus is. The fixture's trace records the Enter and Exit events from
 * StartTrace on; clearing it before a step limits the comparison to that step, and an empty trace
 * shows that the focus did not even leave and come back. The tests build on the starting state,
 * minedit1 focused with its "00" selected, and on the selection as a sign of how a field was
 * entered: Tab selects all, a left press sets a caret.
 */
#include "tests/support/fixture.h"

#include <functional>

#include <QLineEdit>

#include "model/delivery.h"

namespace {

using Events = std::vector<std::string>;

class FocusTest : public WindowTest {};

TEST_F(FocusTest, FirstFocusEntersFromTheOutsideIn) {
    EXPECT_EQ(F().ActiveControl(), F().minedit1);
    EXPECT_EQ(FocusWidget(), WidgetOf(*F().minedit1));
    auto* edit = static_cast<QLineEdit*>(WidgetOf(*F().minedit1));
    EXPECT_EQ(edit->selectedText(), "00");
    EXPECT_TRUE(Raised(*F().Label1, *F().Label2));
    EXPECT_TRUE(Raised(*F().Label3, *F().Label4));
}

// Real keys and a click reach the focus rules; the walk itself, every Tab
// and Shift+Tab with its exits and entries, is tests/model/delivery_test.cpp.
TEST_F(FocusTest, MovesRaiseExitsInsideOutThenEntersOutsideIn) {
    StartTrace();
    const struct {
        const char* what;
        std::function<void()> move;
        Events trace;
    } moves[] = {
        {"Tab", [&] { Key(Qt::Key_Tab); }, {"Exit minedit1", "Exit Panel4", "Enter Panel5", "Enter secedit1"}},
        {"a click on the list", [&] { Click(Centre(*F().ListBox1)); },
         {"Exit secedit1", "Exit Panel5", "Exit Panel3", "Enter Panel10", "Enter ListBox1"}},
        {"Shift+Tab", [&] { Key(Qt::Key_Backtab, Qt::ShiftModifier); },
         {"Exit ListBox1", "Exit Panel10", "Enter Panel6", "Enter Panel8", "Enter secedit2"}},
    };
    // The rows form a chain, each starting where the last one ended: minedit1, secedit1, ListBox1,
    // secedit2. A container holding both the old and the new control raises nothing: Tab stays
    // inside Panel3, so Panel3 exits only with the click on the list.
    for (const auto& m : moves) {
        trace.clear();
        m.move();
        EXPECT_EQ(trace, m.trace) << m.what;
    }
}

}  // namespace

namespace {

QLineEdit* Line(const TEdit& e) { return static_cast<QLineEdit*>(WidgetOf(e)); }

class FocusMoveTest : public WindowTest {
protected:
    // The control holding the focus, checked on both sides: the window's record and Qt's focus.
    TWinControl* Focused() {
        TWinControl* c = F().ActiveControl();
        // EXPECT rather than ASSERT, because a gtest ASSERT returns without a value and this
        // method has to return the control.
        EXPECT_EQ(FocusWidget(), c ? WidgetOf(*c) : nullptr);
        return c;
    }
    void TabTo(TEdit* edit) {
        // Four presses reach any field even from the list, where the first Tab goes to minedit1
        // and the fourth to secedit2. A field that already has the focus gets no key at all.
        for (int i = 0; i < 4 && F().ActiveControl() != edit; ++i) Key(Qt::Key_Tab);
        // A failure here ends only this helper; the calling test runs on.
        ASSERT_EQ(F().ActiveControl(), edit);
    }
};

TEST_F(FocusMoveTest, TabAndShiftTabCycleTheFourFieldsAndWrap) {
    // The walk starts at minedit1, so the fourth press is the wrap from secedit2 and the fifth
    // shows that the cycle goes on. The backward list starts from the secedit1 reached here, so
    // the two loops cannot change places.
    const std::vector<TWinControl*> forward{F().secedit1, F().minedit2, F().secedit2, F().minedit1,
                                            F().secedit1};
    for (TWinControl* expected : forward) {
        Key(Qt::Key_Tab);
        EXPECT_EQ(Focused(), expected) << expected->Name;
    }
    const std::vector<TWinControl*> backward{F().minedit1, F().secedit2, F().minedit2, F().secedit1,
                                             F().minedit1};
    for (TWinControl* expected : backward) {
        Key(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(Focused(), expected) << expected->Name;
    }
}

TEST_F(FocusMoveTest, ShiftTabFromTheListGoesToTheLastField) {
    Click(*F().ListBox1);
    ASSERT_EQ(Focused(), F().ListBox1);
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Focused(), F().secedit2);
    EXPECT_EQ(Line(*F().secedit2)->selectedText(), "00");
}

TEST_F(FocusMoveTest, CtrlTabMovesNothing) {
    StartTrace();
    TabTo(F().secedit1);
    // Drops the events of TabTo's own move, so the empty trace below speaks for the Ctrl
    // combinations alone.
    trace.clear();
    Key(Qt::Key_Tab, Qt::ControlModifier);
    Key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Focused(), F().secedit1);
    EXPECT_EQ(F().secedit1->Text(), "00");
    EXPECT_EQ(trace, Events{});

    Click(*F().ListBox1);
    trace.clear();
    Key(Qt::Key_Tab, Qt::ControlModifier);
    Key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Focused(), F().ListBox1);
    EXPECT_EQ(trace, Events{});
}

TEST_F(FocusMoveTest, LeftPressInAnEditPutsTheCaretThereWhileTabSelectsAll) {
    const QPoint origin = Origin(*F().secedit1);
    const int h = F().secedit1->Bounds().Height;
    // Three pixels in from the left edge lies before the first digit, hence caret position 0
    // below.
    Click(origin + QPoint(3, h / 2));
    ASSERT_EQ(Focused(), F().secedit1);
    EXPECT_FALSE(Line(*F().secedit1)->hasSelectedText());
    EXPECT_EQ(Line(*F().secedit1)->cursorPosition(), 0);

    Click(origin + QPoint(F().secedit1->Bounds().Width - 3, h / 2));  // right of the text
    EXPECT_FALSE(Line(*F().secedit1)->hasSelectedText());
    EXPECT_EQ(Line(*F().secedit1)->cursorPosition(), 2);

    Key(Qt::Key_Tab);
    ASSERT_EQ(Focused(), F().minedit2);
    EXPECT_EQ(Line(*F().minedit2)->selectedText(), "00");
    // The click left secedit1 with a bare caret at 2; coming back by keyboard must select
    // everything again rather than restore that caret.
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Line(*F().secedit1)->selectedText(), "00");
}

TEST_F(FocusMoveTest, RightOrMiddlePressGivesNoFocus) {
    StartTrace();
    for (TWinControl* target : std::vector<TWinControl*>{F().secedit1, F().minedit2, F().ListBox1}) {
        for (Qt::MouseButton b : {Qt::RightButton, Qt::MiddleButton}) {
            Click(*target, b);
            EXPECT_EQ(Focused(), F().minedit1) << target->Name << " button " << b;
        }
    }
    EXPECT_EQ(trace, Events{});
    EXPECT_EQ(Line(*F().minedit1)->selectedText(), "00");
}

// Labels (so every caption button), panels, spin buttons and the disabled
// boxes never take the focus.
TEST_F(FocusMoveTest, ClicksOnNonFocusableControlsLeaveFocusAndSelection) {
    // The spin clicks step minedit1, so secedit2 keeps its "00" throughout and the selection can
    // be compared after every click. StartTrace follows the move, which would otherwise be in the
    // trace.
    TabTo(F().secedit2);
    StartTrace();
    const QPoint spin = Origin(*F().minspin1);
    const struct {
        const char* what;
        QPoint where;
    } clicks[] = {
        {"minspin1 up", spin + QPoint(10, 5)},
        {"minspin1 down", spin + QPoint(10, 18)},
        {"Time 1 caption", Centre(*F().Label1)},
        {"Sum", Centre(*F().Label13)},
        {"Difference", Centre(*F().Label15)},
        {"Add to list", Centre(*F().Label17)},
        {"Delete", Centre(*F().Label21)},
        {"bare Panel2", Origin(*F().Panel2) + QPoint(8, 8)},
        {"field panel Panel4 edge", Origin(*F().Panel4) + QPoint(1, 26)},
        {"Memo1", Centre(*F().Memo1)},
        {"Memo2", Centre(*F().Memo2)},
    };
    for (const auto& c : clicks) {
        Click(c.where);
        EXPECT_EQ(Focused(), F().secedit2) << c.what;
        EXPECT_EQ(Line(*F().secedit2)->selectedText(), "00") << c.what;
    }
    EXPECT_EQ(trace, Events{});
}

TEST_F(FocusMoveTest, ClickOnACaptionButtonKeepsTheCaretOfTheFocusedEdit) {
    // The digit replaces the selected "00" and leaves the caret at 1 with nothing selected. Losing
    // and regaining the focus would disturb this state, so it shows more than the untouched "00"
    // would.
    Type("7");
    ASSERT_EQ(F().minedit1->Text(), "7");
    StartTrace();
    Click(*F().Label13);
    EXPECT_EQ(Focused(), F().minedit1);
    EXPECT_EQ(F().minedit1->Text(), "7");  // not normalised: no OnExit
    EXPECT_FALSE(Line(*F().minedit1)->hasSelectedText());
    EXPECT_EQ(Line(*F().minedit1)->cursorPosition(), 1);
    EXPECT_EQ(trace, Events{});
}

TEST_F(FocusMoveTest, LosingAndRegainingTheActivationKeepsTheFocusWithoutEvents) {
    // A second top-level window, needed to take the activation away from the form.
    QWidget other;
    other.resize(100, 100);
    other.show();
    StartTrace();
    for (bool onList : {false, true}) {
        if (onList) Click(*F().ListBox1);
        else TabTo(F().minedit2);
        TWinControl* before = F().ActiveControl();
        trace.clear();

        // Activation changes asynchronously, hence the waits. Without the check that the form
        // really became inactive, the test could pass with nothing lost or regained.
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        ASSERT_FALSE(WidgetOf(F())->isActiveWindow());
        WidgetOf(F())->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(F())));

        EXPECT_EQ(Focused(), before) << before->Name;
        EXPECT_EQ(trace, Events{}) << before->Name;
    }
    EXPECT_EQ(F().minedit2->Text(), "00");
}

}  // namespace
