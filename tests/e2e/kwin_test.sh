#!/usr/bin/env bash
# starts its own X server
# kwin_test.sh BINARY
# The real program under KDE's window manager, kwin_x11 5.27, on Xvfb with a
# private session bus, as a Plasma X11 session runs it (and Plasma on
# Wayland runs the program through XWayland without qt6-wayland): the
# window at its size, maximise filling the work area and restore giving the
# size back, the error box framed, titled, modal and transient, brought back
# when minimised, the focus back in the field after OK, and Alt+Q ending the
# program with 0. kwin_x11 carries a file capability that fails as root
# here: a copy of it runs.
set -uo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

harness_binary "$@"
kwin=$(command -v kwin_x11) || { echo "$0: kwin_x11 is not installed (package kwin-x11)" >&2; exit 2; }
harness_need xdotool xwininfo xprop wmctrl
harness_init
work=$HARNESS_WORK
harness_display 120 || harness_give_up "no Xvfb"
harness_session_bus || harness_give_up "no session bus"
export XDG_CONFIG_HOME=$work/config XDG_CURRENT_DESKTOP=KDE KDE_FULL_SESSION=true KDE_SESSION_VERSION=5
mkdir -p "$XDG_CONFIG_HOME"
cp "$kwin" "$work/kwin_x11"
harness_wm "$work/kwin_x11" --replace || harness_give_up "kwin_x11 did not start"

harness_start "$binary"
harness_window --focus || harness_give_up "no window"
harness_within 5000 harness_framed "$wid"
sleep 0.5
read -r _ _ w h < <(harness_geometry "$wid")
check "the window maps at its size (${w}x$h)" test "${w}x$h" == 353x465
# The work area, or the whole screen where KWin sets none (no panel here).
read -r _ _ aw ah < <(xprop -root _NET_WORKAREA | sed -n 's/.*= //; s/,//gp')
[[ -n ${ah:-} ]] || read -r aw ah < <(xwininfo -root | awk '/Width:/ {w = $NF} /Height:/ {h = $NF} END {print w, h}')
wmctrl -i -r "$wid" -b add,maximized_vert,maximized_horz
filled() { read -r _ _ fw fh < <(harness_frame "$wid") && [[ $fw -eq $aw && $fh -eq $ah ]]; }
check "maximised, the frame fills the work area (${aw}x$ah)" harness_within 5000 filled
wmctrl -i -r "$wid" -b remove,maximized_vert,maximized_horz
restored() { read -r _ _ rw rh < <(harness_geometry "$wid") && [[ ${rw}x$rh == 353x465 ]]; }
check "restored, 353x465 again" harness_within 5000 restored

# The box: the minutes of Time 1 emptied, then Alt+S.
harness_within 5000 harness_focused
xdotool key Delete alt+s
# shellcheck disable=SC2119  # it takes no arguments
box_shown() { box=$(harness_other_windows | head -n 1) && [[ -n $box ]] && harness_framed "$box"; }
if harness_within 5000 box_shown; then
  read -r _ _ top _ < <(harness_extents "$box")
  check "KWin frames the box with a title bar (${top:-no} pixels high)" test "${top:-0}" -ge 20
  caption=$(xprop -id "$box" _NET_WM_NAME | sed -n 's/.*= "\(.*\)"$/\1/p')
  check "its caption is the application title (\"$caption\")" test -n "$caption"
  transient=$(xprop -id "$box" WM_TRANSIENT_FOR | sed -n 's/.*# //p')
  check "the box is transient for the window" test "$((transient))" -eq "$wid"
  check "KWin holds the box modal (_NET_WM_STATE_MODAL)" eval '[[ $(xprop -id "$box" _NET_WM_STATE) == *MODAL* ]]'
  xdotool windowminimize "$box"
  shown() { [[ $(xprop -id "$box" WM_STATE 2>/dev/null) == *Normal* ]] || { box=$(harness_other_windows | head -n 1) && [[ -n $box && $(xprop -id "$box" WM_STATE) == *Normal* ]]; }; }
  sleep 0.5
  check "minimised, the box is shown again" harness_within 5000 shown
  focus_box() { [[ $(xdotool getwindowfocus) == "$box" ]] || { xdotool windowactivate "$box" 2>/dev/null; false; }; }
  harness_within 5000 focus_box
  xdotool key Return
  box_gone() { [[ -z $(harness_other_windows) ]]; }
  check "OK closes the box" harness_within 5000 box_gone
  check "the focus is back in the window" harness_within 5000 harness_focused
else
  fail "the error box shows"
fi
xdotool key alt+q
check "Alt+Q ends the program with 0" harness_exits_with 0
checks_done
