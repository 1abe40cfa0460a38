# shellcheck shell=bash
# Sourced by the test command and by harness.sh. A test runs on the desktop
# it starts itself, whatever the developer's own: the name of that desktop
# would give the program its theme (Qt's GNOME theme draws another error
# box), and its scaling or style settings other pixels. Scripts that play a
# desktop set these again themselves.
unset XDG_CURRENT_DESKTOP XDG_SESSION_DESKTOP DESKTOP_SESSION GNOME_DESKTOP_SESSION_ID \
  KDE_FULL_SESSION KDE_SESSION_VERSION SWAYSOCK I3SOCK GTK_THEME GDK_SCALE GDK_DPI_SCALE \
  QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS \
  QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING QT_FONT_DPI QT_WAYLAND_FORCE_DPI \
  QT_SCALE_FACTOR_ROUNDING_POLICY QT_IM_MODULE XMODIFIERS
