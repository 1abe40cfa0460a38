#!/usr/bin/env bash
# starts its own X server
# kwin_wayland_test.sh BINARY
# The real program under KDE's compositor, kwin_wayland 5.27, nested in
# Xvfb on a private session bus, natively and through KWin's XWayland; keys
# and clicks go to KWin's window on Xvfb and KWin's own shortcut Meta+Page
# Up maximises and restores. KWin picks its XWayland display number itself,
# so the script runs in a namespace of its own (harness_own_namespace).
#
# Natively, what the program tells the compositor is read from Wayland's
# protocol log (WAYLAND_DEBUG) and what KWin makes of it from KWin's
# scripting: the window at its size, maximised filling the output below
# KWin's title bar and back at its size, the error box a toplevel of its own
# with the window as its parent and the application title, left as it is
# while another program is active (minimised then, it stays so), brought
# back and active again when KWin minimises it, when KWin activates the
# window (as Alt+Tab and the task bar do) and when the window is clicked,
# minimised or not, and back at its size when KWin maximises it; after
# OK the window is active and takes digits, and Alt+Q ends the program
# with 0. KWin 5.27 has no protocol by which a Wayland client says a box is
# modal (xdg-dialog came with KWin 6): its `modal` stays false, it keeps the
# box over its parent but offers to minimise it, and a client is not told
# it was minimised. The test states what KWin gives instead: the box
# transient for the window, and taken back out of minimise.
#
# Through XWayland the checks of kwin_test.sh run (kwin_checks.sh): there
# KWin holds the box modal and the program is told of a minimise.
# kwin_wayland carries a file capability that fails as root here: a copy runs.
set -uo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/harness.sh"
# shellcheck source=kwin_checks.sh
. "$(dirname "${BASH_SOURCE[0]}")/kwin_checks.sh"

harness_binary "$@"
kwin=$(command -v kwin_wayland) || { echo "$0: kwin_wayland is not installed (package kwin-wayland)" >&2; exit 2; }
harness_need xdotool xprop xwininfo wmctrl dbus-send
harness_own_namespace "$@"
harness_init
work=$HARNESS_WORK
harness_display 96 1280x1024x24 || harness_give_up "no Xvfb"
outer=$DISPLAY
harness_session_bus || harness_give_up "no session bus"
export XDG_CONFIG_HOME=$work/config XDG_CURRENT_DESKTOP=KDE KDE_FULL_SESSION=true KDE_SESSION_VERSION=5
mkdir -p "$XDG_CONFIG_HOME"
cp "$kwin" "$work/kwin_wayland"
harness_spawn "$work/kwin_wayland" --x11-display "$DISPLAY" --socket tockwise-kwin --xwayland --width 1280 --height 1024 \
  --no-lockscreen --no-kactivities >"$work/kwin.log" 2>&1
harness_within 15000 test -S "$XDG_RUNTIME_DIR/tockwise-kwin" || harness_give_up "kwin_wayland did not start"
sleep 2  # its desktop and shortcuts

# kwin_js CODE: runs CODE as a KWin script; what it says with say() comes
# back one a line. The script says "end" last, so that its output is whole.
kwin_js() {
  local tag=q$RANDOM$RANDOM
  printf 'function say(s) { print("%s " + s); }\n%s\nsay("end");\n' "$tag" "$1" >"$work/$tag.js"
  dbus-send --session --print-reply --dest=org.kde.KWin /Scripting org.kde.kwin.Scripting.loadScript \
    string:"$work/$tag.js" string:"$tag" >/dev/null &&
    dbus-send --session --print-reply --dest=org.kde.KWin /Scripting org.kde.kwin.Scripting.start >/dev/null || return 1
  harness_within 5000 grep -q "^js: $tag end$" "$work/kwin.log" || return 1
  sed -n "s/^js: $tag //p" "$work/kwin.log" | grep -v '^end$'
  dbus-send --session --print-reply --dest=org.kde.KWin /Scripting org.kde.kwin.Scripting.unloadScript \
    string:"$tag" >/dev/null 2>&1
}
# The program's window (transient false) or box (true) as KWin holds it,
# in a script: the variable c.
client() { echo "var c = null; workspace.clientList().forEach(function (k) { if (k.pid == $pid && k.transient == $1) c = k; });"; }
# What KWin says of the box: "MINIMISED ACTIVE MODAL".
box_state() { kwin_js "$(client true) if (c) say(c.minimized + ' ' + c.active + ' ' + c.modal);"; }
box_back() { [[ $(box_state) == "false true "* ]]; }

# ---- natively
log=$HARNESS_PROGRAM_LOG
: >"$log"
harness_start env -u DISPLAY WAYLAND_DISPLAY=tockwise-kwin QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 "$binary"
# The size last told to KWin for the window's own surface, and its toplevel.
main=
geometry() { grep -F " -> xdg_surface@$1.set_window_geometry" "$log" | tail -n 1 | sed 's/.*(0, 0, \([0-9]*\), \([0-9]*\)).*/\1x\2/'; }
mapped() {
  main=$(grep -o ' -> xdg_surface@[0-9]*\.set_window_geometry' "$log" | head -n 1 | sed 's/.*@\([0-9]*\)\..*/\1/')
  [[ -n $main ]]
}
harness_within 10000 mapped || harness_give_up "no window"
toplevel=$(grep -o " -> xdg_surface@$main\.get_toplevel(new id xdg_toplevel@[0-9]*)" "$log" | sed 's/.*@\([0-9]*\))$/\1/')
active() { grep "xdg_toplevel@$toplevel\.configure" "$log" | tail -n 1 | grep -q 'array\[[1-9]'; }
harness_within 5000 active
sleep 0.5
is() { [[ $(geometry "$main") == "$1" ]]; }
check "natively: the window maps at its size ($(geometry "$main"))" is 269x354
xdotool key super+Page_Up
wide() { [[ $(geometry "$main") == 1280x* ]]; }
check "natively: Meta+Page Up maximises it over the output's width" harness_within 5000 wide
check "  ... and KWin's title bar above it ($(geometry "$main"))" eval '[[ $(geometry "$main") != 1280x1024 ]]'
xdotool key super+Page_Up
check "natively: Meta+Page Up again gives it its size back" harness_within 5000 is 269x354

xdotool key Delete alt+s
box=
boxed() {
  box=$(grep -o " -> xdg_toplevel@[0-9]*\.set_parent(xdg_toplevel@$toplevel)" "$log" | tail -n 1 | sed 's/.*@\([0-9]*\)\.set_parent.*/\1/')
  [[ -n $box ]]
}
if harness_within 5000 boxed; then
  pass "natively: the error box is a toplevel with the window as its parent"
  title=$(grep " -> xdg_toplevel@$box\.set_title" "$log" | tail -n 1 | sed 's/.*set_title("\(.*\)")$/\1/')
  check "natively: the box's title is the application title (\"$title\")" test -n "$title"
  check "natively: KWin holds the box active over the window" harness_within 5000 box_back
  transient=$(kwin_js "$(client true) if (c && c.transientFor) say(c.transientFor.pid == $pid && !c.transientFor.transient);")
  check "  ... transient for the window" test "$transient" == true
  read -r _ _ modal < <(box_state)
  echo "  (KWin 5.27 holds the box modal=${modal:-?}: no protocol says so for a Wayland client)"
  # Another program made active (a second one, which KWin activates as it
  # maps): the box is only inactive, neither shown anew nor asking back.
  harness_spawn env -u DISPLAY WAYLAND_DISPLAY=tockwise-kwin QT_QPA_PLATFORM=wayland "$binary" >"$work/other.log" 2>&1
  other=$!
  asked=$(grep -c -e '-> xdg_activation_v1@[0-9]*\.activate(' -e '\.get_toplevel(' "$log")
  other_active() { [[ $(kwin_js "workspace.clientList().forEach(function (k) { if (k.pid == $other) say(k.active); });") == true ]]; }
  if harness_within 10000 other_active; then
    sleep 1
    check "natively: another program active, the box stays open and inactive" eval '[[ $(box_state) == "false false "* ]]'
    check "  ... and is neither shown anew nor asks to be active" \
      test "$(grep -c -e '-> xdg_activation_v1@[0-9]*\.activate(' -e '\.get_toplevel(' "$log")" -eq "$asked"
    # Minimised while the other program stays active, the box is out of
    # sight until the user goes back to the window: a click on it, once the
    # other program's window is moved off it.
    kwin_js "workspace.clientList().forEach(function (k) { if (k.pid == $other) k.frameGeometry = {x: 900, y: 40, width: k.frameGeometry.width, height: k.frameGeometry.height}; });" >/dev/null
    kwin_js "$(client true) c.minimized = true;" >/dev/null
    sleep 0.5
    check "  ... minimised then, it stays so while the other program is active" eval '[[ $(box_state) == "true false "* ]]'
    read -r x y < <(kwin_js "$(client false) say(c.frameGeometry.x + ' ' + c.frameGeometry.y);")
    xdotool mousemove $((x + 20)) $((y + 60)) click 1
    check "natively: the window clicked, the minimised box is back and active" harness_within 5000 box_back
  else
    fail "natively: another program is made active"
  fi
  harness_kill "$other"
  # Each way back to the program past the box: KWin's minimise (which then
  # activates the window), KWin activating the window, a click on it.
  kwin_js "$(client true) c.minimized = true;" >/dev/null
  check "natively: minimised by KWin, the box is back and active" harness_within 5000 box_back
  kwin_js "$(client false) workspace.activeClient = c;" >/dev/null
  check "natively: the window activated by KWin, the box is active again" harness_within 5000 box_back
  # Where the window's frame is, the top left corner inside it, clear of the box.
  read -r x y < <(kwin_js "$(client false) say(c.frameGeometry.x + ' ' + c.frameGeometry.y);")
  xdotool mousemove $((x + 20)) $((y + 60)) click 1
  check "natively: the window clicked, the box is active again" harness_within 5000 box_back
  # Breeze's frame offers maximise on the box as well: it goes back to its size.
  box_surface=$(grep -o " -> xdg_surface@[0-9]*\.get_toplevel(new id xdg_toplevel@$box)" "$log" | sed 's/.*xdg_surface@\([0-9]*\)\..*/\1/')
  size=$(geometry "$box_surface")
  kwin_js "$(client true) c.setMaximize(true, true);" >/dev/null
  grew() { [[ $(geometry "$box_surface") != "$size" ]]; }
  check "natively: KWin maximises the box" harness_within 3000 grew
  is_box_size() { [[ $(geometry "$box_surface") == "$size" && $(box_state) == "false true "* ]]; }
  check "natively: maximised by KWin, the box goes back to its size ($size), open and active" harness_within 5000 is_box_size
  sleep 0.5
  xdotool key Return
  closed() { grep -q " -> xdg_toplevel@$box\.destroy()" "$log"; }
  check "natively: Return closes the box" harness_within 5000 closed
  check "natively: the window is active again" harness_within 5000 active
  # The field holds what is typed: Qt tells the compositor's input method.
  xdotool key 7
  typed() { grep -q 'set_surrounding_text("7", 1, 1)' "$log"; }
  check "natively: the emptied field takes a 7" harness_within 5000 typed
else
  fail "natively: the error box is a toplevel with the window as its parent"
fi
xdotool key alt+q
check "natively: Alt+Q ends the program with 0" harness_exits_with 0

# ---- through XWayland: the one display there is besides Xvfb's
xwayland=
xwayland_up() {
  local s
  for s in /tmp/.X11-unix/X*; do
    [[ -S $s && :${s##*/X} != "$outer" ]] && DISPLAY=:${s##*/X} xprop -root >/dev/null 2>&1 && xwayland=:${s##*/X} && return 0
  done
  return 1
}
if harness_within 10000 xwayland_up; then
  # The window manager there is KWin, by the name the program goes by.
  check "through XWayland: the window manager is \"KWin\"" eval '[[ $(DISPLAY=$xwayland wmctrl -m) == *"Name: KWin"* ]]'
  kwin_key() { DISPLAY=$outer xdotool key "$@"; }
  export DISPLAY=$xwayland QT_QPA_PLATFORM=xcb
  harness_dpi 120
  kwin_x11_checks "through XWayland" 353x465
else
  fail "KWin's XWayland answers"
fi
checks_done
