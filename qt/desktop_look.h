// The look the desktop asks the window to be drawn in, read where desktops
// put it and followed while the program runs: GTK_THEME, GNOME's theme as
// XSETTINGS names it (Net/ThemeName), and the palette that Qt's platform
// theme hands over (KDE's colour scheme).
#pragma once

class QWidget;
class TForm;

// Sets the form's look now and whenever the desktop's request changes, for
// as long as the window lives.
void FollowDesktopLook(TForm& form, QWidget& window);
