#!/usr/bin/env bash
# limits_test.sh BINARY
# The real program at the lowest limits it accepts (run it inside
# xvfb-run.sh): the least address space (ulimit -v) and the smallest stack
# (ulimit -s). Under each, a thousand Adds by Alt+A fill the list past its
# scroll bar, the list is scrolled to its end and back, and the window still
# answers: one more Add changes the total, and Alt+Q ends the program with 0.
set -uo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

harness_binary_on_display "$@"
harness_need xdotool xwininfo import
harness_init
export XDG_RUNTIME_DIR=$HARNESS_WORK/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

total_area=(213 342 90 27)  # Memo2, the list's total
list_centre=(257 170)       # ListBox1

# under NAME ULIMIT-OPTION KB
under() {
  local name=$1 option=$2 kb=$3
  : >"$HARNESS_PROGRAM_LOG"
  # shellcheck disable=SC2016  # $0 and $1 are for the inner shell
  harness_start bash -c 'ulimit '"$option"' "$1" && exec "$0"' "$binary" "$kb"
  if ! harness_window --focus; then
    fail "$name: the window did not come up"
    sed 's/^/  | /' "$HARNESS_PROGRAM_LOG"
    harness_stop
    return
  fi
  # Time 1 at 00:01, so that every Add changes the total.
  xdotool key Tab type 01
  xdotool key --delay 2 --repeat 1000 alt+a
  xdotool key alt+l End Home End
  xdotool mousemove --window "$wid" "${list_centre[@]}" click --repeat 20 4 click --repeat 20 5
  sleep 0.5
  local before
  before=$(harness_shot total "${total_area[@]}")
  xdotool key alt+a
  check "$name: after 1,000 Adds and a scrolled list an Add changes the total" \
    harness_changes "$before" "${total_area[@]}"
  xdotool key alt+q
  check "$name: Alt+Q ends the program with 0" harness_exits_with 0 10000
  check "$name: nothing said" test ! -s "$HARNESS_PROGRAM_LOG"
  [[ -s $HARNESS_PROGRAM_LOG ]] && sed 's/^/  | /' "$HARNESS_PROGRAM_LOG"
  harness_stop
}

under "the least address space (ulimit -v 262144)" -v 262144
under "the smallest stack (ulimit -s 128)" -s 128

checks_done
