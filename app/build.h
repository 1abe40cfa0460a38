// Builds the main window from its layout, scaled to the screen.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/layout.h"

struct TScreenInfo {
    int Dpi = 120;
    // The height of "0" in the window's font at a pixel size, measured the classic way.
    std::function<int(int px)> TextHeight;
    // The advance of a text in a font, a caption as it is shown; none:
    // labels keep their table sizes.
    std::function<int(const TFont& font, const std::string& text)> TextWidth;
    // The captions are shown in another language than the table's English.
    bool Translated = false;
    // The screen's area for windows; empty: no bound.
    TRect Available;
    // The frame the window manager puts round a window, asked of it; none
    // (or no answer): the allowance.
    std::function<std::optional<TFrameExtents>()> FrameExtents;
    // The size a window may take, asked of the compositor where the
    // screen's area does not leave out its panels; none (or no answer):
    // the whole of Available.
    std::function<std::optional<TRect>()> WorkArea;
};

// Whether the window, at the size the screen's density asks for, comes
// near the edges of the screen's area: only then are the window manager
// and the compositor asked what room they leave it.
bool NearTheEdges(const TFormLayout& layout, const TScreenInfo& screen);

std::unique_ptr<TForm1> BuildForm1(const TFormLayout& layout, const TScreenInfo& screen);

// Every control's place and size, the fonts and the window's size for a
// screen: at the start, and again when the desktop's density changes.
void LayOutForm1(TForm1& form, const TFormLayout& layout, const TScreenInfo& screen);
