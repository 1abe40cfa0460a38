#!/usr/bin/env bash
# xvfb-run.sh COMMAND...
# Runs COMMAND against a private X server: Xvfb on a free display number,
# 1280x1024 at 24 bits, no window manager, with Xft.dpi set to 120 as on the
# screen the window was designed for. Stops that server afterwards, also when
# COMMAND fails or this script is interrupted, and exits with COMMAND's status.
set -uo pipefail

if [[ $# -eq 0 ]]; then
  echo "usage: $0 COMMAND..." >&2
  exit 2
fi
for tool in Xvfb xrdb xdpyinfo; do
  command -v "$tool" >/dev/null || { echo "$0: $tool is not installed" >&2; exit 2; }
done

xvfb_pid=
stop_xvfb() {
  if [[ -n $xvfb_pid ]] && kill -0 "$xvfb_pid" 2>/dev/null; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
  xvfb_pid=
}
trap stop_xvfb EXIT
cmd_pid=
# On a signal: pass it on to the command, then stop the server on the way out.
on_signal() {
  [[ -n $cmd_pid ]] && kill -TERM "$cmd_pid" 2>/dev/null
  exit "$1"
}
trap 'on_signal 130' INT
trap 'on_signal 143' TERM

# Waits up to 10 s for the server on display $1 to answer; fails at once if it died.
wait_for_server() {
  local i
  for ((i = 0; i < 100; i++)); do
    kill -0 "$xvfb_pid" 2>/dev/null || return 1
    xdpyinfo -display "$1" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

# -noreset: without it the server resets when its last client leaves, and the
# resource database set by xrdb goes with it.
display=
log=$(mktemp)
for ((n = 90; n < 190; n++)); do
  [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -noreset >"$log" 2>&1 &
  xvfb_pid=$!
  if wait_for_server ":$n"; then
    display=":$n"
    break
  fi
  stop_xvfb  # taken after all, or failed: try the next number
done
if [[ -z $display ]]; then
  echo "$0: could not start Xvfb" >&2
  cat "$log" >&2
  rm -f "$log"
  exit 2
fi
rm -f "$log"

export DISPLAY=$display
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb  # the caller may have chosen offscreen for other tests
if ! echo 'Xft.dpi: 120' | xrdb -merge; then
  echo "$0: xrdb failed on $DISPLAY" >&2
  exit 2
fi

# In the background, so that a signal reaches this script while it waits.
"$@" <&0 &
cmd_pid=$!
wait "$cmd_pid"
status=$?
cmd_pid=
stop_xvfb
exit "$status"
