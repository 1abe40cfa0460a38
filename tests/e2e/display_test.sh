#!/usr/bin/env bash
# display_test.sh BINARY
# The program where the display fails: none set, no server behind it, a name
# that is no display, a server that refuses us, one that accepts and never
# answers; a Wayland display with no Wayland plugin, no compositor, or one
# that never answers; a platform that shows no window or does not exist;
# too few file descriptors, too little memory, too small a stack, a screen
# of 8-bit colour. A silent compositor Qt was not told to use, or a platform
# list with xcb in it, still brings the window up on X11.
# Each time: exit code 1 within 11 s, exactly one line on stderr saying what
# is missing, no advice from Qt, no core file. And with no Wayland plugin but
# a working X display, the window comes up on X11. Needs no X server of its
# own beyond the ones it starts; any DISPLAY it is given is ignored.
set -uo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

harness_binary "$@"
harness_need Xvfb xauth xdpyinfo xdotool timeout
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
never_answers() {  # never_answers PATH
  harness_spawn "$python" - "$1" <<'EOF'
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
  for ((i = 0; i < 50; i++)); do [[ -S $1 ]] && break; sleep 0.1; done
}
silent=$(free_number $((refusing + 1)))
mkdir -p /tmp/.X11-unix
never_answers "/tmp/.X11-unix/X$silent"

# A Wayland runtime directory with a compositor socket that never answers.
mkdir -m 700 "$work/runtime"
never_answers "$work/runtime/wayland-silent"

# Servers that work: one as the designed desktop, one of 8-bit colour.
harness_display 120 800x600x8 || harness_give_up "no 8-bit Xvfb"
palette=$DISPLAY
harness_display 120 800x600x24 || harness_give_up "no Xvfb"
good=$DISPLAY

# The program as installed without qt6-wayland: a copy whose qt.conf points
# at a plugin folder without the Wayland platforms.
qt_plugins=$(dirname "$(ldd "$binary" | awk '/libQt6Core/ {print $3}')")/qt6/plugins
mkdir -p "$work/nowayland/plugins/platforms"
for d in "$qt_plugins"/*; do
  [[ $(basename "$d") == platforms ]] || ln -s "$d" "$work/nowayland/plugins/"
done
ln -s "$qt_plugins/platforms/libqxcb.so" "$work/nowayland/plugins/platforms/"
cp "$binary" "$work/nowayland/tockwise"
printf '[Paths]\nPlugins=%s\n' "$work/nowayland/plugins" >"$work/nowayland/qt.conf"
nowayland=$work/nowayland/tockwise

missing=$(free_number $((silent + 1)))

# case_ NAME WANTED-IN-LINE [VAR=VALUE | -u VAR]... BINARY [ARGS]: runs the program in a fresh directory
# where it may dump a core, and checks what it leaves behind.
case_() {
  local name=$1 wanted=$2; shift 2
  local dir=$work/run$((passed + failed))
  mkdir -p "$dir"
  local start end status
  start=$(date +%s%N)
  (cd "$dir" && ulimit -c unlimited && export XDG_RUNTIME_DIR=$work/runtime &&
    exec timeout 15 env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE "$@" 2>"$dir/stderr" >/dev/null </dev/null)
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

# Wayland.
wayland_missing="cannot use the Wayland display wayland-0: the qt6-wayland package is not installed"
case_ "WAYLAND_DISPLAY with no Wayland plugin and no DISPLAY" "$wayland_missing" \
  -u DISPLAY WAYLAND_DISPLAY=wayland-0 "$nowayland"
case_ "QT_QPA_PLATFORM=wayland with no Wayland plugin" "$wayland_missing" \
  -u DISPLAY QT_QPA_PLATFORM=wayland "$nowayland"
case_ "no Wayland plugin and a refusing DISPLAY" "$wayland_missing; cannot connect to display :$refusing" \
  XAUTHORITY="$work/none" DISPLAY=":$refusing" WAYLAND_DISPLAY=wayland-0 "$nowayland"
case_ "no compositor on the Wayland display" "cannot connect to the Wayland display wayland-$missing" \
  -u DISPLAY WAYLAND_DISPLAY="wayland-$missing" "$binary"
case_ "a Wayland display that never answers" "Wayland display wayland-silent does not answer" \
  -u DISPLAY WAYLAND_DISPLAY=wayland-silent QT_QPA_PLATFORM=wayland "$binary"

# Platforms that are no desktop.
case_ "a platform that does not exist" 'platform "bogus" (QT_QPA_PLATFORM)' QT_QPA_PLATFORM=bogus "$binary"
case_ "a list of platforms that show no window" 'platform "bogus" (QT_QPA_PLATFORM)' \
  QT_QPA_PLATFORM='bogus;offscreen' "$binary"
case_ "the offscreen platform" 'platform "offscreen" (QT_QPA_PLATFORM), which shows no window' \
  -u DISPLAY QT_QPA_PLATFORM=offscreen "$binary"
case_ "-platform minimal" 'platform "minimal" (-platform), which shows no window' \
  DISPLAY="$good" "$binary" -platform minimal

# Limits, on a display that works.
# shellcheck disable=SC2016  # $0 is for the inner shell
case_ "ulimit -v 100000" "too little memory: the limit is 100000 kB (ulimit -v)" \
  DISPLAY="$good" bash -c 'ulimit -v 100000 && exec "$0"' "$binary"
for kb in 64 24; do
  # shellcheck disable=SC2016
  case_ "ulimit -s $kb" "too small a stack: the limit is $kb kB (ulimit -s)" \
    DISPLAY="$good" bash -c 'ulimit -s "$1" && exec "$0"' "$binary" "$kb"
done
# shellcheck disable=SC2016
case_ "ulimit -n 10" "too few file descriptors: the limit is 10 (ulimit -n)" \
  DISPLAY="$good" bash -c 'ulimit -n 10 && exec "$0"' "$binary"
case_ "an 8-bit PseudoColor screen" "display $palette has 8-bit colour" DISPLAY="$palette" "$binary"

# up NAME [VAR=VALUE]... BINARY [ARGS]: the window maps on the working X
# display, and nothing is said.
up() {
  local name=$1; shift
  : >"$HARNESS_PROGRAM_LOG"
  harness_start env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE XDG_RUNTIME_DIR="$work/runtime" \
    DISPLAY="$good" "$@"
  # A silent compositor is given 10 s before X11 is tried.
  local -x DISPLAY=$good
  if { harness_window || harness_window; } && harness_alive && [[ ! -s $HARNESS_PROGRAM_LOG ]]; then
    pass "$name"
  else
    fail "$name"
    sed 's/^/  | /' "$HARNESS_PROGRAM_LOG"
  fi
  harness_stop
}
up "no Wayland plugin and a working DISPLAY: the window comes up on X11" WAYLAND_DISPLAY=wayland-0 "$nowayland"
up "no compositor and a working DISPLAY: the window comes up on X11" WAYLAND_DISPLAY="wayland-$missing" "$binary"
up "a Wayland display that never answers, Wayland not asked for, and a working DISPLAY: the window comes up on X11" \
  WAYLAND_DISPLAY=wayland-silent "$binary"
up "QT_QPA_PLATFORM='bogus;xcb': the window comes up on X11" QT_QPA_PLATFORM='bogus;xcb' "$binary"
up "-platform 'offscreen;xcb': the window comes up on X11" "$binary" -platform 'offscreen;xcb'
# shellcheck disable=SC2016
up "a low soft limit on descriptors is raised" bash -c 'ulimit -S -n 10 && exec "$0"' "$binary"

checks_done
