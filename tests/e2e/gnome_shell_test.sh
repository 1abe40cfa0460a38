#!/usr/bin/env bash
# starts its own X server
# gnome_shell_test.sh BINARY
# The real program under the full GNOME Shell 43, headless on a monitor of
# 1280x1024 with GNOME's own settings (XDG_CURRENT_DESKTOP=GNOME, where
# attach-modal-dialogs is on), natively on Wayland and through its XWayland.
# The desktop, its keys and what GNOME Shell makes of the program's windows
# come from gnome_shell_desktop.sh. Checked each way:
# - the window at its size; Super+Up maximises it over the work area below
#   the top bar, the program filling it, and Super+Down gives the size back;
#   so does a double click on GNOME's title bar through X11 (which has a
#   close button only), and natively the maximise button of Qt's own frame;
# - the error box a modal dialog attached to the window, with its title bar
#   and the application title, the window dimmed below it (in GNOME Shell's
#   screenshots), offering no minimise: Super+H leaves it shown, natively
#   the minimise button Qt's frame draws on it shows it anew, and moving
#   the window with the keyboard (Alt+F7, arrows, Return) moves the box
#   with it;
# - Return closes it and the window has the focus again; Alt+Q ends the
#   program with 0.
# Needs the Debian packages gnome_shell_desktop.sh names.
set -uo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/harness.sh"
. "$(dirname "${BASH_SOURCE[0]}")/mutter_desktop.sh"
. "$(dirname "${BASH_SOURCE[0]}")/gnome_shell_desktop.sh"

harness_binary "$@"
gnome_shell_desktop "$@"

name=$(basename "$binary")
name=${name%%.*}
title=${name:0:1}$(tr '[:upper:]' '[:lower:]' <<<"${name:1}")
MODAL_DIALOG=4 BOTH=3

# user GESTURE TOP: a user's gesture on the main window, whose title bar is
# TOP high. Qt 6.4's own frame on Wayland draws its buttons 18 pixels wide,
# 5 apart, the last 11 pixels from the right: maximise in the middle of them.
user() {
  case $1 in
    Super+Up) keys +$Super $Up ;;
    Super+Down) keys +$Super $Down ;;
    "a double click on the title") of main && tell pointer $((x + w / 2)) $((y + $2 / 2)) && tell click 2 ;;
    "Qt's maximise button") of main && tell pointer $((x + w - 11 - 18 - 5 - 9)) $((y + $2 / 2)) && tell click ;;
  esac
}

# run NAME SIDES TOP VAR=VALUE...: the checks on one way of running, where
# the frame round the program's own area is SIDES wide and TOP high.
run() {
  local way=$1 sides=$2 top=$3 mw mh mx0 my0 mx my
  shift 3
  : >"$HARNESS_PROGRAM_LOG"
  harness_start env "$@" "$binary"
  if ! harness_within 10000 is main '$focused == true'; then
    fail "$way: the window maps and has the focus"
    harness_stop
    return
  fi
  sleep 0.5
  of main
  mw=$w mh=$h mx0=$x my0=$y
  check "$way: the window is at its size (mutter's frame ${w}x$h)" test "$w" -eq $((269 + sides)) -a "$h" -eq $((354 + top))
  [[ $way == X11 ]] && harness_window &&
    check "$way: the program draws at that size, not stretched ($(harness_geometry "$wid"))" \
      test "$(harness_geometry "$wid" | cut -d' ' -f3-)" == "269 354"
  local maximise restore gestures=(Super+Up "a double click on the title")
  [[ $way == X11 ]] || gestures=(Super+Up "Qt's maximise button")  # GNOME's own, through X11
  for maximise in "${gestures[@]}"; do
    restore="Super+Down"
    [[ $maximise == Super+Up ]] || restore=$maximise
    user "$maximise" "$top"
    check "$way: $maximise maximises it over the work area (${aw}x$ah+$ax+$ay)" \
      becomes main "\$maximised == $BOTH && \$x == $ax && \$y == $ay && \$w == $aw && \$h == $ah"
    [[ $way == X11 ]] && check "$way: the program fills it ($(harness_geometry "$wid"))" \
      harness_within 5000 eval '[[ $(harness_geometry "$wid") == "$ax $((ay + top)) $aw $((ah - top))" ]]'
    sleep 0.3
    user "$restore" "$top"
    check "$way: $restore gives it its size back" becomes main "\$maximised == 0 && \$w == $mw && \$h == $mh"
    sleep 0.3
  done

  shot "$work/window.png"
  keys $Delete $Delete $Up
  if becomes box '$focused == true'; then
    pass "$way: an emptied field and Up open an error box"
    of box
    # The window below the box, as drawn before it opened and now, once
    # GNOME Shell's dimming has run.
    local below before now
    below="${mw}x$((my0 + mh - y - h))+$mx0+$((y + h))"
    before=$(mean "$work/window.png" "$below")
    dimmed() { shot "$work/box.png" && now=$(mean "$work/box.png" "$below") && darker "$now" "$before"; }
    harness_within 5000 dimmed
    check "$way: GNOME Shell dims the window below the box (mean grey $before before, $now now)" \
      darker "$now" "$before"
    check "$way: GNOME Shell attaches it to the window as a modal dialog (type $type)" \
      test "$attached $type" == "true $MODAL_DIALOG"
    check "$way: it has the application title \"$title\" (\"$caption\")" test "$caption" == "$title"
    check "$way: GNOME Shell offers no minimise on it" test "$minimisable" == false
    if [[ $way == X11 ]]; then
      box=$(harness_other_windows | head -n 1)
      harness_box_checks "GNOME Shell" "$box" "$title"
    else
      # Qt's own frame draws minimise on the box as well, left of maximise.
      local first=$number
      tell pointer $((x + w - 11 - 2 * (18 + 5) - 9)) $((y + 33 / 2)) && tell click
      local anew="\$number != $first && \$minimised == false && \$focused == true"
      becomes box "$anew"
      check "$way: Qt's minimise button on the box shows it anew (window $first, now $number), with the focus" \
        is box "$anew"
    fi
    keys +$Super $h
    sleep 0.5
    shown() { is box '$minimised == false' && is main '$minimised == false'; }
    check "$way: Super+H leaves it shown and the window too" shown
    # GNOME Shell 43 then opens the overview, as for Super alone.
    if harness_within 2000 eval '[[ $(shell_eval Main.overview.visible) == true ]]'; then
      keys $Escape
      harness_within 5000 closed_overview || fail "$way: Escape leaves the overview"
    fi
    check "$way: ... and the box keeps the focus" becomes box '$focused == true && $minimised == false'
    # Moving the window, as a user does with the keyboard: the box goes along.
    of main
    mx=$x my=$y
    of box
    local bx=$x by=$y
    keys +$Alt $F7
    sleep 0.3
    keys $Right $Right $Right $Down $Down $Return
    moved() { is main "\$x > $mx && \$y > $my"; }
    harness_within 5000 moved
    sleep 0.3
    of main
    local dx=$((x - mx)) dy=$((y - my))
    check "$way: Alt+F7 and the arrows move the window right and down (by $dx,$dy)" test "$dx" -gt 0 -a "$dy" -gt 0
    of box
    check "$way: ... and the box with it (by $((x - bx)),$((y - by)))" test "$((x - bx)) $((y - by))" == "$dx $dy"
    keys $Return
    check "$way: Return closes the box" harness_within 5000 eval '! of box'
    check "$way: the window has the focus again" becomes main '$focused == true'
  else
    fail "$way: an emptied field and Up open an error box"
  fi
  keys +$Alt $q
  check "$way: Alt+Q ends the program with 0" harness_exits_with 0
  harness_stop
  ran+=("$way")
}
ran=()  # the ways run to their end, which a fault of the script's own would cut short

echo "-- through GNOME Shell's XWayland ($xdisplay)"
export DISPLAY=$xdisplay XAUTHORITY=$xauth_file  # for xprop, xwininfo and xdotool
run X11 0 37 QT_QPA_PLATFORM=xcb
echo "-- natively on Wayland ($wayland)"
run Wayland 6 33 -u DISPLAY -u XAUTHORITY WAYLAND_DISPLAY="$wayland" QT_QPA_PLATFORM=wayland
[[ ${ran[*]} == "X11 Wayland" ]] || fail "every way runs to its end (${ran[*]:-none} did)"
harness_program_messages
checks_done
