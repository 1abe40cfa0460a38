#include "tests/support/fixture.h"

#include <QLineEdit>

namespace {

using Events = std::vector<std::string>;

// minspin1's clicks are counted on top of the program's own step handlers.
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
        count(F().minspin1->OnUpClick, ups);
        count(F().minspin1->OnDownClick, downs);
    }
    QPoint Row(int y) { return Origin(*F().minspin1) + QPoint(10, y); }
    QPoint UpHalf() { return Row(5); }
    QPoint DownHalf() { return Row(18); }
    QPoint Outside() { return Origin(*F().minspin1) + QPoint(30, 12); }  // off the button, inside the window
    void EmptyMinedit1() {
        ASSERT_EQ(F().ActiveControl(), F().minedit1);
        F().minedit1->SelectAll();
        Key(Qt::Key_Delete);
        ASSERT_EQ(F().minedit1->Text(), "");
    }
    int ups = 0, downs = 0;
};

// At 20 x 24 the upper half is rows 0 to 10; row 11, shared by the two, works the lower half.
TEST_F(SpinTest, AClickStepsTheHalfUnderThePointerOnce) {
    const struct {
        int row;
        int ups, downs;
        const char* text;
    } cases[] = {
        {0, 1, 0, "01"}, {5, 1, 0, "01"}, {10, 1, 0, "01"},
        {11, 0, 1, "00"}, {12, 0, 1, "00"}, {23, 0, 1, "00"},
    };
    ASSERT_EQ(F().minspin1->Bounds().Height, 24);
    for (const auto& c : cases) {
        ups = downs = 0;
        F().minedit1->SetText("00");
        Click(Row(c.row));
        EXPECT_EQ(ups, c.ups) << "row " << c.row;
        EXPECT_EQ(downs, c.downs) << "row " << c.row;
        EXPECT_EQ(F().minedit1->Text(), c.text) << "row " << c.row;
    }
}

TEST_F(SpinTest, PressReleasedOffTheHalfGivesNoClick) {
    for (QPoint off : {DownHalf(), Outside(), QPoint(-20, -20)}) {
        Press(UpHalf());
        EXPECT_TRUE(F().minspin1->ShownPressed());
        Move(off);
        EXPECT_FALSE(F().minspin1->ShownPressed());
        Release(off);
        EXPECT_EQ(F().minspin1->PressedHalf(), TSpinButton::None);
    }
    Press(DownHalf());
    Move(UpHalf());
    Release(UpHalf());
    EXPECT_EQ(ups, 0);
    EXPECT_EQ(downs, 0);
    EXPECT_EQ(F().minedit1->Text(), "00");
}

TEST_F(SpinTest, ADoubleClickIsTwoClicks) {
    DoubleClick(UpHalf());
    EXPECT_EQ(ups, 2);
    EXPECT_EQ(F().minedit1->Text(), "02");
}

TEST_F(SpinTest, HeldPressRepeatsAfter400msThenEvery100msAndOnceMoreOnRelease) {
    Press(UpHalf());
    Clock().Advance(399);
    EXPECT_EQ(ups, 0);
    Clock().Advance(1);
    EXPECT_EQ(ups, 1);
    Clock().Advance(99);
    EXPECT_EQ(ups, 1);
    Clock().Advance(1);
    EXPECT_EQ(ups, 2);
    Clock().Advance(500);
    EXPECT_EQ(ups, 7);
    Release(UpHalf());
    EXPECT_EQ(ups, 8);
    EXPECT_EQ(F().minedit1->Text(), "08");
    Clock().Advance(1000);
    EXPECT_EQ(ups, 8);
    EXPECT_EQ(downs, 0);
}

TEST_F(SpinTest, MovingOffTheHalfPausesTheRepeatAndMovingBackResumesIt) {
    F().minedit1->SetText("50");
    Press(DownHalf());
    Clock().Advance(400);
    EXPECT_EQ(downs, 1);
    Move(UpHalf());  // the other half counts as off
    EXPECT_FALSE(F().minspin1->ShownPressed());
    Clock().Advance(300);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 0);
    Move(DownHalf());
    EXPECT_TRUE(F().minspin1->ShownPressed());
    Clock().Advance(100);
    EXPECT_EQ(downs, 2);
    Move(Outside());
    Clock().Advance(200);
    Move(DownHalf());
    Release(DownHalf());
    EXPECT_EQ(downs, 3);
    EXPECT_EQ(F().minedit1->Text(), "47");
}

TEST_F(SpinTest, OnlyTheLeftButtonWorksIt) {
    for (Qt::MouseButton b : {Qt::RightButton, Qt::MiddleButton}) {
        Press(UpHalf(), b);
        EXPECT_FALSE(F().minspin1->ShownPressed());
        Clock().Advance(1000);
        Release(UpHalf(), b);
        DoubleClick(DownHalf(), b);
    }
    EXPECT_EQ(ups, 0);
    EXPECT_EQ(downs, 0);
    EXPECT_EQ(F().minedit1->Text(), "00");
}

TEST_F(SpinTest, AnErrorInARepeatedClickStopsTheRepeatAndIsShownOnce) {
    EmptyMinedit1();
    Press(UpHalf());
    Clock().Advance(400);
    EXPECT_EQ(errors, (Events{"'' is not a valid integer value"}));
    EXPECT_FALSE(F().minspin1->ShownPressed());  // sprung back
    Clock().Advance(1000);
    Release(UpHalf());
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(F().minedit1->Text(), "");
    EXPECT_EQ(F().ActiveControl(), F().minedit1);

    Type("7");  // the next press steps again
    Click(UpHalf());
    EXPECT_EQ(F().minedit1->Text(), "08");
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(SpinTest, OperatingASpinButtonRaisesNoFocusEvents) {
    for (int i = 0; i < 3; ++i) Key(Qt::Key_Tab);
    ASSERT_EQ(F().ActiveControl(), F().secedit2);
    Type("7");  // left as typed: only leaving the field would normalise it
    StartTrace();
    Click(UpHalf());
    DoubleClick(DownHalf());
    Press(Origin(*F().secspin1) + QPoint(10, 5));
    Clock().Advance(600);
    Release(Origin(*F().secspin1) + QPoint(10, 5));
    EXPECT_EQ(trace, Events{});
    EXPECT_EQ(F().ActiveControl(), F().secedit2);
    EXPECT_EQ(FocusWidget(), WidgetOf(*F().secedit2));
    EXPECT_EQ(F().secedit2->Text(), "7");
    EXPECT_EQ(F().minedit1->Text(), "00");
    EXPECT_EQ(F().secedit1->Text(), "04");
}

}  // namespace
