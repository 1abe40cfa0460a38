// The list's focus as a keyboard user sees it: a dotted rectangle on the
// current entry (the selected one, the first before any is selected, the
// one that moved into a deleted entry's place), that
// a grab of the list with the focus shows and one without it does not.
#include "tests/support/fixture.h"

#include <QImage>
#include <QListView>

namespace {

class ListFocusTest : public WindowTest {
protected:
    QListView* List() { return static_cast<QListView*>(WidgetOf(*F().ListBox1)); }
    QImage Grab() {
        QCoreApplication::processEvents();
        return List()->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    void FocusList() {
        Key(Qt::Key_L, Qt::AltModifier);
        ASSERT_EQ(FocusWidget(), List());
    }
    void FocusField() {
        Key(Qt::Key_Tab);
        ASSERT_NE(FocusWidget(), List());
    }
    // The rows of the viewport that any highlight colour fills at least half of.
    int HighlightedRows(const QImage& img) {
        const QRgb highlight = List()->palette().color(QPalette::Active, QPalette::Highlight).rgb();
        int rows = 0;
        for (int y = 0; y < img.height(); ++y) {
            int n = 0;
            for (int x = 0; x < img.width(); ++x) n += img.pixel(x, y) == highlight;
            rows += n * 2 > img.width();
        }
        return rows;
    }
    // A dotted line: along the top edge of the row's rectangle, pixels that
    // alternate between two colours, the line's and what lies under it.
    static bool DottedTopEdge(const QImage& img, int y) {
        int changes = 0;
        for (int x = 2; x < img.width() / 2; ++x) changes += img.pixel(x, y) != img.pixel(x - 1, y);
        return changes > img.width() / 4;
    }
};

struct FocusCase {
    const char* name;
    int entries;
    int selected;  // -1: none
    bool deleteSelected;
    int focusRow;  // the row the rectangle marks
};
void PrintTo(const FocusCase& c, std::ostream* os) { *os << c.name; }

class ListFocusCaseTest : public ListFocusTest, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(ListFocusCaseTest, TheFocusIsADottedRectangleOnTheRowAndNotTheSelection) {
    const FocusCase& c = GetParam();
    for (int i = 0; i < c.entries; ++i) F().ListBox1->Append(" 0" + std::to_string(i) + ":00");
    if (c.selected >= 0) {
        FocusList();
        for (int i = 0; i <= c.selected; ++i) Key(Qt::Key_Down);
        ASSERT_EQ(F().ListBox1->ItemIndex(), c.selected);
    }
    if (c.deleteSelected) {
        Key(Qt::Key_E, Qt::AltModifier);
        ASSERT_EQ(F().ListBox1->ItemIndex(), -1);
    }
    const bool selected = F().ListBox1->ItemIndex() >= 0;

    FocusField();
    const QImage without = Grab();
    FocusList();
    const QImage with = Grab();
    EXPECT_NE(with, without) << "the focus shows";
    // Only the rectangle's row differs, and its top edge is dotted.
    const int rowHeight = F().ListBox1->Count() > 0 ? List()->visualRect(List()->model()->index(0, 0)).height()
                                                    : F().ListBox1->ItemHeight;
    int firstDiff = -1, lastDiff = -1;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y)) {
                if (firstDiff < 0) firstDiff = y;
                lastDiff = y;
            }
    EXPECT_EQ(firstDiff, c.focusRow * rowHeight);
    EXPECT_EQ(lastDiff, (c.focusRow + 1) * rowHeight - 1);
    EXPECT_TRUE(DottedTopEdge(with, firstDiff));
    // The selection's highlight is as it was, but for the rectangle's top and
    // bottom lines over it: one row when selected, none after a Delete.
    EXPECT_GE(HighlightedRows(with), HighlightedRows(without) - 2);
    EXPECT_LE(HighlightedRows(with), HighlightedRows(without));
    EXPECT_EQ(HighlightedRows(with) > 0, selected);
    if (c.deleteSelected) {
        EXPECT_EQ(HighlightedRows(with), 0);
    }
    EXPECT_TRUE(errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, ListFocusCaseTest,
                         ::testing::Values(FocusCase{"EmptyList", 0, -1, false, 0},
                                           FocusCase{"NoneSelected", 3, -1, false, 0},
                                           FocusCase{"SecondSelected", 3, 1, false, 1},
                                           FocusCase{"AfterDeletingTheSecond", 3, 1, true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
