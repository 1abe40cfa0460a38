// The frame an X window manager puts round a window, before the window is
// shown: what a layout bounded by the screen must leave room for.
#pragma once

#include <optional>

#include "model/controls.h"

// Asked of the window manager (_NET_REQUEST_FRAME_EXTENTS) for a window of
// the program's own, made for the question and never shown. None off X11,
// under a window manager that does not offer it, or with no answer within
// a fifth of a second.
std::optional<TFrameExtents> AskFrameExtents();
