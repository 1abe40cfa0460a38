#!/usr/bin/env bash
# starts its own X server
# xfwm4_maximise_test.sh BINARY
# The window's frame under xfwm4 (from harness.sh: its own Xvfb, a private
# session bus and home): maximised, as its window menu asks, it fills the work
# area and comes back at its size; a drag of the frame's corner leaves its
# size; the error box's frame is centred on the window's frame, the first
# time and the second (xfwm4_test.sh checks the box itself).
set -uo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

[[ $# -eq 1 ]] || { echo "usage: $0 BINARY" >&2; exit 2; }
binary=$(realpath "$1") || exit 2
harness_need xfwm4 wmctrl xdotool xprop xwininfo

harness_init
work=$HARNESS_WORK
within_5s() { harness_within 5000 "$@"; }
harness_display || harness_give_up "no X display"
# xfwm4 reads its settings through xfconfd, and Qt asks for the AT-SPI bus:
# both started here rather than by the bus on demand, so that they are ours
# to stop.
harness_session_bus || harness_give_up "no session bus"
harness_a11y_bus || harness_give_up "no AT-SPI bus"
harness_spawn /usr/lib/x86_64-linux-gnu/xfce4/xfconf/xfconfd >"$work/xfconfd.log" 2>&1
mkdir -p "$work/xfwm4"
HOME=$work/xfwm4 XDG_CONFIG_HOME=$work/xfwm4 harness_wm xfwm4 --compositor=off || harness_give_up "no xfwm4"

client() { harness_geometry "$1"; }
size_is() { [[ $(client "$1" | awk '{print $3 "x" $4}') == "$2" ]]; }
maximised() { local s; s=$(xprop -id "$1" _NET_WM_STATE); [[ $s == *MAXIMIZED_VERT* && $s == *MAXIMIZED_HORZ* ]]; }
other_windows() {
  local id owner
  wmctrl -lp | while read -r id _ owner _; do
    [[ $owner == "$pid" && $((id)) -ne $wid ]] && echo $((id))
  done
}

harness_start "$binary"
if ! harness_window || ! within_5s harness_frame "$wid" >/dev/null; then
  harness_give_up "the window does not map under xfwm4"
fi
pass "the window maps under xfwm4"
check "it offers maximise" eval '[[ $(xprop -id "$wid" _NET_WM_ALLOWED_ACTIONS) == *MAXIMIZE_HORZ* ]]'

# The work area of the first desktop; xfwm4 gives one for each.
read -r _ _ work_w work_h _ < <(xprop -root _NET_WORKAREA | sed -n 's/.*= //; s/,//gp')
wmctrl -i -r "$wid" -b add,maximized_vert,maximized_horz
if within_5s maximised "$wid" && within_5s eval '[[ $(harness_frame "$wid") == "0 0 $work_w $work_h" ]]'; then
  pass "maximised, its frame fills the work area (${work_w}x${work_h})"
else
  fail "maximised, its frame fills the work area (${work_w}x${work_h}; now $(harness_frame "$wid"))"
fi
wmctrl -i -r "$wid" -b remove,maximized_vert,maximized_horz
check "restored, it is 353 by 465 again" within_5s size_is "$wid" 353x465

read -r fx fy fw fh < <(harness_frame "$wid")
x=$((fx + fw - 2)) y=$((fy + fh - 2))
xdotool mousemove "$x" "$y" sleep 0.1 mousedown 1 sleep 0.1
for s in 1 2 3 4 5 6; do xdotool mousemove $((x + 20 * s)) $((y + 15 * s)) sleep 0.05; done
xdotool mouseup 1
sleep 0.5
check "dragging the frame's corner leaves it 353 by 465" within_5s size_is "$wid" 353x465

box_centred() {  # sets dx and dy, the box's frame's centre from the window's
  local mx my mw mh bx by bw bh
  read -r mx my mw mh < <(harness_frame "$wid")
  read -r bx by bw bh < <(harness_frame "$box")
  dx=$((bx + bw / 2 - mx - mw / 2)) dy=$((by + bh / 2 - my - mh / 2))
  ((dx * dx + dy * dy <= 16))
}
minedit1_centre=(53 89) sum_centre=(96 291)
xdotool mousemove --window "$wid" "${minedit1_centre[@]}" click 1 sleep 0.1 key ctrl+a Delete
for round in first second; do
  xdotool mousemove --window "$wid" "${sum_centre[@]}" click 1
  if within_5s eval '[[ -n $(other_windows) ]]' && box=$(other_windows | head -n 1) && within_5s harness_frame "$box" >/dev/null; then
    # Read once xfwm4 has framed and placed it: the frame comes before the move.
    within_5s box_centred
    check "the $round box's frame is centred on the window's frame (off by $dx,$dy)" box_centred
    xdotool key Return
    within_5s eval '[[ -z $(other_windows) ]]'
    sleep 0.3
  else
    fail "an empty field and \"Sum\" open the $round error box"
  fi
done

wmctrl -i -c "$wid"
check "closing the window ends the program with exit code 0" harness_exits_with 0
harness_program_messages
checks_done
