#!/usr/bin/env bash
# starts its own X server
# large_text_test.sh BINARY
# Large Text changed while the program runs, under openbox: by the Xft.dpi
# resource on the root window (xrdb, as desktops without a settings daemon
# do) and by the XSETTINGS Xft/DPI of a settings daemon (as GNOME's
# gsd-xsettings and Xfce's xfsettingsd do). At each change the window is
# laid out anew: its size, its picture and its error box are those of the
# program started at that density, and its frame's corner stays in place.
# Under a private font configuration, the same for every run.
set -uo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

harness_binary "$@"
harness_need xdotool xwininfo xprop import cc
harness_init
work=$HARNESS_WORK
harness_display 96 || harness_give_up "no Xvfb"
harness_openbox || harness_give_up "no openbox"
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
cat >"$work/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/truetype/liberation2</dir>
  <cachedir>$work/fontcache</cachedir>
  <alias><family>Sans Serif</family><prefer><family>Liberation Sans</family></prefer></alias>
  <alias><family>sans-serif</family><prefer><family>Liberation Sans</family></prefer></alias>
  <match target="font"><edit name="antialias" mode="assign"><bool>true</bool></edit>
    <edit name="hintstyle" mode="assign"><const>hintslight</const></edit></match>
</fontconfig>
EOF
export FONTCONFIG_FILE=$work/fonts.conf
owner=$work/xsettings_owner
cc -O1 -o "$owner" "$(dirname "${BASH_SOURCE[0]}")/xsettings_owner.c" -lxcb ||
  { echo "$0: cannot build xsettings_owner" >&2; exit 2; }

# The client area's picture and the error box's size (the minutes of Time 1
# emptied with Delete, then Alt+S; closed with Return, the minutes typed again).
# shellcheck disable=SC2119  # harness_other_windows takes no arguments
# The picture is taken with the focus in the list, where no caret blinks.
client_sum() {
  read -r _ _ w h < <(harness_geometry "$wid") || return 1
  xdotool key alt+l
  sleep 0.3
  harness_shot client 0 0 "$w" "$h"
  xdotool key Tab
}
box_size() {
  local box
  harness_within 5000 harness_focused
  xdotool key Delete alt+s
  box_shown() { box=$(harness_other_windows | head -n 1) && [[ -n $box ]] && harness_framed "$box"; }
  harness_within 5000 box_shown || { echo none; return; }
  box_focused() { [[ $(xdotool getwindowfocus 2>/dev/null) == "$box" ]]; }
  harness_within 5000 box_focused
  sleep 0.2
  read -r _ _ w h < <(harness_geometry "$box")
  echo "${w}x$h"
  xdotool key Return
  box_gone() { [[ -z $(harness_other_windows) ]]; }
  harness_within 5000 box_gone
  harness_within 5000 harness_focused
  # As it started: "00" in the minutes, entered from the keyboard, all selected.
  xdotool key 0 0 Tab shift+Tab
  sleep 0.2
}

declare -A size shot box
for dpi in 96 192 120; do
  harness_dpi "$dpi"
  harness_start "$binary"
  harness_window --focus || harness_give_up "no window at $dpi dpi"
  sleep 0.3
  read -r _ _ w h < <(harness_geometry "$wid")
  size[$dpi]="${w}x$h"
  box[$dpi]=$(box_size)
  shot[$dpi]=$(client_sum)
  harness_stop
done
harness_dpi 96

# follows NAME DPI CHANGE...: the running window, once CHANGE has run, is the
# one started at DPI, in the same place. The pictures are taken after a first
# error box (Sum's caption looks otherwise from then on).
follows() {
  local name=$1 dpi=$2 before after got
  shift 2
  before=$(harness_frame "$wid")
  "$@"
  laid_out() { read -r _ _ w h < <(harness_geometry "$wid") && [[ "${w}x$h" == "${size[$dpi]}" ]]; }
  if harness_within 5000 laid_out; then pass "$name: ${size[$dpi]}"; else fail "$name: ${w}x$h, not ${size[$dpi]}"; fi
  sleep 0.3
  check "$name: the picture is the one started at $dpi dpi" test "$(client_sum)" == "${shot[$dpi]}"
  after=$(harness_frame "$wid")
  check "$name: the frame's corner stays (${before% * *} then ${after% * *})" test "${before% * *}" == "${after% * *}"
  got=$(box_size)
  check "$name: the error box is the one started at $dpi dpi ($got, ${box[$dpi]})" test "$got" == "${box[$dpi]}"
}

start_at_96() {
  harness_start "$binary"
  harness_window --focus || harness_give_up "no window"
  local got
  got=$(box_size)
  check "the error box at the start is the one at 96 dpi ($got)" test "$got" == "${box[96]}"
}
start_at_96
follows "Xft.dpi 96 to 192" 192 harness_dpi 192
follows "Xft.dpi 192 to 120" 120 harness_dpi 120
follows "Xft.dpi 120 to 96" 96 harness_dpi 96
check "nothing said on stderr" test ! -s "$HARNESS_PROGRAM_LOG"
harness_stop

coproc daemon { exec "$owner"; }
harness_started+=("$daemon_PID")
read -r line <&"${daemon[0]}"
[[ $line == owner ]] || harness_give_up "the settings daemon did not start"
set_xsetting() { echo "$1 $2" >&"${daemon[1]}" && read -r _ <&"${daemon[0]}"; }
set_xsetting Xft/DPI $((96 * 1024))
start_at_96
follows "XSETTINGS Xft/DPI 96 to 192" 192 set_xsetting Xft/DPI $((192 * 1024))
follows "another setting changed: the layout stays" 192 set_xsetting Net/IconThemeName '"Adwaita"'
follows "XSETTINGS Xft/DPI 192 to 96" 96 set_xsetting Xft/DPI $((96 * 1024))
check "nothing said on stderr" test ! -s "$HARNESS_PROGRAM_LOG"
harness_stop

checks_done
