// What a Wayland compositor tells a new window of the room it has, before
// the window is shown: the work area, less its panels (GNOME Shell's top
// bar), which Qt 6.4.2 never hears of, as it binds xdg-shell below the
// version that carries it, and which QScreen natively does not know.
#pragma once

#include <optional>

#include "model/controls.h"

// The size the compositor bounds a new toplevel to (xdg_toplevel's
// configure_bounds), asked on a Wayland connection of the program's own
// for a toplevel made for the question and never given a buffer, so never
// shown. None off Wayland, where the compositor offers xdg-shell below
// version 4 or sends no bounds, and with no answer within a fifth of a
// second.
std::optional<TRect> AskCompositorBounds();
