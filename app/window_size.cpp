#include "app/window_size.h"

namespace {

// A window manager that maximises without saying so (weston 10.0.1's for X11)
// leaves a window whose frame fills the screen's free area. A frame it
// does not tell of is at most this wide and high.
constexpr int kLargestUnreportedFrame = 48;

bool FillsScreen(const TWindowSizes& s) {
    return s.AreaWidth > 0 && s.AreaHeight > 0 && s.FrameWidth + kLargestUnreportedFrame >= s.AreaWidth &&
           s.FrameHeight + kLargestUnreportedFrame >= s.AreaHeight;
}

}  // namespace

bool GoesBackToDesignedSize(const TWindowSizes& s) {
    if (s.Maximized || s.FullScreen || FillsScreen(s)) return false;
    if (s.DesignedWidth <= 0 || s.DesignedHeight <= 0) return false;
    return s.Width != s.DesignedWidth || s.Height != s.DesignedHeight;
}
