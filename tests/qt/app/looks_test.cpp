// The captions as the window first shows them, and the focus cues as the
// focus moves among the fields and the list.
#include "tests/support/fixture.h"

#include <functional>

namespace {

// Checks the colours of the window's caption label pairs at start-up and after focus moves. The
// tables name the labels by member pointer, and LooksTest turns these into the labels of the
// running window before it compares them. Two tests move the focus by key and click, each step
// starting where the last one ended, so the order of their tables matters. The last of them also
// wraps the focus handlers, to see states that are gone again once a move is complete.
enum Look { Engraved_, Raised_ };

// Member pointers let the tables stand as constants before a window exists. The label itself is
// looked up in F() at each use.
struct Pair {
    const char* what;
    TLabel* TForm1::*front;
    TLabel* TForm1::*back;
};

const Pair kTime1{"Time 1:", &TForm1::Label1, &TForm1::Label2};
const Pair kMin1{"Time 1 min:", &TForm1::Label3, &TForm1::Label4};
const Pair kSec1{"Time 1 sec:", &TForm1::Label5, &TForm1::Label6};
const Pair kTime2{"Time 2:", &TForm1::Label7, &TForm1::Label8};
const Pair kMin2{"Time 2 min:", &TForm1::Label9, &TForm1::Label10};
const Pair kSec2{"Time 2 sec:", &TForm1::Label11, &TForm1::Label12};
const Pair kTimeCaptions[] = {kTime1, kMin1, kSec1, kTime2, kMin2, kSec2};

// FirstAppearance walks this table and its own in step, so a pair added or moved here needs the
// same change there.
const Pair kAllPairs[] = {
    kTime1,
    kMin1,
    kSec1,
    kTime2,
    kMin2,
    kSec2,
    {"Add to list >>", &TForm1::Label17, &TForm1::Label18},
    {"Sum", &TForm1::Label13, &TForm1::Label14},
    {"Difference", &TForm1::Label15, &TForm1::Label16},
    {"Delete", &TForm1::Label21, &TForm1::Label22},
    {"Quit", &TForm1::Label25, &TForm1::Label26},
    {"result seconds", &TForm1::Label19, &TForm1::Label20},
    {"Total:", &TForm1::Label27, &TForm1::Label28},
    {"total seconds", &TForm1::Label23, &TForm1::Label24},
};

class LooksTest : public WindowTest {
protected:
    TLabel& Front(const Pair& p) { return *(F().*p.front); }
    TLabel& Back(const Pair& p) { return *(F().*p.back); }
    bool Is(const Pair& p, Look look) {
        return look == Raised_ ? Raised(Front(p), Back(p)) : Engraved(Front(p), Back(p));
    }
    // The six time captions: which are raised, all others engraved.
    void ExpectTimeCaptionsRaised(std::initializer_list<const Pair*> raised, const std::string& after) {
        for (const Pair& p : kTimeCaptions) {
            bool up = false;
            // Compares the front member and not the address of the Pair, because kTimeCaptions
            // holds copies of kTime1 and the others. An empty list leaves `up` false for all six,
            // which then must be engraved.
            for (const Pair* r : raised) up = up || r->front == p.front;
            EXPECT_TRUE(Is(p, up ? Raised_ : Engraved_)) << p.what << " after " << after;
        }
        // Takes in the button and display captions too, so a focus move that spoils one of those
        // is noticed as well.
        ExpectNoPairOfOneColour(after);
    }
    // Raised and engraved differ by which label of a pair is light and which is dark, so two equal
    // colours would be neither look.
    void ExpectNoPairOfOneColour(const std::string& after) {
        for (const Pair& p : kAllPairs)
            EXPECT_NE(Front(p).FontColor(), Back(p).FontColor()) << p.what << " after " << after;
    }
    // Calls `seen` before and after every OnEnter and OnExit handler of the window.
    void AroundFocusEvents(std::function<void(const std::string&)> seen) {
        // A stack of controls still to visit. It starts with the form, so the form's own handlers
        // are wrapped along with those of its descendants at any depth.
        std::vector<TWinControl*> todo{&F()};
        while (!todo.empty()) {
            TWinControl* c = todo.back();
            todo.pop_back();
            for (TControl* k : c->Controls())
                if (auto* w = dynamic_cast<TWinControl*>(k)) todo.push_back(w);
            // The new handler takes a copy of the old one before it replaces it, and its own copy
            // of `seen`, since it runs long after this function has returned. An event without a
            // handler is wrapped too, so its moment is still reported.
            for (auto [ev, what] : {std::pair{&c->OnEnter, "Enter "}, std::pair{&c->OnExit, "Exit "}}) {
                *ev = [seen, old = *ev, name = what + c->Name](TObject* s) {
                    seen("before " + name);
                    if (old) old(s);
                    seen("after " + name);
                };
            }
        }
    }
};

TEST_F(LooksTest, FirstAppearance) {
    // After start-up: FormCreate's looks, then the first focus in minedit1.
    const std::pair<const char*, Look> expected[] = {
        {"Time 1:", Raised_},         {"Time 1 min:", Raised_},    {"Time 1 sec:", Engraved_},
        {"Time 2:", Engraved_},       {"Time 2 min:", Engraved_},  {"Time 2 sec:", Engraved_},
        {"Add to list >>", Raised_},  {"Sum", Raised_},            {"Difference", Raised_},
        {"Delete", Engraved_},        {"Quit", Raised_},           {"result seconds", Raised_},
        {"Total:", Raised_},          {"total seconds", Raised_},
    };
    // The loop indexes both tables with one counter, so unequal lengths must stop the test first.
    ASSERT_EQ(std::size(expected), std::size(kAllPairs));
    for (size_t i = 0; i < std::size(expected); ++i) {
        // Stops at the first entry out of step, before a look is compared with the wrong caption.
        ASSERT_STREQ(kAllPairs[i].what, expected[i].first);
        EXPECT_TRUE(Is(kAllPairs[i], expected[i].second)) << expected[i].first;
    }
    ExpectNoPairOfOneColour("start-up");
    // The caption buttons' panels rest released, "Delete" pressed.
    EXPECT_EQ(F().Panel15->BevelInner(), bvRaised);
    // "Sum" and "Difference" show their state in the outer bevel of their panels, the other three
    // in the inner one.
    EXPECT_EQ(F().Panel13->BevelOuter(), bvRaised);
    EXPECT_EQ(F().Panel14->BevelOuter(), bvRaised);
    EXPECT_EQ(F().Panel17->BevelInner(), bvLowered);
    EXPECT_EQ(F().Panel20->BevelInner(), bvRaised);
}

TEST_F(LooksTest, FocusCuesFollowTabShiftTabAndTheList) {
    // Tab runs minedit1, secedit1, minedit2, secedit2 and back to minedit1. The list is not on
    // that round: it is entered by a click, and then no time caption is raised. Clicks on a spin
    // button, on "Sum" or on a caption leave the cues as they were.
    const struct {
        const char* action;
        std::function<void()> act;
        std::initializer_list<const Pair*> raised;
    } steps[] = {
        {"Tab", [&] { Key(Qt::Key_Tab); }, {&kTime1, &kSec1}},
        {"Tab", [&] { Key(Qt::Key_Tab); }, {&kTime2, &kMin2}},
        {"Tab", [&] { Key(Qt::Key_Tab); }, {&kTime2, &kSec2}},
        {"Tab (wraps)", [&] { Key(Qt::Key_Tab); }, {&kTime1, &kMin1}},
        {"Shift+Tab (wraps)", [&] { Key(Qt::Key_Backtab, Qt::ShiftModifier); }, {&kTime2, &kSec2}},
        {"Shift+Tab", [&] { Key(Qt::Key_Backtab, Qt::ShiftModifier); }, {&kTime2, &kMin2}},
        {"Shift+Tab", [&] { Key(Qt::Key_Backtab, Qt::ShiftModifier); }, {&kTime1, &kSec1}},
        {"click in the list", [&] { Click(*F().ListBox1); }, {}},
        {"Tab from the list", [&] { Key(Qt::Key_Tab); }, {&kTime1, &kMin1}},
        {"click on minspin2", [&] { Click(Origin(*F().minspin2) + QPoint(10, 5)); }, {&kTime1, &kMin1}},
        {"click on Sum", [&] { Click(*F().Label13); }, {&kTime1, &kMin1}},
        {"click on Time 2:", [&] { Click(*F().Label7); }, {&kTime1, &kMin1}},
        {"click into secedit2", [&] { Click(*F().secedit2); }, {&kTime2, &kSec2}},
        {"click in the list", [&] { Click(*F().ListBox1); }, {}},
        {"Shift+Tab from the list", [&] { Key(Qt::Key_Backtab, Qt::ShiftModifier); }, {&kTime2, &kSec2}},
    };
    ExpectTimeCaptionsRaised({&kTime1, &kMin1}, "start-up");
    std::string after = "start-up";
    for (const auto& s : steps) {
        // The path grows with each step, so a failure tells the whole way there, such as
        // "start-up, Tab, Tab".
        after += ", " + std::string(s.action);
        s.act();
        ExpectTimeCaptionsRaised(s.raised, after);
    }
}

// Moving between the two fields of a time never engraves its caption, not
// even for a moment between the field's exit and the next field's entry.
TEST_F(LooksTest, TheTimeCaptionStaysRaisedWhileTheFocusMovesWithinTheTime) {
    std::vector<std::string> badMoments;
    // While `front` is null nothing is recorded. The callback holds both pointers by reference, so
    // setting them later changes which caption is watched without wrapping the handlers again.
    const TLabel* front = nullptr;
    const TLabel* back = nullptr;
    AroundFocusEvents([&](const std::string& moment) {
        if (front && (front->FontColor() != clBtnHighlight || back->FontColor() != clBtnShadow))
            badMoments.push_back(moment);
    });
    const struct {
        const char* what;
        TLabel* TForm1::*front;
        TLabel* TForm1::*back;
        std::function<void()> act;
    } moves[] = {
        {"Tab minedit1 to secedit1", &TForm1::Label1, &TForm1::Label2, [&] { Key(Qt::Key_Tab); }},
        {"Shift+Tab secedit1 to minedit1", &TForm1::Label1, &TForm1::Label2,
         [&] { Key(Qt::Key_Backtab, Qt::ShiftModifier); }},
        {"click secedit1 from minedit1", &TForm1::Label1, &TForm1::Label2, [&] { Click(*F().secedit1); }},
        {"click minedit1 from secedit1", &TForm1::Label1, &TForm1::Label2, [&] { Click(*F().minedit1); }},
    };
    // Each move starts in the field where the one before it ended: to secedit1 and back by key,
    // then to secedit1 and back by click.
    for (const auto& m : moves) {
        front = F().*m.front;
        back = F().*m.back;
        badMoments.clear();
        m.act();
        EXPECT_EQ(badMoments, std::vector<std::string>{}) << m.what;
    }
    // The two Tabs below reach minedit2 only from here.
    ASSERT_EQ(F().ActiveControl(), F().minedit1);

    // Time 2 likewise.
    front = nullptr;
    // The watch is off for these two moves, as the second leaves Time 1 and its caption is then
    // meant to change.
    Key(Qt::Key_Tab);
    Key(Qt::Key_Tab);
    ASSERT_EQ(F().ActiveControl(), F().minedit2);
    front = F().Label7;
    back = F().Label8;
    badMoments.clear();
    // There and back are judged together, so a bad moment in either direction fails the check
    // below.
    Key(Qt::Key_Tab);
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(badMoments, std::vector<std::string>{}) << "within Time 2";
}

}  // namespace
