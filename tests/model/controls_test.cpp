// The controls' own rules, with no view to draw them.
#include "tests/model/recording.h"

namespace {

// The message of the Exception a call raises, or "" when it raises none.
std::string ErrorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const Exception& e) {
        return e.Message();
    }
    return "";
}

TEST_F(ModelTest, EntryAtOutsideTheListIsAnError) {
    TListBox& list = *F().ListBox1;
    EXPECT_EQ(ErrorOf([&] { list.EntryAt(0); }), "List index out of bounds");
    list.Append(" 01:00");
    list.Append(" 02:00");
    for (int i : {-1, 2, 3, 32767, -32768})
        EXPECT_EQ(ErrorOf([&] { list.EntryAt(i); }), "List index out of bounds") << i;
    EXPECT_EQ(list.EntryAt(1), " 02:00");
}

}  // namespace
