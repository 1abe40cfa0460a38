#!/usr/bin/env bash
# starts its own X server
# small_screen_gnome_shell_test.sh BINARY
# The real program natively under the full GNOME Shell 43 on a small screen:
# an 800x600 monitor with GNOME's text scaling at 2 and at 3, the shell's
# own setting (which grows its top bar) and the stand-in settings portal's
# (settings_portal.py) for the program. At that density the window is
# taller than the monitor, and the top bar keeps the top of it: the whole
# framed window, as GNOME Shell has it, lies in the work area below the top
# bar, which it fills within a step of its scale; it is the program's one
# window there, and the program runs on.
# Needs the Debian packages gnome_shell_desktop.sh names.
set -uo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/harness.sh"
. "$(dirname "${BASH_SOURCE[0]}")/mutter_desktop.sh"
. "$(dirname "${BASH_SOURCE[0]}")/gnome_shell_desktop.sh"
. "$(dirname "${BASH_SOURCE[0]}")/settings_portal.sh"

harness_binary "$@"
factor=${SMALL_SCREEN_FACTOR:-}
if [[ -z $factor ]]; then
  # Each factor on a GNOME Shell of its own, which reads its text scaling at the start.
  status=0
  for factor in 2 3; do
    SMALL_SCREEN_FACTOR=$factor bash "$0" "$@" || status=$?
  done
  exit "$status"
fi
# The stand-in portal takes its name before GNOME Shell has the bus start the real one.
mutter_monitor=800x600 gnome_interface_settings="text-scaling-factor=$factor.0" \
  gnome_shell_first="start_portal $factor" gnome_shell_desktop "$@"
echo "-- text scaling $factor: the work area below the top bar is ${aw}x$ah+$ax+$ay"
harness_start env -u DISPLAY -u XAUTHORITY WAYLAND_DISPLAY="$wayland" QT_QPA_PLATFORM=wayland "$binary"
if harness_within 10000 is main '$focused == true'; then
  sleep 0.5
  of main
  check "text scaling $factor: the framed window ${w}x$h+$x+$y lies in the work area ${aw}x$ah+$ax+$ay" \
    test "$x" -ge "$ax" -a "$y" -ge "$ay" -a $((x + w)) -le $((ax + aw)) -a $((y + h)) -le $((ay + ah))
  # One step of the window's scale, a 21st of its layout at 120 dpi, is 22 pixels down.
  check "text scaling $factor: the work area bounds it, which it fills within a step of its scale" \
    test "$h" -gt $((ah - 22))
  windows=$(shell_eval "global.get_window_actors().filter(a => a.meta_window.get_pid() === $pid).length")
  check "text scaling $factor: it is the program's one window ($windows)" test "$windows" == 1
else
  fail "text scaling $factor: the window maps and has the focus"
fi
check "text scaling $factor: the program is still running" harness_alive
harness_stop
stop_portal
harness_program_messages
checks_done
