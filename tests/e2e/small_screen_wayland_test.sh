#!/usr/bin/env bash
# starts its own X server
# small_screen_wayland_test.sh BINARY
# The real program natively on Wayland on a small screen that bounds the
# window's scale: GNOME's compositor (mutter headless, mutter_desktop.sh) on
# an 800x600 monitor, with GNOME's text scaling at 2 and at 3 from a
# stand-in settings portal (settings_portal.py). Mutter leaves the frame to
# the program, and Qt draws its own. At each factor the framed window the
# program tells mutter (Wayland's protocol log) fits the monitor and takes
# nearly all of its height, and mutter's screen cast shows that whole framed
# size drawn: nothing of the window is off the screen.
# Needs the Debian packages mutter, xwayland, dbus, pipewire, wireplumber,
# gstreamer1.0-tools, gstreamer1.0-pipewire, gstreamer1.0-plugins-good,
# qt6-wayland, python3-dbus, python3-gi and imagemagick.
set -uo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/harness.sh"
. "$(dirname "${BASH_SOURCE[0]}")/mutter_desktop.sh"
. "$(dirname "${BASH_SOURCE[0]}")/settings_portal.sh"

harness_binary "$@"
harness_need mutter Xwayland pipewire wireplumber gst-launch-1.0 gst-inspect-1.0 convert
mutter_desktop_need pipewiresrc pngenc

harness_init
work=$HARNESS_WORK
harness_session_bus || exit 2
mkdir -p "$work/home"
export HOME=$work/home XDG_CONFIG_HOME=$work/home/config XDG_DATA_HOME=$work/home/data
export XDG_STATE_HOME=$work/home/state XDG_CACHE_HOME=$work/home/cache
unset DISPLAY WAYLAND_DISPLAY XAUTHORITY QT_QPA_PLATFORM
monitor_w=800 monitor_h=600
mutter_monitor=${monitor_w}x$monitor_h mutter_desktop tockwise-small
mutter_control "$python"
unset DISPLAY XAUTHORITY
desktop=$work/desktop.png window=$work/window.png
tell shot "$desktop" || harness_give_up "no screen-cast frame of the empty desktop"

for factor in 2 3; do
  start_portal "$factor" || harness_give_up "the stand-in settings portal did not start"
  forget_protocol
  harness_start env WAYLAND_DISPLAY=$wayland QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client "$binary"
  at=
  # Drawn as large as it last told mutter: its whole framed size on the monitor.
  if harness_within 10000 told_anew window none && sleep 1 && at=$(found "$(told window)" "$desktop" "$window"); then
    IFS='x+' read -r w h _ <<<"$at"
    check "text scaling $factor: the framed window fits ${monitor_w}x$monitor_h ($(told window), drawn at $at)" \
      test "$w" -le "$monitor_w" -a "$h" -le "$monitor_h"
    # One step of the window's scale, a 21st of its layout at 120 dpi, is 22 pixels down.
    check "text scaling $factor: the monitor bounds it, which it fills within a step of its scale" \
      test "$h" -gt $((monitor_h - 22))
  else
    fail "text scaling $factor: the window is drawn whole, as large as it told mutter ($(told window), drawn ${at:-nowhere})"
  fi
  check "text scaling $factor: the program is still running" harness_alive
  harness_stop
  stop_portal
done
forget_protocol

harness_program_messages
checks_done
