#include "tests/support/fixture.h"

#include "app/buttons.h"
#include "model/delivery.h"

namespace {

using Events = std::vector<std::string>;

class AltKeysTest : public WindowTest {
protected:
    // Every key down in the fields but the modifiers' own (QTest presses
    // them first, as a keyboard does), and every mouse event of the five
    // front labels, in order, as "KeyDown 83" or "Down Label13".
    Events events;
    void Record() {
        for (TEdit* e : {F().minedit1, F().secedit1, F().minedit2, F().secedit2})
            e->OnKeyDown = [this, old = e->OnKeyDown](TObject* s, std::uint16_t& k, TShiftState sh) {
                if (k < 16 || k > 18) events.push_back("KeyDown " + std::to_string(k));
                old(s, k, sh);
            };
        for (TLabel* l : {F().Label13, F().Label15, F().Label17, F().Label21, F().Label25})
            for (auto [ev, what] : {std::pair{&l->OnMouseDown, "Down "}, std::pair{&l->OnMouseUp, "Up "}})
                *ev = [this, l, what, old = *ev](TObject* s, TMouseButton b, TShiftState sh, std::int16_t x,
                                                 std::int16_t y) {
                    events.push_back(what + l->Name);
                    if (old) old(s, b, sh, x, y);
                };
    }
    std::vector<std::string> Texts() {
        return {F().minedit1->Text(), F().secedit1->Text(), F().minedit2->Text(), F().secedit2->Text()};
    }
};

// Each key as a left click on its caption: OnKeyDown with the key's code,
// then the label's press and release, and what they do; the focus and
// every field's text stay as they were.
TEST_F(AltKeysTest, EachKeyIsALeftClickOnItsCaption) {
    Fill(*F().minedit1, "02");
    Fill(*F().secedit1, "30");
    Fill(*F().minedit2, "01");
    Fill(*F().secedit2, "45");
    Record();
    const struct {
        Qt::Key key;
        const char* label;
        const char* result;  // line 1 of the result box afterwards
        int entries;
        bool sumPressed;
    } cases[] = {
        {Qt::Key_S, "Label13", " 4 : 15", 0, true},
        {Qt::Key_D, "Label15", " 0 : 45", 0, false},
        {Qt::Key_A, "Label17", " 0 : 45", 1, false},
        {Qt::Key_E, "Label21", " 0 : 45", 1, false},  // nothing selected: nothing deleted
        {Qt::Key_A, "Label17", " 0 : 45", 2, false},
    };
    const auto texts = Texts();
    for (const auto& c : cases) {
        events.clear();
        Key(c.key, Qt::AltModifier);
        EXPECT_EQ(events, (Events{"KeyDown " + std::to_string(c.key), std::string("Down ") + c.label,
                                  std::string("Up ") + c.label}))
            << c.label;
        EXPECT_EQ(Memo(*F().Memo1), c.result) << c.label;
        EXPECT_EQ(F().ListBox1->Count(), c.entries) << c.label;
        EXPECT_EQ(SumButton(F()).Pressed(), c.sumPressed) << c.label;
        EXPECT_EQ(DifferenceButton(F()).Pressed(), !c.sumPressed) << c.label;
        EXPECT_FALSE(AddButton(F()).Pressed()) << c.label;
        EXPECT_EQ(F().Delivery().LabelHoldingMouse(), nullptr) << c.label;
        EXPECT_EQ(F().ActiveControl(), F().secedit2) << c.label;
        EXPECT_EQ(FocusWidget(), WidgetOf(*F().secedit2)) << c.label;
        EXPECT_EQ(Texts(), texts) << c.label;
    }
    EXPECT_EQ(Memo(*F().Memo2), " 5 : 00");
    EXPECT_TRUE(errors.empty());
}

TEST_F(AltKeysTest, SumThenAddThenListAndDeleteByKeysAlone) {
    Fill(*F().minedit1, "02");
    Fill(*F().secedit1, "30");
    Fill(*F().minedit2, "01");
    Fill(*F().secedit2, "45");
    Key(Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(F().Label19->Caption(), "255 sec.");
    EXPECT_EQ(Memo(*F().Memo1), " 4 : 15");
    EXPECT_TRUE(SumButton(F()).Pressed());
    Key(Qt::Key_A, Qt::AltModifier);
    ASSERT_EQ(F().ListBox1->Count(), 1);
    EXPECT_FALSE(AddButton(F()).Pressed());
    EXPECT_EQ(F().Label23->Caption(), "150 sec.");

    // Alt+L: the focus walk of a click in the list, by keyboard.
    StartTrace();
    Key(Qt::Key_L, Qt::AltModifier);
    EXPECT_EQ(trace, (Events{"Exit secedit2", "Exit Panel8", "Exit Panel6", "Enter Panel10", "Enter ListBox1"}));
    EXPECT_EQ(F().ActiveControl(), F().ListBox1);
    EXPECT_EQ(FocusWidget(), WidgetOf(*F().ListBox1));
    Key(Qt::Key_L, Qt::AltModifier);  // already there: nothing
    trace.clear();
    Key(Qt::Key_Down);
    EXPECT_EQ(F().ListBox1->ItemIndex(), 0);
    EXPECT_FALSE(DeleteButton(F()).Pressed());  // OnClick armed it
    Key(Qt::Key_E, Qt::AltModifier);
    EXPECT_EQ(F().ListBox1->Count(), 0);
    EXPECT_EQ(F().Label23->Caption(), "0 sec.");
    EXPECT_EQ(F().ActiveControl(), F().ListBox1);
    EXPECT_TRUE(trace.empty());

    // Tab from the list goes on to the first field as ever.
    Key(Qt::Key_Tab);
    EXPECT_EQ(F().ActiveControl(), F().minedit1);
    EXPECT_TRUE(errors.empty());

    // Alt+Q from a field closes the window.
    Key(Qt::Key_Q, Qt::AltModifier);
    EXPECT_TRUE(F().Closed());
}

TEST_F(AltKeysTest, OnlyAltAloneWithALetterOfTheTable) {
    Record();
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
    } cases[] = {
        {Qt::Key_S, Qt::ControlModifier | Qt::AltModifier},
        {Qt::Key_S, Qt::ShiftModifier | Qt::AltModifier},
        {Qt::Key_A, Qt::ControlModifier},
        {Qt::Key_X, Qt::AltModifier},
        {Qt::Key_1, Qt::AltModifier},
    };
    for (const auto& c : cases) {
        events.clear();
        Key(c.key, c.mods);
        EXPECT_EQ(events, (Events{"KeyDown " + std::to_string(c.key)})) << c.key << " " << c.mods;
    }
    EXPECT_EQ(F().minedit1->Text(), "00");
    EXPECT_EQ(F().ListBox1->Count(), 0);
    EXPECT_TRUE(Memo(*F().Memo1).empty());
    EXPECT_EQ(F().ActiveControl(), F().minedit1);
}

// An error raised by the click ends it as a mouse click would end: the
// box once, the button let go, the focus where it was.
TEST_F(AltKeysTest, AnErrorOfTheClickIsShownOnce) {
    Fill(*F().minedit2, "");
    Key(Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(errors, (std::vector<std::string>{"'' is not a valid integer value"}));
    EXPECT_EQ(F().Delivery().LabelHoldingMouse(), nullptr);
    EXPECT_EQ(F().ActiveControl(), F().minedit2);
    EXPECT_EQ(F().minedit2->Text(), "");
}

}  // namespace
