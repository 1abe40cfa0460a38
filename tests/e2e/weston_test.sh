#!/usr/bin/env bash
# starts its own X server
# weston_test.sh BINARY
# The real program under weston 10, run inside its own Xvfb with its X11
# backend so that xdotool's keys and clicks on weston's window reach it as
# Wayland input; what it shows is read from weston's own screenshots. Twice:
# natively on Wayland, then through weston's XWayland and its window manager.
set -uo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

harness_binary "$@"
keyboard=/usr/lib/x86_64-linux-gnu/weston-keyboard
harness_need weston weston-screenshooter xdotool xwininfo xdpyinfo xrdb convert compare
[[ -x $keyboard ]] || { echo "$0: $keyboard is not installed" >&2; exit 2; }

harness_init
work=$HARNESS_WORK
within_5s() { harness_within 5000 "$@"; }

# ---- Xvfb, then weston in it with its XWayland and its on-screen keyboard
harness_display || harness_give_up "no X display"
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime WAYLAND_DISPLAY=tockwise-test
cat >"$work/weston.ini" <<INI
[core]
xwayland=true
[shell]
panel-position=none
background-color=0xff336699
[input-method]
path=$keyboard
INI
xwayland_display() { sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/weston.log" | head -n 1; }
has_xwayland() { [[ -n $(xwayland_display) ]]; }
# Up, with its XWayland answering (it starts on the first X client). An X
# display number another server takes at the same moment fails XWayland:
# weston is then started again, up to three times.
start_weston() {
  harness_spawn weston --backend=x11-backend.so --width=1200 --height=960 --socket="$WAYLAND_DISPLAY" \
    --config="$work/weston.ini" --debug >"$work/weston.log" 2>&1
  weston_pid=$!
  harness_within 10000 test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" && harness_within 10000 has_xwayland &&
    harness_within 10000 xdpyinfo -display "$(xwayland_display)" >/dev/null 2>&1
}
for try in 1 2 3; do
  start_weston && break
  harness_kill "$weston_pid"
  [[ $try -lt 3 ]] || harness_give_up "weston did not start with its XWayland"
done
xw=$(xwayland_display)
ww=$(xwininfo -root -tree | awk '/Weston Compositor/ {print $1; exit}')  # weston's own window
# weston notices the pointer only once it has come in from outside.
xdotool mousemove 1270 1010 sleep 0.2 mousemove --window "$ww" 600 300

shot=0
screenshot() {  # writes weston's own picture of the screen to $work/screen.png
  xdotool mousemove --window "$ww" 1190 10 sleep 0.1  # the pointer out of the picture's way
  rm -f "$work"/wayland-screenshot*.png
  (cd "$work" && weston-screenshooter) >/dev/null 2>&1 || return 1
  mv "$work"/wayland-screenshot*.png "$work/screen.png"
  shot=$((shot + 1))
  [[ -z ${HARNESS_KEEP:-} ]] || cp "$work/screen.png" "$work/shot$shot.png"
}
at() { xdotool mousemove --window "$ww" $((ox + $1)) $((oy + $2)); }
click() { at "$1" "$2"; xdotool click 1; sleep 0.3; }
# The program's windows as the compositor or the X server places them, one
# "ID X Y W H" line each, the client area without frames; never read from
# the colours on the screen, which a cursor theme can draw over.
program_windows() {
  if [[ $platform == wayland ]]; then
    # weston's scene graph: each top-level view's place, less the frame Qt
    # draws round the client area (3 pixels, and 30 at the top).
    timeout 5 weston-debug scene-graph 2>/dev/null | awk -v pid="$pid" '
      /^\t*View / {view = ($0 ~ "role xdg_toplevel, PID " pid ",") ? $0 : ""; sub(/.*surface ID /, "", view); sub(/,.*/, "", view)}
      view != "" && /position: / {gsub(/[^0-9 ]/, " "); print view, $1 + 3, $2 + 30, $3 - $1 - 6, $4 - $2 - 33; view = ""}'
  else
    local id
    # The windows weston's window manager manages: not Qt's child windows
    # nor the hint.
    for id in $(DISPLAY=$xw xdotool search --onlyvisible --classname tockwise 2>/dev/null); do
      DISPLAY=$xw xprop -id "$id" WM_STATE 2>/dev/null | grep -q 'window state' || continue
      DISPLAY=$xw xwininfo -id "$id" 2>/dev/null | awk -v id="$id" '/Absolute upper-left X/ {x = $NF}
        /Absolute upper-left Y/ {y = $NF} /Width:/ {w = $NF} /Height:/ {h = $NF}
        END {print id, x, y, w, h}'
    done
  fi
}
# The main window's client area into ox, oy, cw, ch, and a screenshot: the
# first window of the program found in a stage is its main window.
main_id=
find_window() {
  local id x y w h
  screenshot || return 1
  while read -r id x y w h; do
    [[ -z $main_id ]] && main_id=$id
    if [[ $id == "$main_id" ]]; then
      ox=$x oy=$y cw=$w ch=$h
      ((cw > 200 && ch > 300))
      return
    fi
  done < <(program_windows)
  return 1
}
# A point of the designed layout (353 by 465) in the window as shown.
px() { echo $(($1 * cw / 353)); }
py() { echo $(($1 * ch / 465)); }
crop() {  # crop X Y W H (designed) > file: the pixels of that part of the window
  convert "$work/screen.png" -crop "$(px "$3")x$(py "$4")+$((ox + $(px "$1")))+$((oy + $(py "$2")))" +repage "$5"
}
# The same picture but for the blinking caret: at most 30 pixels apart.
same() { local d; d=$(compare -metric AE -fuzz 20% "$1" "$2" null: 2>&1); [[ ${d%% *} -le 30 ]]; }
# The error box on screen: a window of the program besides the main one,
# the top of its client area at box_y, box_w wide, with the red of its icon in it
# (a window that lies there but shows no icon is not the box on the screen).
find_box() {
  local id x y w h
  screenshot || return 1
  while read -r id x y w h; do
    [[ $id != "$main_id" ]] || continue
    box_y=$y box_w=$w box_right=$((x + w + 3))  # Qt's frame: 3 pixels beyond
    (($(convert "$work/screen.png" -crop "${w}x$h+$x+$y" +repage -fill black +opaque '#ff0000' -fill white \
      -opaque '#ff0000' -format '%[fx:int(mean*w*h)]' info:) > 50)) && return 0
  done < <(program_windows)  # a minimised box stays in weston's scene, not on the screen
  return 1
}
box_width_is() { find_box && ((box_w == $1)); }
# Designed places in the client area: Panel2 6 + Panel3 17 + Panel4 13,53 + 1, and so on.
minedit1=(37 77 33 24) secedit2=(99 219 33 24)
centre() { local -n f=$1; echo "$(px $((f[0] + f[2] / 2))) $(py $((f[1] + f[3] / 2)))"; }

x_focus_in_window() {
  local main
  main=$(DISPLAY=$xw xwininfo -root -tree | awk '/"Tockwise"/ {print $1; exit}')
  [[ -n $main && $(DISPLAY=$xw xdotool getwindowfocus 2>/dev/null) == $((main)) ]]
}

# A window of the program no higher than a line of text, its corner within
# 3 pixels of X,Y: the hint box.
hint_at() {
  local id x y h
  for id in $(DISPLAY=$xw xdotool search --onlyvisible --classname tockwise 2>/dev/null); do
    read -r x y h < <(DISPLAY=$xw xwininfo -id "$id" | awk '/Absolute upper-left X/ {x = $NF}
      /Absolute upper-left Y/ {y = $NF} /Height:/ {h = $NF} END {print x, y, h}')
    ((h < 40 && (x - $1) * (x - $1) <= 9 && (y - $2) * (y - $2) <= 9)) && return 0
  done
  return 1
}

run_stage() {  # run_stage NAME: the steps a user takes, in whichever way the program runs
  local name=$1
  if ! within_5s find_window; then fail "$name: the window maps"; return; fi
  pass "$name: the window maps (${cw}x${ch})"

  # Digits, Tab, a step: the Time 1 minutes field shows what was typed.
  read -r x y < <(centre minedit1)
  click "$x" "$y"; xdotool key ctrl+a type 42; sleep 0.3
  screenshot; crop "${minedit1[@]}" "$work/typed.png"
  xdotool key ctrl+a type 17; sleep 0.3
  screenshot; crop "${minedit1[@]}" "$work/other.png"
  check "$name: digits typed show in the field" eval '! same "$work/typed.png" "$work/other.png"'
  xdotool key Tab Up sleep 0.3
  screenshot; crop 37 77 95 24 "$work/stepped.png"
  xdotool key Down sleep 0.3
  screenshot; crop 37 77 95 24 "$work/back.png"
  check "$name: Tab and a step change the seconds field" eval '! same "$work/stepped.png" "$work/back.png"'

  # Maximise, from the frame's button: the window fills the screen; again, it
  # comes back at its size. A drag of the frame's corner leaves that size.
  local w0=$cw h0=$ch mx=$((ox + cw - max_from_right)) my=$((oy - max_above))
  xdotool mousemove --window "$ww" "$mx" "$my" click 1; sleep 1
  if within_5s eval 'find_window && ((cw > 1000 && ch > 800))'; then
    pass "$name: the maximise button fills the screen (${cw}x${ch})"
    xdotool mousemove --window "$ww" $((ox + cw - max_from_right)) $((oy - max_above)) click 1; sleep 1
    check "$name: pressing it again brings back ${w0}x${h0}" within_5s eval 'find_window && ((cw == w0 && ch == h0))'
  else
    fail "$name: the maximise button fills the screen (now ${cw}x${ch})"
  fi
  local x0=$((ox + cw + corner_out)) y0=$((oy + ch + corner_out)) s
  xdotool mousemove --window "$ww" "$x0" "$y0" sleep 0.2 mousedown 1 sleep 0.2
  for s in 1 2 3 4 5 6; do xdotool mousemove --window "$ww" $((x0 + 20 * s)) $((y0 + 15 * s)) sleep 0.05; done
  xdotool mouseup 1; sleep 0.5
  check "$name: dragging the frame's corner leaves it ${w0}x${h0}" within_5s eval 'find_window && ((cw == w0 && ch == h0))'

  # Sum with an emptied field: the error box, and after OK the keys are the window's again.
  click "$x" "$y"; xdotool key ctrl+a Delete
  click "$(px 96)" "$(py 291)"
  if within_5s find_box; then
    pass "$name: an empty field and Sum open the error box"
    if [[ $name == Wayland ]] && find_box; then
      # Qt's own frame draws minimise and maximise buttons on the box, 67 and
      # 41 pixels left of its right edge, 16 above its client area.
      box_width=$box_w
      xdotool mousemove --window "$ww" $((box_right - 67)) $((box_y - 16)) click 1; sleep 1
      check "$name: the box minimised comes back" within_5s eval 'find_box'
      xdotool mousemove --window "$ww" $((box_right - 41)) $((box_y - 16)) click 1; sleep 1
      check "$name: the box maximised comes back at its size" within_5s box_width_is "$box_width"
    fi
    at "$(px 96)" "$(py 291)"; sleep 0.2  # the pointer where it clicked Sum
    xdotool key Return
    check "$name: Return closes it" within_5s eval '! find_box'
    sleep 1  # weston fades the box out before it gives the focus on
    if [[ $name == XWayland ]]; then
      check "$name: the X focus is back in the window" within_5s x_focus_in_window
    fi
    xdotool type 5; sleep 0.3
    screenshot; crop "${minedit1[@]}" "$work/after.png"
    click "$x" "$y"; xdotool key ctrl+a Delete; sleep 0.3
    screenshot; crop "${minedit1[@]}" "$work/empty.png"
    check "$name: after OK a digit typed goes into the field" eval '! same "$work/after.png" "$work/empty.png"'
  else
    fail "$name: an empty field and Sum open the error box"
  fi
}

# weston puts a new window anywhere; its title bar takes it to the top left,
# clear of the on-screen keyboard at the bottom.
to_top_left() {
  local x=$((ox + cw / 2)) y=$((oy - 12)) s
  xdotool mousemove --window "$ww" "$x" "$y" sleep 0.2 mousedown 1 sleep 0.2
  for s in 1 2 3 4 5; do
    xdotool mousemove --window "$ww" $((x + (20 + cw / 2 - x) * s / 5)) $((y + (28 - y) * s / 5)) sleep 0.05
  done
  xdotool mouseup 1 sleep 0.3
}

# ---- natively on Wayland: Qt draws the frame, its maximise button 37 pixels
# left of the client area's right edge and 16 above its top
max_from_right=37 max_above=16 corner_out=2 platform=wayland
QT_QPA_PLATFORM=wayland harness_start "$binary"
within_5s find_window && to_top_left
run_stage "Wayland"
if find_window; then
  # An on-screen keyboard: "q", "a" and space commit "qa " into the field,
  # which takes none of it; the keyboard's keys are 60 by 50 from 240,760.
  read -r x y < <(centre secedit2)
  click "$x" "$y"; xdotool key ctrl+a; sleep 0.5
  screenshot; crop "${secedit2[@]}" "$work/before.png"
  for key in "270 785" "330 835" "450 935"; do
    # shellcheck disable=SC2086
    xdotool mousemove --window "$ww" $key click 1 sleep 0.3
  done
  sleep 0.3
  screenshot; crop "${secedit2[@]}" "$work/committed.png"
  if grep -q 'launching.*weston-keyboard' "$work/weston.log"; then
    check "Wayland: letters committed by the on-screen keyboard do not enter the field" \
      same "$work/before.png" "$work/committed.png"
  else
    fail "Wayland: weston's on-screen keyboard runs"
  fi
  click "$(px 258)" "$(py 138)"  # the list, which takes no text: the keyboard goes
  click "$(px 177)" "$(py 427)"  # Quit
  check "Wayland: Quit ends the program with exit code 0" harness_exits_with 0
fi

harness_stop

# ---- through XWayland and weston's window manager, whose frame has its
# maximise button 45 pixels left of the client area's right edge, 14 above
max_from_right=45 max_above=14 corner_out=3 platform=xcb main_id=
echo 'Xft.dpi: 120' | xrdb -display "$xw" -merge 2>/dev/null
DISPLAY=$xw QT_QPA_PLATFORM=xcb harness_start "$binary"
run_stage "XWayland"
if find_window; then
  # Resting on Quit: its hint box, 6 pixels below the label, at its left edge.
  at "$(px 177)" "$(py 427)"; sleep 1.2
  hint_x=$((ox + $(px 111))) hint_y=$((oy + $(py 440) + 6))
  check "XWayland: resting on Quit shows its hint below it (at $hint_x,$hint_y)" hint_at "$hint_x" "$hint_y"
  xdotool click 1
  check "XWayland: Quit ends the program with exit code 0" harness_exits_with 0
fi
harness_program_messages
checks_done
