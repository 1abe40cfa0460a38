#!/usr/bin/env bash
# starts its own X server
# mutter_test.sh BINARY
# The real program under GNOME's compositor: mutter headless on a monitor of
# 1280x1024, with its XWayland, on a private session bus with its own
# pipewire; keys come through mutter's remote-desktop interface and the
# screen is read through its screen cast (mutter_control.py). Checks, as a
# user sees them:
# - through XWayland, the error box has a frame with a title bar and the
#   application title, is transient for the window and over its middle, and
#   cannot be minimised: mutter offers no minimise and Super+H, which
#   minimises the window, leaves the box where it is; Return closes it and
#   closing the window ends the program with exit code 0;
# - natively on Wayland, the box is drawn over the window, as mutter places
#   a modal dialog of it, and nowhere else; Super+H leaves it there; each
#   time it opens;
# - natively with Large Text, GNOME's text-scaling-factor served by a
#   stand-in settings portal (settings_portal.py): at 2 the window is
#   572x753, and the hint, opened by resting the pointer on "Sum", and the
#   error box have text twice as wide and high as at 1 (within what whole
#   pixels round); a window started at 1 follows the factor's change to 2,
#   its hint and box then as a window started at 2 has them. Sizes are the
#   surfaces' own as the program tells mutter (Wayland's protocol log);
#   each is found on mutter's screen cast by its size, its text measured
#   there, with the harness's own fonts.
# Needs the Debian packages mutter, xwayland, dbus, pipewire, wireplumber,
# gstreamer1.0-tools, gstreamer1.0-pipewire, gstreamer1.0-plugins-good,
# qt6-wayland, python3-dbus, python3-gi, imagemagick, x11-utils, xdotool, wmctrl.
set -uo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/harness.sh"
. "$(dirname "${BASH_SOURCE[0]}")/mutter_desktop.sh"
. "$(dirname "${BASH_SOURCE[0]}")/settings_portal.sh"

here=$(cd "$(dirname "$0")" && pwd)
harness_binary "$@"
harness_need mutter Xwayland pipewire wireplumber gst-launch-1.0 gst-inspect-1.0 convert xprop xwininfo xdotool wmctrl
mutter_desktop_need pipewiresrc pngenc
within_5s() { harness_within 5000 "$@"; }

# ---- a desktop of its own: bus, pipewire, mutter with XWayland
harness_init
work=$HARNESS_WORK
harness_session_bus || exit 2  # also mutter's defaults, whatever the machine's settings
mkdir -p "$work/home"
export HOME=$work/home XDG_CONFIG_HOME=$work/home/config XDG_DATA_HOME=$work/home/data
export XDG_STATE_HOME=$work/home/state XDG_CACHE_HOME=$work/home/cache
unset DISPLAY WAYLAND_DISPLAY XAUTHORITY QT_QPA_PLATFORM
mutter_desktop tockwise-mutter
mutter_control "$python"
# Before the program can start the desktop's own portal on this bus.
start_portal 1 2 || harness_give_up "the stand-in settings portal did not start"
Delete=ffff Up=ff52 Return=ff0d Super=ffeb h=68

# The caption of the error box: the executable's name, cut before its first
# ".", every letter after the first in lower case.
name=$(basename "$binary")
name=${name%%.*}
title=${name:0:1}$(tr '[:upper:]' '[:lower:]' <<<"${name:1}")

# ==== XWayland
echo "-- through mutter's XWayland ($xdisplay)"
export DISPLAY=$xdisplay XAUTHORITY=$xauth_file QT_QPA_PLATFORM=xcb
state_of() { xprop -id "$1" WM_STATE | sed -n 's/.*window state: //p'; }
state_is() { [[ $(state_of "$1") == "$2" ]]; }
one_box() { [[ -n $(harness_other_windows) ]]; }
no_box() { [[ -z $(harness_other_windows) ]]; }

harness_start "$binary"
harness_window
if [[ -n $wid ]] && within_5s harness_framed "$wid"; then
  pass "the window maps under mutter's XWayland, framed"
  # The gesture that minimises: it reaches mutter and minimises the window.
  keys +$Super $h
  if within_5s state_is "$wid" Iconic; then
    pass "Super+H minimises the window"
  else
    fail "Super+H minimises the window (state $(state_of "$wid"))"
  fi
  xdotool windowactivate "$wid" 2>/dev/null
  check "activating it brings it back" within_5s state_is "$wid" Normal
  sleep 0.3

  # The error box: an emptied field stepped with Up.
  keys $Delete $Delete $Up
  if within_5s one_box && box=$(harness_other_windows | head -n 1); then
    pass "an emptied field and Up open an error box"
    harness_box_checks mutter "$box" "$title"
    parent=$(xwininfo -id "$box" -tree | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p')
    root=$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
    check "the box is inside mutter's frame, not on the root" test "$((parent))" -ne "$((root))"
    keys +$Super $h
    sleep 0.5
    check "Super+H leaves the box on the screen" state_is "$box" Normal
    keys $Return
    check "Return closes the box" within_5s no_box
  else
    fail "an emptied field and Up open an error box"
  fi
  if harness_alive; then
    wmctrl -i -c "$wid"  # _NET_CLOSE_WINDOW, as the title bar's close button does
    check "closing the window ends the program with exit code 0" harness_exits_with 0
  else
    fail "closing the window ends the program with exit code 0 (it ended before)"
  fi
else
  fail "the window maps under mutter's XWayland, framed"
fi
harness_stop

# ==== native Wayland
echo "-- natively on Wayland ($wayland)"
unset DISPLAY XAUTHORITY
# WxH+X+Y round the pixels where image $1 and image $2 differ ("" if nowhere).
differ() {
  local box
  box=$(convert "$1" "$2" -alpha off -compose difference -composite -colorspace gray -threshold 3% \
    -format '%@' info: 2>/dev/null)
  [[ $box == 0x0+* ]] || echo "$box"
}
# WxH+X+Y round the pure red of the error icon in image $1 ("" if none).
red() {
  local box
  box=$(convert "$1" -alpha off -fuzz 25% -fill black +opaque red -format '%@' info: 2>/dev/null)
  [[ $box == 0x0+* ]] || echo "$box"
}
# Takes shot $1 until it differs from $2, up to 5 s.
shot_until_not() {
  local i
  for ((i = 0; i < 25; i++)); do
    tell shot "$1" && [[ -n $(differ "$1" "$2") ]] && return 0
    sleep 0.2
  done
  return 1
}
inside() {  # inside WxH+X+Y WxH+X+Y: the first within the second
  local w1 h1 x1 y1 w2 h2 x2 y2
  IFS='x+' read -r w1 h1 x1 y1 <<<"$1"
  IFS='x+' read -r w2 h2 x2 y2 <<<"$2"
  ((x1 >= x2 && y1 >= y2 && x1 + w1 <= x2 + w2 && y1 + h1 <= y2 + h2))
}
desktop=$work/desktop.png window=$work/window.png shown=$work/box.png
if tell shot "$desktop"; then
  harness_start env WAYLAND_DISPLAY=$wayland QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client "$binary"
  if shot_until_not "$window" "$desktop" && sleep 0.5 && tell shot "$window"; then
    main=$(differ "$desktop" "$window")
    pass "the window appears natively ($main)"
    check "natively it draws without Mesa's OpenGL ($(harness_gl_stack | tr '\n' ' '))" test -z "$(harness_gl_stack)"
    keys $Delete $Delete
    for showing in first second; do  # Qt makes the box anew each time it shows it
      keys $Up
      if shot_until_not "$shown" "$window" && sleep 0.5 && tell shot "$shown" && icon=$(red "$shown") && [[ -n $icon ]]; then
        pass "the $showing Up on the emptied field opens the error box (its icon at $icon)"
        all=$(differ "$desktop" "$shown")
        check "the box lies over the window: all that is drawn stays within $main (is $all)" inside "$all" "$main"
        check "the box's icon is over the window" inside "$icon" "$main"
        keys +$Super $h
        sleep 0.5
        tell shot "$shown"
        check "Super+H leaves it on the screen" test "$(red "$shown")" == "$icon"
        keys $Return
        sleep 0.5
        tell shot "$shown"
        check "Return closes it" test -z "$(red "$shown")"
      else
        fail "the $showing Up on the emptied field opens the error box"
      fi
      tell shot "$window"
    done
    # What the modal announcement leans on in Qt: the surface it is given is
    # the box's own, the one whose toplevel has the window as its parent.
    modal=$(/usr/bin/python3 - "$HARNESS_PROGRAM_LOG" <<'PYEOF'
import re, sys
surface_of, toplevel_of, gtk_of, boxes, modal = {}, {}, {}, [], set()
for line in open(sys.argv[1], errors="replace"):
    if "->" not in line:
        continue
    if m := re.search(r"get_xdg_surface\(new id xdg_surface@(\d+), wl_surface@(\d+)\)", line):
        surface_of[m[1]] = m[2]
    elif m := re.search(r"xdg_surface@(\d+)\.get_toplevel\(new id xdg_toplevel@(\d+)\)", line):
        toplevel_of[m[2]] = m[1]
    elif m := re.search(r"xdg_toplevel@(\d+)\.set_parent\(xdg_toplevel@\d+\)", line):
        boxes.append(surface_of.get(toplevel_of.get(m[1])))
    elif m := re.search(r"get_gtk_surface\(new id gtk_surface1@(\d+), wl_surface@(\d+)\)", line):
        gtk_of[m[1]] = m[2]
    elif m := re.search(r"gtk_surface1@(\d+)\.set_modal\(\)", line):
        modal.add((len(boxes), gtk_of.get(m[1])))
print(sum((i + 1, s) in modal for i, s in enumerate(boxes)), len(boxes))
PYEOF
)
    check "each showing of the box announces its own surface as modal (announced, shown: $modal)" \
      test "$modal" == "2 2"
  else
    fail "the window appears natively"
  fi
else
  fail "a screen-cast frame of the empty desktop"
fi
check "the program is still running" harness_alive
harness_stop

# ==== natively with Large Text
echo "-- natively on Wayland with text scaling"
# grows FACTOR WxH-AT-1 WxH: each side is FACTOR times as long, within 3
# pixels and 6 %: whole pixels of hinted text round each edge and letter.
grows() {
  local f=$1 w1 h1 w h
  IFS=x read -r w1 h1 <<<"$2"
  IFS=x read -r w h <<<"$3"
  awk -v f="$f" -v w1="$w1" -v h1="$h1" -v w="$w" -v h="$h" 'function off(a, b) { return (a > b ? a - b : b - a) > 3 + 0.06 * b }
    BEGIN { exit off(w, f * w1) || off(h, f * h1) }'
}
size_of() { echo "${1%%+*}"; }
# measure FACTOR: opens the hint of "Sum" and then the error box of an
# emptied field; sets hint and box to their sizes, hint_text to the hint's
# text and box_text to the box's message (beside its icon), all "WxH".
measure() {
  local f=$1 x y w h size at blocks
  hint='' box='' hint_text='' box_text=''
  tell pointer 5 5
  tell shot "$work/before.png"
  IFS='x+' read -r _ _ x y <<<"$main"
  # "Sum": Label13's middle is at 120 dpi 96,288 of the client area, but
  # the layout rounds each of its offsets down: a little above it.
  tell pointer "$(awk -v f="$f" -v x="$x" 'BEGIN { printf "%d", x + 3 + 96 * f / 1.25 }')" \
    "$(awk -v f="$f" -v y="$y" 'BEGIN { printf "%d", y + 30 + 282 * f / 1.25 }')"
  if harness_within 5000 told_anew hint "${last_hint:-none}" && size=$(told hint) &&
    at=$(found "$size" "$work/before.png" "$work/hint-$f.png"); then
    last_hint=$size hint=$size
    IFS='x+' read -r w h x y <<<"$at"
    blocks=$("$python" "$here/ink_blocks.py" "$work/hint-$f.png" $((x + 1)) $((y + 1)) $((w - 2)) $((h - 2)))
    [[ $blocks != *[[:space:]]* ]] && hint_text=$(size_of "$blocks")
  fi
  tell pointer 5 5
  open_box "$f"
}
open_box() {
  local f=$1 x y w h size at blocks message rest
  keys $Delete $Delete
  sleep 0.3
  tell shot "$work/before.png"
  keys $Up
  if harness_within 5000 told_anew box "${last_box:-none}" && size=$(told box) &&
    at=$(found "$size" "$work/before.png" "$work/box-$f.png"); then
    last_box=$size box=$(client "$size")
    IFS='x+' read -r w h x y <<<"$at"
    blocks=$("$python" "$here/ink_blocks.py" "$work/box-$f.png" $((x + 3)) $((y + 30)) $((w - 6)) $((h - 33)) |
      sed -n 1p)
    read -r _ message rest <<<"$blocks"
    [[ -n $message && -z $rest ]] && box_text=$(size_of "$message")
  fi
  keys $Return
  sleep 0.3
}
report() {  # report WHEN: what measure found
  echo "  $1: window $(client "$(told window)"), hint $hint (text ${hint_text:-not found}), box $box (message ${box_text:-not found})"
}
native() { harness_start env WAYLAND_DISPLAY=$wayland QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client "$binary"; }
on_screen() {  # on_screen SIZE: waits for the window, sets main to where it is
  tell shot "$desktop"
  native
  main=$(found "$1" "$desktop" "$window") &&
    # The keyboard comes with the activation that hints wait for.
    harness_within 5000 grep -q 'wl_keyboard@[0-9]*\.enter(' "$HARNESS_PROGRAM_LOG" && sleep 0.5
}

last_hint='' last_box=''
forget_protocol
if on_screen "$(framed 269x354)"; then
  pass "text scaling 1: the window appears at 269x354 in Qt's frame ($main)"
  measure 1
  report "at 1"
  hint1_text=$hint_text box1_text=$box_text
  check "text scaling 1: resting on \"Sum\" shows its hint ($hint)" test -n "$hint_text"
  check "text scaling 1: the emptied field and Up show the error box ($box)" test -n "$box_text"
  kill -USR1 "$portal"
  relaid() { [[ $(told window) == "$(framed 572x753)" ]]; }
  harness_within 5000 relaid
  check "text scaling changed to 2 while running: the window is laid out at 572x753 ($(client "$(told window)"))" \
    relaid
  sleep 0.5
  tell shot "$window"
  measure 2
  report "changed to 2"
  changed=("$hint" "$hint_text" "$box" "$box_text")
else
  fail "text scaling 1: the window appears at 269x354 in Qt's frame (told $(told window))"
fi
harness_stop
stop_portal
start_portal 2
last_hint='' last_box=''
forget_protocol
if on_screen "$(framed 572x753)"; then
  pass "text scaling 2: the window appears at 572x753 in Qt's frame ($main)"
  measure 2
  report "at 2"
  check "text scaling 2: the hint's text is twice as wide and high ($hint1_text at 1, $hint_text)" \
    grows 2 "${hint1_text:-0x0}" "${hint_text:-0x0}"
  check "text scaling 2: the error box's message is twice as wide and high ($box1_text at 1, $box_text)" \
    grows 2 "${box1_text:-0x0}" "${box_text:-0x0}"
  check "changed to 2 while running: the hint and the box as at a start at 2 (${changed[*]:-none}; $hint $hint_text $box $box_text)" \
    test "${changed[*]:-}" == "$hint $hint_text $box $box_text"
else
  fail "text scaling 2: the window appears at 572x753 in Qt's frame (told $(told window))"
fi
check "the program is still running" harness_alive
harness_stop
forget_protocol

harness_program_messages
checks_done
