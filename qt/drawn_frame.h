// The frame Qt draws itself round the window natively on Wayland, where the
// compositor leaves frames to the program (mutter, weston). Qt 6.4.2 knows
// its size only once the window is shown.
#pragma once

#include <optional>

#include "model/controls.h"

class QWidget;

// The shown main window's frame as Qt draws it; none off Wayland, before
// the window is shown, and where the compositor draws the frame.
std::optional<TFrameExtents> DrawnFrame();

// Natively on Wayland, once the main window was first shown: from now on
// DrawnFrame is its frame. False elsewhere.
bool FrameDrawnRound(QWidget& window);
