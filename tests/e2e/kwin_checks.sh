# shellcheck shell=bash
# shellcheck disable=SC2154  # binary, wid and box: harness.sh and the caller
# kwin_checks.sh: what the program must be on X11 under KWin, sourced by
# kwin_test.sh (kwin_x11 on Xvfb) and kwin_wayland_test.sh (through
# kwin_wayland's XWayland), after harness.sh.
#   kwin_x11_checks WHERE SIZE   the program started on $DISPLAY under KWin:
#       the window at SIZE, maximise filling the work area and restore
#       giving SIZE back, the error box framed, titled, transient and modal,
#       brought back when minimised, the focus back in the window after OK,
#       and Alt+Q ending the program with 0. WHERE names the run in the checks.
#   kwin_key KEY...              how keys reach the program: xdotool on
#       $DISPLAY unless the caller defines it again (KWin's own window on
#       an outer display, through its XWayland).
kwin_key() { xdotool key "$@"; }

kwin_x11_checks() {
  local where=$1 size=$2 w h aw ah caption transient
  harness_start "$binary"
  if ! harness_window || ! harness_within 5000 harness_framed "$wid"; then
    fail "$where: the window maps"
    harness_stop
    return
  fi
  harness_within 5000 harness_focused
  sleep 0.5
  read -r _ _ w h < <(harness_geometry "$wid")
  check "$where: the window maps at its size (${w}x$h)" test "${w}x$h" == "$size"
  # The work area, or the whole screen where KWin sets none (no panel here).
  read -r _ _ aw ah < <(xprop -root _NET_WORKAREA | sed -n 's/.*= //; s/,//gp')
  [[ -n ${ah:-} ]] || read -r aw ah < <(xwininfo -root | awk '/Width:/ {w = $NF} /Height:/ {h = $NF} END {print w, h}')
  wmctrl -i -r "$wid" -b add,maximized_vert,maximized_horz
  filled() { local fw fh; read -r _ _ fw fh < <(harness_frame "$wid") && [[ $fw -eq $aw && $fh -eq $ah ]]; }
  check "$where: maximised, the frame fills the work area (${aw}x$ah)" harness_within 5000 filled
  wmctrl -i -r "$wid" -b remove,maximized_vert,maximized_horz
  restored() { local rw rh; read -r _ _ rw rh < <(harness_geometry "$wid") && [[ ${rw}x$rh == "$size" ]]; }
  check "$where: restored, $size again" harness_within 5000 restored

  # The box: the minutes of Time 1 emptied, then Alt+S.
  harness_within 5000 harness_focused
  kwin_key Delete alt+s
  box_shown() { box=$(harness_other_windows | head -n 1) && [[ -n $box ]] && harness_framed "$box"; }
  if harness_within 5000 box_shown; then
    read -r _ _ top _ < <(harness_extents "$box")
    check "$where: KWin frames the box with a title bar (${top:-no} pixels high)" test "${top:-0}" -ge 20
    caption=$(xprop -id "$box" _NET_WM_NAME | sed -n 's/.*= "\(.*\)"$/\1/p')
    check "$where: its caption is the application title (\"$caption\")" test -n "$caption"
    transient=$(xprop -id "$box" WM_TRANSIENT_FOR | sed -n 's/.*# //p')
    check "$where: the box is transient for the window" test "$((transient))" -eq "$wid"
    check "$where: KWin holds the box modal (_NET_WM_STATE_MODAL)" eval '[[ $(xprop -id "$box" _NET_WM_STATE) == *MODAL* ]]'
    xdotool windowminimize "$box"
    shown() { [[ $(xprop -id "$box" WM_STATE 2>/dev/null) == *Normal* ]] || { box=$(harness_other_windows | head -n 1) && [[ -n $box && $(xprop -id "$box" WM_STATE) == *Normal* ]]; }; }
    sleep 0.5
    check "$where: minimised, the box is shown again" harness_within 5000 shown
    focus_box() { [[ $(xdotool getwindowfocus) == "$box" ]] || { xdotool windowactivate "$box" 2>/dev/null; false; }; }
    harness_within 5000 focus_box
    kwin_key Return
    box_gone() { [[ -z $(harness_other_windows) ]]; }
    check "$where: OK closes the box" harness_within 5000 box_gone
    check "$where: the focus is back in the window" harness_within 5000 harness_focused
  else
    fail "$where: the error box shows"
  fi
  kwin_key alt+q
  check "$where: Alt+Q ends the program with 0" harness_exits_with 0
}
