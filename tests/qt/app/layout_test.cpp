// The main window as built at 120 dpi with a 21-pixel "0": every control at
// its designed place and size, with its settings and its children's order.
#include "tests/support/fixture.h"

#include <algorithm>
#include <map>

#include <QFontInfo>
#include <QLineEdit>
#include <QWidget>

#include "model/delivery.h"

namespace {

// Every control below the form, by name.
std::vector<TControl*> AllControls(TWinControl& root) {
    // Depth first: a control goes in, then its whole subtree, then its next sibling. The root
    // itself is left out, and a control that is not a TWinControl, such as a label, ends its
    // branch.
    std::vector<TControl*> out;
    for (TControl* c : root.Controls()) {
        out.push_back(c);
        if (auto* w = dynamic_cast<TWinControl*>(c)) {
            auto below = AllControls(*w);
            out.insert(out.end(), below.begin(), below.end());
        }
    }
    return out;
}

// The first match in depth-first order wins, or nullptr if there is none. The root is never found,
// since AllControls leaves it out. The whole list is built again on each call, so the pointers
// found are as current as the tree.
TControl* Find(TWinControl& root, const std::string& name) {
    for (TControl* c : AllControls(root))
        if (c->Name == name) return c;
    return nullptr;
}

// Unscoped, so that the rows of kWindowed can use the bare words. A new kind needs a case in
// IsKind as well.
enum Kind { Panel, Edit, Spin, List, Memo };

// One expected windowed control. The order of rows is itself checked: those with the same parent
// must stand in the order in which that parent holds them, though other rows may come between.
struct WindowedRow {
    const char* name;
    Kind kind;
    const char* parent;
    // Left, top, width and height, relative to the parent. An aligned control's numbers follow
    // from its parent's edges: Panel1 has a bevel of 1, a border of 4 and another bevel of 1, so
    // Panel2 starts at 6,6 and is 353 - 12 = 341 wide and 465 - 12 = 453 high.
    TRect bounds;
    TAlign align;
    // The bevels and the border are compared for panels alone; in the other rows bvNone and 0 just
    // fill the columns.
    TBevelCut outer, inner;
    int border;
    // Counts from 0 among the windowed children of one parent, so it equals the row's position
    // among the rows with that parent: in Panel4, minspin1 is 0 and minedit1 is 1.
    int tabOrder;
};

// Windowed controls, in the order in which each parent holds them.
const WindowedRow kWindowed[] = {
    {"Panel1", Panel, "Form1", {0, 0, 353, 465}, alClient, bvRaised, bvLowered, 4, 0},
    {"Panel2", Panel, "Panel1", {6, 6, 341, 453}, alClient, bvNone, bvRaised, 4, 0},
    {"Panel3", Panel, "Panel2", {17, 17, 142, 89}, alNone, bvLowered, bvRaised, 2, 0},
    {"Panel4", Panel, "Panel3", {13, 53, 54, 27}, alNone, bvLowered, bvNone, 0, 0},
    {"minspin1", Spin, "Panel4", {33, 1, 20, 24}, alNone, bvNone, bvNone, 0, 0},
    {"minedit1", Edit, "Panel4", {1, 1, 33, 24}, alNone, bvNone, bvNone, 0, 1},
    {"Panel5", Panel, "Panel3", {75, 53, 54, 27}, alNone, bvLowered, bvNone, 0, 1},
    {"secspin1", Spin, "Panel5", {33, 1, 20, 24}, alNone, bvNone, bvNone, 0, 0},
    {"secedit1", Edit, "Panel5", {1, 1, 33, 24}, alNone, bvNone, bvNone, 0, 1},
    {"Panel6", Panel, "Panel2", {17, 159, 142, 89}, alNone, bvLowered, bvRaised, 2, 1},
    {"Panel7", Panel, "Panel6", {13, 53, 54, 27}, alNone, bvLowered, bvNone, 0, 0},
    {"minspin2", Spin, "Panel7", {33, 1, 20, 24}, alNone, bvNone, bvNone, 0, 0},
    {"minedit2", Edit, "Panel7", {1, 1, 33, 24}, alNone, bvNone, bvNone, 0, 1},
    {"Panel8", Panel, "Panel6", {75, 53, 54, 27}, alNone, bvLowered, bvNone, 0, 1},
    {"secspin2", Spin, "Panel8", {33, 1, 20, 24}, alNone, bvNone, bvNone, 0, 0},
    {"secedit2", Edit, "Panel8", {1, 1, 33, 24}, alNone, bvNone, bvNone, 0, 1},
    {"Panel9", Panel, "Panel2", {17, 116, 142, 35}, alNone, bvLowered, bvNone, 0, 2},
    {"Panel15", Panel, "Panel9", {1, 1, 140, 33}, alClient, bvNone, bvRaised, 2, 0},
    {"Panel10", Panel, "Panel2", {181, 17, 142, 231}, alNone, bvLowered, bvRaised, 2, 3},
    {"ListBox1", List, "Panel10", {13, 13, 116, 204}, alNone, bvNone, bvNone, 0, 0},
    {"Panel11", Panel, "Panel2", {17, 256, 142, 133}, alNone, bvLowered, bvRaised, 2, 4},
    {"Panel12", Panel, "Panel11", {4, 4, 134, 71}, alTop, bvNone, bvLowered, 4, 0},
    {"Panel13", Panel, "Panel12", {8, 8, 117, 26}, alNone, bvRaised, bvNone, 0, 0},
    {"Panel14", Panel, "Panel12", {8, 37, 117, 26}, alNone, bvRaised, bvNone, 0, 1},
    {"Memo1", Memo, "Panel11", {26, 80, 90, 26}, alNone, bvNone, bvNone, 0, 1},
    {"Panel16", Panel, "Panel2", {181, 256, 142, 35}, alNone, bvLowered, bvNone, 0, 5},
    {"Panel17", Panel, "Panel16", {1, 1, 140, 33}, alClient, bvNone, bvLowered, 2, 0},
    {"Panel18", Panel, "Panel2", {181, 301, 142, 88}, alNone, bvLowered, bvRaised, 2, 6},
    {"Memo2", Memo, "Panel18", {26, 35, 90, 27}, alNone, bvNone, bvNone, 0, 0},
    {"Panel19", Panel, "Panel2", {100, 403, 142, 34}, alNone, bvLowered, bvNone, 0, 7},
    {"Panel20", Panel, "Panel19", {1, 1, 140, 32}, alClient, bvNone, bvRaised, 2, 0},
};

// One expected label. As with WindowedRow, rows that share a parent must keep that parent's order.
struct LabelRow {
    const char* name;
    const char* parent;
    TRect bounds;
    const char* caption;
    // A positive pixel height; the font's Height holds the same number negated, so 22 here is
    // matched with -22.
    int fontPx;
    TAlignment alignment;
    // An empty string also means that ShowHint must be false.
    const char* hint;
};

// Labels, in the order in which each parent holds them (their drawing order).
const LabelRow kLabels[] = {
    {"Label2", "Panel3", {13, 9, 76, 26}, "Time 1:", 22, taLeftJustify, ""},
    {"Label4", "Panel3", {14, 34, 29, 18}, "min:", 15, taLeftJustify, ""},
    {"Label6", "Panel3", {76, 34, 29, 18}, "sec:", 15, taLeftJustify, ""},
    {"Label5", "Panel3", {75, 33, 29, 18}, "sec:", 15, taLeftJustify, ""},
    {"Label1", "Panel3", {12, 8, 76, 26}, "Time 1:", 22, taLeftJustify, ""},
    {"Label3", "Panel3", {13, 33, 29, 18}, "min:", 15, taLeftJustify, ""},
    {"Label8", "Panel6", {13, 9, 76, 26}, "Time 2:", 22, taLeftJustify, ""},
    {"Label10", "Panel6", {14, 34, 29, 18}, "min:", 15, taLeftJustify, ""},
    {"Label12", "Panel6", {76, 34, 29, 18}, "sec:", 15, taLeftJustify, ""},
    {"Label11", "Panel6", {75, 33, 29, 18}, "sec:", 15, taLeftJustify, ""},
    {"Label7", "Panel6", {12, 8, 76, 26}, "Time 2:", 22, taLeftJustify, ""},
    {"Label9", "Panel6", {13, 33, 29, 18}, "min:", 15, taLeftJustify, ""},
    {"Label18", "Panel15", {5, 5, 133, 28}, "Add to list >>", 18, taCenter, ""},
    {"Label17", "Panel15", {4, 4, 133, 26}, "Add to list >>", 18, taCenter, "Adds the time to the list"},
    {"Label20", "Panel11", {5, 109, 133, 21}, "", 15, taCenter, ""},
    {"Label19", "Panel11", {4, 108, 133, 21}, "", 15, taCenter, ""},
    {"Label14", "Panel13", {3, 3, 114, 23}, "Sum", 18, taCenter, ""},
    {"Label13", "Panel13", {2, 2, 115, 24}, "Sum", 18, taCenter, "Calculates the sum of the two times"},
    {"Label16", "Panel14", {3, 3, 114, 23}, "Difference", 18, taCenter, ""},
    {"Label15", "Panel14", {2, 2, 114, 24}, "Difference", 18, taCenter,
     "Calculates the difference between the two times"},
    {"Label22", "Panel17", {5, 5, 133, 28}, "Delete", 18, taCenter, ""},
    {"Label21", "Panel17", {4, 4, 133, 26}, "Delete", 18, taCenter, "Calculates the sum of the list"},
    {"Label28", "Panel18", {14, 5, 59, 26}, "Total:", 22, taLeftJustify, ""},
    {"Label24", "Panel18", {5, 64, 133, 21}, "", 15, taCenter, ""},
    {"Label23", "Panel18", {4, 63, 133, 21}, "", 15, taCenter, ""},
    {"Label27", "Panel18", {13, 4, 59, 26}, "Total:", 22, taLeftJustify, ""},
    {"Label26", "Panel20", {5, 5, 133, 28}, "Quit", 22, taCenter, ""},
    {"Label25", "Panel20", {4, 4, 133, 26}, "Quit", 22, taCenter, "Permission to leave..."},
};

// Gives "left,top widthxheight", such as "6,6 341x453", so one comparison covers all four numbers
// and a failure prints both rectangles in full.
std::string Str(const TRect& r) {
    return std::to_string(r.Left) + "," + std::to_string(r.Top) + " " + std::to_string(r.Width) + "x" +
           std::to_string(r.Height);
}
// Goes through TRect so that a Qt rectangle and a model one with equal numbers give equal text. It
// takes width() and height() because QRect's right() and bottom() lie one pixel short of left +
// width and top + height.
std::string Str(const QRect& r) { return Str(TRect{r.x(), r.y(), r.width(), r.height()}); }

// The casts also accept a class derived from the one asked for. With no default case, a compiler
// can warn when a Kind is added but not handled.
bool IsKind(TControl* c, Kind k) {
    switch (k) {
    case Panel: return dynamic_cast<TPanel*>(c) != nullptr;
    case Edit: return dynamic_cast<TEdit*>(c) != nullptr;
    case Spin: return dynamic_cast<TSpinButton*>(c) != nullptr;
    case List: return dynamic_cast<TListBox*>(c) != nullptr;
    case Memo: return dynamic_cast<TMemo*>(c) != nullptr;
    }
    return false;
}

class LayoutTest : public WindowTest {
protected:
    // The form needs its own case because Find searches only below its root, while Panel1's row
    // names "Form1" as parent.
    TControl* Named(const std::string& name) { return name == "Form1" ? &F() : Find(F(), name); }
    // Gives nullptr both for an unknown name and for a control that cannot hold others, such as a
    // label.
    TWinControl* Parent(const char* name) { return dynamic_cast<TWinControl*>(Named(name)); }
};

TEST_F(LayoutTest, TheWindowHasItsDesignedClientAreaPlaceCaptionAndFont) {
    EXPECT_EQ(F().Bounds().Width, 353);
    EXPECT_EQ(F().Bounds().Height, 465);
    QWidget* w = WidgetOf(F());
    // The place is the window's outer corner; the client area is its inside.
    EXPECT_EQ(Str(QRect(w->frameGeometry().topLeft(), w->size())), "277,157 353x465");
    // A thin frame that cannot be dragged to another size: every step of a
    // drag is wider than any screen; maximising is the window manager's.
    EXPECT_EQ(w->minimumSize(), QSize(353, 465));
    // A window manager that honours these hints allows the base size plus whole increments: after
    // 353 the next width is 353 + 32767 = 33120.
    EXPECT_EQ(w->baseSize(), QSize(353, 465));
    EXPECT_EQ(w->sizeIncrement(), QSize(32767, 32767));
    EXPECT_EQ(F().Caption(), "Tockwise");
    EXPECT_EQ(w->windowTitle(), "Tockwise");
    EXPECT_EQ(F().Font().Name, "Arial");
    EXPECT_EQ(F().Font().Height, -18);
    EXPECT_TRUE(F().Font().Bold);
    EXPECT_EQ(F().Font().Color, clBlack);
    // QFontInfo reports the face actually picked by font matching; the family of the QFont itself
    // would only repeat the name that was asked for.
    EXPECT_EQ(QFontInfo(w->font()).family(), "Liberation Sans") << "the face metric-compatible with Arial";
}

TEST_F(LayoutTest, EveryControlOfTheLayoutAndNoOther) {
    // Vectors rather than sets, so that a name occurring twice fails too. Sorting takes the order
    // out of this test; the order is checked per parent further down.
    std::vector<std::string> expected, actual;
    for (const auto& r : kWindowed) expected.push_back(r.name);
    for (const auto& r : kLabels) expected.push_back(r.name);
    for (TControl* c : AllControls(F())) actual.push_back(c->Name);
    std::sort(expected.begin(), expected.end());
    std::sort(actual.begin(), actual.end());
    EXPECT_EQ(actual, expected);
}

TEST_F(LayoutTest, WindowedControlsHaveTheirPlaceSizeParentAndSettings) {
    for (const WindowedRow& row : kWindowed) {
        SCOPED_TRACE(row.name);
        TControl* c = Named(row.name);
        // The pointers are used right below, so a missing control has to end the test here; the
        // EXPECT lines let the remaining settings and rows be reported as well.
        ASSERT_NE(c, nullptr);
        auto* w = dynamic_cast<TWinControl*>(c);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(IsKind(c, row.kind));
        ASSERT_NE(c->Parent(), nullptr);
        EXPECT_EQ(c->Parent()->Name, row.parent);
        EXPECT_EQ(Str(c->Bounds()), Str(row.bounds));
        // A child widget's geometry is relative to its parent widget, so it can equal the row's
        // bounds only because the widgets are nested as the controls are, which the next check
        // requires.
        EXPECT_EQ(Str(WidgetOf(*w)->geometry()), Str(row.bounds)) << "the Qt widget";
        EXPECT_EQ(WidgetOf(*w)->parentWidget(), WidgetOf(*c->Parent()));
        // Qt calls a child visible only when its ancestors are visible too, so this needs the
        // window to be on show.
        EXPECT_TRUE(WidgetOf(*w)->isVisible());
        EXPECT_EQ(c->Align, row.align);
        EXPECT_EQ(w->TabOrder, row.tabOrder);
        if (auto* p = dynamic_cast<TPanel*>(c)) {
            EXPECT_EQ(p->BevelOuter(), row.outer);
            EXPECT_EQ(p->BevelInner(), row.inner);
            EXPECT_EQ(p->BorderWidth, row.border);
            EXPECT_EQ(p->Color, clBtnFace);
        }
    }
}

TEST_F(LayoutTest, EachParentHoldsItsWindowedChildrenInLayoutOrder) {
    std::map<std::string, std::vector<std::string>> expected;
    // Grouping by parent keeps the table's order within each group; the order of the map's keys
    // plays no part.
    for (const WindowedRow& row : kWindowed) expected[row.parent].push_back(row.name);
    for (const auto& [parent, names] : expected) {
        SCOPED_TRACE(parent);
        TWinControl* p = Parent(parent.c_str());
        ASSERT_NE(p, nullptr);
        std::vector<std::string> model, qt;
        for (TControl* c : p->Controls())
            if (dynamic_cast<TWinControl*>(c)) model.push_back(c->Name);
        EXPECT_EQ(model, names);
        // Qt's list of child widgets is also their stacking order.
        std::map<QWidget*, std::string> byWidget;
        // Maps widgets back to names, so that Qt's list can be compared as names. A child that is
        // no widget, or has no row under this parent, is not found in the map and is passed over.
        for (const std::string& n : names) byWidget[WidgetOf(*Named(n))] = n;
        for (QObject* o : WidgetOf(*p)->children())
            if (auto it = byWidget.find(qobject_cast<QWidget*>(o)); it != byWidget.end()) qt.push_back(it->second);
        EXPECT_EQ(qt, names);
    }
}

TEST_F(LayoutTest, LabelsHaveTheirPlaceSizeCaptionFontAlignmentAndHint) {
    for (const LabelRow& row : kLabels) {
        SCOPED_TRACE(row.name);
        auto* l = dynamic_cast<TLabel*>(Named(row.name));
        ASSERT_NE(l, nullptr);
        ASSERT_NE(l->Parent(), nullptr);
        EXPECT_EQ(l->Parent()->Name, row.parent);
        EXPECT_EQ(Str(l->Bounds()), Str(row.bounds));
        // Both labels of a shadowed pair are checked, so a caption changed in one row alone shows
        // up here.
        EXPECT_EQ(l->Caption(), row.caption);
        EXPECT_EQ(l->Font().Name, "Arial");
        EXPECT_EQ(l->Font().Height, -row.fontPx);
        EXPECT_TRUE(l->Font().Bold);
        EXPECT_EQ(l->Alignment, row.alignment);
        EXPECT_EQ(l->Hint, row.hint);
        // Label17 has a hint and must have ShowHint set; Label18, with the same caption but an
        // empty hint, must have it clear.
        EXPECT_EQ(l->ShowHint, row.hint[0] != '\0');
    }
}

// A later label is drawn over an earlier one, so the order decides which copy of a caption is in
// front: Label18 at 5,5 has to precede Label17 at 4,4, or the shadow would cover the text.
TEST_F(LayoutTest, EachParentHoldsItsLabelsInDrawingOrder) {
    std::map<std::string, std::vector<std::string>> expected;
    for (const LabelRow& row : kLabels) expected[row.parent].push_back(row.name);
    for (const auto& [parent, names] : expected) {
        SCOPED_TRACE(parent);
        std::vector<std::string> model;
        for (TControl* c : Parent(parent.c_str())->Controls())
            if (dynamic_cast<TLabel*>(c)) model.push_back(c->Name);
        EXPECT_EQ(model, names);
    }
    // Where a panel holds both, its labels come first.
    const std::map<std::string, std::vector<std::string>> mixed{
        {"Panel3", {"Label2", "Label4", "Label6", "Label5", "Label1", "Label3", "Panel4", "Panel5"}},
        {"Panel11", {"Label20", "Label19", "Panel12", "Memo1"}},
        {"Panel18", {"Label28", "Label24", "Label23", "Label27", "Memo2"}},
    };
    // Here the list is taken unfiltered, which pins how labels and windowed controls are
    // interleaved; the checks by type cannot see that.
    for (const auto& [parent, names] : mixed) {
        std::vector<std::string> all;
        for (TControl* c : Parent(parent.c_str())->Controls()) all.push_back(c->Name);
        EXPECT_EQ(all, names) << parent;
    }
}

TEST_F(LayoutTest, NoLabelOverlapsAWindowedControl) {
    for (const LabelRow& row : kLabels) {
        for (TControl* c : Parent(row.parent)->Controls()) {
            // Labels are skipped because they overlap one another on purpose, each pair being
            // offset by a pixel.
            if (!dynamic_cast<TWinControl*>(c)) continue;
            // Both rectangles are relative to the same parent and can be compared directly. The
            // label's comes from the table, the control's from the running window.
            const TRect& a = row.bounds;
            const TRect& b = c->Bounds();
            // Strict comparisons, so edges that merely touch do not count. Label6 ends at 34 + 18
            // = 52 and Panel5 starts at 53: 53 < 52 is false, hence no overlap.
            const bool overlap = a.Left < b.Left + b.Width && b.Left < a.Left + a.Width &&
                                 a.Top < b.Top + b.Height && b.Top < a.Top + a.Height;
            EXPECT_FALSE(overlap) << row.name << " over " << c->Name;
        }
    }
}

TEST_F(LayoutTest, OnlyTheFourFieldsAreTabStops) {
    const std::vector<TWinControl*> fields{F().minedit1, F().secedit1, F().minedit2, F().secedit2};
    // Comparing vectors fixes the order of the stops as well as their number: minutes before
    // seconds, the first time before the second.
    EXPECT_EQ(F().Delivery().TabStops(), fields);
    for (TEdit* e : {F().minedit1, F().secedit1, F().minedit2, F().secedit2}) {
        SCOPED_TRACE(e->Name);
        EXPECT_TRUE(e->TabStop);
        EXPECT_TRUE(e->AutoSelect);
        EXPECT_EQ(e->Text(), "00");
        EXPECT_EQ(e->MaxLength(), 2);
        // The limit is held twice, in the control and in its widget, and the two must agree. The
        // unchecked cast relies on an edit's widget being a QLineEdit.
        EXPECT_EQ(static_cast<QLineEdit*>(WidgetOf(*e))->maxLength(), 2);
    }
    EXPECT_FALSE(F().ListBox1->TabStop);
    EXPECT_EQ(F().ListBox1->ItemHeight, 21);
    EXPECT_EQ(F().ListBox1->Count(), 0);
    for (TMemo* m : {F().Memo1, F().Memo2}) {
        EXPECT_FALSE(m->TabStop) << m->Name;
        EXPECT_FALSE(m->Enabled) << m->Name;
        // Enabled is checked in the control and again in the widget, since it is the widget's
        // state that Qt acts on.
        EXPECT_FALSE(WidgetOf(*m)->isEnabled()) << m->Name;
    }
    for (TSpinButton* s : {F().minspin1, F().secspin1, F().minspin2, F().secspin2}) EXPECT_FALSE(s->TabStop);
}

TEST_F(LayoutTest, EditsListAndBoxesUseTheWindowsFont) {
    for (TWinControl* c : std::initializer_list<TWinControl*>{F().minedit1, F().secedit1, F().minedit2,
                                                             F().secedit2, F().ListBox1, F().Memo1, F().Memo2}) {
        const QFont f = WidgetOf(*c)->font();
        // pixelSize() is -1 for a font set in points, so this also requires the size to have been
        // given in pixels.
        EXPECT_EQ(f.pixelSize(), 18) << c->Name;
        EXPECT_TRUE(f.bold()) << c->Name;
        EXPECT_EQ(QFontInfo(f).family(), "Liberation Sans") << c->Name;
    }
}

// Maximised, the window fills the screen and Panel1 and Panel2 fill it;
// restored, it is as designed. Any other size is taken back.
TEST_F(LayoutTest, MaximiseFillsTheFramePanelsAndRestoreBringsBackTheDesign) {
    QWidget* w = WidgetOf(F());
    // Taken before the window changes, to show later that a panel with alNone stays where it was.
    const std::string panel3 = Str(F().Panel3->Bounds());
    w->showMaximized();
    // Waits for both, as the maximised state and the new size need not arrive together; the panels
    // are worth reading only once the size has changed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->isMaximized() && w->width() > 353; }));
    // Lets events still queued after the resize be handled before the panels are measured.
    QCoreApplication::processEvents();
    EXPECT_EQ(Str(F().Panel1->Bounds()), Str(TRect{0, 0, w->width(), w->height()}));
    // The inset of 6 on each side stays the same at any size: in a window 1920 wide, Panel2 would
    // be 1908.
    EXPECT_EQ(Str(WidgetOf(*F().Panel2)->geometry()), Str(QRect(6, 6, w->width() - 12, w->height() - 12)));
    EXPECT_EQ(Str(F().Panel3->Bounds()), panel3);
    w->showNormal();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->isMaximized() && w->size() == QSize(353, 465); }));
    EXPECT_EQ(Str(F().Panel1->Bounds()), "0,0 353x465");
    // Larger than the minimum size, and a resize from code is not held to the size increments, so
    // the window has to go back by itself.
    w->resize(500, 600);
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->size() == QSize(353, 465); })) << "a resize that is not a maximise goes back";
    // Panel2 is read last, because it has its designed size again only if the alignment has
    // followed the window back.
    EXPECT_EQ(Str(F().Panel2->Bounds()), "6,6 341x453");
}

}  // namespace
