// The rules of event delivery on the main window with no Qt at all: what
// each raw input becomes, in which order, through the delivery's own entry
// points and the fake clock.
#include "tests/model/recording.h"

#include <functional>

#include "app/buttons.h"

namespace {

TEST_F(ModelTest, StartUpCreatesShowsThenEntersTheFirstFieldFromTheOutsideIn) {
    // The view writes Show, SelectAll and Focus, and the traced handlers write the Enter lines,
    // all into one log, so this also fixes their order relative to each other: the text is
    // selected and the focus moved before the first OnEnter runs.
    EXPECT_EQ(log, (Events{"Create", "Show 277,157", "SelectAll minedit1", "Focus minedit1", "Enter Panel1",
                           "Enter Panel2", "Enter Panel3", "Enter Panel4", "Enter minedit1"}));
    EXPECT_EQ(F().ActiveControl(), F().minedit1);
    EXPECT_TRUE(errors.empty());
}

// Each Tab and Shift+Tab: the exits from the inside out up to the common
// panel, then the entries from the outside in, and the new field selected.
TEST_F(ModelTest, TabAndShiftTabWalkTheFieldsThroughTheirPanels) {
    const struct {
        std::uint16_t vk;
        TShiftState shift;
        Events events;
    } steps[] = {
        {9, 0, {"SelectAll secedit1", "Focus secedit1", "Enter Panel5", "Enter secedit1"}},
        {9, 0, {"SelectAll minedit2", "Focus minedit2", "Enter Panel6", "Enter Panel7", "Enter minedit2"}},
        {9, 0, {"SelectAll secedit2", "Focus secedit2", "Enter Panel8", "Enter secedit2"}},
        {9, 0, {"SelectAll minedit1", "Focus minedit1", "Enter Panel3", "Enter Panel4", "Enter minedit1"}},
        {9, ssShift, {"SelectAll secedit2", "Focus secedit2", "Enter Panel6", "Enter Panel8", "Enter secedit2"}},
        {9, ssShift, {"SelectAll minedit2", "Focus minedit2", "Enter Panel7", "Enter minedit2"}},
    };
    // Paired by index with steps: exits[i] is what leaving the field of the moment raises, and
    // steps[i].events follows it. Step 0 stays inside Panel3, so Panel3 is neither left nor
    // entered; step 1 crosses from Panel3 to Panel6, so both appear. The steps run on from each
    // other, starting at minedit1.
    const Events exits[] = {
        {"Exit minedit1", "Exit Panel4"},
        {"Exit secedit1", "Exit Panel5", "Exit Panel3"},
        {"Exit minedit2", "Exit Panel7"},
        {"Exit secedit2", "Exit Panel8", "Exit Panel6"},
        {"Exit minedit1", "Exit Panel4", "Exit Panel3"},
        {"Exit secedit2", "Exit Panel8"},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        // Cleared at each step, so the comparison covers this key alone, while the focus carries
        // over from the step before.
        log.clear();
        Key(steps[i].vk, steps[i].shift);
        Events expected = exits[i];
        expected.insert(expected.end(), steps[i].events.begin(), steps[i].events.end());
        EXPECT_EQ(log, expected) << "step " << i;
    }
    log.clear();
    Key(9, ssCtrl);
    EXPECT_EQ(log, Events{}) << "Ctrl+Tab moves nothing";
}

TEST_F(ModelTest, ThePressedListTakesTheFocusByMouseAndTabGoesOnToTheFirstField) {
    log.clear();
    EXPECT_EQ(D().ListMouse(*F().ListBox1, TMouseAct::Press, mbLeft, ssLeft), TMouseUse::Own);
    EXPECT_EQ(log, (Events{"Exit minedit1", "Exit Panel4", "Exit Panel3", "Focus by mouse ListBox1",
                           "Enter Panel10", "Enter ListBox1"}));
    log.clear();
    Key(9);
    EXPECT_EQ(log, (Events{"Exit ListBox1", "Exit Panel10", "SelectAll minedit1", "Focus minedit1", "Enter Panel3",
                           "Enter Panel4", "Enter minedit1"}));
    // From Time 2's minutes, and Shift+Tab back to the last field.
    D().MoveFocus(F().minedit2, false);
    log.clear();
    D().ListMouse(*F().ListBox1, TMouseAct::Press, mbLeft, ssLeft);
    EXPECT_EQ(log, (Events{"Exit minedit2", "Exit Panel7", "Exit Panel6", "Focus by mouse ListBox1", "Enter Panel10",
                           "Enter ListBox1"}));
    log.clear();
    Key(9, ssShift);
    EXPECT_EQ(log, (Events{"Exit ListBox1", "Exit Panel10", "SelectAll secedit2", "Focus secedit2", "Enter Panel6",
                           "Enter Panel8", "Enter secedit2"}));
    EXPECT_EQ(F().ActiveControl(), F().secedit2);
}

// Only the left button works an edit, the list and a spin button; the
// release of another goes on to the panel below. A button the window does
// not know (none of the three) works nothing.
TEST_F(ModelTest, OnlyTheLeftButtonCounts) {
    const struct {
        TMouseAct act;
        TButtonIn button;
        TShiftState shift;
        TMouseUse use;
    } cases[] = {
        {TMouseAct::Press, mbLeft, ssLeft, TMouseUse::Own},
        {TMouseAct::Press, mbRight, ssRight, TMouseUse::Drop},
        {TMouseAct::Press, mbMiddle, ssMiddle, TMouseUse::Drop},
        {TMouseAct::DoubleClick, mbLeft, ssLeft | ssDouble, TMouseUse::Own},
        {TMouseAct::DoubleClick, mbRight, ssRight | ssDouble, TMouseUse::Drop},
        {TMouseAct::Move, mbLeft, ssLeft, TMouseUse::Own},
        {TMouseAct::Move, mbLeft, ssRight, TMouseUse::Drop},
        {TMouseAct::Move, mbLeft, 0, TMouseUse::Drop},
        {TMouseAct::Release, mbLeft, 0, TMouseUse::Own},
        {TMouseAct::Release, mbRight, 0, TMouseUse::PassOn},
        {TMouseAct::Release, mbMiddle, 0, TMouseUse::PassOn},
        {TMouseAct::Press, std::nullopt, 0, TMouseUse::Drop},
        {TMouseAct::DoubleClick, std::nullopt, ssDouble, TMouseUse::Drop},
        {TMouseAct::Move, std::nullopt, ssLeft, TMouseUse::Own},  // a move carries no button: the held ones count
        {TMouseAct::Release, std::nullopt, 0, TMouseUse::PassOn},
    };
    for (const auto& c : cases) {
        const int i = static_cast<int>(&c - cases);
        EXPECT_EQ(D().EditMouse(*F().secedit2, c.act, c.button, c.shift), c.use) << "edit, case " << i;
        EXPECT_EQ(D().ListMouse(*F().ListBox1, c.act, c.button, c.shift), c.use) << "list, case " << i;
    }
    // Only the left presses moved the focus.
    EXPECT_EQ(F().ActiveControl(), F().ListBox1);
    D().MoveFocus(F().minedit1, false);
    for (TButtonIn b : {TButtonIn(mbRight), TButtonIn(mbMiddle), TButtonIn()}) {
        D().EditMouse(*F().secedit2, TMouseAct::Press, b, 0);
        D().ListPressed(*F().ListBox1, b);
        EXPECT_EQ(F().ActiveControl(), F().minedit1);
        D().SpinPress(*F().minspin1, b, 10, 5);
        EXPECT_EQ(F().minspin1->PressedHalf(), TSpinButton::None);
        EXPECT_EQ(D().SpinRelease(*F().minspin1, b, 10, 5), TMouseUse::PassOn);
    }
    D().MousePress(*F().Panel13, std::nullopt, 0, 10, 10);
    EXPECT_EQ(D().LabelHoldingMouse(), nullptr) << "no label takes an unknown button";
    D().ListPressed(*F().ListBox1, mbLeft);
    EXPECT_EQ(F().ActiveControl(), F().ListBox1) << "a left press on the scroll bar";
    EXPECT_EQ(F().minedit1->Text(), "00");
}

// The keys that paste: the edit then pastes by the paste rules.
TEST_F(ModelTest, CtrlVAndShiftInsertPaste) {
    constexpr std::uint16_t kInsert = 45;
    const struct {
        std::uint16_t vk;
        TShiftState shift;
        TKeyOutcome::What out;
    } cases[] = {
        {'V', ssCtrl, TKeyOutcome::Paste},
        {kInsert, ssShift, TKeyOutcome::Paste},
        {'V', ssCtrl | ssLeft, TKeyOutcome::Paste},  // a held button is no modifier
        {'V', ssCtrl | ssShift, TKeyOutcome::AsBareKey},
        {kInsert, 0, TKeyOutcome::AsBareKey},
        {kInsert, ssCtrl, TKeyOutcome::AsBareKey},  // copies
        {'C', ssCtrl, TKeyOutcome::AsBareKey},
        {'X', ssCtrl, TKeyOutcome::AsBareKey},
    };
    D().MoveFocus(F().secedit1, false);
    for (const auto& c : cases)
        EXPECT_EQ(D().EditKey(*F().secedit1, {c.vk, false, 0}, c.shift).Do, c.out) << c.vk << " " << c.shift;
}

// An input method's text goes through the key rules character by character;
// once an error box opens, the rest was asked before it and is dropped.
TEST_F(ModelTest, TheRestOfACommittedTextIsDroppedOnceAnErrorBoxOpens) {
    D().MoveFocus(F().secedit1, false);
    F().secedit1->OnKeyPress = [](TObject*, char& key) {
        if (key == 'x') throw Exception("no x");
    };
    std::vector<std::pair<TKeyOutcome::What, char>> applied;
    const auto apply = [&](const TKeyOutcome& out, char typed) { applied.emplace_back(out.Do, typed); };
    D().EditCommit(*F().secedit1, {{0, false, 0}, {'1', true, '1'}, {'X', true, 'x'}, {'2', true, '2'}}, apply);
    const std::vector<std::pair<TKeyOutcome::What, char>> expected{{TKeyOutcome::AsTyped, '1'},
                                                                   {TKeyOutcome::Nothing, 'x'}};
    EXPECT_EQ(applied, expected);
    EXPECT_EQ(errors, std::vector<std::string>{"no x"});
    applied.clear();
    D().EditCommit(*F().secedit1, {{'3', true, '3'}, {'4', true, '4'}}, apply);
    EXPECT_EQ(applied.size(), 2u) << "the next commit is whole";
}

// A double click on a spin button is a second press of its half; on a
// panel it goes to the label as a press with ssDouble.
TEST_F(ModelTest, DoubleClicks) {
    F().secedit1->SetText("00");
    D().SpinPress(*F().secspin1, mbLeft, 10, 5);
    D().SpinRelease(*F().secspin1, mbLeft, 10, 5);
    D().SpinDoubleClick(*F().secspin1, mbLeft, 10, 5);
    D().SpinRelease(*F().secspin1, mbLeft, 10, 5);
    EXPECT_EQ(F().secedit1->Text(), "02");
    TShiftState seen = 0;
    F().Label13->OnMouseDown = [&](TObject*, TMouseButton, TShiftState shift, std::int16_t, std::int16_t) {
        seen = shift;
    };
    const TRect& r = F().Label13->Bounds();
    D().MouseDoubleClick(*F().Panel13, mbLeft, ssLeft, r.Left + 5, r.Top + 5);
    EXPECT_EQ(seen, ssLeft | ssDouble);
    D().MouseRelease(*F().Panel13, mbLeft, 0, r.Left + 5, r.Top + 5);
}

// A left press in an edit gives it the focus and leaves the caret where the
// press put it: no whole text selected, as the keyboard's focus would.
TEST_F(ModelTest, ALeftPressInAFieldFocusesItWithoutSelectingItsText) {
    log.clear();
    D().EditMouse(*F().secedit1, TMouseAct::Press, mbLeft, ssLeft);
    // Panel3 is missing on both sides because it contains the old field and the new one. The log
    // has no SelectAll either, which is the difference from reaching secedit1 by Tab.
    EXPECT_EQ(log, (Events{"Exit minedit1", "Exit Panel4", "Focus by mouse secedit1", "Enter Panel5",
                           "Enter secedit1"}));
}

// The label that took a left press holds the mouse: every mouse event goes
// to it, wherever it happens, until the left button is let go.
TEST_F(ModelTest, ALabelHoldsTheMouseWhenDraggedOffAndBack) {
    TLabel& add = *F().Label17;
    // The hold starts with this left press. From here on the label named in an event only says
    // where the pointer is, not who gets the event.
    Press(add);
    EXPECT_TRUE(AddButton(F()).Pressed());
    EXPECT_EQ(D().LabelHoldingMouse(), &add);
    // Off onto the Quit button: a right press and release there are Add's too, and its release adds.
    Press(*F().Label25, mbRight);
    EXPECT_FALSE(QuitButton(F()).Pressed());
    Release(*F().Label25, mbRight);
    // The right release has already added one entry while the left button is still down. The left
    // release below adds the second, so this single hold ends with two.
    EXPECT_EQ(F().ListBox1->Count(), 1);
    EXPECT_FALSE(F().Closed());
    EXPECT_EQ(D().LabelHoldingMouse(), &add) << "only the left release ends the hold";
    // Let go over Quit: the release is Add's, which adds.
    Release(*F().Label25);
    EXPECT_EQ(D().LabelHoldingMouse(), nullptr);
    EXPECT_FALSE(AddButton(F()).Pressed());
    EXPECT_EQ(F().ListBox1->Count(), 2);
    // Quit was under the pointer at both releases and still did not act, since the hold was Add's.
    EXPECT_FALSE(F().Closed());
    // Let go where no control is: the window's own report of it.
    Press(*F().Label25);
    // The point lies outside the window, so no panel can report this release. The right button
    // leaves the hold as it is; the left one ends it and carries out Quit's action, and Close is
    // the last thing the view hears.
    D().ReleaseUndelivered(mbRight, -5, -5, 0);
    EXPECT_EQ(D().LabelHoldingMouse(), F().Label25) << "only a left release ends a hold";
    D().ReleaseUndelivered(mbLeft, -5, -5, 0);
    EXPECT_TRUE(F().Closed());
    EXPECT_EQ(log.back(), "Close");
}

// A hold let go at once or after a while: a click at 400 ms, one every
// 100 ms after it, one more on the release over the half, then none.
TEST_F(ModelTest, AHeldPressRepeatsAfter400msThenEvery100msAndOnceMoreOnRelease) {
    TSpinButton& spin = *F().minspin1;
    TEdit& field = *F().minedit1;
    const struct {
        std::vector<std::pair<int, int>> held;  // milliseconds on, clicks by then
        int afterRelease;
    } cases[] = {
        {{{399, 0}, {1, 1}, {99, 1}, {1, 2}, {500, 7}}, 8},
        {{{399, 0}, {1, 1}, {300, 4}}, 5},
    };
    const auto two = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
    for (const auto& c : cases) {
        field.SetText("00");
        D().SpinPress(spin, mbLeft, 10, 5);
        int ms = 0;
        for (const auto& [advance, clicks] : c.held) {
            Clock().Advance(advance);
            ms += advance;
            EXPECT_EQ(field.Text(), two(clicks)) << ms << " ms";
        }
        D().SpinRelease(spin, mbLeft, 10, 5);
        EXPECT_EQ(field.Text(), two(c.afterRelease));
        Clock().Advance(1000);
        EXPECT_EQ(field.Text(), two(c.afterRelease));
    }
}

// Off the half (onto the other, beside the button) the repeat pauses and
// the half springs back; back on it the repeat goes on.
TEST_F(ModelTest, MovingOffTheHalfPausesTheRepeatAndMovingBackResumesIt) {
    TSpinButton& min1 = *F().minspin1;
    TSpinButton& sec2 = *F().secspin2;
    const int x = 10, up = 5, down = 18, beside = 30;  // beside: right of the 20-pixel button
    using Texts = std::vector<std::string>;
    const struct {
        const char* what;
        std::function<void()> act;
        TSpinButton* spin;
        bool shown;
        Texts texts;  // the minutes and seconds of the spin's time
    } steps[] = {
        {"50, held down", [&] { F().minedit1->SetText("50"), D().SpinPress(min1, mbLeft, x, down); }, &min1, true,
         {"50", "00"}},
        {"400 ms", [&] { Clock().Advance(400); }, &min1, true, {"49", "00"}},
        {"onto the other half, which counts as off", [&] { D().SpinMove(min1, x, up); }, &min1, false, {"49", "00"}},
        {"300 ms off", [&] { Clock().Advance(300); }, &min1, false, {"49", "00"}},
        {"back", [&] { D().SpinMove(min1, x, down); }, &min1, true, {"49", "00"}},
        {"100 ms", [&] { Clock().Advance(100); }, &min1, true, {"48", "00"}},
        {"off the button, 200 ms, back",
         [&] {
             D().SpinMove(min1, beside, 12);
             Clock().Advance(200);
             D().SpinMove(min1, x, down);
         },
         &min1, true, {"48", "00"}},
        {"released", [&] { D().SpinRelease(min1, mbLeft, x, down); }, &min1, false, {"47", "00"}},
        {"Time 2's seconds held down, off at once",
         [&] { D().SpinPress(sec2, mbLeft, x, down), D().SpinMove(sec2, x, up); }, &sec2, false, {"00", "00"}},
        {"1000 ms off", [&] { Clock().Advance(1000); }, &sec2, false, {"00", "00"}},
        {"back, 100 ms", [&] { D().SpinMove(sec2, x, down), Clock().Advance(100); }, &sec2, true, {"00", "59"}},
        {"released", [&] { D().SpinRelease(sec2, mbLeft, x, down); }, &sec2, false, {"00", "58"}},
    };
    for (const auto& s : steps) {
        s.act();
        EXPECT_EQ(s.spin->ShownPressed(), s.shown) << s.what;
        const bool one = s.spin == &min1;
        EXPECT_EQ((Texts{(one ? F().minedit1 : F().minedit2)->Text(), (one ? F().secedit1 : F().secedit2)->Text()}),
                  s.texts)
            << s.what;
    }
}

TEST_F(ModelTest, AHeldSpinHalfRepeatsOnTheClockAndPausesOffTheHalf) {
    TSpinButton& spin = *F().secspin1;
    TEdit& field = *F().secedit1;
    // The points below depend on this height: with halves of 12, y = 5 is in the upper half, 18 in
    // the lower one, and 40 is below the button altogether. Another height would quietly make the
    // steps test something else.
    ASSERT_EQ(spin.Bounds().Height, 24);
    const int up = 5, down = 18, x = 10;
    // Each step starts from the state the last one left. The press alone changes nothing; the
    // first repeat comes at 400 ms and the next ones every 100 ms, so the 500 ms up to 1000 add
    // five and 02 becomes 07. The release over the held half adds one more step, which is how a
    // short click steps once.
    const struct {
        const char* what;
        std::function<void()> act;
        const char* text;
        bool shown;
    } steps[] = {
        {"press", [&] { D().SpinPress(spin, mbLeft, x, up); }, "00", true},
        {"399 ms", [&] { Clock().Advance(399); }, "00", true},
        {"400 ms", [&] { Clock().Advance(1); }, "01", true},
        {"499 ms", [&] { Clock().Advance(99); }, "01", true},
        {"500 ms", [&] { Clock().Advance(1); }, "02", true},
        {"1000 ms", [&] { Clock().Advance(500); }, "07", true},
        {"onto the other half", [&] { D().SpinMove(spin, x, down); }, "07", false},
        {"300 ms off", [&] { Clock().Advance(300); }, "07", false},
        {"back", [&] { D().SpinMove(spin, x, up); }, "07", true},
        {"100 ms more", [&] { Clock().Advance(100); }, "08", true},
        {"release", [&] { D().SpinRelease(spin, mbLeft, x, up); }, "09", false},
        {"1000 ms after", [&] { Clock().Advance(1000); }, "09", false},
        {"off and released", [&] {
             // The lower half is pressed, the pointer goes below the button and lets go there. The
             // release is off the held half, so no step is made and the text stays 09.
             D().SpinPress(spin, mbLeft, x, down);
             D().SpinMove(spin, x, 40);
             D().SpinRelease(spin, mbLeft, x, 40);
         }, "09", false},
        {"a click of the lower half", [&] {
             // No time passes between press and release, so no repeat is due, and the single step
             // down from 09 to 08 is the release's own.
             D().SpinPress(spin, mbLeft, x, down);
             D().SpinRelease(spin, mbLeft, x, down);
         }, "08", false},
    };
    for (const auto& s : steps) {
        s.act();
        EXPECT_EQ(field.Text(), s.text) << s.what;
        // ShownPressed follows the pointer as well as the button: it turns false while the pointer
        // is off the held half, although the hold goes on and repeats again after the return.
        EXPECT_EQ(spin.ShownPressed(), s.shown) << s.what;
    }
    EXPECT_EQ(F().ActiveControl(), F().minedit1) << "a spin button takes no focus";
    EXPECT_EQ(F().minedit1->Text(), "00");
}

TEST_F(ModelTest, TheUserMovesTheListsSelectionButNeverRemovesIt) {
    TListBox& list = *F().ListBox1;
    // Add puts in three entries, rows 0 to 2, so row 3 below is the first one past the end.
    for (int i = 0; i < 3; ++i) Click(*F().Label17);
    int clicks = 0;
    // Takes the place of the handler the list had, so only the calls are counted and nothing else
    // reacts to them.
    list.OnClick = [&clicks](TObject*) { ++clicks; };
    // OnClick is raised when the selection changes or when the press was on an entry, and not
    // otherwise. Row 2 with onEntry false counts because the selection moves from 1 to 2; row -1
    // with onEntry true counts although the selection stays at 2. A row outside the list leaves
    // the selection where it was.
    const struct {
        int row;
        bool onEntry;
        int selected, clicks;
    } steps[] = {
        {1, true, 1, 1},    // a press on an entry
        {1, true, 1, 2},    // again: OnClick again
        {1, false, 1, 2},   // a move that ends on the same entry
        {-1, false, 1, 2},  // Ctrl+click, or a press below the entries
        {3, false, 1, 2},   // past the last entry
        {2, false, 2, 3},   // a key moves it
        {-1, true, 2, 4},   // Ctrl+click on the selected entry: still a press on an entry
    };
    for (const auto& s : steps) {
        D().ListSelected(list, s.row, s.onEntry);
        EXPECT_EQ(list.ItemIndex(), s.selected) << "row " << s.row;
        EXPECT_EQ(clicks, s.clicks) << "row " << s.row;
    }
}

TEST_F(ModelTest, SelectingAnEntryArmsDeleteWhichRemovesItAndLeavesNoSelection) {
    TListBox& list = *F().ListBox1;
    for (int i = 0; i < 3; ++i) Click(*F().Label17);
    log.clear();
    D().ListSelected(list, 1, true);
    EXPECT_FALSE(DeleteButton(F()).Pressed());
    Click(*F().Label21);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.ItemIndex(), -1);
    EXPECT_TRUE(DeleteButton(F()).Pressed());
    EXPECT_EQ(log, (Events{"Selection ListBox1", "Removed ListBox1 1", "Selection ListBox1"}));
}

TEST_F(ModelTest, AltKeysClickTheirCaptionsAndLeaveTheFocus) {
    // With both minutes at 00 the sum is 30 + 45 = 75 seconds, shown as 1 : 15, and the difference
    // is 15 seconds, shown as 0 : 15.
    F().secedit1->SetText("30");
    F().secedit2->SetText("45");
    // The cases build on each other: result, entries and focus are the state after all keys so
    // far. A key that does nothing therefore repeats the line before it, and only Alt+L changes
    // the focus.
    const struct {
        std::uint16_t vk;
        TShiftState shift;
        const char* result;
        int entries;
        TWinControl* focus;
    } keys[] = {
        {'S', ssAlt, " 1 : 15", 0, F().minedit1},
        {'D', ssAlt, " 0 : 15", 0, F().minedit1},
        {'A', ssAlt, " 0 : 15", 1, F().minedit1},
        {'S', ssAlt | ssShift, " 0 : 15", 1, F().minedit1},  // Alt alone, or nothing
        {'S', ssAlt | ssCtrl, " 0 : 15", 1, F().minedit1},
        {'X', ssAlt, " 0 : 15", 1, F().minedit1},
        {'L', ssAlt, " 0 : 15", 1, F().ListBox1},
        {'A', ssAlt, " 0 : 15", 2, F().ListBox1},  // from the list too
    };
    for (const auto& k : keys) {
        Key(k.vk, k.shift);
        EXPECT_EQ(Memo(*F().Memo1), k.result) << char(k.vk);
        EXPECT_EQ(F().ListBox1->Count(), k.entries) << char(k.vk);
        EXPECT_EQ(F().ActiveControl(), k.focus) << char(k.vk);
    }
    // Kept out of the table and put last, because it closes the window the other keys work on.
    Key('Q', ssAlt);
    EXPECT_TRUE(F().Closed());
}

// While Alt is held in the active window each caption with a key shows its
// letter (both labels of the pair, so the line has its relief) and the list
// its own; released, the window left or a box opened, they go.
TEST_F(ModelTest, HoldingAltShowsTheKeysOfTheCaptionsAndTheList) {
    const struct {
        TLabel* label;
        int at;
    } underlined[] = {{F().Label13, 0}, {F().Label14, 0}, {F().Label15, 0}, {F().Label16, 0}, {F().Label17, 0},
                      {F().Label18, 0}, {F().Label21, 1}, {F().Label22, 1}, {F().Label25, 0}, {F().Label26, 0},
                      {F().Label1, -1}, {F().Label27, -1}, {F().Label19, -1}};
    auto shown = [&](bool keys) {
        EXPECT_EQ(D().KeysShown(), keys);
        for (const auto& u : underlined) EXPECT_EQ(D().UnderlinedAt(*u.label), keys ? u.at : -1) << u.label->Name;
        EXPECT_EQ(D().ShownFocusKey(*F().ListBox1), keys ? 'L' : 0);
        EXPECT_EQ(D().ShownFocusKey(*F().minedit1), 0);
    };
    const int kAlt = 18;
    shown(false);
    D().KeyHeld(kAlt, true);
    shown(true);
    // A caption in another language shows its own letter, or the key after it.
    const struct {
        TLabel* label;
        const char* caption;
        int at;
        char after;
    } translated[] = {{F().Label25, "Beenden", -1, 'Q'}, {F().Label26, "Beenden", -1, 'Q'},
                      {F().Label25, "Quitter", 0, 0},     {F().Label21, "L\xF6schen", 5, 0},
                      {F().Label1, "Zeit 1:", -1, 0}};
    for (const auto& t : translated) {
        EXPECT_EQ(D().UnderlinedAt(*t.label, t.caption), t.at) << t.caption;
        EXPECT_EQ(D().KeyAfter(*t.label, t.caption), t.after) << t.caption;
    }
    D().KeyHeld('L', true);
    Key('L', ssAlt);
    shown(true);  // still held, now in the list
    D().KeyHeld(kAlt, false);
    shown(false);
    D().KeyHeld(kAlt, true);
    D().WindowActive(false);
    shown(false);
    D().KeyHeld(kAlt, true);
    F().minedit1->SetText("");
    Key('S', ssAlt);  // an error box
    EXPECT_EQ(errors.size(), 1u);
    shown(false);
}

// An error ends the handler where it stands; while the box is open nothing
// from outside acts, and what was asked before it opened is dropped.
TEST_F(ModelTest, TheErrorPathRaisesNothingWhileTheBoxIsOpenAndDropsWhatCameBefore) {
    F().minedit1->SetText("");
    const TAssistiveAsk before = D().AskAssistive();
    int ran = 0;
    std::vector<bool> refused;
    D().ShowError = [&](const Exception& e) {
        errors.push_back(e.Message());
        EXPECT_TRUE(D().ErrorShowing());
        EXPECT_FALSE(D().AdmitsAssistive());
        refused.push_back(!D().AssistiveInput([&] { ++ran; }));
        refused.push_back(!D().AssistiveInput(before, [&] { ++ran; }));
    };
    log.clear();
    Press(*F().Label13);  // Sum, with an empty field
    EXPECT_EQ(errors, (std::vector<std::string>{"'' is not a valid integer value"}));
    EXPECT_EQ(refused, (std::vector<bool>{true, true}));
    EXPECT_EQ(D().LabelHoldingMouse(), nullptr) << "the hold ended with the error";
    EXPECT_TRUE(SumButton(F()).Pressed()) << "what the handler did before the error stays";
    EXPECT_EQ(Memo(*F().Memo1), "");
    EXPECT_EQ(log, (Events{"ModalStarts", "ModalEnded"}));
    EXPECT_FALSE(D().AssistiveInput(before, [&] { ++ran; })) << "asked before the box, run after it";
    EXPECT_TRUE(D().AssistiveInput([&] { ++ran; }));
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(D().ErrorShowing());
}

// The window made active while the box is open was reached past the box
// (a desktop that let the box be minimised): the box is to come back. The
// box losing the activation to another program, or the window becoming
// active once the box has closed, asks nothing.
TEST_F(ModelTest, TheWindowMadeActiveUnderTheOpenBoxBringsTheBoxBack) {
    F().minedit1->SetText("");
    D().ShowError = [&](const Exception&) {
        D().WindowActive(false);
        log.push_back("-- the window made active");
        D().WindowActive(true);
        D().WindowActive(false);
    };
    log.clear();
    Press(*F().Label13);  // Sum, with an empty field
    D().WindowActive(true);
    EXPECT_EQ(log, (Events{"ModalStarts", "-- the window made active", "BoxPassedBy", "ModalEnded"}));
}

TEST_F(ModelTest, AnErrorInARepeatedSpinClickEndsTheHoldAndIsShownOnce) {
    F().secedit1->SetText("");
    D().SpinPress(*F().secspin1, mbLeft, 10, 5);
    // Long enough for seven repeats, at 400 ms and then every 100 up to 1000. The first one fails
    // to convert the empty text and ends the hold, so the other six do not come and there is one
    // error instead of seven.
    Clock().Advance(1000);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(F().secspin1->PressedHalf(), TSpinButton::None);
    // The user's finger comes up after the error. With the hold gone this release makes no step,
    // so it does not raise the same error again.
    D().SpinRelease(*F().secspin1, mbLeft, 10, 5);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(F().secedit1->Text(), "");
}

// ---- hints

class HintRulesTest : public ModelTest {
protected:
    // The base class has to go first, as it builds the window whose hints are used here. The
    // window is then made active, since an inactive one shows no hints, and the pointer put where
    // there is none to show.
    void SetUp() override {
        ModelTest::SetUp();
        Hints().Activated(true);
        At(Bare());
    }
    THints& Hints() { return D().Hints(); }
    struct TPoint {
        int x, y;
    };
    // In the form's coordinates, which are the ones PointerAt expects.
    TPoint Over(const TControl& c) {
        TPoint p{};
        Centre(c, p.x, p.y);
        return p;
    }
    // A point just inside Panel2's corner. Resting there shows no hint, so tests use it to end
    // whatever the pointer did before.
    TPoint Bare() {
        int x = 0, y = 0;
        F().Panel2->FormOrigin(x, y);
        return {x + 8, y + 8};
    }
    void At(TPoint p) { Hints().PointerAt(p.x, p.y); }
    // Gives the name of the control whose hint is showing, or an empty string for none, so that
    // one comparison covers both cases.
    std::string Shown() { return Hints().Shown() ? Hints().Shown()->Name : ""; }
};

TEST_F(HintRulesTest, ThePointerRestingOnAHintedLabelShowsItsHintAfter800ms) {
    At(Over(*F().Label25));
    // One millisecond short of the delay, to fix its length from both sides.
    Clock().Advance(799);
    EXPECT_EQ(Shown(), "");
    Clock().Advance(1);
    EXPECT_EQ(Shown(), "Label25");
    int x = 0, y = 0;
    Hints().BoxOrigin(x, y);
    int lx = 0, ly = 0;
    F().Label25->FormOrigin(lx, ly);
    EXPECT_EQ(x, lx);
    // The box starts at the label's left edge and 6 pixels under its bottom, wherever in the label
    // the pointer rests.
    EXPECT_EQ(y, ly + F().Label25->Bounds().Height + 6);
    Clock().Advance(60000);
    EXPECT_EQ(Shown(), "Label25") << "no time limit";
}

TEST_F(HintRulesTest, TheRulesOfShowingAndHiding) {
    const struct {
        const char* what;
        std::function<void()> act;
        const char* shown;
    } steps[] = {
        {"onto Add", [&] { At(Over(*F().Label17)); }, ""},
        {"500 ms", [&] { Clock().Advance(500); }, ""},
        {"within Add", [&] { Hints().PointerAt(Over(*F().Label17).x + 20, Over(*F().Label17).y + 3); }, ""},
        {"300 ms: the delay did not restart", [&] { Clock().Advance(300); }, "Label17"},
        {"onto Sum: at once", [&] { At(Over(*F().Label13)); }, "Label13"},
        {"onto Delete: at once", [&] { At(Over(*F().Label21)); }, "Label21"},
        {"onto the Total: caption", [&] { At(Over(*F().Label27)); }, ""},
        {"onto Quit", [&] { At(Over(*F().Label25)); }, ""},
        {"the delay again", [&] { Clock().Advance(800); }, "Label25"},
        {"a key", [&] { Key('5'); }, ""},
        {"800 ms still over Quit", [&] { Clock().Advance(800); }, ""},
        {"onto Sum", [&] { At(Over(*F().Label13)); }, ""},
        {"800 ms", [&] { Clock().Advance(800); }, "Label13"},
        {"a turn of the wheel", [&] { Hints().Input(THints::TInput::Wheel); }, "Label13"},
        {"a press", [&] { Hints().Input(THints::TInput::ButtonPress); }, ""},
        {"onto Difference", [&] { At(Over(*F().Label15)); }, ""},
        {"400 ms", [&] { Clock().Advance(400); }, ""},
        {"onto the list", [&] { At(Over(*F().ListBox1)); }, ""},
        {"800 ms over the list", [&] { Clock().Advance(800); }, ""},
        {"onto Quit", [&] { At(Over(*F().Label25)); }, ""},
        {"800 ms", [&] { Clock().Advance(800); }, "Label25"},
        {"told it left the window, but under the box", [&] {
             const TPoint p = Over(*F().Label25);
             Hints().PointerLeft(p.x, p.y + 30);
         }, "Label25"},
        {"out of the window", [&] { Hints().PointerLeft(-1, 10); }, ""},
        {"back onto Quit", [&] { At(Over(*F().Label25)); }, ""},
        {"800 ms", [&] { Clock().Advance(800); }, "Label25"},
        {"the window loses the activation", [&] { Hints().Activated(false); }, ""},
        {"onto Add while inactive", [&] { At(Over(*F().Label17)); }, ""},
        {"800 ms", [&] { Clock().Advance(800); }, ""},
    };
    for (const auto& s : steps) {
        s.act();
        EXPECT_EQ(Shown(), s.shown) << s.what;
    }
}

// Only the five front labels of the caption buttons have hints.
TEST_F(HintRulesTest, NoHintElsewhere) {
    const TControl* hinted[] = {F().Label17, F().Label13, F().Label15, F().Label21, F().Label25};
    for (const TControl* c : hinted) {
        At(Bare());
        At(Over(*c));
        Clock().Advance(800);
        EXPECT_EQ(Shown(), c->Name);
    }
    const auto in = [](const TControl& c, int dx, int dy) {
        TPoint p{};
        c.FormOrigin(p.x, p.y);
        return TPoint{p.x + dx, p.y + dy};
    };
    const struct {
        const char* what;
        TPoint where;
    } others[] = {
        {"Quit's back label below the front", in(*F().Panel20, 70, 31)},
        {"Quit's back label right of the front", in(*F().Panel20, 137, 15)},
        {"Add's back label below the front", in(*F().Panel15, 70, 31)},
        {"Difference's back label right of the front", in(*F().Panel14, 116, 12)},
        {"Delete's back label below the front", in(*F().Panel17, 70, 31)},
        {"the Time 1: caption", Over(*F().Label1)},
        {"the Total: caption", Over(*F().Label27)},
        {"an edit", Over(*F().minedit2)},
        {"a spin button", Over(*F().minspin1)},
        {"the list", Over(*F().ListBox1)},
        {"the total box", Over(*F().Memo2)},
        {"the frame panel of Quit", in(*F().Panel19, 0, 10)},
        {"the button panel of Sum", in(*F().Panel13, 1, 12)},
        {"outside the window", {-5, 10}},
        {"a bare panel", Bare()},
    };
    for (const auto& o : others) {
        At(Bare());
        At(o.where);
        Clock().Advance(800);
        EXPECT_EQ(Shown(), "") << o.what;
    }
}

TEST_F(HintRulesTest, AnErrorBoxHidesTheHint) {
    At(Over(*F().Label25));
    Clock().Advance(800);
    ASSERT_EQ(Shown(), "Label25");
    D().RunReportingErrors([] { throw Exception(TText::Plain("x")); });
    EXPECT_EQ(Shown(), "");
    Clock().Advance(800);
    EXPECT_EQ(Shown(), "");
}

TEST(HintBoxPlace, ABoxThatWouldCrossTheScreensEdgeIsMovedInside) {
    const TRect screen{0, 0, 1024, 768};
    // The largest left is 1024 - 50 = 974 and the largest top 768 - 20 = 748. For the box of width
    // 2000 the right edge would ask for a left of -976; the left edge wins and it stays at 0, so
    // the start of the text can be read.
    const struct {
        TRect box, placed;
    } cases[] = {
        {{100, 100, 50, 20}, {100, 100, 50, 20}},
        {{1000, 100, 50, 20}, {974, 100, 50, 20}},  // ends at the right edge
        {{100, 760, 50, 20}, {100, 748, 50, 20}},   // ends at the bottom
        {{1000, 760, 50, 20}, {974, 748, 50, 20}},
        {{-10, 100, 50, 20}, {0, 100, 50, 20}},
        {{500, 100, 2000, 20}, {0, 100, 2000, 20}},  // wider than the screen: never left of it
        {{974, 748, 50, 20}, {974, 748, 50, 20}},    // just fits
    };
    for (const auto& c : cases) {
        const TRect r = PlaceHintBox(c.box, screen);
        EXPECT_EQ(r.Left, c.placed.Left) << c.box.Left << "," << c.box.Top;
        EXPECT_EQ(r.Top, c.placed.Top) << c.box.Left << "," << c.box.Top;
        // The box is only moved, not made smaller, even when it does not fit.
        EXPECT_EQ(r.Width, c.box.Width);
        EXPECT_EQ(r.Height, c.box.Height);
    }
    const TRect r = PlaceHintBox({5000, 5000, 10, 10}, {});
    EXPECT_EQ(r.Left, 5000) << "no screen, no bound";
}

}  // namespace
