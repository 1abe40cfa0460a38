// When the main window goes back to its designed size. It has a size of
// its own, which the user cannot drag to another; a request from another
// program may still resize it, and then it goes back, unless it was
// maximised or made full screen.
#pragma once

struct TWindowSizes {
    int Width = 0, Height = 0;                  // the window's client area now
    int DesignedWidth = 0, DesignedHeight = 0;  // 0: none yet
    bool Maximized = false, FullScreen = false;  // as the window manager says
    int FrameWidth = 0, FrameHeight = 0;        // the window with its frame
    int AreaWidth = 0, AreaHeight = 0;          // the screen's free area
};

bool GoesBackToDesignedSize(const TWindowSizes& s);
