#!/usr/bin/env bash
# clipboard_test.sh BINARY
# Pasting with Ctrl+V on a real X server (started through xvfb-run.sh when
# DISPLAY is not set): a clipboard owner that never answers costs the window
# about a second at most and leaves the field as it was; an owner that
# answers "12" fills the field; 100 MB on the clipboard, under a memory limit
# that cannot hold it twice, give "11" and nothing worse. The window's
# liveness is measured with _NET_WM_PING round trips, which Qt answers from
# its event loop. The field is read through the list: "Add to list" copies it.
set -uo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

harness_binary_with_display "$@"
here=$(cd "$(dirname "$0")" && pwd)
harness_need xdotool import cc
harness_init
owner=

peer=$HARNESS_WORK/clipboard_peer
cc -O1 -o "$peer" "$here/clipboard_peer.c" -lxcb || { echo "$0: cannot build clipboard_peer" >&2; exit 2; }

# start [ulimit -v KB]: the program, its window mapped and focused.
start() {
  if [[ $# -gt 0 ]]; then
    harness_start -v "$1" "$binary"
  else
    harness_start "$binary"
  fi
  harness_window --focus
}

# own MODE ARGS...: a clipboard owner of the peer's kind, ready on return.
own() {
  [[ -n $owner ]] && harness_kill "$owner"
  harness_spawn "$peer" "$@" >"$HARNESS_WORK/owner.out"
  owner=$!
  local i
  for ((i = 0; i < 100; i++)); do grep -q owner "$HARNESS_WORK/owner.out" && return 0; sleep 0.05; done
  return 1
}

# Row k of ListBox1 (client coordinates, 21 pixels a row) as a checksum.
row() {
  harness_shot shot 202 $((38 + 21 * $1)) 112 21
}
add() {  # "Add to list >>", then a moment for the list to draw
  xdotool mousemove --window "$wid" 94 140 mousedown 1 mouseup 1
  sleep 0.3
}
type_field() { xdotool key ctrl+a; xdotool type --delay 20 "$1"; }

# paste_measured MS: Ctrl+V, with pings for MS ms from the moment it is sent.
paste_measured() {
  xdotool key ctrl+a ctrl+v &
  "$peer" ping "$wid" "$1" >"$HARNESS_WORK/ping.out"
  wait $!
  longest=$(awk '/longest/ {print $2}' "$HARNESS_WORK/ping.out")
}

# ---- an owner that never answers; then one that answers "12"
if start; then
  type_field 34
  own silent
  paste_measured 3000
  check "a silent owner stalls the window at most 1.5 s (longest ping ${longest} ms)" test "${longest:-99999}" -lt 1500
  add
  type_field 34
  add
  check "the field is unchanged after the silent paste" test "$(row 0)" == "$(row 1)"

  own text 12
  paste_measured 500
  check "an answering owner stalls the window less than 0.5 s (${longest} ms)" test "${longest:-99999}" -lt 500
  add
  type_field 12
  add
  pasted=$(row 2)
  check "a normal paste fills the field with 12" test "$pasted" == "$(row 3)"
  check "the paste changed the field" test "$pasted" != "$(row 1)"
  peak=$(awk '/VmPeak/ {print $2}' "/proc/$pid/status")
  harness_stop
else
  fail "the window maps and takes the focus"
  harness_stop
fi

# ---- 100 MB of '1's under a limit of the program's own peak and 150 MB:
# enough to run, not enough for Qt's copy of the bytes and its UTF-16 twice over.
if [[ -n ${peak:-} ]] && start $((peak + 150 * 1024)); then
  type_field 34
  own ones 100000000
  paste_measured 1500
  check "100 MB on the clipboard stall the window less than 0.5 s (${longest} ms)" test "${longest:-99999}" -lt 500
  if harness_alive; then
    pass "the program survives the 100 MB paste"
  else
    fail "the program survives the 100 MB paste"
  fi
  harness_alive && add
  if harness_alive; then
    type_field 11
    add
    check "the field holds 11 after the 100 MB paste" test "$(row 0)" == "$(row 1)"
    "$peer" ping "$wid" 300 >"$HARNESS_WORK/ping.out"
    check "the window still answers afterwards" grep -q "answers [1-9]" "$HARNESS_WORK/ping.out"
  fi
  harness_stop
else
  fail "the window maps under a memory limit"
  harness_stop
fi

if grep -qiE "bad_alloc|terminate" "$HARNESS_PROGRAM_LOG"; then
  fail "nothing was thrown"
  sed 's/^/  | /' "$HARNESS_PROGRAM_LOG"
fi
checks_done
