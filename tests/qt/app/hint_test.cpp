// Hints on the caption buttons: the pointer rests on a front label, and
// after the delay a small box with its text appears just below the label.
#include "tests/support/fixture.h"

#include <functional>

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWheelEvent>
#include <QWidget>

#include "app/scaling.h"
#include "qt/hint.h"
#include "qt/window.h"

namespace {

class HintTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Move(Bare());  // Qt drops a move to where the pointer already is
    }
    // The hint box on show, or nullptr.
    QWidget* Box() {
        QWidget* found = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowType() == Qt::ToolTip) {
                EXPECT_EQ(found, nullptr) << "more than one hint box";
                found = w;
            }
        return found;
    }
    std::string BoxText() { return QtView().Hints().Shown() ? QtView().Hints().Shown()->Hint : std::string(); }
    QRect Global(const TControl& c) {
        return {WidgetOf(F())->mapToGlobal(Origin(c)), QSize(c.Bounds().Width, c.Bounds().Height)};
    }
    // Somewhere no control takes the pointer: the bare face of Panel2.
    QPoint Bare() { return Origin(*F().Panel2) + QPoint(8, 8); }
    void Rest(QPoint p) {
        Move(p);
        Clock().Advance(800);
    }
    void ExpectBoxBelow(const TLabel& label) {
        QWidget* box = Box();
        ASSERT_NE(box, nullptr) << label.Name;
        EXPECT_EQ(BoxText(), label.Hint);
        const QRect l = Global(label);
        EXPECT_EQ(box->geometry().left(), l.left()) << label.Name;
        EXPECT_EQ(box->geometry().top(), l.top() + l.height() + 6) << label.Name;
        const QFontMetrics fm(box->font());
        const QString text = QString::fromStdString(label.Hint);
        EXPECT_EQ(box->width(), fm.horizontalAdvance(text) + 6) << label.Name;
        EXPECT_EQ(box->height(), fm.height() + 2) << label.Name;
        EXPECT_FALSE(box->isActiveWindow());
        EXPECT_TRUE(WidgetOf(F())->isActiveWindow()) << "the hint box takes no activation";
    }
};

TEST_F(HintTest, RestingOnQuitShowsItsHintBelowTheLabelAfterTheDelay) {
    Move(Bare());
    Move(Centre(*F().Label25));
    Clock().Advance(799);
    EXPECT_EQ(Box(), nullptr) << "before 800 ms";
    Clock().Advance(1);
    ExpectBoxBelow(*F().Label25);
    EXPECT_EQ(BoxText(), "Permission to leave...");
    // No time limit.
    Clock().Advance(60000);
    EXPECT_NE(Box(), nullptr);
}

TEST_F(HintTest, TheBoxIsPaleYellowWithAFrameAndTheText) {
    Rest(Centre(*F().Label25));
    QWidget* box = Box();
    ASSERT_NE(box, nullptr);
    const QImage img = box->grab().toImage();
    EXPECT_EQ(QColor(img.pixel(0, 0)), QColor(Qt::black)) << "frame";
    EXPECT_EQ(QColor(img.pixel(img.width() - 1, img.height() - 1)), QColor(Qt::black)) << "frame";
    EXPECT_EQ(QColor(img.pixel(img.width() - 2, 1)), QColor(255, 255, 128)) << "face";
    int dark = 0;
    for (int y = 1; y < img.height() - 1; ++y)
        for (int x = 1; x < img.width() - 1; ++x) dark += qGray(img.pixel(x, y)) < 100;
    EXPECT_GT(dark, 20) << "the text is drawn";
}

TEST_F(HintTest, MovingWithinTheLabelDoesNotRestartTheDelay) {
    Move(Bare());
    const QPoint c = Centre(*F().Label25);
    Move(c);
    Clock().Advance(500);
    Move(c + QPoint(20, 3));
    Clock().Advance(300);
    ExpectBoxBelow(*F().Label25);
    Move(c + QPoint(-30, -5));
    EXPECT_NE(Box(), nullptr) << "moving within the label keeps the hint";
}

TEST_F(HintTest, MovingDirectlyOntoAnotherHintedLabelShowsItsHintAtOnce) {
    Rest(Centre(*F().Label25));
    ASSERT_NE(Box(), nullptr);
    Move(Centre(*F().Label21));
    ExpectBoxBelow(*F().Label21);
    EXPECT_EQ(BoxText(), "Calculates the sum of the list");
    Move(Centre(*F().Label13));
    ExpectBoxBelow(*F().Label13);
}

TEST_F(HintTest, MovingOntoAnythingElseHidesIt) {
    const struct {
        const char* what;
        std::function<QPoint()> where;
    } targets[] = {
        {"bare panel", [&] { return Bare(); }},
        {"Time 1: caption", [&] { return Centre(*F().Label1); }},
        {"an edit", [&] { return Centre(*F().secedit1); }},
        {"the list", [&] { return Centre(*F().ListBox1); }},
        {"the result box", [&] { return Centre(*F().Memo1); }},
        {"a spin button", [&] { return Origin(*F().minspin2) + QPoint(10, 5); }},
    };
    for (const auto& t : targets) {
        Move(Bare());
        QtView().Hints().Cancel();
        Rest(Centre(*F().Label17));
        ASSERT_NE(Box(), nullptr) << t.what;
        Move(t.where());
        EXPECT_EQ(Box(), nullptr) << t.what;
        Clock().Advance(800);
        EXPECT_EQ(Box(), nullptr) << t.what;
    }
}

TEST_F(HintTest, LeavingTheLabelDuringTheDelayShowsNothing) {
    for (TControl* elsewhere : std::initializer_list<TControl*>{F().Panel9, F().secedit1, F().ListBox1}) {
        Move(Bare());
        Move(Centre(*F().Label17));
        Clock().Advance(400);
        Move(elsewhere == F().Panel9 ? Origin(*F().Panel9) : Centre(*elsewhere));
        Clock().Advance(400);
        EXPECT_EQ(Box(), nullptr) << elsewhere->Name;
        Clock().Advance(800);
        EXPECT_EQ(Box(), nullptr) << elsewhere->Name;
    }
}

TEST_F(HintTest, AMousePressOrAKeyPressHidesIt) {
    Rest(Centre(*F().Label25));
    ASSERT_NE(Box(), nullptr);
    Press(Bare());
    EXPECT_EQ(Box(), nullptr) << "mouse press";
    Release(Bare());

    Move(Bare());
    Rest(Centre(*F().Label21));
    ASSERT_NE(Box(), nullptr);
    Press(Centre(*F().Label21), Qt::RightButton);
    EXPECT_EQ(Box(), nullptr) << "right press on the label itself";
    Release(Centre(*F().Label21), Qt::RightButton);

    Move(Bare());
    Rest(Centre(*F().Label25));
    ASSERT_NE(Box(), nullptr);
    Key(Qt::Key_5);
    EXPECT_EQ(Box(), nullptr) << "key press";
    EXPECT_EQ(F().minedit1->Text(), "5") << "the key is delivered as usual";
}

// A turn of the wheel is no press: the hint stays.
TEST_F(HintTest, TheWheelKeepsIt) {
    Rest(Centre(*F().Label17));
    ASSERT_NE(Box(), nullptr);
    QWidget* panel = WidgetOf(*F().Label17);
    const QPointF at = panel->mapFrom(WidgetOf(F()), Centre(*F().Label17));
    QWheelEvent wheel(at, panel->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(panel, &wheel);
    EXPECT_NE(Box(), nullptr);
}

// Only the front labels of the caption buttons have hints. The pointer's
// place reaches the rules from a panel and from the widgets over it; every
// place without a hint is tests/model/delivery_test.cpp.
TEST_F(HintTest, NoHintElsewhere) {
    const struct {
        const char* what;
        std::function<QPoint()> where;
    } places[] = {
        {"Quit's back label below the front", [&] { return Origin(*F().Panel20) + QPoint(70, 31); }},
        {"an edit", [&] { return Centre(*F().minedit2); }},
        {"the list", [&] { return Centre(*F().ListBox1); }},
        {"the total box", [&] { return Centre(*F().Memo2); }},
    };
    for (const auto& p : places) {
        Move(Bare());
        Rest(p.where());
        EXPECT_EQ(Box(), nullptr) << p.what;
        EXPECT_EQ(QtView().Hints().Shown(), nullptr) << p.what;
    }
}

TEST_F(HintTest, ABoxThatWouldCrossTheScreensEdgeIsMovedInside) {
    const QRect screen = WidgetOf(F())->screen()->geometry();
    // "Delete" near the lower right corner of the screen.
    WidgetOf(F())->move(screen.right() - 200, screen.bottom() - 220);
    Move(Bare());
    Rest(Centre(*F().Label21));
    QWidget* box = Box();
    ASSERT_NE(box, nullptr);
    const QRect label = Global(*F().Label21);
    ASSERT_GT(label.left() + box->width() - 1, screen.right()) << "the test needs a box that would cross";
    ASSERT_GT(label.bottom() + 7 + box->height() - 1, screen.bottom());
    EXPECT_EQ(box->geometry().right(), screen.right());
    EXPECT_EQ(box->geometry().bottom(), screen.bottom());
}

TEST_F(HintTest, NoHintWhileTheWindowIsNotActive) {
    QWidget other;
    other.resize(100, 100);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    Move(Centre(*F().Label25));
    Clock().Advance(800);
    EXPECT_EQ(Box(), nullptr);
}

// The delay is waived only while a hint is on show: one hint seen and gone
// leaves the next to wait its 800 ms again.
TEST_F(HintTest, AfterAHintHasGoneTheNextWaitsTheDelayAgain) {
    Rest(Centre(*F().Label25));
    ASSERT_NE(Box(), nullptr);
    Move(Bare());
    ASSERT_EQ(Box(), nullptr);
    Move(Centre(*F().Label21));
    EXPECT_EQ(Box(), nullptr) << "at once after the hint had gone";
    Clock().Advance(799);
    EXPECT_EQ(Box(), nullptr);
    Clock().Advance(1);
    ExpectBoxBelow(*F().Label21);
}

// "Sum"'s box lies over the top rows of "Difference": the pointer goes
// through it, and onto "Difference" the hint follows at once.
TEST_F(HintTest, TheBoxTakesNoMouseInputSoTheLabelBelowItGetsThePointer) {
    Rest(Centre(*F().Label13));
    QWidget* box = Box();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->windowFlags() & Qt::WindowTransparentForInput);
    const QPoint underBox = Origin(*F().Label15) + QPoint(20, 2);
    ASSERT_TRUE(box->geometry().contains(WidgetOf(F())->mapToGlobal(underBox))) << "the test needs the overlap";
    Move(underBox);
    ExpectBoxBelow(*F().Label15);
}

// A window manager that never tells the window where it really is (weston's
// X11 one) leaves Qt's idea of its place off by the frame; the pointer's
// events still say where it is in the window and on the screen. The hint is
// the one under the pointer, and its box goes below the label as it really is.
TEST_F(HintTest, AWindowWhoseReportedPlaceIsWrongStillShowsQuitsHint) {
    const QPoint frame(7, 31);  // where the window really is, from where Qt thinks
    const TLabel& quit = *F().Label25;
    QWidget* panel = WidgetOf(quit);
    const auto moveTo = [&](QPoint formPos) {
        const QPoint real = WidgetOf(F())->mapToGlobal(formPos) + frame;
        QMouseEvent move(QEvent::MouseMove, QPointF(panel->mapFrom(WidgetOf(F()), formPos)), QPointF(formPos),
                         QPointF(real), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(panel, &move);
    };
    moveTo(Origin(*F().Panel19) + QPoint(2, 2));
    moveTo(Centre(quit));
    Clock().Advance(800);
    QWidget* box = Box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(BoxText(), "Permission to leave...");
    const QRect label = Global(quit).translated(frame);
    EXPECT_EQ(box->geometry().left(), label.left());
    EXPECT_EQ(box->geometry().top(), label.top() + label.height() + 6);
}

}  // namespace

// Natively on Wayland Qt reports 96 dpi whatever the desktop's text scaling,
// and the window is laid out for 96 times the factor: the hint, which the
// desktop sizes in points, grows by the factor with it.
TEST(TextScalingTest, TheHintGrowsWithTheWindow) {
    const int qtDpi = qRound(QGuiApplication::primaryScreen()->logicalDotsPerInch());
    std::vector<int> px;
    for (int factor : {1, 2}) {
        SCOPED_TRACE(factor);
        TStartup startup;
        startup.Screen.Dpi = qtDpi * factor;
        startup.Screen.TextHeight = [](int p) { return ClassicTextHeight(p, TFaceMetrics{}); };
        const std::unique_ptr<TForm1> form = OpenMainWindow(startup);
        QWidget* window = WidgetOf(*form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        int x = 0, y = 0;
        form->Label25->FormOrigin(x, y);
        QTest::mouseMove(window, QPoint(4, 4));
        QTest::mouseMove(window, QPoint(x + 4, y + 4));
        FakeClock::Instance().Advance(800);
        QWidget* box = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowType() == Qt::ToolTip) box = w;
        ASSERT_NE(box, nullptr);
        px.push_back(QFontInfo(box->font()).pixelSize());
        QtViewOf(*form).Hints().Cancel();
    }
    EXPECT_NEAR(px[1], 2 * px[0], 1) << px[0] << " then " << px[1];
}
