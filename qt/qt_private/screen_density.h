// Tells Qt that the desktop's density changed while the program runs.
#pragma once

class QScreen;

// Soon (QScreen::logicalDotsPerInchChanged says when) the screen's logical
// density is dpi, as Qt itself would have
// read it at start: point sizes (the hint's, the error box's) and the
// style's metrics (the box's margins and icon) follow it. Qt's xcb plugin
// reads Xft.dpi only once; this is the change it does not see.
void SetLogicalDpi(QScreen* screen, int dpi);
