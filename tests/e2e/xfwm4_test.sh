#!/usr/bin/env bash
# xfwm4_test.sh BINARY   (run it inside xvfb-run.sh)
# The error box under Xfce's window manager, xfwm4, with its stock settings
# (a private home and session bus): framed with a title bar and the
# application title, transient for the window and over its middle, focused,
# without minimise or maximise while xfwm4 offers minimise on the window
# itself; Return closes it.
# Needs the Debian packages xfwm4, dbus, x11-utils, xdotool.
set -uo pipefail
# shellcheck source-path=SCRIPTDIR
. "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

if [[ $# -ne 1 || -z ${DISPLAY:-} ]]; then
  echo "usage: DISPLAY=... $0 BINARY   (run it inside tests/e2e/xvfb-run.sh)" >&2
  exit 2
fi
binary=$(realpath "$1") || exit 2
for tool in xfwm4 dbus-daemon xprop xwininfo xdotool; do
  command -v "$tool" >/dev/null || { echo "$0: $tool is not installed" >&2; exit 2; }
done

work=$(mktemp -d)
pids=()  # stopped in the reverse order
pid=
cleanup() {
  local i
  [[ -n $pid ]] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null && wait "${pids[i]}" 2>/dev/null
  done
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

within_5s() {  # retries COMMAND... every 50 ms for up to 5 s
  local i
  for ((i = 0; i < 100; i++)); do
    "$@" 2>/dev/null && return 0
    sleep 0.05
  done
  return 1
}

mkdir -p "$work/home"
export HOME=$work/home XDG_CONFIG_HOME=$work/home/config XDG_CACHE_HOME=$work/home/cache
export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/bus  # xfwm4 reads its settings over the bus
dbus-daemon --session --nofork --address="$DBUS_SESSION_BUS_ADDRESS" >"$work/dbus.log" 2>&1 &
pids+=($!)
within_5s test -S "$work/bus" || { echo "$0: the session bus did not start" >&2; exit 2; }
xfwm4 --compositor=off >"$work/xfwm4.log" 2>&1 &
pids+=($!)
wm_up() { [[ $(xprop -root _NET_SUPPORTING_WM_CHECK) == *"window id"* ]]; }
if ! within_5s wm_up; then
  echo "$0: xfwm4 did not start" >&2
  cat "$work/xfwm4.log" >&2
  exit 2
fi

extents() { xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= //; s/,//gp'; }
framed() { [[ -n $(extents "$1") && $(xprop -id "$1" WM_STATE) == *Normal* ]]; }
frame() {  # "X Y W H" of window $1's frame
  local l r t b x y w h
  read -r l r t b < <(extents "$1")
  [[ -n ${b:-} ]] || return 1
  read -r x y w h < <(xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
    /Width:/ {w = $NF} /Height:/ {h = $NF} END {print x, y, w, h}')
  echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}
boxes() {  # the program's other managed windows, in decimal
  local id
  for id in $(xprop -root _NET_CLIENT_LIST | sed -n 's/.*# //; s/,/ /gp'); do
    [[ $((id)) -ne $wid && $(xprop -id "$id" _NET_WM_PID) == *" $pid" ]] && echo $((id))
  done
}
one_box() { [[ -n $(boxes) ]]; }
no_box() { [[ -z $(boxes) ]]; }

name=$(basename "$binary")
name=${name%%.*}
title=${name:0:1}$(tr '[:upper:]' '[:lower:]' <<<"${name:1}")

"$binary" 2>>"$work/stderr" &
pid=$!
wid=$(timeout 10 xdotool search --sync --onlyvisible --name '^Tockwise$' 2>/dev/null | head -n 1)
if [[ -z $wid ]] || ! within_5s framed "$wid"; then
  fail "the window maps under xfwm4"
  checks_done
  exit 1
fi
pass "the window maps under xfwm4"
offers() { [[ $(xprop -id "$1" _NET_WM_ALLOWED_ACTIONS) == *_NET_WM_ACTION_$2* ]]; }
offers_no() { offers "$1" "" && ! offers "$1" "$2"; }  # a list of actions without $2
check "xfwm4 offers minimise on the window" offers "$wid" MINIMIZE

xdotool key Delete Delete Up  # the first field, emptied, stepped
if within_5s one_box && box=$(boxes | head -n 1); then
  pass "an emptied field and Up open an error box"
  check "xfwm4 frames the box" within_5s framed "$box"
  read -r _ _ top _ < <(extents "$box")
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
  if read -r mx my mw mh < <(frame "$wid") && read -r bx by bw bh < <(frame "$box"); then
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

if [[ -s $work/stderr ]] && grep -v -e 'XDG_RUNTIME_DIR' "$work/stderr" | grep -q .; then
  echo "program's messages:"
  grep -v -e 'XDG_RUNTIME_DIR' "$work/stderr" | sed 's/^/  /'
fi
checks_done
