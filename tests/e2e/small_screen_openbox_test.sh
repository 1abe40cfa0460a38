#!/usr/bin/env bash
# starts its own X server
# small_screen_openbox_test.sh BINARY
# The real program under openbox on small dense screens, where openbox's
# title bar grows with the density: 1024x768 at 400 dpi and 800x600 at 192
# dpi, and the designed 1280x1024 at 120 dpi. The whole frame is inside the
# screen, as placed and maximised, and back at its size when restored; the
# error box, whose message wraps on the small screens, is centred over the
# window within 3 pixels.
set -uo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

harness_binary "$@"
harness_need xdotool xwininfo xprop wmctrl
harness_init
work=$HARNESS_WORK
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime

inside() {  # inside X Y W H SW SH
  [[ $1 -ge 0 && $2 -ge 0 && $(($1 + $3)) -le $5 && $(($2 + $4)) -le $6 ]]
}

for screen in 1024x768:400 800x600:192 1280x1024:120; do
  size=${screen%:*} dpi=${screen#*:} sw=${size%x*} sh=${size#*x}
  harness_display "$dpi" "${size}x24" || harness_give_up "no Xvfb"
  harness_openbox || harness_give_up "no openbox"
  : >"$HARNESS_PROGRAM_LOG"
  harness_start "$binary"
  harness_window --focus || { fail "$screen: the window maps"; continue; }
  harness_within 5000 harness_framed "$wid"
  sleep 0.3
  read -r _ _ w h < <(harness_geometry "$wid")
  read -r fx fy fw fh < <(harness_frame "$wid")
  check "$screen: the frame $fw x $fh at $fx,$fy is inside the screen" inside "$fx" "$fy" "$fw" "$fh" "$sw" "$sh"

  wmctrl -i -r "$wid" -b add,maximized_vert,maximized_horz
  maximised() { read -r _ _ mw _ < <(harness_geometry "$wid") && [[ $mw -ne $w ]]; }
  harness_within 5000 maximised
  sleep 0.3
  read -r mx my mw mh < <(harness_frame "$wid")
  check "$screen: maximised, the frame $mw x $mh at $mx,$my is inside the screen" inside "$mx" "$my" "$mw" "$mh" "$sw" "$sh"
  wmctrl -i -r "$wid" -b remove,maximized_vert,maximized_horz
  restored() { read -r _ _ rw rh < <(harness_geometry "$wid") && [[ $rw -eq $w && $rh -eq $h ]]; }
  check "$screen: restored, ${w}x$h again" harness_within 5000 restored

  harness_within 5000 harness_focused
  xdotool key Delete alt+s
  # shellcheck disable=SC2119  # it takes no arguments
  box_shown() { box=$(harness_other_windows | head -n 1) && [[ -n $box ]] && harness_framed "$box"; }
  if harness_within 5000 box_shown; then
    sleep 0.5
    read -r mx my mw mh < <(harness_frame "$wid")
    read -r bx by bw bh < <(harness_frame "$box")
    dx=$((bx + bw / 2 - mx - mw / 2)) dy=$((by + bh / 2 - my - mh / 2))
    check "$screen: the box's frame $bw x $bh is centred on the window's (off by $dx,$dy)" \
      test "${dx#-}" -le 3 -a "${dy#-}" -le 3
    check "$screen: the box's frame is inside the screen" inside "$bx" "$by" "$bw" "$bh" "$sw" "$sh"
    xdotool key Return
  else
    fail "$screen: the error box shows"
  fi
  harness_within 5000 harness_focused
  xdotool key alt+q
  check "$screen: Alt+Q ends the program with 0" harness_exits_with 0
  check "$screen: nothing said on stderr" test ! -s "$HARNESS_PROGRAM_LOG"
  harness_stop
  harness_stop_helpers
done

checks_done
