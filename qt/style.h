// The model's colours and fonts as Qt draws them.
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>

#include "model/controls.h"

// The classic button colours the window was designed with: face 192,
// shadow 128, highlight 255; black on white where text is edited or shown.
QPalette ClassicPalette();
QColor ToQColor(TColor c);
const QFont& ToQFont(const TFont& f);
