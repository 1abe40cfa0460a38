// The handlers' shared routines and the failure of a handler part-way, on
// a window with no view: nothing here needs a screen.
#include <gtest/gtest.h>

#include "app/handlers.h"
#include "app/scaling.h"
#include "app/startup.h"
#include "model/delivery.h"
#include "tests/app/viewless_window.h"

namespace {

using Lines = std::vector<std::string>;

class DurationDisplayTest : public ViewlessWindowTest {
protected:
    struct Display {
        std::string front, back;
        Lines lines;
        int shown;
        bool operator==(const Display&) const = default;
    };
    static Display Of(const TLabel& front, const TLabel& back, const TMemo& box) {
        return {front.Caption(), back.Caption(), box.Lines(), box.ShownLine()};
    }
    Display Result() { return Of(*F().Label19, *F().Label20, *F().Memo1); }
    Display Total() { return Of(*F().Label23, *F().Label24, *F().Memo2); }
    void ShowResult(std::int32_t n) { ShowDuration(n, *F().Label19, *F().Label20, *F().Memo1); }
    void ShowTotal(std::int32_t n) { ShowDuration(n, *F().Label23, *F().Label24, *F().Memo2); }
};

TEST_F(DurationDisplayTest, BothDisplaysStartEmpty) {
    const Display empty{"", "", {"", ""}, 1};
    EXPECT_EQ(Result(), empty);
    EXPECT_EQ(Total(), empty);
}

TEST_F(DurationDisplayTest, WriteFillsBothLabelsAndLineOneOnly) {
    ShowResult(255);
    EXPECT_EQ(Result(), (Display{"255 sec.", "255 sec.", {"", " 4 : 15"}, 1}));
    ShowTotal(65535);
    EXPECT_EQ(Total(), (Display{"65535 sec.", "65535 sec.", {"", " 1092 : 15"}, 1}));
}

TEST_F(DurationDisplayTest, DisplaysAreIndependent) {
    ShowTotal(75);
    const Display total = Total();
    ShowResult(-65);
    ShowResult(12078);
    EXPECT_EQ(Total(), total);
    const Display result = Result();
    ShowTotal(0);
    EXPECT_EQ(Result(), result);
}

TEST_F(DurationDisplayTest, ManyWritesKeepTwoLinesAndTheLatest) {
    for (std::int32_t n : {5, 6039, -600, 60}) ShowResult(n);
    EXPECT_EQ(Result(), (Display{"60 sec.", "60 sec.", {"", " 1 : 00"}, 1}));
}

TEST_F(DurationDisplayTest, SameCountAgainChangesNothing) {
    ShowResult(6039);
    const Display once = Result();
    ShowResult(6039);
    EXPECT_EQ(Result(), once);
}

TEST_F(ViewlessWindowTest, PageStepsMadeBeforeAFailureStay) {
    // No keyboard input leaves a minute field unconvertible while the focus
    // is in the seconds, so the page key's handler is run here directly.
    F().minedit1->SetText("");
    F().secedit1->SetText("55");
    std::uint16_t key = VK_PRIOR;
    F().Delivery().RunReportingErrors([&] { F().secedit1KeyDown(F().secedit1, key, 0); });
    EXPECT_EQ(errors, (Lines{"'' is not a valid integer value"}));
    EXPECT_EQ(F().secedit1->Text(), "59");  // four steps made, the carry of the fifth failed
    EXPECT_EQ(key, VK_PRIOR);
}

}  // namespace
