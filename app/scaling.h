// Adapting the layout, drawn for 120 pixels per inch and a 21-pixel "0",
// to the screen it runs on. Pure arithmetic.
#pragma once

#include "model/controls.h"

constexpr int kDesignDpi = 120;
constexpr int kDesignFontPx = 18;
constexpr int kDesignTextHeight = 21;

// a * b / c rounded to the nearest whole number, halves away from zero.
int MulDiv(int a, int b, int c);

// The smallest font the window ever gets, whatever the screen says.
constexpr int kMinFontPx = 6;
// Room left around the client area for a window manager's frame, where the
// window manager was not asked for its own (TFrameExtents' default).
constexpr int kFrameAllowanceW = 8, kFrameAllowanceH = 32;
static_assert(TFrameExtents{}.Width() == kFrameAllowanceW && TFrameExtents{}.Height() == kFrameAllowanceH);

// Step 1: the window's font height on a screen of this density, at least kMinFontPx.
int WindowFontPx(int dpi);

// Step 2: the factor measured / 21 by which every control is scaled.
struct TScale {
    int M = kDesignTextHeight, D = kDesignTextHeight;
    bool Identity() const { return M == D; }
};
// The smallest factor: a third, where the window's font, 18 pixels as
// designed, comes down to kMinFontPx. Text smaller than that would not
// shrink with its controls, and below a tenth the panels' bevels and borders
// no longer fit inside them. A screen too small for the window at this
// factor does not hold it; the window then keeps its top left corner on it.
constexpr TScale kMinScale{7, kDesignTextHeight};
// The largest: sixteen, twice what the designed face measures at 1000 dpi.
// Only a face with absurd metrics asks for more, and the window would be
// larger than any screen long before.
constexpr TScale kMaxScale{16 * kDesignTextHeight, kDesignTextHeight};
// measured / 21, from kMinScale to kMaxScale.
TScale LayoutScale(int measuredTextHeight);
// The factor, bounded so that a client area of this size, with room for a
// frame, fits the available area of the screen (an empty area bounds
// nothing), and at least kMinScale.
TScale FitScale(TScale s, int clientW, int clientH, const TRect& available, const TFrameExtents& frame = {});
// The window's place, its frame's top left corner: as designed where the
// window fits there, otherwise moved inside the available area.
void PlaceWindow(int& left, int& top, int width, int height, const TRect& available,
                 const TFrameExtents& frame = {});
// Whether a client area of this size comes so near the available area's
// size that the allowance for a frame may be too small or too large (a
// title bar grows with the density): then the window manager is asked.
bool NearTheEdges(int clientW, int clientH, const TRect& available);

// Left and top edges scale, and so do right and bottom; sizes follow.
TRect ScaleBounds(const TRect& r, TScale s);
// A label's own font: its point size on this screen times the factor, at
// least kMinFontPx.
int ScaleFontPx(int px, int dpi, TScale s);
// A font as it is at the measured factor, where the screen bounds the
// factor: shrunk with everything else by bounded / measured, at least
// kMinFontPx. The same font where nothing is bounded.
int BoundFontPx(int px, TScale measured, TScale bounded);
// The factor for a font the desktop gives in points (the hint's, the error
// box's), which Qt sizes for qtDpi: to the density the form was laid out
// for, and shrunk as the screen shrank the form. 1 where they agree.
double DesktopFontFactor(const TForm& form, int qtDpi);

// The height of a text line the classic way: ascent and descent of the
// face, each rounded up, at a pixel size. A face with fewer units per em
// than a font file may have (16) measures as the designed one.
struct TFaceMetrics {
    int UnitsPerEm = 2048, WinAscent = 1854, WinDescent = 434;
};
int ClassicTextHeight(int px, const TFaceMetrics& m);
