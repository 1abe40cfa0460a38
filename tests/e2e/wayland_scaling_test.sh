#!/usr/bin/env bash
# starts its own X server
# wayland_scaling_test.sh BINARY
# The real program natively on Wayland (weston's headless compositor, no X
# server at all) takes the desktop's text scaling from the settings portal:
# a stand-in portal on a private session bus serves GNOME's
# text-scaling-factor, and the window's size, as the program gives it to the
# compositor (set_window_geometry in Wayland's protocol log), is the layout
# at 96 dpi times that factor. Without a portal, or with one that never
# answers, it is the 96-dpi layout;
# QT_WAYLAND_FORCE_DPI, Qt's own setting, wins over the portal. A change the
# portal tells of while the program runs lays the window out anew. And the
# window is drawn in shared memory, framed, with none of Mesa's OpenGL.
set -uo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/harness.sh"
. "$(dirname "${BASH_SOURCE[0]}")/settings_portal.sh"

harness_binary "$@"
python=/usr/bin/python3
harness_need weston timeout "$python"
"$python" -c 'from gi.repository import Gio' 2>/dev/null || { echo "$0: python3-gi is not installed" >&2; exit 2; }

harness_init
work=$HARNESS_WORK
harness_session_bus || harness_give_up "no session bus"
unset DISPLAY
export WAYLAND_DISPLAY=tockwise-test QT_QPA_PLATFORM=wayland QT_WAYLAND_DISABLE_WINDOWDECORATION=1
harness_spawn weston --backend=headless-backend.so --socket="$WAYLAND_DISPLAY" --width=1280 --height=1024 \
  --idle-time=0 >"$work/weston.log" 2>&1
harness_within 10000 test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" || harness_give_up "weston did not start"


# window_size [VAR=VALUE]...: the size the program's window tells the compositor.
window_size() {
  : >"$HARNESS_PROGRAM_LOG"
  harness_start env WAYLAND_DEBUG=1 "$@" "$binary"
  harness_within 10000 grep -q 'set_window_geometry' "$HARNESS_PROGRAM_LOG"
  harness_stop
  sed -n 's/.*xdg_surface@[0-9]*\.set_window_geometry(0, 0, \([0-9]*\), \([0-9]*\)).*/\1x\2/p' \
    "$HARNESS_PROGRAM_LOG" | head -n 1
}

expect_size() {  # expect_size NAME SIZE [VAR=VALUE]...
  local name=$1 want=$2; shift 2
  local got
  got=$(window_size "$@")
  if [[ $got == "$want" ]]; then pass "$name: $got"; else fail "$name: ${got:-no window}, not $want"; fi
}

# Drawn in shared memory with Qt's frame and no OpenGL: none of Mesa's
# libraries, nothing said; asked for by name, Qt's wayland-egl is used.
gl() {  # gl NAME WANT-MESA [VAR=VALUE]...
  local name=$1 want=$2; shift 2
  : >"$HARNESS_PROGRAM_LOG"
  harness_start env -u QT_WAYLAND_DISABLE_WINDOWDECORATION WAYLAND_DEBUG=1 "$@" "$binary"
  harness_within 10000 grep -q 'set_window_geometry' "$HARNESS_PROGRAM_LOG"
  sleep 0.5
  local mesa framed='' said has=false
  mesa=$(harness_gl_stack | tr '\n' ' ')
  [[ -n $mesa ]] && has=true
  grep -q 'set_window_geometry(0, 0, 275, 387)' "$HARNESS_PROGRAM_LOG" && framed=1
  said=$(grep -v '^\[' "$HARNESS_PROGRAM_LOG")
  harness_stop
  if [[ -n $framed && -z $said && $has == "$want" ]]; then
    pass "$name${mesa:+: $mesa}"
  else
    fail "$name: ${framed:+framed}${framed:-no frame}; OpenGL libraries: ${mesa:-none}; said: ${said:-nothing}"
  fi
}
gl "natively: framed, drawn without OpenGL, nothing said" false
gl "QT_WAYLAND_CLIENT_BUFFER_INTEGRATION=wayland-egl: Qt's OpenGL buffers" true \
  QT_WAYLAND_CLIENT_BUFFER_INTEGRATION=wayland-egl

expect_size "no portal: the layout at 96 dpi" 269x354
start_portal 1.25
expect_size "text scaling 1.25: the layout at 120 dpi, as designed" 353x465
expect_size "QT_WAYLAND_FORCE_DPI=96 wins over the portal" 269x354 QT_WAYLAND_FORCE_DPI=96
stop_portal
start_portal 2
expect_size "text scaling 2: the layout at 192 dpi" 572x753
stop_portal
start_portal 9
expect_size "a factor past GNOME's bounds is not taken" 269x354
stop_portal
start_portal silent
expect_size "a portal that never answers: the layout at 96 dpi" 269x354
stop_portal

sizes() {
  sed -n 's/.*xdg_surface@[0-9]*\.set_window_geometry(0, 0, \([0-9]*\), \([0-9]*\)).*/\1x\2/p' "$HARNESS_PROGRAM_LOG"
}
# An answer that comes after the window was laid out: laid out anew.
start_portal 1.25@150
: >"$HARNESS_PROGRAM_LOG"
harness_start env WAYLAND_DEBUG=1 "$binary"
late() { [[ $(sizes | tail -n 1) == 353x465 ]]; }
harness_within 5000 late
check "text scaling 1.25 answered after 150 ms: laid out at 120 dpi ($(sizes | tr '\n' ' '))" late
harness_stop
stop_portal

# The text scaling changed while the program runs: the window's last size
# told to the compositor is the new layout's.
start_portal 1 2
: >"$HARNESS_PROGRAM_LOG"
harness_start env WAYLAND_DEBUG=1 "$binary"
harness_within 10000 grep -q 'set_window_geometry' "$HARNESS_PROGRAM_LOG"
sleep 0.5
check "text scaling 1 at the start: the layout at 96 dpi ($(sizes | tail -n 1))" test "$(sizes | tail -n 1)" == 269x354
kill -USR1 "$portal"
relaid() { [[ $(sizes | tail -n 1) == 572x753 ]]; }
harness_within 5000 relaid
check "text scaling changed to 2: the window is laid out at 192 dpi ($(sizes | tail -n 1))" relaid
check "the program still runs" harness_alive
harness_stop
stop_portal

checks_done
