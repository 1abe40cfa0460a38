#!/usr/bin/env bash
# starts its own X server
# openbox_test.sh BINARY
# The real program under a real window manager: its own Xvfb at 120 dpi and
# openbox with a private configuration (harness.sh), so that no user setting
# matters. Checks, as a user sees them: the window maps at its
# size; its maximise button fills the work area and pressing it again brings
# back the designed size; dragging the frame does not resize it; the error box
# belongs to the window (transient for it, over its middle, no minimise); the
# close button ends the program with exit code 0.
set -uo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

harness_binary "$@"
harness_need openbox wmctrl xdotool xprop xwininfo xmessage
harness_init
harness_display 120 || exit 2
harness_openbox || exit 2

# Retries COMMAND... every 50 ms for up to 5 s.
within_5s() { harness_within 5000 "$@"; }

# ---- geometry as the window manager shows it
# "X Y W H" of the client area of window $1 on the screen.
client() { harness_geometry "$1"; }
size() { client "$1" | awk '{print $3 "x" $4}'; }
size_is() { [[ $(size "$1") == "$2" ]]; }
frame_is() { [[ $(harness_frame "$1") == "$2" ]]; }
# The title-bar buttons of the Clearlooks theme, NLIMC layout: 14 pixels wide,
# centred 11 pixels below the frame's top; their centres lie 11 (close),
# 29 (maximise) and 47 (minimise) pixels left of the frame's right edge.
button() {  # button WINDOW close|maximise
  local fx fy fw fh from_right
  read -r fx fy fw fh < <(harness_frame "$1") || return 1
  case $2 in close) from_right=11 ;; maximise) from_right=29 ;; esac
  xdotool mousemove $((fx + fw - 1 - from_right)) $((fy + 11)) click 1
}
# Drags the bottom-right corner of the frame of window $1 by 120,90 pixels.
drag_corner() {
  local fx fy fw fh x y s
  read -r fx fy fw fh < <(harness_frame "$1") || return 1
  x=$((fx + fw - 2)) y=$((fy + fh - 2))
  xdotool mousemove "$x" "$y" sleep 0.1 mousedown 1 sleep 0.1
  for s in 1 2 3 4 5 6; do xdotool mousemove $((x + 20 * s)) $((y + 15 * s)) sleep 0.05; done
  xdotool mouseup 1
  sleep 0.3
}
maximised() {
  local state
  state=$(xprop -id "$1" _NET_WM_STATE)
  [[ $state == *_NET_WM_STATE_MAXIMIZED_VERT* && $state == *_NET_WM_STATE_MAXIMIZED_HORZ* ]]
}
not_maximised() { ! maximised "$1"; }
allowed() { xprop -id "$1" _NET_WM_ALLOWED_ACTIONS; }

# Other windows of the program that the window manager manages, in decimal.
other_windows() {
  local id owner
  wmctrl -lp | while read -r id _ owner _; do
    [[ $owner == "$pid" && $((id)) -ne $wid ]] && echo $((id))
  done
}
one_other_window() { [[ -n $(other_windows) ]]; }
no_other_window() { [[ -z $(other_windows) ]]; }
framed() { harness_frame "$1" >/dev/null && [[ $(xprop -id "$1" WM_STATE) == *Normal* ]]; }

# ---- the window maps at its size, its frame where the layout puts it
harness_start "$binary"
if ! harness_window || ! within_5s framed "$wid"; then
  fail "the window maps under openbox"
  echo "$passed passed, $failed failed"
  exit 1
fi
pass "the window maps under openbox"
check "the window is 353 by 465" size_is "$wid" 353x465
check "its frame is at 277,157" eval '[[ $(harness_frame "$wid") == "277 157 "* ]]'

# ---- the maximise button fills the work area; again, it restores
read -r _ _ work_w work_h < <(xprop -root _NET_WORKAREA | sed -n 's/.*= //; s/,//gp')
workarea="0 0 $work_w $work_h"
button "$wid" maximise
if within_5s maximised "$wid" && within_5s frame_is "$wid" "$workarea"; then
  pass "the maximise button fills the work area ($workarea)"
  button "$wid" maximise
  if within_5s not_maximised "$wid" && within_5s size_is "$wid" 353x465; then
    pass "pressing it again brings back 353 by 465"
  else
    fail "pressing it again brings back 353 by 465 (now $(size "$wid"))"
  fi
else
  fail "the maximise button fills the work area ($workarea; frame now $(harness_frame "$wid"), allowed: $(allowed "$wid" | sed 's/.*= //'))"
  fail "pressing it again brings back 353 by 465 (never maximised)"
  maximised "$wid" && wmctrl -i -r "$wid" -b remove,maximized_vert,maximized_horz
fi

# ---- the user cannot resize it. The same drag does resize a plain window,
# which shows that the gesture reaches openbox.
harness_spawn xmessage -geometry 200x100+700+600 control >/dev/null 2>&1
control_pid=$!
control=$(timeout 10 xdotool search --sync --onlyvisible --name '^xmessage$' 2>/dev/null | head -n 1)
if [[ -n $control ]] && within_5s framed "$control"; then
  control_size=$(size "$control")
  drag_corner "$control"
  control_resized=$([[ $(size "$control") != "$control_size" ]] && echo yes)
else
  control_resized=
fi
harness_kill "$control_pid"
if [[ -n $control_resized ]]; then
  drag_corner "$wid"
  check "dragging the frame's corner leaves it 353 by 465" size_is "$wid" 353x465
else
  fail "dragging the frame's corner leaves it 353 by 465 (the drag did not resize a plain window either)"
fi
wmctrl -i -r "$wid" -e 0,-1,-1,500,600  # _NET_MOVERESIZE_WINDOW, as a pager sends it
sleep 0.3
check "a resize request through the window manager leaves it 353 by 465" size_is "$wid" 353x465

# ---- the error box belongs to the window: empty "min" of Time 1, then "Sum"
minedit1_centre=(53 89)  # Panel2 6 + Panel3 17,17 + Panel4 13,53 + 1,1 + 16,12
sum_centre=(96 291)      # Label13: 6 + Panel11 17,256 + Panel12 4,4 + Panel13 8,8 + 2,2 + 57,12
xdotool mousemove --window "$wid" "${minedit1_centre[@]}" click 1 sleep 0.1 key ctrl+a Delete
xdotool mousemove --window "$wid" "${sum_centre[@]}" click 1
if within_5s one_other_window && box=$(other_windows | head -n 1) && within_5s framed "$box"; then
  pass "an empty field and \"Sum\" open an error box"
  transient=$(xprop -id "$box" WM_TRANSIENT_FOR | sed -n 's/.*# //p')
  check "the box is transient for the main window" test "$((transient))" -eq "$wid"
  actions=$(allowed "$box")
  offers_no() { [[ $actions != *_NET_WM_ACTION_$1* ]]; }
  for action in MINIMIZE MAXIMIZE_VERT; do
    check "the box offers no _NET_WM_ACTION_$action" offers_no "$action"
  done
  # Over the window's middle; Qt places dialogs up to about a title bar's
  # height off the exact centre.
  read -r mx my mw mh < <(harness_frame "$wid")
  read -r bx by bw bh < <(harness_frame "$box")
  dx=$((bx + bw / 2 - mx - mw / 2)) dy=$((by + bh / 2 - my - mh / 2))
  check "the box is over the middle of the window (off by $dx,$dy)" test $((dx * dx + dy * dy)) -le $((32 * 32))
  xdotool key Return
  check "Return closes the box" within_5s no_other_window
else
  fail "an empty field and \"Sum\" open an error box"
fi

# ---- the close button ends the program with 0
if harness_alive; then
  button "$wid" close
  check "the close button ends the program with exit code 0" harness_exits_with 0
else
  fail "the close button ends the program with exit code 0 (it ended before)"
fi

harness_program_messages
checks_done
