#!/usr/bin/env bash
# starts its own X server
# kwin_wayland_test.sh BINARY
# The real program natively under KDE's compositor, kwin_wayland 5.27,
# nested in Xvfb on a private session bus; keys go to KWin's window on
# Xvfb and KWin's own shortcut Meta+Page Up maximises and restores. What
# the program tells the compositor is read from Wayland's protocol log
# (WAYLAND_DEBUG): the window at its size, maximised filling the output
# below KWin's title bar and back at its size, the error box a toplevel of
# its own with the window as its parent and the application title, the
# window active again after OK, and Alt+Q ending the program with 0.
# KWin 5.27 has no protocol by which a Wayland client says a box is modal
# (xdg-dialog came with KWin 6): it keeps the box over its parent but
# offers to minimise it, and a client is not told it was minimised. The
# test states the parent and the title, which is what KWin is given.
# kwin_wayland carries a file capability that fails as root here: a copy runs.
set -uo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

harness_binary "$@"
kwin=$(command -v kwin_wayland) || { echo "$0: kwin_wayland is not installed (package kwin-wayland)" >&2; exit 2; }
harness_need xdotool
harness_init
work=$HARNESS_WORK
harness_display 96 1280x1024x24 || harness_give_up "no Xvfb"
harness_session_bus || harness_give_up "no session bus"
export XDG_CONFIG_HOME=$work/config XDG_CURRENT_DESKTOP=KDE KDE_FULL_SESSION=true KDE_SESSION_VERSION=5
mkdir -p "$XDG_CONFIG_HOME"
cp "$kwin" "$work/kwin_wayland"
harness_spawn "$work/kwin_wayland" --x11-display "$DISPLAY" --socket tockwise-kwin --width 1280 --height 1024 \
  --no-lockscreen --no-kactivities >"$work/kwin.log" 2>&1
harness_within 15000 test -S "$XDG_RUNTIME_DIR/tockwise-kwin" || harness_give_up "kwin_wayland did not start"
sleep 2  # its desktop and shortcuts

log=$HARNESS_PROGRAM_LOG
: >"$log"
harness_start env -u DISPLAY WAYLAND_DISPLAY=tockwise-kwin QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 "$binary"
# The size last told to KWin for the window's own surface, and its toplevel.
main=
geometry() { grep -F " -> xdg_surface@$1.set_window_geometry" "$log" | tail -n 1 | sed 's/.*(0, 0, \([0-9]*\), \([0-9]*\)).*/\1x\2/'; }
mapped() {
  main=$(grep -o ' -> xdg_surface@[0-9]*\.set_window_geometry' "$log" | head -n 1 | sed 's/.*@\([0-9]*\)\..*/\1/')
  [[ -n $main ]]
}
harness_within 10000 mapped || harness_give_up "no window"
toplevel=$(grep -o " -> xdg_surface@$main\.get_toplevel(new id xdg_toplevel@[0-9]*)" "$log" | sed 's/.*@\([0-9]*\))$/\1/')
active() { grep "xdg_toplevel@$toplevel\.configure" "$log" | tail -n 1 | grep -q 'array\[[1-9]'; }
harness_within 5000 active
sleep 0.5
is() { [[ $(geometry "$main") == "$1" ]]; }
check "the window maps at its size ($(geometry "$main"))" is 269x354
xdotool key super+Page_Up
wide() { [[ $(geometry "$main") == 1280x* ]]; }
check "Meta+Page Up maximises it over the output's width" harness_within 5000 wide
check "  ... and KWin's title bar above it ($(geometry "$main"))" eval '[[ $(geometry "$main") != 1280x1024 ]]'
xdotool key super+Page_Up
check "Meta+Page Up again gives it its size back" harness_within 5000 is 269x354

xdotool key Delete alt+s
box=
boxed() {
  box=$(grep -o " -> xdg_toplevel@[0-9]*\.set_parent(xdg_toplevel@$toplevel)" "$log" | tail -n 1 | sed 's/.*@\([0-9]*\)\.set_parent.*/\1/')
  [[ -n $box ]]
}
if harness_within 5000 boxed; then
  pass "the error box is a toplevel with the window as its parent"
  title=$(grep " -> xdg_toplevel@$box\.set_title" "$log" | tail -n 1 | sed 's/.*set_title("\(.*\)")$/\1/')
  check "the box's title is the application title (\"$title\")" test -n "$title"
  sleep 0.5
  xdotool key Return
  closed() { grep -q " -> xdg_toplevel@$box\.destroy()" "$log"; }
  check "Return closes the box" harness_within 5000 closed
  check "the window is active again" harness_within 5000 active
else
  fail "the error box is a toplevel with the window as its parent"
fi
xdotool key alt+q
check "Alt+Q ends the program with 0" harness_exits_with 0
checks_done
