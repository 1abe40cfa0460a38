// The window follows the desktop's density while it runs, as a change of
// Large Text or of the screen's scaling makes it: laid out anew, in its place.
#pragma once

class TForm1;

// From now on: on X11 a change of XSETTINGS Xft/DPI or of the Xft.dpi
// resource on the root window, natively on Wayland a change of GNOME's text
// scaling told by the settings portal, and anywhere Qt's own report of the
// screen's density, lay the window out again when they give another density.
void FollowDesktopDensity(TForm1& form);
