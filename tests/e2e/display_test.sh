#!/usr/bin/env bash
# display_test.sh BINARY
# The program where the display fails: none set, no server behind it, a name
# that is no display, a server that refuses us, one that accepts and never
# answers. Each time: exit code 1 within 11 s, exactly one line on stderr
# naming the display, no advice from Qt, no core file. Needs no X server of
# its own beyond the ones it starts; any DISPLAY it is given is ignored.
set -uo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

if [[ $# -ne 1 ]]; then
  echo "usage: $0 BINARY" >&2
  exit 2
fi
binary=$(realpath "$1")
harness_need Xvfb xauth xdpyinfo timeout
python=/usr/bin/python3
[[ -x $python ]] || python=$(command -v python3) || { echo "$0: python3 is not installed" >&2; exit 2; }

harness_init
work=$HARNESS_WORK
silent=
harness_on_exit '[[ -n $silent ]] && rm -f "/tmp/.X11-unix/X$silent"'

# A display number with neither a server nor a socket.
free_number() {
  local n
  for ((n = ${1:-200}; n < 400; n++)); do
    [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] || { echo "$n"; return 0; }
  done
  return 1
}

# A server that refuses: it wants a cookie that the program does not have.
refusing=$(free_number 200)
touch "$work/server-auth"
xauth -q -f "$work/server-auth" add ":$refusing" . "$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')"
harness_spawn Xvfb ":$refusing" -auth "$work/server-auth" -nolisten tcp -screen 0 640x480x24 >"$work/xvfb.log" 2>&1
for ((i = 0; i < 100; i++)); do
  XAUTHORITY=$work/server-auth xdpyinfo -display ":$refusing" >/dev/null 2>&1 && break
  sleep 0.1
done

# A socket that accepts and never answers; it closes by itself after 30 s.
silent=$(free_number $((refusing + 1)))
mkdir -p /tmp/.X11-unix
harness_spawn "$python" - "/tmp/.X11-unix/X$silent" <<'EOF'
import os, socket, sys, time
path = sys.argv[1]
s = socket.socket(socket.AF_UNIX)
s.bind(path)
s.listen(8)
s.settimeout(0.2)
held, end = [], time.monotonic() + 30
try:
    while time.monotonic() < end:
        try:
            held.append(s.accept()[0])
        except socket.timeout:
            pass
finally:
    os.unlink(path)
EOF
for ((i = 0; i < 50; i++)); do [[ -S /tmp/.X11-unix/X$silent ]] && break; sleep 0.1; done

missing=$(free_number $((silent + 1)))

# case_ NAME WANTED-IN-LINE [VAR=VALUE | -u VAR]... BINARY [ARGS]: runs the program in a fresh directory
# where it may dump a core, and checks what it leaves behind.
case_() {
  local name=$1 wanted=$2; shift 2
  local dir=$work/run$((passed + failed))
  mkdir -p "$dir"
  local start end status
  start=$(date +%s%N)
  (cd "$dir" && ulimit -c unlimited &&
    exec timeout 15 env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY "$@" 2>"$dir/stderr" >/dev/null </dev/null)
  status=$?
  end=$(date +%s%N)
  local ms=$(((end - start) / 1000000)) lines
  lines=$(wc -l <"$dir/stderr")
  local problems=()
  [[ $status -eq 1 ]] || problems+=("exit code $status")
  [[ $lines -eq 1 ]] || problems+=("$lines lines on stderr")
  grep -qF -- "$wanted" "$dir/stderr" || problems+=("no \"$wanted\" on stderr")
  grep -q "Reinstalling" "$dir/stderr" && problems+=("Qt's advice on stderr")
  [[ $ms -le 11000 ]] || problems+=("took $ms ms")
  compgen -G "$dir/core*" >/dev/null && problems+=("a core file")
  if [[ ${#problems[@]} -eq 0 ]]; then
    pass "$name: $(head -n 1 "$dir/stderr") (${ms} ms)"
  else
    fail "$name: ${problems[*]}"
    sed 's/^/  | /' "$dir/stderr"
  fi
}

case_ "DISPLAY not set" "DISPLAY is not set" -u DISPLAY "$binary"
case_ "DISPLAY empty" "DISPLAY is not set" DISPLAY= "$binary"
case_ "no server on the display" "display :$missing" DISPLAY=":$missing" "$binary"
case_ "a display name that is none" "display :abc" DISPLAY=":abc" "$binary"
case_ "an unknown host" "display nohost:0" DISPLAY="nohost:0" "$binary"
case_ "-display names the display" "display :$missing" DISPLAY=":$refusing" "$binary" -display ":$missing"
case_ "a server that refuses" "display :$refusing" DISPLAY=":$refusing" XAUTHORITY="$work/none" "$binary"
case_ "a display that never answers" "display :$silent does not answer" DISPLAY=":$silent" "$binary"

# Another platform chosen: nothing of the above applies, and the window
# comes up without any display.
harness_start env -u DISPLAY QT_QPA_PLATFORM=offscreen "$binary"
sleep 1.5
if kill -0 "$pid" 2>/dev/null; then
  pass "offscreen runs with no DISPLAY"
else
  fail "offscreen runs with no DISPLAY"
  sed 's/^/  | /' "$HARNESS_PROGRAM_LOG"
fi

checks_done
