#include "tests/support/fixture.h"

namespace {

using Events = std::vector<std::string>;

const char* ButtonName(TMouseButton b) { return b == mbLeft ? "left" : b == mbRight ? "right" : "middle"; }

// Every label of the window, front and back, records its mouse events
// instead of running the program's handlers.
class LabelMouseTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        std::vector<TWinControl*> todo{&F()};
        while (!todo.empty()) {
            TWinControl* c = todo.back();
            todo.pop_back();
            for (TControl* k : c->Controls()) {
                if (auto* w = dynamic_cast<TWinControl*>(k)) todo.push_back(w);
                if (auto* label = dynamic_cast<TLabel*>(k)) {
                    auto record = [this, label](const char* what) {
                        return [this, label, what](TObject*, TMouseButton b, TShiftState, std::int16_t, std::int16_t) {
                            events.push_back(std::string(what) + " " + label->Name + " " + ButtonName(b));
                        };
                    };
                    label->OnMouseDown = record("Down");
                    label->OnMouseUp = record("Up");
                }
            }
        }
    }
    Events events;
};

enum Where { OnAdd, OnSum, BarePanel, InEdit, InList, OnSpin, OutsideWindow };

TEST_F(LabelMouseTest, PressAndReleaseByButtonAndPlace) {
    auto at = [this](Where w) -> QPoint {
        switch (w) {
        case OnAdd: return Centre(*F().Label17);
        case OnSum: return Centre(*F().Label13);
        case BarePanel: return Origin(*F().Panel2) + QPoint(8, 8);
        case InEdit: return Centre(*F().secedit1);
        case InList: return Centre(*F().ListBox1);
        case OnSpin: return Centre(*F().minspin2);
        case OutsideWindow: return QPoint(-20, -20);
        }
        return {};
    };
    const struct {
        Qt::MouseButton button;
        Where press, release;
        Events expected;
    } cases[] = {
        // A left press holds the mouse: the release goes to the pressed label wherever it is.
        {Qt::LeftButton, OnAdd, OnAdd, {"Down Label17 left", "Up Label17 left"}},
        {Qt::LeftButton, OnAdd, OnSum, {"Down Label17 left", "Up Label17 left"}},
        {Qt::LeftButton, OnAdd, BarePanel, {"Down Label17 left", "Up Label17 left"}},
        {Qt::LeftButton, OnAdd, OutsideWindow, {"Down Label17 left", "Up Label17 left"}},
        {Qt::LeftButton, BarePanel, OnAdd, {}},
        // Right and middle releases go to the label under the pointer, if any.
        {Qt::RightButton, OnAdd, OnAdd, {"Down Label17 right", "Up Label17 right"}},
        {Qt::RightButton, OnAdd, OnSum, {"Down Label17 right", "Up Label13 right"}},
        {Qt::RightButton, OnAdd, BarePanel, {"Down Label17 right"}},
        {Qt::RightButton, OnAdd, OutsideWindow, {"Down Label17 right"}},
        // ... whatever control the press was on.
        {Qt::RightButton, BarePanel, OnSum, {"Up Label13 right"}},
        {Qt::RightButton, InEdit, OnSum, {"Up Label13 right"}},
        {Qt::RightButton, InList, OnSum, {"Up Label13 right"}},
        {Qt::RightButton, OnSpin, OnSum, {"Up Label13 right"}},
        {Qt::MiddleButton, InEdit, OnAdd, {"Up Label17 middle"}},
        {Qt::MiddleButton, OnSum, OnSum, {"Down Label13 middle", "Up Label13 middle"}},
        {Qt::MiddleButton, OnSum, BarePanel, {"Down Label13 middle"}},
    };
    for (const auto& c : cases) {
        events.clear();
        Press(at(c.press), c.button);
        Move(at(c.release));
        Release(at(c.release), c.button);
        EXPECT_EQ(events, c.expected) << "button " << c.button << " from " << c.press << " to " << c.release;
    }
    EXPECT_EQ(F().ActiveControl(), F().minedit1);
}

TEST_F(LabelMouseTest, DoubleClickDeliversTwoPressesAndTwoReleases) {
    DoubleClick(Centre(*F().Label17));
    EXPECT_EQ(events, (Events{"Down Label17 left", "Up Label17 left", "Down Label17 left", "Up Label17 left"}));
}

// The back label lies one pixel right of and below the front label: the
// strip along its right and bottom edges is the back label's alone.
TEST_F(LabelMouseTest, StripOnlyTheBackLabelCoversGoesToTheBackLabel) {
    const TLabel& front = *F().Label17;
    const TLabel& back = *F().Label18;
    const QPoint frontEnd = Origin(front) + QPoint(front.Bounds().Width, front.Bounds().Height);
    const QPoint backCentre = Centre(back);
    for (QPoint p : {QPoint(frontEnd.x(), backCentre.y()), QPoint(backCentre.x(), frontEnd.y())}) {
        events.clear();
        Click(p);
        EXPECT_EQ(events, (Events{"Down Label18 left", "Up Label18 left"})) << p.x() << "," << p.y();
    }
    events.clear();
    Click(frontEnd - QPoint(1, 1));  // the last pixel both cover is the front label's
    EXPECT_EQ(events, (Events{"Down Label17 left", "Up Label17 left"}));
}

// With the program's own handlers: the back label has none, so a press there does nothing.
class LabelHandlerTest : public WindowTest {};

TEST_F(LabelHandlerTest, PressOnTheBackLabelsStripDoesNothing) {
    const TLabel& front = *F().Label17;
    const QPoint strip = Origin(front) + QPoint(front.Bounds().Width, front.Bounds().Height / 2);
    Press(strip);
    EXPECT_EQ(F().Panel15->BevelInner(), bvRaised);
    EXPECT_TRUE(Raised(*F().Label17, *F().Label18));
    Release(strip);
    EXPECT_EQ(F().ListBox1->Count(), 0);
}

TEST_F(LabelHandlerTest, LeftHoldOnQuitReleasedOutsideTheWindowStillCloses) {
    Press(Centre(*F().Label25));
    EXPECT_EQ(F().Panel20->BevelInner(), bvLowered);
    EXPECT_TRUE(WidgetOf(F())->isVisible());
    Move(QPoint(-30, -30));
    Release(QPoint(-30, -30));
    EXPECT_FALSE(WidgetOf(F())->isVisible());
}

}  // namespace
