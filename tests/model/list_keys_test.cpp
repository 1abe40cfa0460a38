// The list keys as the model decides them: which entry each key selects
// from each starting state, with the page the view hands in, and the
// Delete sequence a user runs from the keyboard.
#include "tests/model/recording.h"

#include <string>

#include "app/buttons.h"

namespace {

enum class Start { Fresh, Selected, DeletedSelected };

struct KeyCase {
    int entries;
    Start start;
    int from;  // the entry selected, or selected and then deleted
    std::uint16_t vk;
    TShiftState shift;
    int selected;  // afterwards; -1: none
};

class ListKeysTest : public ModelTest {
protected:
    void Fill(int n) {
        for (int i = 0; i < n; ++i) F().ListBox1->Append(" 00:" + std::string(i < 10 ? "0" : "") + std::to_string(i));
    }
    void FocusList() {
        Key('L', ssAlt);
        ASSERT_EQ(F().ActiveControl(), F().ListBox1);
    }
    void DeleteByKey() { Key('E', ssAlt); }
};

TEST_F(ListKeysTest, EachKeySelectsFromTheSelectionOrFromThePlaceTheListKept) {
    constexpr std::uint16_t Del = 46;
    const KeyCase cases[] = {
        // Nothing selected yet: the keys start before the first entry.
        {30, Start::Fresh, 0, VK_DOWN, 0, 0},
        {30, Start::Fresh, 0, VK_RIGHT, 0, 0},
        {30, Start::Fresh, 0, VK_UP, 0, 0},
        {30, Start::Fresh, 0, VK_LEFT, 0, 0},
        {30, Start::Fresh, 0, VK_HOME, 0, 0},
        {30, Start::Fresh, 0, VK_END, 0, 29},
        {30, Start::Fresh, 0, VK_NEXT, 0, 9},
        {30, Start::Fresh, 0, VK_PRIOR, 0, 0},
        {30, Start::Fresh, 0, VK_SPACE, 0, 0},
        {5, Start::Fresh, 0, VK_NEXT, 0, 4},
        {0, Start::Fresh, 0, VK_DOWN, 0, -1},
        {0, Start::Fresh, 0, VK_END, 0, -1},
        // From a selected entry.
        {30, Start::Selected, 12, VK_DOWN, 0, 13},
        {30, Start::Selected, 12, VK_RIGHT, 0, 13},
        {30, Start::Selected, 12, VK_UP, 0, 11},
        {30, Start::Selected, 12, VK_LEFT, 0, 11},
        {30, Start::Selected, 12, VK_HOME, 0, 0},
        {30, Start::Selected, 12, VK_END, 0, 29},
        {30, Start::Selected, 12, VK_NEXT, 0, 21},
        {30, Start::Selected, 12, VK_PRIOR, 0, 3},
        {30, Start::Selected, 12, VK_SPACE, 0, 12},
        {30, Start::Selected, 25, VK_NEXT, 0, 29},
        {30, Start::Selected, 29, VK_DOWN, 0, 29},
        {30, Start::Selected, 0, VK_UP, 0, 0},
        {30, Start::Selected, 12, VK_DOWN, ssShift, 13},
        {30, Start::Selected, 12, VK_DOWN, ssCtrl, 13},
        {30, Start::Selected, 12, VK_END, ssCtrl, 29},
        {30, Start::Selected, 12, VK_DOWN, ssAlt, 12},
        {30, Start::Selected, 12, Del, 0, 12},
        {30, Start::Selected, 12, 'A', 0, 12},
        {30, Start::Selected, 12, 13, 0, 12},  // Return
        // After the selected entry was deleted: the list keeps its place.
        {30, Start::DeletedSelected, 12, VK_DOWN, 0, 12},
        {30, Start::DeletedSelected, 12, VK_SPACE, 0, 12},
        {30, Start::DeletedSelected, 12, VK_UP, 0, 11},
        {30, Start::DeletedSelected, 12, VK_HOME, 0, 0},
        {30, Start::DeletedSelected, 12, VK_END, 0, 28},
        {30, Start::DeletedSelected, 12, VK_NEXT, 0, 21},
        {30, Start::DeletedSelected, 12, VK_PRIOR, 0, 3},
        {30, Start::DeletedSelected, 0, VK_UP, 0, 0},
        {30, Start::DeletedSelected, 29, VK_DOWN, 0, 28},
        {30, Start::DeletedSelected, 29, VK_UP, 0, 28},
        {30, Start::DeletedSelected, 29, VK_END, 0, 28},
        {1, Start::DeletedSelected, 0, VK_DOWN, 0, -1},
        {30, Start::DeletedSelected, 12, Del, 0, -1},
    };
    // Outlives the loop: the handler stays bound while the next case empties the list.
    int clicks = 0;
    for (const KeyCase& c : cases) {
        while (F().ListBox1->Count() > 0) F().ListBox1->DeleteAt(0);  // back to the state at start
        SCOPED_TRACE("entries " + std::to_string(c.entries) + ", start " + std::to_string(int(c.start)) + " at " +
                     std::to_string(c.from) + ", key " + std::to_string(c.vk) + " shift " + std::to_string(c.shift));
        Fill(c.entries);
        FocusList();
        if (c.start != Start::Fresh) D().ListSelected(*F().ListBox1, c.from, true);
        if (c.start == Start::DeletedSelected) DeleteByKey();
        clicks = 0;
        F().ListBox1->OnClick = [&clicks](TObject*) { ++clicks; };
        const int before = F().ListBox1->ItemIndex();
        Key(c.vk, c.shift);
        EXPECT_EQ(F().ListBox1->ItemIndex(), c.selected);
        EXPECT_EQ(clicks, c.selected != before ? 1 : 0) << "OnClick when the selection moved";
        EXPECT_EQ(F().ActiveControl(), F().ListBox1);
    }
}

// Select the last of 30 entries, delete it, then End, Up, Up and delete:
// the entry 26 goes, not the first.
TEST_F(ListKeysTest, TheDeleteSequenceFromTheKeyboardDeletesTheEntryTheUserReached) {
    Fill(30);
    FocusList();
    Key(VK_END);
    ASSERT_EQ(F().ListBox1->ItemIndex(), 29);
    DeleteByKey();
    for (const std::uint16_t vk : {VK_END, VK_UP, VK_UP}) Key(vk);
    EXPECT_EQ(F().ListBox1->ItemIndex(), 26);
    EXPECT_FALSE(DeleteButton(F()).Pressed()) << "armed";
    DeleteByKey();
    const auto& left = F().ListBox1->Entries();
    ASSERT_EQ(left.size(), 28u);
    EXPECT_EQ(left.front(), " 00:00");
    EXPECT_EQ(left[25], " 00:25");
    EXPECT_EQ(left[26], " 00:27");
    EXPECT_EQ(left.back(), " 00:28");
    EXPECT_TRUE(errors.empty());
}

// Adding keeps the place the list kept: after the last entry was deleted,
// Down selects the entry added into its place.
TEST_F(ListKeysTest, AnEntryAddedIntoTheKeptPlaceIsTheOneDownSelects) {
    Fill(3);
    FocusList();
    Key(VK_END);
    DeleteByKey();
    Key('A', ssAlt);
    ASSERT_EQ(F().ListBox1->Count(), 3);
    EXPECT_EQ(F().ListBox1->ItemIndex(), -1);
    Key(VK_DOWN);
    EXPECT_EQ(F().ListBox1->ItemIndex(), 2);
}

}  // namespace
