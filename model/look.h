// The colours a window is drawn in and how its captions show their relief:
// the design's, or a high-contrast look that a desktop asks for.
#pragma once

#include "model/types.h"

// The system's colours of a selection, which the design leaves to the platform.
constexpr TColor clHighlight = -14;
constexpr TColor clHighlightText = -15;

struct TLook {
    // What the system colours stand for.
    TColor Face = 0xC0C0C0, Shadow = 0x808080, Highlight = 0xFFFFFF;
    // Text where it is edited or shown, on its ground; a selection.
    TColor Text = 0x000000, Ground = 0xFFFFFF, Selection = clHighlight, SelectionText = clHighlightText;
    // The design's captions show relief by the fringe of a back label in
    // the system colours; without it every caption is in Text on Face, a
    // raised one bold and an engraved one regular, and back labels are not drawn.
    bool Fringe = true;
    bool operator==(const TLook&) const = default;
};
