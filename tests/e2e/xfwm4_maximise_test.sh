#!/usr/bin/env bash
# starts its own X server
# xfwm4_maximise_test.sh BINARY
# The real program under xfwm4 (its own Xvfb through xvfb-run.sh, a private
# D-Bus session and configuration): maximised from the window menu's request
# it fills the work area and comes back at its size; a drag of the frame's
# corner leaves its size; the error box has no minimise or maximise and its
# frame is centred on the window's frame, each time it opens.
set -uo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

here=$(cd "$(dirname "$0")" && pwd)
if [[ ${1:-} != --on-display ]]; then
  [[ $# -eq 1 ]] || { echo "usage: $0 BINARY" >&2; exit 2; }
  binary=$(realpath "$1") || exit 2
  exec "$here/xvfb-run.sh" "$0" --on-display "$binary"
fi
binary=$2
for tool in xfwm4 dbus-run-session wmctrl xdotool xprop xwininfo; do
  command -v "$tool" >/dev/null || { echo "$0: $tool is not installed" >&2; exit 2; }
done

work=$(mktemp -d)
pid= wm_pid=
cleanup() {
  local p
  for p in $pid $wm_pid; do
    if kill -0 "$p" 2>/dev/null; then kill "$p" 2>/dev/null; wait "$p" 2>/dev/null; fi
  done
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
within_5s() {
  local i
  for ((i = 0; i < 50; i++)); do "$@" && return 0; sleep 0.1; done
  return 1
}

mkdir -p "$work/config"
HOME=$work XDG_CONFIG_HOME=$work/config dbus-run-session -- xfwm4 --compositor=off >"$work/xfwm4.log" 2>&1 &
wm_pid=$!
if ! within_5s eval 'wmctrl -m 2>/dev/null | grep -q Xfwm4'; then
  echo "$0: xfwm4 did not start" >&2
  cat "$work/xfwm4.log" >&2
  exit 2
fi

client() {
  xwininfo -id "$1" 2>/dev/null | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
    /Width:/ {w = $NF} /Height:/ {h = $NF} END {print x, y, w, h}'
}
frame() {  # the client and the border of _NET_FRAME_EXTENTS (left, right, top, bottom)
  local x y w h l r t b
  read -r x y w h < <(client "$1")
  read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= //; s/,//gp')
  [[ -n ${b:-} ]] || return 1
  echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}
size_is() { [[ $(client "$1" | awk '{print $3 "x" $4}') == "$2" ]]; }
maximised() { local s; s=$(xprop -id "$1" _NET_WM_STATE); [[ $s == *MAXIMIZED_VERT* && $s == *MAXIMIZED_HORZ* ]]; }
other_windows() {
  local id desktop owner rest
  wmctrl -lp | while read -r id desktop owner rest; do
    [[ $owner == "$pid" && $((id)) -ne $wid ]] && echo $((id))
  done
}

"$binary" 2>>"$work/stderr" &
pid=$!
wid=$(timeout 10 xdotool search --sync --onlyvisible --name '^Tockwise$' 2>/dev/null | head -n 1)
if [[ -z $wid ]] || ! within_5s frame "$wid" >/dev/null; then
  fail "the window maps under xfwm4"
  checks_done
  exit 1
fi
pass "the window maps under xfwm4"
check "it offers maximise" eval '[[ $(xprop -id "$wid" _NET_WM_ALLOWED_ACTIONS) == *MAXIMIZE_HORZ* ]]'

# The work area of the first desktop; xfwm4 gives one for each.
read -r _ _ work_w work_h _ < <(xprop -root _NET_WORKAREA | sed -n 's/.*= //; s/,//gp')
wmctrl -i -r "$wid" -b add,maximized_vert,maximized_horz
if within_5s maximised "$wid" && within_5s eval '[[ $(frame "$wid") == "0 0 $work_w $work_h" ]]'; then
  pass "maximised, its frame fills the work area (${work_w}x${work_h})"
else
  fail "maximised, its frame fills the work area (${work_w}x${work_h}; now $(frame "$wid"))"
fi
wmctrl -i -r "$wid" -b remove,maximized_vert,maximized_horz
check "restored, it is 353 by 465 again" within_5s size_is "$wid" 353x465

read -r fx fy fw fh < <(frame "$wid")
x=$((fx + fw - 2)) y=$((fy + fh - 2))
xdotool mousemove "$x" "$y" sleep 0.1 mousedown 1 sleep 0.1
for s in 1 2 3 4 5 6; do xdotool mousemove $((x + 20 * s)) $((y + 15 * s)) sleep 0.05; done
xdotool mouseup 1
sleep 0.5
check "dragging the frame's corner leaves it 353 by 465" within_5s size_is "$wid" 353x465

minedit1_centre=(53 89) sum_centre=(96 291)
xdotool mousemove --window "$wid" "${minedit1_centre[@]}" click 1 sleep 0.1 key ctrl+a Delete
for round in first second; do
  xdotool mousemove --window "$wid" "${sum_centre[@]}" click 1
  if within_5s eval '[[ -n $(other_windows) ]]' && box=$(other_windows | head -n 1) && within_5s frame "$box" >/dev/null; then
    actions=$(xprop -id "$box" _NET_WM_ALLOWED_ACTIONS)
    check "the $round box offers no minimise or maximise" \
      eval '[[ $actions != *_NET_WM_ACTION_MINIMIZE* && $actions != *_NET_WM_ACTION_MAXIMIZE* ]]'
    read -r mx my mw mh < <(frame "$wid")
    read -r bx by bw bh < <(frame "$box")
    dx=$((bx + bw / 2 - mx - mw / 2)) dy=$((by + bh / 2 - my - mh / 2))
    check "the $round box's frame is centred on the window's frame (off by $dx,$dy)" \
      test $((dx * dx + dy * dy)) -le 16
    xdotool key Return
    within_5s eval '[[ -z $(other_windows) ]]'
    sleep 0.3
  else
    fail "an empty field and \"Sum\" open the $round error box"
  fi
done

wmctrl -i -c "$wid"
if within_5s eval '! kill -0 "$pid" 2>/dev/null || [[ $(awk "{print \$3}" /proc/$pid/stat) == Z ]]'; then
  wait "$pid"; status=$?; pid=
  check "closing the window ends the program with exit code 0" test "$status" -eq 0
else
  fail "closing the window ends the program with exit code 0"
fi
checks_done
