#!/usr/bin/env bash
# looks_test.sh BINARY
# The real program on a bare X server (run it inside xvfb-run.sh), with
# fonts-liberation2 as its only fonts: while Alt is held each caption with a
# key shows its letter underlined and the list shows its letter; released,
# the window is as before, pixel for pixel.
set -uo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

if [[ $# -ne 1 || -z ${DISPLAY:-} ]]; then
  echo "usage: DISPLAY=... $0 BINARY   (run it inside tests/e2e/xvfb-run.sh)" >&2
  exit 2
fi
binary=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
harness_need xdotool import
harness_init
export FONTCONFIG_FILE=$here/../qt/fonts/liberation-only.conf

# Rectangles of the window (client coordinates, at 120 dpi): the front
# labels of the captions with keys, two without, and the list.
keyed=(
  "Add to list"  28 127 133 26   # Panel2 6 + Panel9 17,116 + Panel15 1,1 + Label17 4,4
  Sum            37 276 115 24   # 6 + Panel11 17,256 + Panel12 4,4 + Panel13 8,8 + Label13 2,2
  Difference     37 305 114 24   # ... + Panel14 8,37 + Label15 2,2
  Delete        192 267 133 26   # 6 + Panel16 181,256 + Panel17 1,1 + Label21 4,4
  Quit          111 414 133 26   # 6 + Panel19 100,403 + Panel20 1,1 + Label25 4,4
  "the list"    200  36 116 204  # 6 + Panel10 181,17 + ListBox1 13,13
)
unkeyed=(
  "Time 1:"      35  31  76 26   # 6 + Panel3 17,17 + Label1 12,8
  "Total:"      200 311  59 26   # 6 + Panel18 181,301 + Label27 13,4
)
below_fields=(0 115 353 350)     # all of the window below Time 1's fields, which hold the caret

# Waits up to 5 s for a rectangle to show the picture it had.
back_to() {  # back_to SUM X Y W H
  local sum=$1 i
  shift
  for ((i = 0; i < 100; i++)); do
    [[ $(harness_shot now "$@") == "$sum" ]] && return 0
    sleep 0.05
  done
  return 1
}

harness_start "$binary"
if harness_window --focus; then
  sleep 0.2
  declare -A before
  for ((i = 0; i < ${#keyed[@]}; i += 5)); do before[${keyed[i]}]=$(harness_shot b "${keyed[@]:i+1:4}"); done
  for ((i = 0; i < ${#unkeyed[@]}; i += 5)); do before[${unkeyed[i]}]=$(harness_shot b "${unkeyed[@]:i+1:4}"); done
  rest=$(harness_shot b "${below_fields[@]}")
  xdotool keydown alt
  for ((i = 0; i < ${#keyed[@]}; i += 5)); do
    check "Alt held: ${keyed[i]} shows its key" harness_changes "${before[${keyed[i]}]}" "${keyed[@]:i+1:4}"
  done
  for ((i = 0; i < ${#unkeyed[@]}; i += 5)); do
    check "Alt held: ${unkeyed[i]} stays as it was" \
      test "$(harness_shot a "${unkeyed[@]:i+1:4}")" == "${before[${unkeyed[i]}]}"
  done
  xdotool keyup alt
  check "Alt released: the window is as before" back_to "$rest" "${below_fields[@]}"
  harness_stop
else
  fail "the window maps and takes the focus"
fi

checks_done
