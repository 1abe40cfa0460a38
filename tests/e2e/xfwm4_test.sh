#!/usr/bin/env bash
# starts its own X server
# xfwm4_test.sh BINARY
# The error box under Xfce's window manager, xfwm4, with its stock settings
# (its own Xvfb, a private home and session bus, from harness.sh): framed
# with a title bar and the application title, transient for the window and
# over its middle, focused, without minimise or maximise while xfwm4 offers
# minimise on the window itself; Return closes it.
# Needs the Debian packages xfwm4, dbus, x11-utils, xdotool, wmctrl.
set -uo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

harness_binary "$@"
harness_need xfwm4 xprop xwininfo xdotool
harness_init
harness_display 120 || exit 2
harness_session_bus || exit 2  # xfwm4 reads its settings over the bus (no accessibility: NO_AT_BRIDGE)
mkdir -p "$HARNESS_WORK/home"
NO_AT_BRIDGE=1 HOME=$HARNESS_WORK/home XDG_CONFIG_HOME=$HARNESS_WORK/home/config XDG_CACHE_HOME=$HARNESS_WORK/home/cache \
  harness_wm xfwm4 --compositor=off || exit 2
within_5s() { harness_within 5000 "$@"; }

one_box() { [[ -n $(harness_other_windows) ]]; }
no_box() { [[ -z $(harness_other_windows) ]]; }

name=$(basename "$binary")
name=${name%%.*}
title=${name:0:1}$(tr '[:upper:]' '[:lower:]' <<<"${name:1}")

harness_start "$binary"
if ! harness_window || ! within_5s harness_framed "$wid"; then
  fail "the window maps under xfwm4"
  checks_done
  exit 1
fi
pass "the window maps under xfwm4"
check "xfwm4 offers minimise on the window" harness_offers "$wid" MINIMIZE

xdotool key Delete Delete Up  # the first field, emptied, stepped
if within_5s one_box && box=$(harness_other_windows | head -n 1); then
  pass "an emptied field and Up open an error box"
  harness_box_checks xfwm4 "$box" "$title"
  active=$(xprop -root _NET_ACTIVE_WINDOW | sed -n 's/.*# \(0x[0-9a-f]*\).*/\1/p')
  check "the box is the active window" test "$((active))" -eq "$box"
  xdotool key Return
  check "Return closes the box" within_5s no_box
else
  fail "an emptied field and Up open an error box"
fi

harness_program_messages
checks_done
