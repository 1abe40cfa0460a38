#!/usr/bin/env bash
# window_test.sh BINARY
# The real program on a bare X server (run it inside xvfb-run.sh): the window
# maps at its place and size, takes typing and mouse input, and ends with
# exit code 0 when closed by the window's close command or by "Quit".
set -uo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

harness_binary_on_display "$@"
here=$(cd "$(dirname "$0")" && pwd)
harness_need xdotool xwininfo xprop xrdb import
# Closing by the window's close command needs Python 3 (close_window.py).
python=/usr/bin/python3
[[ -x $python ]] || python=$(command -v python3 || echo "missing-python3")
harness_init

# Starts the program and waits for its window to map and take the focus.
start() { harness_start "$binary" && harness_window --focus; }

# "X Y W H" of the window: its place on the screen and its size.
geometry() { harness_geometry "$wid"; }

click() {  # click X Y, in window coordinates
  xdotool mousemove --window "$wid" "$1" "$2" mousedown 1 mouseup 1
}

# Rectangles of the window (client coordinates).
# ListBox1 at 200,36 (Panel2 6 + Panel10 181,17 + 13,13); its first three
# entries, 21 pixels high inside its 2-pixel frame.
row_areas=(202 38 112 21  202 59 112 21  202 80 112 21)
total_area=(213 342 90 27)   # Memo2: Panel2 6 + Panel18 181,301 + 26,35
result_area=(49 342 90 26)   # Memo1: Panel2 6 + Panel11 17,256 + 26,80
time2_area=(23 165 142 89)   # Panel6: Panel2 6 + 17,159
add_centre=(94 140)          # Label17: Panel2 6 + Panel9 17,116 + Panel15 1,1 + 4,4 + 66,13
sum_centre=(96 291)          # Label13: 6 + Panel11 17,256 + Panel12 4,4 + Panel13 8,8 + 2,2 + 57,12
quit_centre=(177 427)        # Label25: 6 + Panel19 100,403 + Panel20 1,1 + 4,4 + 66,13
quit_area=(107 410 140 32)   # Panel20

# ---- the window maps at its place and size, at 120 dpi
if start; then
  pass "the window maps and takes the focus"
  check "the window is at 277,157 and 353 by 465" test "$(geometry)" == "277 157 353 465"
  hints=$(xprop -id "$wid" WM_NORMAL_HINTS)
  fixed_size() { [[ $hints == *"minimum size: 353 by 465"* && $hints == *"resize increment: 32767 by 32767"* ]]; }
  check "the window cannot be resized" fixed_size
  # The application title, from the executable's name: the icon's label.
  check "the icon is labelled with the application title" \
    test "$(xprop -id "$wid" _NET_WM_ICON_NAME)" == "_NET_WM_ICON_NAME(UTF8_STRING) = \"$(basename "$binary")\""

  # ---- typing and Tab, seen through what the window then shows: an entry
  # added before typing differs from two added after it, which are alike.
  row0=$(harness_shot row0 "${row_areas[@]:0:4}")
  row2=$(harness_shot row2 "${row_areas[@]:8:4}")
  total0=$(harness_shot total0 "${total_area[@]}")
  time20=$(harness_shot time20 "${time2_area[@]}")
  click "${add_centre[@]}"
  check "\"Add to list >>\" adds an entry to the list" harness_changes "$row0" "${row_areas[@]:0:4}"
  check "the total box shows the total" harness_changes "$total0" "${total_area[@]}"
  xdotool type --delay 20 5
  xdotool key Tab
  xdotool type --delay 20 3
  check "typing and Tab stay within Time 1" test "$(harness_shot time21 "${time2_area[@]}")" == "$time20"
  click "${add_centre[@]}"
  click "${add_centre[@]}"
  if harness_changes "$row2" "${row_areas[@]:8:4}"; then
    entry0=$(harness_shot e0 "${row_areas[@]:0:4}")
    entry1=$(harness_shot e1 "${row_areas[@]:4:4}")
    entry2=$(harness_shot e2 "${row_areas[@]:8:4}")
    typed_entries() { [[ $entry1 != "$entry0" && $entry1 == "$entry2" ]]; }
    check "the typed time reaches the list" typed_entries
  else
    fail "two more entries appear"
  fi

  result0=$(harness_shot result0 "${result_area[@]}")
  click "${sum_centre[@]}"
  check "\"Sum\" shows the result" harness_changes "$result0" "${result_area[@]}"

  # ---- the window's close command ends the program with 0
  "$python" "$here/close_window.py" "$wid"
  check "closing the window ends the program with exit code 0" harness_exits_with 0
  harness_stop
else
  fail "the window maps and takes the focus"
  harness_stop
fi

# ---- "Quit" ends the program with 0
if start; then
  quit0=$(harness_shot quit0 "${quit_area[@]}")
  xdotool mousemove --window "$wid" "${quit_centre[@]}" mousedown 1
  check "pressing \"Quit\" shows it pressed" harness_changes "$quit0" "${quit_area[@]}"
  check "pressing \"Quit\" alone does not end the program" harness_alive
  xdotool mouseup 1
  check "releasing the mouse on \"Quit\" ends the program with exit code 0" harness_exits_with 0
  harness_stop
else
  fail "the window maps for Quit"
  harness_stop
fi

# ---- a left press on "Quit" holds the mouse: released anywhere, it quits
if start; then
  xdotool mousemove --window "$wid" "${quit_centre[@]}" mousedown 1 mousemove --window "$wid" 177 300 mouseup 1
  check "a press on \"Quit\" released outside it still quits" harness_exits_with 0
  harness_stop
else
  fail "the window maps for Quit released outside"
  harness_stop
fi

# ---- hints on a real X server: "Sum"'s box covers the top of "Difference"; the
# pointer goes through it, and onto "Difference" its hint follows at once.
# The width of the widest of the program's windows on show other than the
# main one: the hint box (0: none).
hint_width() {
  local w width=0 each
  for w in $(xdotool search --onlyvisible --class '^tockwise$' 2>/dev/null); do
    [[ $w == "$wid" ]] && continue
    each=$(xwininfo -id "$w" | awk '/Width:/ {print $2}')
    (( each > width )) && width=$each
  done
  echo "$width"
}
if start; then
  xdotool mousemove --window "$wid" "${sum_centre[@]}"
  sleep 1.2
  sum_hint=$(hint_width)
  check "resting on \"Sum\" shows its hint" test "$sum_hint" -gt 0
  xdotool mousemove --window "$wid" 70 308  # "Difference", under Sum's box
  sleep 0.4
  check "onto \"Difference\" under that box its longer hint comes at once" test "$(hint_width)" -gt "$sum_hint"
  xdotool mousemove 1270 1010
  sleep 0.4
  check "leaving the window hides the hint" test "$(hint_width)" -eq 0
  "$python" "$here/close_window.py" "$wid"
  harness_exits_with 0 >/dev/null
  harness_stop
else
  fail "the window maps for the hints"
  harness_stop
fi

# ---- on a 96 dpi desktop the window shrinks but keeps its place
if echo 'Xft.dpi: 96' | xrdb -merge && start; then
  check "at 96 dpi the window is at 277,157 and 269 by 354" test "$(geometry)" == "277 157 269 354"
  "$python" "$here/close_window.py" "$wid"
  check "at 96 dpi closing ends the program with 0" harness_exits_with 0
  harness_stop
else
  fail "the window maps at 96 dpi"
  harness_stop
fi
echo 'Xft.dpi: 120' | xrdb -merge

# ---- the title comes from the bytes of the executable's name, whatever they are
odd_title() {  # odd_title FILENAME EXPECTED-ICON-NAME
  local saved=$binary
  cp "$saved" "$HARNESS_WORK/$1"
  binary="$HARNESS_WORK/$1"
  if start; then
    check "an executable named $(printf '%q' "$1") is titled \"$2\"" \
      test "$(xprop -id "$wid" _NET_WM_ICON_NAME)" == "_NET_WM_ICON_NAME(UTF8_STRING) = \"$2\""
    "$python" "$here/close_window.py" "$wid"
    harness_exits_with 0 >/dev/null
  else
    fail "the window maps for an executable named $(printf '%q' "$1")"
  fi
  harness_stop
  binary=$saved
  rm -f "$HARNESS_WORK/$1"
}
odd_title .hidden Tockwise
odd_title $'T\xc3\x84RGER.bin' "Tärger"
odd_title $'Tock\xffwise' "Tockÿwise"

# ---- Qt's own scaling settings in the environment change nothing: only the
# desktop's density lays the window out
if QT_SCALE_FACTOR=2 QT_FONT_DPI=200 QT_SCREEN_SCALE_FACTORS=1.5 start; then
  check "with QT_SCALE_FACTOR and QT_FONT_DPI set the window is at 277,157 and 353 by 465" \
    test "$(geometry)" == "277 157 353 465"
  "$python" "$here/close_window.py" "$wid"
  check "closing it ends the program with 0" harness_exits_with 0
  harness_stop
else
  fail "the window maps with Qt's scaling variables set"
  harness_stop
fi

harness_program_messages
checks_done
