#!/usr/bin/env bash
# starts its own X server
# orca_test.sh BINARY
# Runs BINARY with Orca listening (orca_session.sh), drives it with real keys
# and checks what Orca says after each step. Prints "ok:"/"FAIL:" lines and
# "N passed, M failed"; exits non-zero on any failure. The transcript (each
# step, then what was heard) is saved to $ORCA_TRANSCRIPT (default
# orca-transcript.txt beside BINARY) and printed when a check fails.
# Needs the Debian packages of orca_session.sh, and xdotool.
set -uo pipefail

if [[ $# -ne 1 || ! -x $1 ]]; then
  echo "usage: $0 BINARY" >&2
  exit 2
fi
binary=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
transcript=$(realpath -m "${ORCA_TRANSCRIPT:-$(dirname "$binary")/orca-transcript.txt}")
command -v xdotool >/dev/null || { echo "$0: xdotool is not installed" >&2; exit 2; }
# shellcheck source=orca_session.sh
. "$here/orca_session.sh"

app_bus=''

# The checks of checks.sh; a failure also shows what was heard.
check() {  # check NAME COMMAND...
  local name=$1
  shift
  if "$@"; then
    pass "$name"
  else
    fail "$name"
    echo "    heard: $(tr '\n' '|' <<<"$heard")"
  fi
}
heard_has() { grep -Eqi -- "$1" <<<"$heard"; }
heard_lacks() { ! grep -Eqi -- "$1" <<<"$heard"; }
# heard_after NAME REGEX: REGEX is in what was said from the utterance naming
# NAME on (what came before belongs to the field being left).
heard_after() { sed -n "/$1/,\$p" <<<"$heard" | grep -Eqi -- "$2"; }
heard_after_lacks() { ! heard_after "$@"; }
number() { echo "(^|[^0-9:])$1([^0-9:]|\$)"; }  # a whole number, not part of another
utterances() { grep -c . <<<"$heard"; }
at_most_utterances() { (($(utterances) <= $1)); }
heard_times() { grep -Eoi -- "$1" <<<"$heard" | wc -l; }  # how often REGEX was heard
heard_once() { (($(heard_times "$1") == 1)); }
heard_only() { ! grep -Eqiv -- "$1" <<<"$heard"; }  # every utterance matches REGEX

: >"$transcript"
orca_session_start || { echo "0 passed, 1 failed"; exit 1; }

now_ms() { echo $(($(date +%s%N) / 1000000)); }
# Waits for speech to settle after a step: up to $1 ms for the first new
# utterance, then until nothing new has come for 700 ms (10 s at most).
settle() {
  local first=$1 start lines last_change n
  start=$(now_ms)
  lines=$(wc -l <"$ORCA_SPEECH")
  last_change=
  while :; do
    sleep 0.1
    n=$(wc -l <"$ORCA_SPEECH")
    if ((n != lines)); then
      lines=$n
      last_change=$(now_ms)
    fi
    if [[ -z $last_change ]]; then
      (($(now_ms) - start > first)) && return
    else
      (($(now_ms) - last_change > 700 || $(now_ms) - start > 10000)) && return
    fi
  done
}
# step LABEL COMMAND...: runs COMMAND (usually xdotool), then sets $heard to
# what was spoken because of it, and adds both to the transcript.
step() {
  local label=$1 before
  shift
  before=$(wc -l <"$ORCA_SPEECH")
  "$@"
  settle 2500
  heard=$(tail -n +"$((before + 1))" "$ORCA_SPEECH")
  { echo "### $label"; [[ -n $heard ]] && sed 's/^/  /' <<<"$heard"; } >>"$transcript"
}
# step_until REGEX LABEL COMMAND...: step, waiting up to 20 s for REGEX (Orca
# may be slow under load, or search the window first), then for speech to
# settle.
step_until() {
  local regex=$1 label=$2 before
  shift 2
  before=$(wc -l <"$ORCA_SPEECH")
  "$@"
  harness_within 20000 bash -c 'tail -n +"$1" "$2" | grep -Eqi -- "$3"' _ "$((before + 1))" "$ORCA_SPEECH" "$regex"
  settle 700
  heard=$(tail -n +"$((before + 1))" "$ORCA_SPEECH")
  { echo "### $label"; [[ -n $heard ]] && sed 's/^/  /' <<<"$heard"; } >>"$transcript"
}
key() { xdotool key --delay 80 "$@"; }

# The program's own connection on the accessibility bus: a call on it is
# answered by the program's main thread, so it tells whether that thread runs.
a11y_bus=$ORCA_A11Y_BUS
find_app_bus() {
  local name owner
  for name in $(dbus-send --bus="$a11y_bus" --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.ListNames | tr ' ' '\n' | grep '^:'); do
    owner=$(dbus-send --bus="$a11y_bus" --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.GetConnectionUnixProcessID string:"$name" 2>/dev/null | awk '{print $2}')
    [[ $owner == "$pid" ]] && { app_bus=$name; return 0; }
  done
  return 1
}
answers() {
  [[ -n $app_bus ]] && timeout 3 dbus-send --bus="$a11y_bus" --print-reply --dest="$app_bus" \
    /org/a11y/atspi/accessible/root org.freedesktop.DBus.Properties.Get \
    string:org.a11y.atspi.Accessible string:Name >/dev/null 2>&1
}
# ---- start-up
before=$(wc -l <"$ORCA_SPEECH")
harness_start "$binary"
harness_window || { echo "FAIL: the window did not appear"; cat "$HARNESS_PROGRAM_LOG"; echo "0 passed, 1 failed"; exit 1; }
# No window manager: give the window the input focus ourselves.
xdotool windowfocus --sync "$wid"
settle 5000
heard=$(tail -n +"$((before + 1))" "$ORCA_SPEECH")
{ echo "### start-up"; sed 's/^/  /' <<<"$heard"; } >>"$transcript"
harness_within 5000 find_app_bus
check "the program appears on the accessibility bus" test -n "$app_bus"
check "start-up speaks the focused field as a spin button" heard_has 'Time 1 minutes.*spin button'
check "start-up speaks the field's value 00 in full" heard_after 'Time 1 minutes' "$(number 00)"
keys='Alt\+S sum, Alt\+D difference, Alt\+A add to list, Alt\+L the list, Alt\+E delete, Alt\+Q quit'
check "start-up speaks the window's keys once" heard_once "$keys"

# ---- Tab through the fields, Alt+L to the list, Tab back from it
for name in "Time 1 seconds" "Time 2 minutes" "Time 2 seconds" "Time 1 minutes"; do
  step "Tab (to $name)" key Tab
  check "Tab speaks '$name'" heard_has "$name.*spin button"
  check "Tab to '$name' takes at most 3 utterances" at_most_utterances 3
  check "Tab to '$name' speaks the value once" heard_once "$(number 00)"
done
step "Alt+L (to the list)" key alt+l
check "Alt+L speaks the list" heard_has 'Time list'
check "Alt+L says nothing of an unselected text" heard_lacks 'unselected'
step "Tab (from the list to Time 1 minutes)" key Tab
check "Tab from the list speaks 'Time 1 minutes'" heard_has 'Time 1 minutes'

# ---- a value of two digits is read in full; Up at 59 carries into the minutes
step "Tab (Time 1 seconds)" key Tab
step "type 45" xdotool type --delay 80 45
check "a typed digit says nothing of an unselected text" heard_lacks 'unselected'
step "Shift+Tab (Time 1 minutes)" key shift+Tab
step "Tab (Time 1 seconds holding 45)" key Tab
check "a field holding 45 is read as 45" heard_after 'Time 1 seconds' "$(number 45)"
check "a field holding 45 is not read as 4" heard_after_lacks 'Time 1 seconds' "$(number 4)"
step "type 59" xdotool type --delay 80 59
step "Up (59 -> 00, minutes 00 -> 01)" key Up
check "Up at 59 speaks the new seconds 00" heard_has "$(number 00)"
check "Up at 59 speaks the carry into the minutes" heard_has 'Time 1 minutes 01'
step "Down (00 -> 59, minutes 01 -> 00)" key Down
check "Down at 00 speaks the new seconds 59" heard_has "$(number 59)"
check "Down at 00 speaks the borrow from the minutes" heard_has 'Time 1 minutes 00'
step "Shift+Tab (Time 1 minutes at 00)" key shift+Tab
step "Down (minutes stay at 00)" key Down
check "a step at the limit speaks the value again" heard_has "$(number 00)"
step "Tab (Time 1 seconds)" key Tab

# ---- Sum by key: Time 1 = 02:30, Time 2 = 01:45
step "Shift+Tab, type 02, Tab, 30, Tab, 01, Tab, 45" \
  bash -c 'xdotool key shift+Tab; xdotool type --delay 80 02; xdotool key Tab; xdotool type --delay 80 30;
           xdotool key Tab; xdotool type --delay 80 01; xdotool key Tab; xdotool type --delay 80 45'
step "Alt+S (Sum)" key alt+s
check "Alt+S speaks the result" heard_has 'Result 255 seconds, 4 minutes 15 seconds'
check "the result is worded without a colon" heard_lacks 'colon|:'
check "the result is said alone, not as a notification" heard_only '^ *Result 255 seconds'
# The result was said as the field's description: it is not the field's.
step_until 'Time 2 seconds' "where am I (KP_Enter) in the field after Alt+S" key KP_Enter
check "where-am-I after Alt+S reads the field as before" heard_has 'Time 2 seconds 45'
check "where-am-I after Alt+S does not read the result again" heard_lacks 'Result'

# ---- the list
step "Alt+A (Add to list)" key alt+a
check "Alt+A speaks the entry added" heard_has 'Added 2 minutes 30 seconds'
check "Alt+A speaks the new total" heard_has 'Total 150 seconds, 2 minutes 30 seconds'
check "the entry and the total are worded without a colon" heard_lacks 'colon|:'
step "Alt+A twice (three entries)" key alt+a alt+a
step "Alt+L (to the list)" key alt+l
check "Alt+L speaks the list and its count" heard_after 'Time list' '(^|[^0-9])3 items'
step "Down (select the first entry)" key Down
check "Down in the list speaks the entry" heard_has '02:30'
# The second entry moves into the first's place: it is neither spoken nor
# current. The focus, on the deleted entry, goes to the list.
step "Alt+E (Delete the entry)" key alt+e
check "Alt+E speaks what it deleted" heard_has 'Deleted 2 minutes 30 seconds'
check "Alt+E speaks the new total" heard_has 'Total 300 seconds, 5 minutes 0 seconds'
check "Alt+E speaks the list it leaves the focus on, and nothing else" \
  heard_only '^ *(Time list\.|List with 2 items\.|Deleted 2 minutes 30 seconds\. Total 300 seconds, 5 minutes 0 seconds\.?)$'
check "Alt+E says nothing of an unselected text" heard_lacks 'unselected'
step "where am I (KP_Enter) in the list after Alt+E" key KP_Enter
check "after Alt+E no entry is current" heard_lacks 'list item|02:30|of 2'
check "where-am-I after Alt+E speaks the list and its count" heard_after 'Time list' '(^|[^0-9])2 items'
check "where-am-I after Alt+E speaks neither the window nor its keys" heard_lacks 'Tockwise|frame|Alt\+'
step "Tab, Alt+L (back to the list of two)" key Tab alt+l
check "Alt+L after Alt+E speaks the count less the entry deleted" heard_after 'Time list' '(^|[^0-9])2 items'
step "Down (select the first of the two)" key Down
step "Tab, Alt+L (back to the list with an entry selected)" key Tab alt+l
check "Alt+L back into the list speaks the selected entry after the count" heard_after '2 items' '02:30'
step_until 'Added' "Alt+A (Add to list, from the entry holding the focus)" key alt+a
check "Alt+A in the list speaks the entry added and the total, alone" \
  heard_only '^ *Added 2 minutes 30 seconds\. Total 450 seconds, 7 minutes 30 seconds\.?$'

# ---- the error box: an empty field, then Sum
step "Tab (Time 1 minutes)" key Tab
step "Delete (empty the selected field)" key Delete
check "Delete says nothing of an unselected text" heard_lacks 'unselected'
check "an emptied field is spoken as blank, with its name" heard_has 'Time 1 minutes blank'
step "Alt+S (Sum with an empty field)" key alt+s
check "the error box is spoken with its message" heard_has "'' is not a valid integer value"
step "Return (close the error box)" key Return
check "closing the error box does not speak the window's keys again" heard_lacks 'Alt\+S sum'
check "the empty field, focused again, is read blank with its name" heard_has 'Time 1 minutes blank spin button'
check "the empty field is not read as 0" heard_after_lacks 'Time 1 minutes' "$(number 0)"
# No window manager gives the main window back its focus.
step "focus the main window again" xdotool windowfocus --sync "$wid"
step "where am I (KP_Enter) in the empty field" key KP_Enter
check "where-am-I in the empty field says blank, with its name" heard_has 'Time 1 minutes blank'
check "where-am-I in the empty field says no 0" heard_lacks "$(number 0)"
# The keys on request, long after start-up: Orca's status bar command (the
# Orca key is Insert).
step_until 'statusbar|status bar' "Orca's status bar command (Insert+KP_Enter twice)" key Insert+KP_Enter Insert+KP_Enter
check "the status bar command speaks the window's keys" heard_has "$keys"

# ---- Home then Ctrl+Right must not freeze the program
step "type 45, Home, Ctrl+Right" bash -c 'xdotool type --delay 80 45; xdotool key --delay 80 Home ctrl+Right'
check "the program still answers after Home, Ctrl+Right" answers
if answers; then
  step "Tab (a further key after Ctrl+Right)" key Tab
  check "a further key is still spoken" heard_has 'Time 1 seconds'

  # ---- flat review of the list scrolled to its end reads the rows on screen
  add_entry() {  # an entry of the seconds $1, from Time 1 seconds
    xdotool key --delay 120 shift+Tab Tab
    xdotool type --delay 120 "$1"
    xdotool key --delay 120 alt+a
  }
  # 15 entries in all, 9 on screen at a time.
  for s in $(seq 48 59); do step "an entry of $s seconds" add_entry "$s"; done
  step "Alt+L, Down, End (the last entry, the list scrolled to it)" key alt+l Down End
  check "End selects the last entry" heard_has ':59'
  # Orca's flat review keys are the keypad's with Num Lock off.
  step "flat review: the current line (KP_8)" key KP_Up
  check "flat review reads the entry on screen at the end" heard_has ':59'
  # Line by line up the window: the rows on screen come, with what stands
  # beside them, and none scrolled out of view.
  step "flat review: twelve lines up (KP_7)" key KP_Home KP_Home KP_Home KP_Home KP_Home KP_Home KP_Home KP_Home \
    KP_Home KP_Home KP_Home KP_Home
  rows_above() { heard_has ':58' && heard_has ':55' && heard_has ':53'; }
  check "flat review reads the rows on screen above the last" rows_above
  check "flat review reads no row scrolled out of view" heard_lacks ':4[0-9]|:50|02:30'
  check "flat review does not read the keys" heard_lacks 'Alt\+'
  step "leave flat review (Tab to Time 1 minutes)" key Tab

  # ---- Up held for 2 s: the values spoken keep up with the steps (last, as a
  # screen reader that falls behind a held key stays behind for a while)
  hold_up() {
    local n m
    : >"$ORCA_WORK/hold-times"
    rm -f "$ORCA_WORK/hold-done"
    (
      n=$(wc -l <"$ORCA_SPEECH")
      until [[ -e $ORCA_WORK/hold-done ]]; do
        m=$(wc -l <"$ORCA_SPEECH")
        ((m != n)) && echo "$(now_ms)" >>"$ORCA_WORK/hold-times"
        n=$m
        sleep 0.02
      done
    ) &
    xdotool keydown Up
    sleep 2
    xdotool keyup Up
    released=$(now_ms)
    sleep 2.5
    touch "$ORCA_WORK/hold-done"
    wait $!
  }
  step "hold Up for 2 s (Time 1 minutes)" hold_up
  last_spoken=$(tail -n 1 "$ORCA_WORK/hold-times")
  echo "  (the last utterance $((${last_spoken:-released} - released)) ms after the release; $(utterances) heard)" >>"$transcript"
  check "holding Up speaks the values as they go" test "$(utterances)" -ge 2
  check "holding Up speaks nothing more than 0.3 s after the release" test "$((${last_spoken:-0} - released))" -le 300

  # ---- Alt+Q
  step "Alt+Q (quit)" key alt+q
  if harness_wait_exit 10000; then
    check "Alt+Q ends the program with exit code 0 (got $harness_status)" test "$harness_status" -eq 0
  else
    check "Alt+Q ends the program within 10 s" false
  fi
else
  cpu=$(awk '{print $14 + $15}' "/proc/$pid/stat" 2>/dev/null)
  sleep 2
  cpu2=$(awk '{print $14 + $15}' "/proc/$pid/stat" 2>/dev/null)
  echo "    the program does not answer; it used $(((cpu2 - cpu) * 10)) ms of CPU in the last 2 s" | tee -a "$transcript"
  check "Alt+Q ends the program (not tried: the program hangs)" false
fi
check "Orca is still running at the end" orca_session_alive
heard=$(cat "$ORCA_SPEECH")
check "nothing was said as a notification" heard_lacks 'notification'

if ((failed > 0)); then
  echo "--- transcript ($transcript):"
  cat "$transcript"
fi
checks_done
