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
offers() { [[ $(xprop -id "$1" _NET_WM_ALLOWED_ACTIONS) == *_NET_WM_ACTION_$2* ]]; }
offers_no() { offers "$1" "" && ! offers "$1" "$2"; }  # a list of actions without $2
check "xfwm4 offers minimise on the window" offers "$wid" MINIMIZE

xdotool key Delete Delete Up  # the first field, emptied, stepped
if within_5s one_box && box=$(harness_other_windows | head -n 1); then
  pass "an emptied field and Up open an error box"
  check "xfwm4 frames the box" within_5s harness_framed "$box"
  read -r _ _ top _ < <(harness_extents "$box")
  check "the frame has a title bar (${top:-no} pixels high)" test "${top:-0}" -ge 20
  caption=$(xprop -id "$box" _NET_WM_NAME | sed -n 's/.*= "\(.*\)"$/\1/p')
  check "its caption is the application title \"$title\" (\"$caption\")" test "$caption" == "$title"
  transient=$(xprop -id "$box" WM_TRANSIENT_FOR | sed -n 's/.*# //p')
  check "the box is transient for the window" test "$((transient))" -eq "$wid"
  for action in MINIMIZE MAXIMIZE_VERT; do
    check "xfwm4 offers no _NET_WM_ACTION_$action on the box" offers_no "$box" "$action"
  done
  active=$(xprop -root _NET_ACTIVE_WINDOW | sed -n 's/.*# \(0x[0-9a-f]*\).*/\1/p')
  check "the box is the active window" test "$((active))" -eq "$box"
  if read -r mx my mw mh < <(harness_frame "$wid") && read -r bx by bw bh < <(harness_frame "$box"); then
    dx=$((bx + bw / 2 - mx - mw / 2)) dy=$((by + bh / 2 - my - mh / 2))
    check "the box is over the middle of the window (off by $dx,$dy)" test $((dx * dx + dy * dy)) -le $((32 * 32))
  else
    fail "the box is over the middle of the window (no frame to measure)"
  fi
  xdotool key Return
  check "Return closes the box" within_5s no_box
else
  fail "an emptied field and Up open an error box"
fi

harness_program_messages
checks_done
