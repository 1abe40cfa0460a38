#!/usr/bin/env bash
# mutter_desktop.sh: GNOME's compositor for the mutter scripts, sourced once
# harness_init and harness_session_bus have run and HOME is the test's own.
#   mutter_desktop NAME [COMPOSITOR]  pipewire, wireplumber, then mutter
#                         (or COMPOSITOR, another on GNOME's library:
#                         gnome-shell) headless on a 1280x1024 monitor at the
#                         Wayland display NAME with its XWayland; sets
#                         wayland, xdisplay, xauth_file; exits 2 when any of
#                         them does not start
#   mutter_control PYTHON  mutter_control.py as a coprocess that holds one
#                         remote-desktop session for the whole run (its
#                         first event can be lost, and the seat has a
#                         keyboard only while a session is open);
#                         then tell COMMAND... and keys KEYSYM...
mutter_desktop() {
  wayland=$1
  local compositor=${2:-mutter}
  harness_spawn pipewire >"$HARNESS_WORK/pipewire.log" 2>&1
  harness_within 5000 test -S "$XDG_RUNTIME_DIR/pipewire-0" || harness_give_up "pipewire did not start"
  harness_spawn wireplumber >"$HARNESS_WORK/wireplumber.log" 2>&1
  harness_spawn "$compositor" --headless --wayland --virtual-monitor 1280x1024 --wayland-display="$wayland" \
    >"$HARNESS_WORK/mutter.log" 2>&1
  harness_within 15000 mutter_up || { harness_log "$compositor did not start"; cat "$HARNESS_WORK/mutter.log" >&2; exit 2; }
  xdisplay=$(mutter_x_display)
  local auth=("$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.*)
  xauth_file=${auth[0]}
  harness_within 5000 mutter_xwayland_up || {
    harness_log "mutter's XWayland ($xdisplay) did not start"
    cat "$HARNESS_WORK/mutter.log" >&2
    exit 2
  }
}
mutter_x_display() { sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$HARNESS_WORK/mutter.log" | head -n 1; }
mutter_up() { [[ -S $XDG_RUNTIME_DIR/$wayland && -n $(mutter_x_display) ]]; }
mutter_xwayland_up() { DISPLAY=$xdisplay XAUTHORITY=$xauth_file xprop -root _NET_SUPPORTING_WM_CHECK >/dev/null 2>&1; }

mutter_control() {
  local python=$1 here ready
  here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
  coproc control { exec "$python" "$here/mutter_control.py" 2>"$HARNESS_WORK/control.log"; }
  # shellcheck disable=SC2154  # control_PID comes from coproc
  control_pid=$control_PID
  harness_on_exit mutter_stop_control
  read -r -t 20 ready <&"${control[0]}"
  if [[ ${ready:-} != ok ]]; then
    harness_log "no remote-desktop session with mutter (${ready:-no answer})"
    cat "$HARNESS_WORK/control.log" >&2
    exit 2
  fi
}
mutter_stop_control() { [[ -n ${control_pid:-} ]] && harness_end "$control_pid"; }
tell() {  # tell COMMAND...: 0 when mutter_control.py answers ok
  local answer
  echo "$*" >&"${control[1]}" || return 1
  read -r -t 30 answer <&"${control[0]}" || { echo "  no answer to: $*" >&2; return 1; }
  [[ $answer == ok ]] || echo "  $*: $answer" >&2
  [[ $answer == ok ]]
}
keys() { tell keys "$@"; }
