#!/usr/bin/env bash
# digits_test.sh BINARY
# Digits of other scripts on a real X server (started through xvfb-run.sh
# when DISPLAY is not set): Persian digits typed with the Persian keyboard
# layout (setxkbmap ir), Arabic-Indic and full-width digits pasted from a
# clipboard owner, each give the field the ASCII digits of their values.
# The field is read through the list: "Add to list >>" copies it, and each
# row is compared with one whose digits were typed on a US layout.
set -uo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

harness_binary_with_display "$@"
here=$(cd "$(dirname "$0")" && pwd)
harness_need xdotool import cc setxkbmap
harness_init
owner=

peer=$HARNESS_WORK/clipboard_peer
cc -O1 -o "$peer" "$here/clipboard_peer.c" -lxcb || { echo "$0: cannot build clipboard_peer" >&2; exit 2; }

own() {  # own TEXT: a clipboard owner answering TEXT, ready on return
  [[ -n $owner ]] && harness_kill "$owner"
  harness_spawn "$peer" text "$1" >"$HARNESS_WORK/owner.out"
  owner=$!
  local i
  for ((i = 0; i < 100; i++)); do grep -q owner "$HARNESS_WORK/owner.out" && return 0; sleep 0.05; done
  return 1
}
row() { harness_shot shot 202 $((38 + 21 * $1)) 112 21; }  # row k of the list as a checksum
add() {
  xdotool mousemove --window "$wid" 94 140 mousedown 1 mouseup 1
  sleep 0.3
}
ascii() { setxkbmap us; xdotool key ctrl+a; xdotool type --delay 20 "$1"; add; }

setxkbmap us
harness_start "$binary"
if harness_window --focus; then
  ascii 00                                  # row 0: the field as it starts
  setxkbmap ir
  xdotool key ctrl+a Farsi_1 Farsi_2        # the number row's 1 and 2 on the Persian layout
  add                                       # row 1
  ascii 12                                  # row 2
  check "۱۲ typed on the Persian layout gives 12" test "$(row 1)" == "$(row 2)"
  check "the typed digits changed the field" test "$(row 1)" != "$(row 0)"

  own "٣٤" && xdotool key ctrl+a ctrl+v     # Arabic-Indic 3 and 4
  add                                       # row 3
  ascii 34                                  # row 4
  check "pasted ٣٤ gives 34" test "$(row 3)" == "$(row 4)"
  check "the pasted digits changed the field" test "$(row 3)" != "$(row 2)"

  own "１２" && xdotool key ctrl+a ctrl+v   # full-width 1 and 2
  add                                       # row 5
  check "pasted １２ gives 12" test "$(row 5)" == "$(row 2)"

  own "٣x" && xdotool key ctrl+a ctrl+v     # anything else is refused as before
  add                                       # row 6
  ascii 30                                  # row 7: the x is zero once the field is normalised
  check "a letter pasted with a digit still normalises to 30" test "$(row 6)" == "$(row 7)"
  harness_stop
else
  fail "the window maps and takes the focus"
  harness_stop
fi
[[ -n $owner ]] && harness_kill "$owner"
checks_done
