/*
 * Works the window's caption buttons with the mouse and checks both how they look and what they
 * did to the list, the memo or the window. A button's look is read from its panel's bevels and
 * from its two labels, which have to agree. For adding and quitting, the press gives the pressed
 * look and the release does the work, so several tests send the two apart and look in between. The
 * last test sends no mouse events and walks the control tree to compare the hints.
 */
#include "tests/support/fixture.h"

#include <map>

#include "app/buttons.h"

namespace {

class CaptionButtonTest : public WindowTest {
protected:
    // One bevel of the button panel shows the state; the other stays bvNone.
    static bool Looks(const TCaptionButton& b, TBevelCut shown) {
        // Side names the bevel that carries the state. With both bevels checked, a button caught
        // halfway counts as neither pressed nor released, so !Released does not mean Pressed.
        const bool inner = b.Side == TBevelSide::Inner;
        return (inner ? b.Panel.BevelInner() : b.Panel.BevelOuter()) == shown &&
               (inner ? b.Panel.BevelOuter() : b.Panel.BevelInner()) == bvNone;
    }
    bool Pressed(const TCaptionButton& b) const { return Looks(b, bvLowered) && Engraved(b.Front, b.Back); }
    bool Released(const TCaptionButton& b) const { return Looks(b, bvRaised) && Raised(b.Front, b.Back); }

    int Count() { return F().ListBox1->Count(); }
    bool Shown() { return WidgetOf(F())->isVisible(); }
    // A point of the window's background, on no control but Panel2.
    QPoint Bare() { return Origin(*F().Panel9) - QPoint(4, 0); }
};

TEST_F(CaptionButtonTest, AtStartOnlyDeleteLooksPressed) {
    EXPECT_TRUE(Released(AddButton(F())));
    EXPECT_TRUE(Released(SumButton(F())));
    EXPECT_TRUE(Released(DifferenceButton(F())));
    // Delete looks pressed while no entry is selected; selecting one releases it, as
    // WorksEveryCaptionButton checks.
    EXPECT_TRUE(Pressed(DeleteButton(F())));
    EXPECT_TRUE(Released(QuitButton(F())));
}

TEST_F(CaptionButtonTest, DoubleClickOnAddAddsTwo) {
    // The second press of a double click reaches Qt widgets as a double-click event rather than a
    // press, and it has to add an entry as well.
    DoubleClick(Centre(*F().Label17));
    EXPECT_EQ(Count(), 2);
    EXPECT_TRUE(Released(AddButton(F())));
}

TEST_F(CaptionButtonTest, LeftPressOnAddAddsWhereverItIsReleased) {
    struct Place {
        const char* name;
        QPoint at;
    };
    const Place places[] = {
        {"over the list", Centre(*F().ListBox1)},
        {"over Sum", Centre(*F().Label13)},
        {"outside the window", QPoint(-40, F().Bounds().Height + 40)},
    };
    int added = 0;
    for (const Place& p : places) {
        SCOPED_TRACE(p.name);
        // A left release goes to the label that got the press, wherever the pointer is by then, so
        // even a release outside the window adds.
        Press(Centre(*F().Label17));
        EXPECT_TRUE(Pressed(AddButton(F())));
        Move(p.at);
        Release(p.at);
        EXPECT_EQ(Count(), ++added);
        EXPECT_TRUE(Released(AddButton(F())));
        EXPECT_TRUE(Released(SumButton(F())));  // the release belongs to "Add to list >>" alone
    }
}

TEST_F(CaptionButtonTest, RightPressReleasedElsewhereStaysPressedUntilAReleaseOverIt) {
    const QPoint elsewhere[] = {Centre(*F().ListBox1), Bare(), QPoint(-40, -40)};
    int added = 0;
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        SCOPED_TRACE(b);
        Press(Centre(*F().Label17), Qt::RightButton);
        // added serves as the index too: it is 0, 1 and 2 in the three rounds, so elsewhere needs
        // one place for each button in the loop.
        Release(elsewhere[added], Qt::RightButton);
        EXPECT_EQ(Count(), added);
        EXPECT_TRUE(Pressed(AddButton(F())));

        if (b == Qt::LeftButton) {
            // A lone left release would not belong to this label, so the left button needs a whole
            // click over it.
            Click(*F().Label17);
        } else {
            // A right or middle release over the label acts even when the press was not on it.
            Press(Bare(), b);
            Release(Centre(*F().Label17), b);
        }
        EXPECT_EQ(Count(), ++added);
        EXPECT_TRUE(Released(AddButton(F())));
    }
}

TEST_F(CaptionButtonTest, PressesOffTheFrontLabelDoNothing) {
    const TLabel& addBack = *F().Label18;
    const TLabel& quitBack = *F().Label26;
    // The strips of the back labels below the front labels, and the panels' borders.
    const QPoint places[] = {
        Origin(addBack) + QPoint(60, addBack.Bounds().Height - 2),
        Origin(*F().Panel15) + QPoint(1, 1),
        Origin(quitBack) + QPoint(60, 25),
        Origin(*F().Panel20) + QPoint(1, 1),
    };
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton})
        for (QPoint p : places) Click(p, b);
    // Nothing here takes an entry off the list or shows the window again, so one check after all
    // the clicks catches any that added or quit.
    EXPECT_EQ(Count(), 0);
    EXPECT_TRUE(Released(AddButton(F())));
    EXPECT_TRUE(Released(QuitButton(F())));
    EXPECT_TRUE(Shown());
}

TEST_F(CaptionButtonTest, SumAndDifferenceActAsATwoWaySelector) {
    Click(*F().Label13);
    EXPECT_TRUE(Pressed(SumButton(F())));
    EXPECT_TRUE(Released(DifferenceButton(F())));
    // A second click on the same button keeps it pressed: the pair selects and does not toggle.
    Click(*F().Label13);
    EXPECT_TRUE(Pressed(SumButton(F())));
    EXPECT_TRUE(Released(DifferenceButton(F())));
    Click(*F().Label15);
    EXPECT_TRUE(Released(SumButton(F())));
    EXPECT_TRUE(Pressed(DifferenceButton(F())));
}

TEST_F(CaptionButtonTest, QuitPressedLooksPressedAndItsReleaseClosesTheWindow) {
    Press(Centre(*F().Label25));
    EXPECT_TRUE(Pressed(QuitButton(F())));
    EXPECT_TRUE(Shown());
    Release(Centre(*F().Label25));
    EXPECT_TRUE(Released(QuitButton(F())));
    // Closing must leave the window object alive, as its widget is still asked for its visibility.
    EXPECT_FALSE(Shown());
}

class AnyMouseButtonTest : public CaptionButtonTest, public ::testing::WithParamInterface<Qt::MouseButton> {};

TEST_P(AnyMouseButtonTest, WorksEveryCaptionButton) {
    const Qt::MouseButton b = GetParam();
    Click(*F().Label17, b);
    EXPECT_EQ(Count(), 1);
    EXPECT_TRUE(Released(AddButton(F())));

    Click(*F().Label15, b);
    EXPECT_TRUE(Pressed(DifferenceButton(F())));
    EXPECT_EQ(Memo(*F().Memo1), " 0 : 00");
    Click(*F().Label13, b);
    EXPECT_TRUE(Pressed(SumButton(F())));
    EXPECT_TRUE(Released(DifferenceButton(F())));

    Click(EntryCentre(*F().ListBox1, 0));
    ASSERT_TRUE(Released(DeleteButton(F())));
    Click(*F().Label21, b);
    EXPECT_EQ(Count(), 0);
    EXPECT_TRUE(Pressed(DeleteButton(F())));

    // Quit comes last because it closes the window the other clicks need.
    Click(*F().Label25, b);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Buttons, AnyMouseButtonTest,
                         ::testing::Values(Qt::LeftButton, Qt::RightButton, Qt::MiddleButton),
                         [](const auto& info) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, and they must be unique.
                             return info.param == Qt::LeftButton    ? std::string("Left")
                                    : info.param == Qt::RightButton ? std::string("Right")
                                                                    : std::string("Middle");
                         });

TEST_F(CaptionButtonTest, OnlyTheFiveFrontLabelsShowHints) {
    const std::map<const TLabel*, std::string> hints{
        {F().Label17, "Adds the time to the list"},
        {F().Label13, "Calculates the sum of the two times"},
        {F().Label15, "Calculates the difference between the two times"},
        {F().Label21, "Calculates the sum of the list"},
        {F().Label25, "Permission to leave..."},
    };
    int labels = 0;
    std::vector<const TWinControl*> todo{&F()};
    while (!todo.empty()) {
        const TWinControl* c = todo.back();
        todo.pop_back();
        for (const TControl* k : c->Controls()) {
            if (auto* w = dynamic_cast<const TWinControl*>(k)) todo.push_back(w);
            auto* label = dynamic_cast<const TLabel*>(k);
            if (!label) continue;
            ++labels;
            SCOPED_TRACE(label->Name);
            const auto it = hints.find(label);
            EXPECT_EQ(label->ShowHint, it != hints.end());
            if (it != hints.end()) {
                EXPECT_EQ(label->Hint, it->second);
            }
        }
    }
    // The count guards the walk: without it, a loop that reached no labels would pass. It has to
    // be changed with the number of labels in the window.
    EXPECT_EQ(labels, 28);
}

}  // namespace
