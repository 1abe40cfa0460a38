// The model's colours and fonts as Qt draws them, in the window's look.
#pragma once

#include <optional>

#include <QColor>
#include <QFont>
#include <QPalette>

#include "model/controls.h"

// The classic button colours the window was designed with: face 192,
// shadow 128, highlight 255; black on white where text is edited or shown.
QPalette ClassicPalette();
// The palette of the window's widgets in a look: the classic one in the design's.
QPalette PaletteOf(const TLook& look);
// The error box's: none in the design's look, which leaves it the desktop's.
std::optional<QPalette> BoxPaletteOf(const TLook& look);
QColor ToQColor(TColor c, const TLook& look);
const QFont& ToQFont(const TFont& f);

// How a label is drawn in a look: in its own colour and font, or, where the
// look shows relief by weight, in the text's colour, bold when raised; a
// back label then not at all.
struct TLabelDrawing {
    bool Drawn = true;
    QColor Color;
    QFont Font;
};
TLabelDrawing DrawingOf(const TLabel& label, const TLook& look);
