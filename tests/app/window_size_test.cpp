// When the main window goes back to its designed size, 353 by 465 here.
#include <gtest/gtest.h>

#include "app/window_size.h"

namespace {

// The frame counts as filling the screen only if both its width and its height come within 48
// pixels. On 1024 by 768 the limits are 976 and 720, so 975 by 720 still goes back.
TEST(WindowSizeTest, BackToTheDesignedSizeUnlessMaximised) {
    const struct {
        const char* what;
        // Filled by position: the current size, the designed size, maximised, full screen, the
        // frame's size, the screen's size. An unknown screen is 0 by 0, which must not count as
        // filled, though any frame is larger.
        TWindowSizes sizes;
        bool back;
    } cases[] = {
        {"resized by another program", {400, 500, 353, 465, false, false, 410, 530, 1024, 768}, true},
        {"at its size", {353, 465, 353, 465, false, false, 363, 495, 1024, 768}, false},
        {"no designed size yet", {400, 500, 0, 0, false, false, 410, 530, 1024, 768}, false},
        {"maximised", {1024, 740, 353, 465, true, false, 1024, 768, 1024, 768}, false},
        {"full screen", {1024, 768, 353, 465, false, true, 1024, 768, 1024, 768}, false},
        // A window manager that maximises without saying so.
        {"its frame fills the screen", {1000, 700, 353, 465, false, false, 1000, 740, 1024, 768}, false},
        {"within 48 pixels each way", {976, 720, 353, 465, false, false, 976, 720, 1024, 768}, false},
        {"49 pixels short in width", {975, 720, 353, 465, false, false, 975, 720, 1024, 768}, true},
        {"49 pixels short in height", {976, 719, 353, 465, false, false, 976, 719, 1024, 768}, true},
        {"no screen known", {400, 500, 353, 465, false, false, 410, 530, 0, 0}, true},
    };
    for (const auto& c : cases) EXPECT_EQ(GoesBackToDesignedSize(c.sizes), c.back) << c.what;
}

}  // namespace
