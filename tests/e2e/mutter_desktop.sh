#!/usr/bin/env bash
# mutter_desktop.sh: GNOME's compositor for the mutter scripts, sourced once
# harness_init and harness_session_bus have run and HOME is the test's own.
#   mutter_desktop NAME [COMPOSITOR]  pipewire, wireplumber, then mutter
#                         (or COMPOSITOR, another on GNOME's library:
#                         gnome-shell) headless on a monitor of
#                         $mutter_monitor (1280x1024) at the Wayland display
#                         NAME with its XWayland; sets wayland, xdisplay,
#                         xauth_file; exits 2 when any of them does not start
#   mutter_control PYTHON  mutter_control.py as a coprocess that holds one
#                         remote-desktop session for the whole run (its
#                         first event can be lost, and the seat has a
#                         keyboard only while a session is open);
#                         then tell COMMAND... and keys KEYSYM...
# and, for a program run natively with WAYLAND_DEBUG=client:
#   told NAME             the size it last told mutter: window, hint, box
#   forget_protocol       only the protocol of the next start is read
#   found SIZE BEFORE AFTER  shoots AFTER until something of SIZE is drawn
#                         anew since BEFORE; prints its WxH+X+Y
#   framed WxH, client WxH   a client area's size in Qt's own frame, and back
# and, before all of it:
#   mutter_desktop_need [ELEMENT...]  exits 2 unless the Python modules of
#                         mutter_control.py, Qt's Wayland platform and the
#                         named gstreamer elements (for the screen cast) are
#                         installed; sets python
mutter_desktop_need() {
  local element qt_plugins
  python=/usr/bin/python3
  harness_need "$python"
  "$python" -c 'import dbus, gi' 2>/dev/null || { harness_log "python3-dbus or python3-gi is not installed"; exit 2; }
  for element; do
    gst-inspect-1.0 "$element" >/dev/null 2>&1 || { harness_log "the gstreamer element $element is not installed"; exit 2; }
  done
  qt_plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
  [[ -e $qt_plugins/platforms/libqwayland-generic.so ]] || { harness_log "qt6-wayland is not installed"; exit 2; }
}

mutter_desktop() {
  wayland=$1
  local compositor=${2:-mutter} monitor=${mutter_monitor:-1280x1024}
  harness_spawn pipewire >"$HARNESS_WORK/pipewire.log" 2>&1
  harness_within 5000 test -S "$XDG_RUNTIME_DIR/pipewire-0" || harness_give_up "pipewire did not start"
  harness_spawn wireplumber >"$HARNESS_WORK/wireplumber.log" 2>&1
  harness_spawn "$compositor" --headless --wayland --virtual-monitor "$monitor" --wayland-display="$wayland" \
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

# The sizes the program last told mutter, from Wayland's protocol log:
# "window WxH" of its toplevel, "hint WxH" of its popup, "box WxH" of the
# toplevel it gives the window as parent.
told_sizes() {
  /usr/bin/python3 - "$HARNESS_PROGRAM_LOG" <<'PYEOF'
import re, sys
toplevels, boxes, size = {}, set(), {}
for line in open(sys.argv[1], errors="replace"):
    if "->" not in line:
        continue
    if m := re.search(r"xdg_surface@(\d+)\.get_toplevel\(new id xdg_toplevel@(\d+)\)", line):
        toplevels[m[2]] = m[1]
        size.setdefault("main", m[1])
    elif m := re.search(r"xdg_toplevel@(\d+)\.destroy\(\)", line):
        # The toplevel the program asks the compositor's bounds for, before
        # its window, and never sizes.
        if toplevels.get(m[1]) == size.get("main") and "window" not in size:
            del size["main"]
    elif m := re.search(r"xdg_toplevel@(\d+)\.set_parent\(xdg_toplevel@\d+\)", line):
        boxes.add(toplevels.get(m[1]))
    elif m := re.search(r"xdg_surface@(\d+)\.set_window_geometry\(0, 0, (\d+), (\d+)\)", line):
        name = "window" if m[1] == size.get("main") else "box" if m[1] in boxes else None
        if name:
            size[name] = f"{m[2]}x{m[3]}"
    elif m := re.search(r"xdg_positioner@\d+\.set_size\((\d+), (\d+)\)", line):
        size["hint"] = f"{m[1]}x{m[2]}"
for name in ("window", "hint", "box"):
    print(name, size.get(name, "none"))
PYEOF
}
told() { told_sizes | sed -n "s/^$1 //p"; }
told_anew() { [[ $(told "$1") != "$2" ]]; }  # told_anew NAME SIZE: told a size other than SIZE
# Only the protocol of the next start is read.
forget_protocol() { sed -i '/^\[ *[0-9.]*\] /d' "$HARNESS_PROGRAM_LOG"; }
# The rectangles WxH+X+Y drawn anew from image $1 to image $2.
drawn_anew() {
  convert "$1" "$2" -alpha off -compose difference -composite -colorspace gray -threshold 3% \
    -define connected-components:verbose=true -define connected-components:area-threshold=4 \
    -connected-components 8 null: 2>/dev/null | awk 'NR > 1 && $NF == "gray(255)" {print $2}'
}
# found SIZE BEFORE AFTER: shoots AFTER until something of SIZE is drawn
# anew since BEFORE, up to 5 s; prints its WxH+X+Y.
found() {
  local i at
  for ((i = 0; i < 25; i++)); do
    if tell shot "$3" && at=$(drawn_anew "$2" "$3" | grep -m 1 "^$1+"); then
      echo "$at"
      return 0
    fi
    sleep 0.2
  done
  return 1
}
# Natively mutter leaves the frame to the program: Qt draws its own around
# each toplevel, 3 pixels at the sides and below and 30 above; what it tells
# mutter is the framed size.
framed() { local w h; IFS=x read -r w h <<<"$1"; echo "$((w + 6))x$((h + 33))"; }
client() { local w h; IFS=x read -r w h <<<"$1"; echo "$((w - 6))x$((h - 33))"; }
