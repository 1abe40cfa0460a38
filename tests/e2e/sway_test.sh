#!/usr/bin/env bash
# starts its own X server
# sway_test.sh BINARY
# The real program under sway 1.7, the tiling Wayland compositor, nested in
# Xvfb (its X11 backend) with Debian's default configuration, natively and
# through sway's XWayland; keys go to sway's window on Xvfb. sway tiles any
# window it may resize, so there the window has one size only: it floats at
# its size, fullscreen fills the output and gives the size back, the error
# box floats over it with its title, OK gives the window the focus back,
# and Alt+Q ends the program with 0. sway refuses to run as root: it runs
# as nobody, with a runtime folder of its own. sway offers no maximise.
set -uo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

harness_binary "$@"
harness_need sway swaymsg setpriv xdotool /usr/bin/python3
[[ -e /usr/share/backgrounds/sway ]] || { echo "$0: sway-backgrounds is not installed" >&2; exit 2; }
harness_init
work=$HARNESS_WORK
harness_display 96 || harness_give_up "no Xvfb"
chmod 755 "$work"
rt=$work/sway-runtime
mkdir -m 700 "$rt" && chown 65534:65534 "$rt"
printf 'include /etc/sway/config\noutput X11-1 mode 1280x1024\n' >"$work/sway.conf"
chmod 644 "$work/sway.conf"
as_nobody() { setpriv --reuid=65534 --regid=65534 --clear-groups env XDG_RUNTIME_DIR="$rt" HOME="$work" "$@"; }
harness_spawn as_nobody WLR_BACKENDS=x11 WLR_RENDERER=pixman WLR_X11_OUTPUTS=1 DISPLAY="$DISPLAY" \
  sway -c "$work/sway.conf" >"$work/sway.log" 2>&1
sway_up() { sock=$(compgen -G "$rt/sway-ipc.*.sock" | head -n 1) && [[ -S $rt/wayland-1 ]]; }
harness_within 10000 sway_up || harness_give_up "sway did not start"
export SWAYSOCK=$sock
outer=$(xdotool search --name '^wlroots' 2>/dev/null | head -n 1)
[[ -n $outer ]] || outer=$(xdotool search --class wlroots 2>/dev/null | head -n 1)
mkdir -m 700 "$work/runtime"

# node QUERY: a value of the program's windows in sway's tree, one a line:
# "KIND WIDTHxHEIGHT TITLE FOCUSED" for each (KIND: floating or tiled).
nodes() {
  as_nobody swaymsg -s "$sock" -t get_tree | /usr/bin/python3 -c '
import json, sys
def walk(n, floating):
    if n.get("pid") and (n.get("app_id") or n.get("window_properties")):
        r = n["window_rect"]
        print("floating" if floating else "tiled", "%dx%d" % (r["width"], r["height"]),
              n.get("focused"), n.get("fullscreen_mode"), n.get("name"))
    for k in n.get("nodes", []): walk(k, floating)
    for k in n.get("floating_nodes", []): walk(k, True)
walk(json.load(sys.stdin), False)'
}
keys() { xdotool mousemove --window "$outer" 640 10 key --delay 50 "$@"; }

run() {  # run NAME SIZE [VAR=VALUE]...: the checks on one way of running
  local name=$1 size=$2
  shift 2
  : >"$HARNESS_PROGRAM_LOG"
  harness_start env XDG_RUNTIME_DIR="$work/runtime" "$@" "$binary"
  one() { [[ $(nodes | wc -l) -eq 1 ]]; }
  harness_within 10000 one || { fail "$name: the window maps"; harness_stop; return; }
  sleep 0.5
  read -r kind got _ < <(nodes)
  check "$name: the window floats ($kind) at its size ($got)" test "$kind $got" == "floating $size"
  as_nobody swaymsg -s "$sock" fullscreen enable >/dev/null
  full() { read -r _ got _ mode _ < <(nodes) && [[ $got == 1280x1024 && $mode == 1 ]]; }
  check "$name: fullscreen fills the output" harness_within 5000 full
  as_nobody swaymsg -s "$sock" fullscreen disable >/dev/null
  back() { read -r kind got _ < <(nodes) && [[ "$kind $got" == "floating $size" ]]; }
  check "$name: out of fullscreen, floating at its size again" harness_within 5000 back
  keys Delete alt+s
  two() { [[ $(nodes | wc -l) -eq 2 ]]; }
  if harness_within 5000 two; then
    read -r kind _ focused _ title < <(nodes | tail -n 1)
    check "$name: the error box floats ($kind) with its title (\"$title\") and the focus ($focused)" \
      test "$kind $focused" == "floating True" -a -n "$title"
    keys Return
    focus_back() { [[ $(nodes | wc -l) -eq 1 && $(nodes | awk '{print $3}') == True ]]; }
    check "$name: OK closes the box and the window has the focus" harness_within 5000 focus_back
  else
    fail "$name: the error box shows"
  fi
  keys alt+q
  check "$name: Alt+Q ends the program with 0" harness_exits_with 0
  harness_stop
}

run "natively" 269x354 WAYLAND_DISPLAY="$rt/wayland-1" QT_QPA_PLATFORM=wayland

# sway's XWayland starts with the first X client; its display as sway's
# children see it, and root let in.
as_nobody swaymsg -s "$sock" exec "'printenv DISPLAY >$rt/display'" >/dev/null
harness_within 5000 test -s "$rt/display" || harness_give_up "no XWayland display from sway"
xwayland=$(<"$rt/display")
xwayland_up() { as_nobody DISPLAY="$xwayland" xhost +si:localuser:root >/dev/null 2>&1; }
harness_within 10000 xwayland_up || harness_give_up "sway's XWayland did not start"
run "through XWayland" 269x354 DISPLAY="$xwayland" QT_QPA_PLATFORM=xcb

checks_done
