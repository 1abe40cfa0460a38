// The window's face as fontconfig finds it, measured the classic way.
#pragma once

#include <functional>

// Starts reading the font configuration on a thread; Wait() joins it.
class TFontConfigLoad {
public:
    TFontConfigLoad();
    ~TFontConfigLoad();
    void Wait();

private:
    struct Impl;
    Impl* impl_;
};

// The height of a text line in the window's font at a pixel size.
int WindowTextHeight(int px);
// Says on standard error when the face found is not the one the layout was drawn for.
void CheckWindowFace();
