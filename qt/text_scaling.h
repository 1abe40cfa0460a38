// The desktop's text scaling where Qt does not pass it on: natively on
// Wayland, Qt 6.4 reports 96 dpi whatever the desktop's setting.
#pragma once

// GNOME's text scaling factor (org.gnome.desktop.interface
// text-scaling-factor, 0.5 to 3) as the desktop's settings portal serves
// it on the session bus; 0 when there is no portal, no such setting, or no
// answer within a quarter of a second. A portal that is not running is not
// started for it.
double DesktopTextScaling();
