// The desktop's text scaling where Qt does not pass it on: natively on
// Wayland, Qt 6.4 reports 96 dpi whatever the desktop's setting.
#pragma once

class QVariant;

// GNOME's text scaling setting as the settings portal names it.
extern const char* const kTextScalingGroup;  // "org.gnome.desktop.interface"
extern const char* const kTextScalingKey;    // "text-scaling-factor"

// First thing, before Qt starts: in a session where Qt may run on Wayland,
// unless Qt was told a density (QT_WAYLAND_FORCE_DPI), asks the desktop's
// settings portal for the factor, on a thread and a bus connection of its
// own, so that the answer is there by the time the window is laid out and
// nothing ever waits for it. A portal that is not running is not started,
// and one that does not answer within a fifth of a second is given up.
void AskTextScaling();
// Natively on Wayland, the factor if it has come by now, without waiting:
// 0 while no answer has come, when none will, elsewhere, or when it is out
// of GNOME's bounds (0.5 to 3).
double DesktopTextScaling();
// Once the window is up: when the portal had not answered by the time the
// window was laid out, asks again through the settings client, whose
// answer then comes as a change (TDesktopSettings::SettingChanged).
void AskTextScalingIfLate();
// A value the portal gave for the key as a factor: 0 when it is no number
// within GNOME's bounds.
double TextScalingOf(const QVariant& value);
