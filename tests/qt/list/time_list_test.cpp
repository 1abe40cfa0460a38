#include "tests/support/fixture.h"

#include <functional>

#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QListView>
#include <QScrollBar>

namespace {

using Entries = std::vector<std::string>;

class TimeListTest : public WindowTest {
protected:
    // Types a duration into a time as a user does: Tab round to its minute
    // field (Tab selects the whole field, so typing replaces it), type, Tab, type.
    void SetTime(TEdit& minutes, const char* mm, const char* ss) {
        for (int i = 0; i < 5 && (i == 0 || FocusWidget() != WidgetOf(minutes)); ++i) Key(Qt::Key_Tab);
        ASSERT_EQ(FocusWidget(), WidgetOf(minutes));
        Type(mm);
        Key(Qt::Key_Tab);
        Type(ss);
    }
    void SetTime1(const char* mm, const char* ss) { SetTime(*F().minedit1, mm, ss); }

    void Add() { Click(*F().Label17); }
    void PressDelete() { Click(*F().Label21); }
    void Select(int i) { Click(EntryCentre(*F().ListBox1, i)); }

    Entries List() {
        Entries out;
        for (int i = 0; i < F().ListBox1->Count(); ++i) out.push_back(F().ListBox1->EntryAt(i));
        return out;
    }
    int Selected() { return F().ListBox1->ItemIndex(); }

    bool DeleteArmed() { return F().Panel17->BevelInner() == bvRaised && Raised(*F().Label21, *F().Label22); }
    bool DeleteDisarmed() {
        return F().Panel17->BevelInner() == bvLowered && Engraved(*F().Label21, *F().Label22);
    }
    bool AddReleased() { return F().Panel15->BevelInner() == bvRaised && Raised(*F().Label17, *F().Label18); }

    // The total display: the seconds caption (front and back) and line 1 of its box.
    void ExpectTotal(const std::string& caption, const std::string& line) {
        EXPECT_EQ(F().Label23->Caption(), caption);
        EXPECT_EQ(F().Label24->Caption(), caption);
        EXPECT_EQ(Memo(*F().Memo2), line);
    }
};

// ---- what Add takes

enum class Edit { Type, Erase, Paste };

struct FieldCase {
    const char* name;
    bool seconds;  // the action is in secedit1, else minedit1
    Edit edit;
    const char* text;
    const char* field;  // what the field holds before and after the Add
    const char* entry;
    const char* total;
};
void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }

class AddFromFieldTest : public TimeListTest, public ::testing::WithParamInterface<FieldCase> {};

// The field with the focus is not normalised before a caption press; the entry
// still takes the form the field will show once left, and the field is untouched.
TEST_P(AddFromFieldTest, TakesTheShownFormOfAFieldBeingEdited) {
    const FieldCase& c = GetParam();
    TEdit& edit = c.seconds ? *F().secedit1 : *F().minedit1;
    if (c.seconds) Key(Qt::Key_Tab);
    ASSERT_EQ(FocusWidget(), WidgetOf(edit));
    switch (c.edit) {
    case Edit::Type: Type(c.text); break;
    case Edit::Erase: Key(Qt::Key_Delete); break;  // the selected "00"
    case Edit::Paste: Paste(c.text); break;
    }
    ASSERT_EQ(edit.Text(), c.field);

    Add();
    EXPECT_EQ(List(), Entries{c.entry});
    EXPECT_EQ(edit.Text(), c.field);
    EXPECT_EQ(FocusWidget(), WidgetOf(edit));  // a caption press leaves the focus where it was
    EXPECT_EQ(F().Label23->Caption(), c.total);
    EXPECT_TRUE(errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Fields, AddFromFieldTest,
                         ::testing::Values(FieldCase{"OneMinuteDigit", false, Edit::Type, "7", "7", " 07:00", "420 sec."},
                                           FieldCase{"EmptyMinutes", false, Edit::Erase, "", "", " 00:00", "0 sec."},
                                           FieldCase{"OneSecondDigit", true, Edit::Type, "5", "5", " 00:05", "5 sec."},
                                           FieldCase{"PastedSeconds", true, Edit::Paste, "4x", "4x", " 00:40", "40 sec."}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimeListTest, AddsTime1InOrderAndNeverTime2) {
    SetTime1("07", "45");
    SetTime(*F().minedit2, "12", "34");
    Add();
    SetTime(*F().minedit2, "56", "01");
    Add();
    SetTime1("00", "20");
    Add();
    EXPECT_EQ(List(), (Entries{" 07:45", " 07:45", " 00:20"}));
    ExpectTotal("950 sec.", " 15 : 50");
    EXPECT_EQ(Selected(), -1);  // an added entry is not selected
    EXPECT_TRUE(AddReleased());
}

// ---- Delete and the selection

TEST_F(TimeListTest, DeleteWithNothingSelectedChangesNothingNotEvenItsLook) {
    PressDelete();
    EXPECT_TRUE(List().empty());
    EXPECT_TRUE(DeleteDisarmed());
    ExpectTotal("", "");

    SetTime1("01", "00");
    Add();
    Add();
    PressDelete();
    EXPECT_EQ(List(), (Entries{" 01:00", " 01:00"}));
    EXPECT_TRUE(DeleteDisarmed());
    ExpectTotal("120 sec.", " 2 : 00");
    EXPECT_TRUE(errors.empty());
}

// Deleted by the Delete button or by the list's own DeleteAt: the entries
// behind move up, nothing is selected, nothing looks selected, and no
// OnClick is raised.
TEST_F(TimeListTest, DeletesTheSelectedEntryAndLeavesNoneSelected) {
    const struct {
        const char* what;
        std::function<void()> remove;
        bool button;  // the Delete button's look and the total follow
    } ways[] = {
        {"the Delete button", [&] { PressDelete(); }, true},
        {"DeleteAt", [&] { F().ListBox1->DeleteAt(1); }, false},
    };
    for (const auto& w : ways) {
        while (F().ListBox1->Count() > 0) F().ListBox1->DeleteAt(0);
        for (const char* mm : {"01", "02", "03"}) {
            SetTime1(mm, "00");
            Add();
        }
        Select(1);
        EXPECT_EQ(Selected(), 1) << w.what;
        EXPECT_TRUE(DeleteArmed()) << w.what;
        int clicks = 0;
        const TNotifyEvent click = F().ListBox1->OnClick;
        F().ListBox1->OnClick = [&clicks, click](TObject* s) { ++clicks, click(s); };

        w.remove();
        EXPECT_EQ(List(), (Entries{" 01:00", " 03:00"})) << w.what;
        EXPECT_EQ(Selected(), -1) << w.what;
        EXPECT_EQ(clicks, 0) << w.what;
        if (w.button) {
            EXPECT_TRUE(DeleteDisarmed()) << w.what;
            ExpectTotal("240 sec.", " 4 : 00");
        }
        // Nothing looks selected either; the list keeps the deleted entry's
        // place, where the entry behind it now stands.
        auto* view = static_cast<QListView*>(WidgetOf(*F().ListBox1));
        QCoreApplication::processEvents();
        EXPECT_EQ(view->currentIndex().row(), 1) << w.what;
        EXPECT_TRUE(view->selectionModel()->selectedIndexes().isEmpty()) << w.what;

        PressDelete();
        EXPECT_EQ(List(), (Entries{" 01:00", " 03:00"})) << w.what;
        F().ListBox1->OnClick = click;
    }
}

// Added by the Add button or by the list's own Append, far past what the
// list shows: the selection, Delete's look and the scroll position stay,
// and no OnClick is raised; Delete then removes the entry selected.
TEST_F(TimeListTest, AddingKeepsTheSelectionAndDeleteThenRemovesThatEntry) {
    F().ListBox1->Append(" 01:00");
    EXPECT_EQ(Selected(), -1) << "an appended entry is not selected";
    SetTime1("02", "00");
    Add();
    EXPECT_EQ(Selected(), -1) << "an added entry is not selected";
    int clicks = 0;
    const TNotifyEvent click = F().ListBox1->OnClick;
    F().ListBox1->OnClick = [&clicks, click](TObject* s) { ++clicks, click(s); };
    Select(0);
    ASSERT_EQ(Selected(), 0);
    ASSERT_EQ(clicks, 1);
    const struct {
        const char* what;
        std::function<void()> add;
    } ways[] = {
        {"Add", [&] {
             SetTime1("03", "00");
             Add();
         }},
        {"Append, thirty times", [&] {
             for (int i = 0; i < 30; ++i) F().ListBox1->Append(" 09:00");
         }},
    };
    for (const auto& w : ways) {
        w.add();
        QApplication::processEvents();
        EXPECT_EQ(Selected(), 0) << w.what;
        EXPECT_TRUE(DeleteArmed()) << w.what;
        EXPECT_EQ(static_cast<QListView*>(WidgetOf(*F().ListBox1))->verticalScrollBar()->value(), 0) << w.what;
        EXPECT_EQ(clicks, 1) << w.what;
    }
    PressDelete();
    const Entries list = List();
    ASSERT_EQ(list.size(), 32u);
    EXPECT_EQ((Entries{list[0], list[1], list[2]}), (Entries{" 02:00", " 03:00", " 09:00"}));
}

TEST_F(TimeListTest, ArrowKeysInTheListArmDelete) {
    for (int i = 0; i < 3; ++i) Add();
    // A click below the entries gives the list the focus and selects nothing.
    const TListBox& list = *F().ListBox1;
    Click(Origin(list) + QPoint(list.Bounds().Width / 2, list.Bounds().Height - 10));
    ASSERT_EQ(FocusWidget(), WidgetOf(list));
    EXPECT_EQ(Selected(), -1);
    EXPECT_TRUE(DeleteDisarmed());

    Key(Qt::Key_Down);
    EXPECT_EQ(Selected(), 0);
    EXPECT_TRUE(DeleteArmed());
    Key(Qt::Key_Down);
    EXPECT_EQ(Selected(), 1);

    PressDelete();
    EXPECT_EQ(List().size(), 2u);
    EXPECT_TRUE(DeleteDisarmed());
    Key(Qt::Key_Up);  // the list kept the focus through the caption press
    EXPECT_EQ(Selected(), 0);
    EXPECT_TRUE(DeleteArmed());
}

// "Delete" looks armed exactly while an entry is selected, so the user may
// move the selection but not take it away.
TEST_F(TimeListTest, TheUserCannotTakeTheSelectionAway) {
    for (int i = 0; i < 3; ++i) Add();
    const TListBox& list = *F().ListBox1;
    const QPoint selected = EntryCentre(list, 1);
    const QPoint below = Origin(list) + QPoint(list.Bounds().Width / 2, list.Bounds().Height - 10);
    struct Case {
        const char* name;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"Ctrl+click on it", [&] {
             Press(selected, Qt::LeftButton, Qt::ControlModifier);
             Release(selected, Qt::LeftButton, Qt::ControlModifier);
         }},
        {"Ctrl+Space", [&] { Key(Qt::Key_Space, Qt::ControlModifier); }},
        {"click below the entries", [&] { Click(below); }},
        {"drag below the entries", [&] {
             Press(selected);
             Move(below);
             Release(below);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Select(1);
        c.act();
        EXPECT_NE(Selected(), -1);
        EXPECT_TRUE(DeleteArmed());
    }
}

TEST_F(TimeListTest, DeleteKeyAndDoubleClickInTheListOnlySelect) {
    for (const char* ss : {"01", "02", "03"}) {
        SetTime1("00", ss);
        Add();
    }
    const Entries all{" 00:01", " 00:02", " 00:03"};
    Select(0);
    Key(Qt::Key_Delete);
    EXPECT_EQ(List(), all);
    EXPECT_EQ(Selected(), 0);

    DoubleClick(EntryCentre(*F().ListBox1, 2));
    EXPECT_EQ(List(), all);
    EXPECT_EQ(Selected(), 2);
    EXPECT_TRUE(DeleteArmed());
    ExpectTotal("6 sec.", " 0 : 06");
}

// ---- the total

struct TotalCase {
    const char* name;
    std::vector<std::pair<const char*, int>> adds;  // "mmss" and how many times to add it
    const char* caption;
    const char* line;
};
void PrintTo(const TotalCase& c, std::ostream* os) { *os << c.name; }

class ListTotalDisplayTest : public TimeListTest, public ::testing::WithParamInterface<TotalCase> {};

TEST_P(ListTotalDisplayTest, ShowsTheTotalOfAllEntries) {
    for (const auto& [time, times] : GetParam().adds) {
        const std::string t = time;
        SetTime1(t.substr(0, 2).c_str(), t.substr(2).c_str());
        for (int i = 0; i < times; ++i) Add();
    }
    ExpectTotal(GetParam().caption, GetParam().line);
    EXPECT_TRUE(errors.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Totals, ListTotalDisplayTest,
    ::testing::Values(TotalCase{"One", {{"0230", 1}}, "150 sec.", " 2 : 30"},
                      TotalCase{"SecondsPadded", {{"0145", 1}, {"0020", 1}}, "125 sec.", " 2 : 05"},
                      TotalCase{"SecondsPast59", {{"0075", 1}}, "75 sec.", " 1 : 15"},
                      TotalCase{"Past32767", {{"9999", 6}, {"6246", 1}}, "40000 sec.", " 666 : 40"},
                      TotalCase{"Exactly65535", {{"9999", 10}, {"8545", 1}}, "65535 sec.", " 1092 : 15"},
                      TotalCase{"Past65535", {{"9999", 11}}, "66429 sec.", " 1107 : 09"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimeListTest, TotalIsEmptyBeforeTheFirstAddAndZeroOnceTheListIsEmptied) {
    ExpectTotal("", "");
    SetTime1("01", "45");
    Add();
    SetTime1("00", "20");
    Add();

    Select(0);
    PressDelete();
    ExpectTotal("20 sec.", " 0 : 20");
    Select(0);
    PressDelete();
    EXPECT_TRUE(List().empty());
    ExpectTotal("0 sec.", " 0 : 00");
}

// ---- a full list

// The list takes 32,767 entries and no more: the next raises "Unable to
// insert a line", from the list itself and through Add, whose button is
// released before the append fails; the list, its view and its total stay,
// and the window goes on.
TEST_F(TimeListTest, TakesThirtyTwoThousandSevenHundredSixtySevenEntriesAndNoMore) {
    TListBox& list = *F().ListBox1;
    for (int i = 0; i < 32766; ++i) list.Append(" 00:01");
    SetTime1("00", "02");
    Add();
    ASSERT_TRUE(errors.empty());
    EXPECT_EQ(list.Count(), 32767);
    EXPECT_EQ(list.Count(), TListBox::Capacity);
    ExpectTotal("32768 sec.", " 546 : 08");

    std::string raised;
    try {
        list.Append(" 02:00");
    } catch (const Exception& e) {
        raised = e.Message();
    }
    EXPECT_EQ(raised, "Unable to insert a line");
    EXPECT_EQ(list.Count(), 32767);

    Add();
    EXPECT_EQ(errors, (std::vector<std::string>{"Unable to insert a line"}));
    EXPECT_EQ(list.Count(), 32767);
    EXPECT_EQ(list.EntryAt(0), " 00:01");
    EXPECT_EQ(list.EntryAt(32766), " 00:02");
    EXPECT_EQ(static_cast<QListView*>(WidgetOf(list))->model()->rowCount(), 32767);
    EXPECT_EQ(list.ItemIndex(), -1);
    EXPECT_TRUE(AddReleased());
    EXPECT_EQ(F().Panel15->BevelInner(), bvRaised);
    ExpectTotal("32768 sec.", " 546 : 08");

    Click(*F().Label13);  // the window goes on
    EXPECT_EQ(F().Label19->Caption(), "2 sec.");
    EXPECT_EQ(errors.size(), 1u);
}

// The scroll bar is part of the list: a left press on it gives the list the
// focus, with the focus events of a click in the list.
TEST_F(TimeListTest, APressOnTheScrollBarGivesTheListTheFocus) {
    for (int i = 0; i < 20; ++i) F().ListBox1->Append(" 00:01");
    auto* view = static_cast<QListView*>(WidgetOf(*F().ListBox1));
    QScrollBar* bar = view->verticalScrollBar();
    QCoreApplication::processEvents();
    ASSERT_TRUE(bar->isVisible()) << "the test needs a scroll bar";
    StartTrace();
    const QPoint onBar = bar->mapTo(WidgetOf(F()), QPoint(bar->width() / 2, bar->height() - 4));
    Click(onBar);
    EXPECT_EQ(F().ActiveControl(), F().ListBox1);
    EXPECT_EQ(FocusWidget(), WidgetOf(*F().ListBox1));
    EXPECT_EQ(trace, (std::vector<std::string>{"Exit minedit1", "Exit Panel4", "Exit Panel3", "Enter Panel10",
                                                "Enter ListBox1"}));
    EXPECT_EQ(Selected(), -1) << "the scroll bar selects nothing";
}

// From 10,000 minutes on the line is wider than the 90-pixel box at the
// window's font; a smaller font shows it whole rather than " 10065 : 0".
TEST_F(TimeListTest, TheTotalBoxShowsALongLineInFull) {
    for (int i = 0; i < 99; ++i) F().ListBox1->Append(" 99:99");
    SetTime1("99", "99");
    Add();
    ExpectTotal("603900 sec.", " 10065 : 00");
    auto* box = static_cast<QFrame*>(WidgetOf(*F().Memo2));
    const QImage img = box->grab().toImage();
    const QRect inside = box->contentsRect();
    int lastDark = -1;
    for (int x = inside.left(); x <= inside.right(); ++x)
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            if (qGray(img.pixel(x, y)) < 128) lastDark = std::max(lastDark, x);
    ASSERT_GE(lastDark, 0) << "the line is drawn";
    EXPECT_LT(lastDark, inside.right()) << "the line runs into the box's edge: cut off";
}

}  // namespace
