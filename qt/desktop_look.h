// The look the desktop asks the window to be drawn in, read where desktops
// put it and followed while the program runs: GTK_THEME, GNOME's setting
// (natively on Wayland through the settings portal, on X11 and XWayland as
// XSETTINGS names the theme, Net/ThemeName), and the palette that Qt's
// platform theme hands over (KDE's colour scheme).
#pragma once

class QWidget;
class TForm;

// Sets the form's look now and whenever the desktop's request changes, for
// as long as the window lives.
void FollowDesktopLook(TForm& form, QWidget& window);
