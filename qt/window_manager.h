// What the X window manager does that the window must know before it is
// shown: the frame it puts round a window, which a layout bounded by the
// screen must leave room for, whether it keeps to a resize step when it
// maximises, and whether it attaches a modal dialog to its parent.
#pragma once

#include <optional>

#include "model/controls.h"

// Asked of the window manager (_NET_REQUEST_FRAME_EXTENTS) for a window of
// the program's own, made for the question and never shown. None off X11,
// under a window manager that does not offer it, or with no answer within
// a fifth of a second.
std::optional<TFrameExtents> AskFrameExtents();

// Whether the running window manager keeps to a window's resize step when
// it maximises it, and would leave a window with a step wider than the
// screen at its size (KWin 5.27 does); false off X11 and with none running.
bool MaximiseKeepsTheResizeStep();

// Whether the running X window manager is GNOME's (GNOME Shell, or mutter on
// its own), which attaches a modal dialog to its parent, moving it with
// the parent and offering no minimise on it, but only when it is typed
// a dialog and nothing before that; false off X11 and with none running.
bool AttachesModalDialogs();

// A tiling desktop (sway, i3), which tiles every window it may resize and
// floats one whose least and largest sizes are the same: there the window
// has no other size, and no maximise, which such a desktop does not offer
// anyway (fullscreen still fills the screen).
bool TilingDesktop();
