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
. "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

if [[ $# -ne 1 ]]; then
  echo "usage: $0 BINARY" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
if [[ -z ${DISPLAY:-} ]]; then
  exec bash "$here/xvfb-run.sh" bash "$0" "$@"
fi
binary=$(realpath "$1")
for tool in xdotool import cc; do
  command -v "$tool" >/dev/null || { echo "$0: $tool is not installed" >&2; exit 2; }
done
convert=/usr/bin/convert

work=$(mktemp -d)
pid=
owner=
cleanup() {
  local p
  for p in $owner $pid; do kill "$p" 2>/dev/null && wait "$p" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT

peer=$work/clipboard_peer
cc -O1 -o "$peer" "$here/clipboard_peer.c" -lxcb || { echo "$0: cannot build clipboard_peer" >&2; exit 2; }

# start [ulimit -v KB]: the program, its window mapped and focused.
start() {
  if [[ $# -gt 0 ]]; then
    (ulimit -v "$1" && exec "$binary") 2>>"$work/stderr" &
  else
    "$binary" 2>>"$work/stderr" &
  fi
  pid=$!
  wid=$(timeout 10 xdotool search --sync --onlyvisible --name '^Tockwise$' 2>/dev/null | head -n 1)
  [[ -n $wid ]] || return 1
  local i
  for ((i = 0; i < 100; i++)); do
    [[ $(xdotool getwindowfocus 2>/dev/null) == "$wid" ]] && return 0
    sleep 0.05
  done
  return 1
}
stop() {
  [[ -n $pid ]] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  pid=
}
alive() { kill -0 "$pid" 2>/dev/null && [[ $(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null) != Z ]]; }

# own MODE ARGS...: a clipboard owner of the peer's kind, ready on return.
own() {
  [[ -n $owner ]] && kill "$owner" 2>/dev/null && wait "$owner" 2>/dev/null
  "$peer" "$@" >"$work/owner.out" &
  owner=$!
  local i
  for ((i = 0; i < 100; i++)); do grep -q owner "$work/owner.out" && return 0; sleep 0.05; done
  return 1
}

# Row k of ListBox1 (client coordinates, 21 pixels a row) as a checksum.
row() {
  timeout 5 import -window "$wid" "$work/shot.png" 2>/dev/null || return 1
  "$convert" "$work/shot.png" -crop "112x21+202+$((38 + 21 * $1))" +repage rgb:- | md5sum | cut -d' ' -f1
}
add() {  # "Add to list >>", then a moment for the list to draw
  xdotool mousemove --window "$wid" 94 140 mousedown 1 mouseup 1
  sleep 0.3
}
type_field() { xdotool key ctrl+a; xdotool type --delay 20 "$1"; }

# paste_measured MS: Ctrl+V, with pings for MS ms from the moment it is sent.
paste_measured() {
  xdotool key ctrl+a ctrl+v &
  "$peer" ping "$wid" "$1" >"$work/ping.out"
  wait $!
  longest=$(awk '/longest/ {print $2}' "$work/ping.out")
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
  stop
else
  fail "the window maps and takes the focus"
  stop
fi

# ---- 100 MB of '1's under a limit of the program's own peak and 150 MB:
# enough to run, not enough for Qt's copy of the bytes and its UTF-16 twice over.
if [[ -n ${peak:-} ]] && start $((peak + 150 * 1024)); then
  type_field 34
  own ones 100000000
  paste_measured 1500
  check "100 MB on the clipboard stall the window less than 0.5 s (${longest} ms)" test "${longest:-99999}" -lt 500
  if alive; then
    pass "the program survives the 100 MB paste"
  else
    fail "the program survives the 100 MB paste"
  fi
  alive && add
  if alive; then
    type_field 11
    add
    check "the field holds 11 after the 100 MB paste" test "$(row 0)" == "$(row 1)"
    "$peer" ping "$wid" 300 >"$work/ping.out"
    check "the window still answers afterwards" grep -q "answers [1-9]" "$work/ping.out"
  fi
  stop
else
  fail "the window maps under a memory limit"
  stop
fi

if grep -qiE "bad_alloc|terminate" "$work/stderr"; then
  fail "nothing was thrown"
  sed 's/^/  | /' "$work/stderr"
fi
checks_done
