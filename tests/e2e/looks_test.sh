#!/usr/bin/env bash
# looks_test.sh BINARY
# The real program on a bare X server (run it inside xvfb-run.sh), with
# fonts-liberation2 as its only fonts: while Alt is held each caption with a
# key shows its letter underlined and the list shows its letter; released,
# the window is as before, pixel for pixel. Under GTK_THEME=HighContrast
# and HighContrastInverse every text of the window stands at least 7:1
# against its ground and the list's focus rectangle at least 3:1. With a
# settings daemon (xsettingsd) that names the theme HighContrast while the
# program runs, as GNOME's does when its High Contrast is turned on, the
# window turns high-contrast without a restart, and back, pixel for pixel.
# Under KDE (Qt's built-in KDE theme hands over the palette of kdeglobals) a
# colour scheme whose every text stands 7:1 gives the high-contrast look,
# and a scheme as Breeze's leaves the design's, pixel for pixel.
set -uo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

harness_binary_on_display "$@"
here=$(cd "$(dirname "$0")" && pwd)
harness_need xdotool import identify xsettingsd
python=/usr/bin/python3
[[ -x $python ]] || python=$(command -v python3 || echo "missing-python3")
harness_init
export FONTCONFIG_FILE=$here/../qt/fonts/liberation-only.conf

# Rectangles of the window (client coordinates, at 120 dpi): the front
# labels of the captions with keys, two without, and the list.
keyed=(
  "Add to list"  28 127 133 26   # Panel2 6 + Panel9 17,116 + Panel15 1,1 + Label17 4,4
  Sum            37 276 115 24   # 6 + Panel11 17,256 + Panel12 4,4 + Panel13 8,8 + Label13 2,2
  Difference     37 305 114 24   # ... + Panel14 8,37 + Label15 2,2
  Delete        192 267 133 26   # 6 + Panel16 181,256 + Panel17 1,1 + Label21 4,4
  Quit          111 414 133 26   # 6 + Panel19 100,403 + Panel20 1,1 + Label25 4,4
  "the list"    200  36 116 204  # 6 + Panel10 181,17 + ListBox1 13,13
)
unkeyed=(
  "Time 1:"      35  31  76 26   # 6 + Panel3 17,17 + Label1 12,8
  "Total:"      200 311  59 26   # 6 + Panel18 181,301 + Label27 13,4
)
below_fields=(0 115 353 350)     # all of the window below Time 1's fields, which hold the caret

# Waits up to 5 s for a rectangle to show the picture it had.
harness_start "$binary"
if harness_window --focus; then
  sleep 0.2
  declare -A before
  for ((i = 0; i < ${#keyed[@]}; i += 5)); do before[${keyed[i]}]=$(harness_shot b "${keyed[@]:i+1:4}"); done
  for ((i = 0; i < ${#unkeyed[@]}; i += 5)); do before[${unkeyed[i]}]=$(harness_shot b "${unkeyed[@]:i+1:4}"); done
  rest=$(harness_shot b "${below_fields[@]}")
  xdotool keydown alt
  for ((i = 0; i < ${#keyed[@]}; i += 5)); do
    check "Alt held: ${keyed[i]} shows its key" harness_changes "${before[${keyed[i]}]}" "${keyed[@]:i+1:4}"
  done
  for ((i = 0; i < ${#unkeyed[@]}; i += 5)); do
    check "Alt held: ${unkeyed[i]} stays as it was" \
      test "$(harness_shot a "${unkeyed[@]:i+1:4}")" == "${before[${unkeyed[i]}]}"
  done
  xdotool keyup alt
  check "Alt released: the window is as before" harness_back_to "$rest" "${below_fields[@]}"
  harness_stop
else
  fail "the window maps and takes the focus"
fi

# ---- high contrast asked by the GTK theme
# Texts of the window: captions (front labels), fields and boxes inside
# their frames, the seconds captions and the list's first entry.
texts=(
  "Time 1:" 35 31 76 26  "min: of Time 1" 36 56 29 18  "sec: of Time 1" 98 56 29 18
  "Time 2:" 35 173 76 26  "min: of Time 2" 36 198 29 18  "sec: of Time 2" 98 198 29 18
  minedit1 40 80 27 18  secedit1 102 80 27 18  minedit2 40 222 27 18  secedit2 102 222 27 18
  "Add to list" 28 127 133 26  Sum 37 276 115 24  Difference 37 305 114 24  Delete 192 267 133 26
  Quit 111 414 133 26  Total: 200 311 59 26  "result box" 52 345 84 20  "result seconds" 27 370 133 21
  "total box" 216 345 84 21  "total seconds" 191 370 133 21  "the list's entry" 203 39 110 19
)
focus_rectangle=("the list's focus rectangle" 202 38 112 1)
for theme in HighContrast HighContrastInverse; do
  GTK_THEME=$theme harness_start "$binary"
  if ! harness_window --focus; then
    fail "GTK_THEME=$theme: the window maps and takes the focus"
    harness_stop
    continue
  fi
  # The first field focused, its text selected; then 02:30, "Sum", "Add to
  # list >>" and a click on the entry, which takes the focus to the list.
  sleep 0.3
  harness_screenshot "$HARNESS_WORK/$theme-first.png"
  check "GTK_THEME=$theme: the focused field's selection and captions are at least 7:1" \
    "$python" "$here/contrast.py" "$HARNESS_WORK/$theme-first.png" 7 "${texts[@]:0:15}" "${texts[@]:30:5}"
  xdotool type --delay 30 02
  xdotool key Tab
  xdotool type --delay 30 30
  xdotool mousemove --window "$wid" 96 291 mousedown 1 mouseup 1
  xdotool mousemove --window "$wid" 94 140 mousedown 1 mouseup 1
  xdotool mousemove --window "$wid" 240 48 mousedown 1 mouseup 1 mousemove 1270 1010
  sleep 0.3
  harness_screenshot "$HARNESS_WORK/$theme.png"
  check "GTK_THEME=$theme: every text is at least 7:1" \
    "$python" "$here/contrast.py" "$HARNESS_WORK/$theme.png" 7 "${texts[@]}"
  check "GTK_THEME=$theme: the list's focus rectangle is at least 3:1" \
    "$python" "$here/contrast.py" "$HARNESS_WORK/$theme.png" 3 "${focus_rectangle[@]}"
  harness_stop
done

# ---- KDE's colour scheme
kde_scheme() {  # kde_scheme NAME WINDOW TEXT SELECTION SELECTED_TEXT: a kdeglobals of those colours
  mkdir -p "$HARNESS_WORK/$1"
  cat >"$HARNESS_WORK/$1/kdeglobals" <<KDEEOF
[General]
ColorScheme=$1
[Colors:Window]
BackgroundNormal=$2
ForegroundNormal=$3
[Colors:View]
BackgroundNormal=$2
ForegroundNormal=$3
[Colors:Button]
BackgroundNormal=$2
ForegroundNormal=$3
[Colors:Selection]
BackgroundNormal=$4
ForegroundNormal=$5
KDEEOF
}
kde_scheme Contrast 255,255,255 0,0,0 0,0,0 255,255,255
kde_scheme Breeze 239,240,241 35,38,41 61,174,233 252,252,252
for scheme in Contrast Breeze; do
  XDG_CURRENT_DESKTOP=KDE KDE_FULL_SESSION=true KDE_SESSION_VERSION=5 XDG_CONFIG_HOME=$HARNESS_WORK/$scheme \
    harness_start "$binary"
  if harness_window --focus; then
    sleep 0.3
    if [[ $scheme == Contrast ]]; then
      harness_screenshot "$HARNESS_WORK/kde.png"
      check "KDE, a scheme of high contrast: every caption and field is at least 7:1" \
        "$python" "$here/contrast.py" "$HARNESS_WORK/kde.png" 7 "${texts[@]:0:80}"
    else
      check "KDE, Breeze's colours: the design's look, pixel for pixel" harness_back_to "$rest" "${below_fields[@]}"
    fi
  else
    fail "KDE, $scheme: the window maps and takes the focus"
  fi
  harness_stop
done

# ---- GNOME's theme through XSETTINGS, changed while the program runs
theme_to() {  # theme_to NAME: the daemon serves Net/ThemeName NAME
  echo "Net/ThemeName \"$1\"" >"$HARNESS_WORK/xsettingsd.conf"
  [[ -z ${daemon:-} ]] || kill -HUP "$daemon"
}
theme_to Adwaita
harness_spawn xsettingsd -c "$HARNESS_WORK/xsettingsd.conf" 2>>"$HARNESS_WORK/xsettingsd.log"
daemon=$!
sleep 0.3
harness_start "$binary"
if harness_window --focus; then
  sleep 0.3
  design=$(harness_shot d "${below_fields[@]}")
  theme_to HighContrast
  if check "Net/ThemeName HighContrast: the window changes while it runs" harness_changes "$design" "${below_fields[@]}"; then
    sleep 0.3
    harness_screenshot "$HARNESS_WORK/xsettings.png"
    check "Net/ThemeName HighContrast: every caption and field is at least 7:1" \
      "$python" "$here/contrast.py" "$HARNESS_WORK/xsettings.png" 7 "${texts[@]:0:80}"
  fi
  theme_to Adwaita
  check "Net/ThemeName Adwaita again: the design's look, pixel for pixel" harness_back_to "$design" "${below_fields[@]}"
  harness_stop
else
  fail "with a settings daemon: the window maps and takes the focus"
fi

checks_done
