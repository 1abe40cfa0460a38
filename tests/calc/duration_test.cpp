// How a count of seconds is shown: the seconds caption and line 1 of the box.
#include "tests/support/fixture.h"

#include "calc/duration.h"

namespace {

using Lines = std::vector<std::string>;

TEST(DurationTextTest, CaptionAndLineForACount) {
    struct Case {
        std::int32_t count;
        const char *caption, *line;
    };
    const Case cases[] = {
        {0, "0 sec.", " 0 : 00"},
        {5, "5 sec.", " 0 : 05"},
        {59, "59 sec.", " 0 : 59"},
        {60, "60 sec.", " 1 : 00"},
        {255, "255 sec.", " 4 : 15"},
        {6039, "6039 sec.", " 100 : 39"},
        {12078, "12078 sec.", " 201 : 18"},
        {32767, "32767 sec.", " 546 : 07"},
        {40000, "40000 sec.", " 666 : 40"},
        {65535, "65535 sec.", " 1092 : 15"},
        // Negative counts divide toward zero; a remainder of -1 to -9 gets no '0'.
        {-5, "-5 sec.", " 0 : -5"},
        {-59, "-59 sec.", " 0 : -59"},
        {-65, "-65 sec.", " -1 : -5"},
        {-600, "-600 sec.", " -10 : 00"},
        {-32768, "-32768 sec.", " -546 : -8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(SecondsCaption(c.count), c.caption);
        EXPECT_EQ(DurationLine(c.count), c.line);
    }
}

class DurationDisplayTest : public WindowTest {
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

}  // namespace
