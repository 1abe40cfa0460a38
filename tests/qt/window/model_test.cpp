/*
 * Checks the model's controls together with the Qt widgets that show them: a write that changes
 * nothing must leave caret, undo history, selection and screen alone, and a user's selection must
 * reach the model before OnClick runs. Most tests make the idle call first and a real change
 * afterwards, which shows that the probe, a signal spy or a paint counter, can see a change at
 * all.
 */
#include "tests/support/fixture.h"

#include <functional>

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QSignalSpy>

namespace {

QLineEdit* Line(const TEdit& e) { return static_cast<QLineEdit*>(WidgetOf(e)); }
QListView* View(const TListBox& l) { return static_cast<QListView*>(WidgetOf(l)); }

// The message of the Exception a call raises, or "" when it raises none.
std::string ErrorOf(const std::function<void()>& call) {
    // Catches Exception only; anything else thrown goes on to the test framework as a failure. An
    // Exception with an empty message would look like no error.
    try {
        call();
    } catch (const Exception& e) {
        return e.Message();
    }
    return "";
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    // Qt removes the filter when the counter is destroyed, so a counter declared inside a loop
    // counts for that pass alone.
    explicit PaintCounter(QWidget* w) { w->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        // False lets the event through, so the widget still paints as usual while being counted.
        return false;
    }
};

class ModelOnScreenTest : public WindowTest {
protected:
    // The point of entry i in the form's coordinates.
    QPoint EntryPoint(int i) {
        QListView* v = View(*F().ListBox1);
        const QRect r = v->visualRect(v->model()->index(i, 0));
        // visualRect is in the viewport's coordinates, so the mapping starts from the viewport and
        // not from the view, whose frame would shift the point.
        return v->viewport()->mapTo(WidgetOf(F()), r.center());
    }
    int clicks = 0;
    void CountListClicks() {
        // Replaces the handler the list had, so the program's own reaction to a selection does not
        // run afterwards.
        F().ListBox1->OnClick = [this](TObject*) { ++clicks; };
    }
};

TEST_F(ModelOnScreenTest, WritingTheTextAnEditHoldsChangesNothing) {
    Type("5");
    // QLineEdit's setText clears the undo history and puts the caret at the end. With a typed "5"
    // to undo and the caret at 0, either effect would show.
    Key(Qt::Key_Home);
    QLineEdit* line = Line(*F().minedit1);
    ASSERT_TRUE(line->isUndoAvailable());
    QSignalSpy changed(line, &QLineEdit::textChanged);

    F().minedit1->SetText("5");
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(line->isUndoAvailable());
    EXPECT_EQ(line->cursorPosition(), 0);

    F().minedit1->SetText("05");  // a different text does replace
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(F().minedit1->Text(), "05");
}

TEST_F(ModelOnScreenTest, SettingAPropertyToItsValueSchedulesNoRepaint) {
    const struct {
        const char* what;
        QWidget* widget;
        std::function<void()> same, other;
    } cases[] = {
        {"font colour", WidgetOf(*F().Panel15), [this] { F().Label17->SetFontColor(F().Label17->FontColor()); },
         [this] { F().Label17->SetFontColor(clBtnShadow); }},
        {"caption", WidgetOf(*F().Panel13), [this] { F().Label13->SetCaption("Sum"); },
         [this] { F().Label13->SetCaption("Sum!"); }},
        {"empty caption", WidgetOf(*F().Panel11), [this] { F().Label19->SetCaption(""); },
         [this] { F().Label19->SetCaption("0 sec."); }},
        {"inner bevel", WidgetOf(*F().Panel15), [this] { F().Panel15->SetBevelInner(bvRaised); },
         [this] { F().Panel15->SetBevelInner(bvLowered); }},
        {"outer bevel", WidgetOf(*F().Panel13), [this] { F().Panel13->SetBevelOuter(bvRaised); },
         [this] { F().Panel13->SetBevelOuter(bvLowered); }},
        {"line out of range", WidgetOf(*F().Memo1), [this] { F().Memo1->ReplaceLine(2, "x"); },
         [this] { F().Memo1->ReplaceLine(1, "x"); }},
    };
    for (const auto& c : cases) {
        // Repaints are posted, not done at once: this pass uses up those left from earlier, so
        // that the counter starts at zero with none pending.
        QApplication::processEvents();
        PaintCounter counter(c.widget);
        c.same();
        QApplication::processEvents();
        EXPECT_EQ(counter.paints, 0) << c.what;
        c.other();
        QApplication::processEvents();
        EXPECT_GT(counter.paints, 0) << c.what << ": the check itself sees no repaint";
    }
}

TEST_F(ModelOnScreenTest, ReplaceLineOutsideTheBoxChangesNothing) {
    for (int k : {5, 2, -1}) {
        F().Memo1->ReplaceLine(k, "x");
        EXPECT_EQ(F().Memo1->Lines(), (std::vector<std::string>{"", ""})) << k;
        EXPECT_EQ(F().Memo1->ShownLine(), 1) << k;
    }
    F().Memo1->ReplaceLine(0, " 1 : 00");
    EXPECT_EQ(F().Memo1->Lines(), (std::vector<std::string>{" 1 : 00", ""}));
    EXPECT_EQ(F().Memo1->ShownLine(), 0);
}

TEST_F(ModelOnScreenTest, DeleteAtANonEntryChangesNothing) {
    TListBox& list = *F().ListBox1;
    for (const char* e : {" 01:00", " 02:00", " 03:00"}) list.Append(e);
    Click(EntryPoint(1));
    ASSERT_EQ(list.ItemIndex(), 1);
    // Installed after the click that selects entry 1, so that click is not counted and clicks must
    // stay 0.
    CountListClicks();
    // Three entries have indexes 0 to 2, which makes 3 the first one past the end.
    for (int i : {-1, 3, 100, 32767}) {
        EXPECT_EQ(ErrorOf([&] { list.DeleteAt(i); }), "") << i;
        EXPECT_EQ(list.Count(), 3) << i;
        EXPECT_EQ(list.ItemIndex(), 1) << i;
    }
    EXPECT_EQ(list.EntryAt(2), " 03:00");
    EXPECT_EQ(clicks, 0);
}

// OnClick comes after the user's selection, which the handler can already read.
TEST_F(ModelOnScreenTest, UserSelectionRaisesOnClickWithTheNewIndex) {
    TListBox& list = *F().ListBox1;
    for (const char* e : {" 01:00", " 02:00", " 03:00"}) list.Append(e);
    std::vector<int> seen;
    list.OnClick = [&](TObject*) { seen.push_back(list.ItemIndex()); };
    // The click selects 2, Up moves to 1 and Home to 0. A handler called before the model was
    // updated would read the previous index each time.
    Click(EntryPoint(2));
    Key(Qt::Key_Up);
    Key(Qt::Key_Home);
    EXPECT_EQ(seen, (std::vector<int>{2, 1, 0}));
}

}  // namespace
