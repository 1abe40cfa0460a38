// Builds the main window from its layout, scaled to the screen.
#pragma once

#include <functional>
#include <memory>

#include "app/layout.h"

struct TScreenInfo {
    int Dpi = 120;
    // The height of "0" in the window's font at a pixel size, measured the classic way.
    std::function<int(int px)> TextHeight;
};

std::unique_ptr<TForm1> BuildForm1(const TFormLayout& layout, const TScreenInfo& screen);
