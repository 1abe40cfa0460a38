#!/usr/bin/env bash
# screenshot.sh BINARY OUTPUT.png [DPI]
# Run it inside xvfb-run.sh (120 dpi unless DPI is given: 96, 120, 144 or
# 192). Starts the program, types 02:30 into Time 1 and 01:45 into Time 2,
# presses "Sum", and saves the window's client area as OUTPUT.png. Used for
# docs/screenshot.png and docs/screenshot-96dpi.png:
#   bash tests/e2e/xvfb-run.sh bash tests/e2e/screenshot.sh build/x/tockwise docs/screenshot.png
#   bash tests/e2e/xvfb-run.sh bash tests/e2e/screenshot.sh build/x/tockwise docs/screenshot-96dpi.png 96
set -uo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

if [[ $# -lt 2 || $# -gt 3 || -z ${DISPLAY:-} ]]; then
  echo "usage: DISPLAY=... $0 BINARY OUTPUT.png [DPI]   (run it inside tests/e2e/xvfb-run.sh)" >&2
  exit 2
fi
binary=$(realpath "$1")
out=$2
dpi=${3:-120}
# The height of "0" in the window's font at that density: the layout's scale against 21.
case $dpi in
  96) height=16 ;; 120) height=21 ;; 144) height=25 ;; 192) height=34 ;;
  *) echo "$0: DPI is one of 96, 120, 144, 192" >&2; exit 2 ;;
esac
harness_init
harness_dpi "$dpi"
harness_on_exit 'harness_dpi 120'

harness_start "$binary"
harness_window || { echo "$0: no window" >&2; exit 1; }
harness_within 5000 harness_focused

xdotool type --delay 30 02
xdotool key Tab
xdotool type --delay 30 30
xdotool key Tab
xdotool type --delay 30 01
xdotool key Tab
xdotool type --delay 30 45
# "Sum": Label13's centre; then the pointer leaves the window before a hint shows.
xdotool mousemove --window "$wid" $((96 * height / 21)) $((291 * height / 21)) mousedown 1 mouseup 1 mousemove 1270 1010
sleep 0.3  # let the window repaint
harness_screenshot "$out" || exit 1
echo "saved $out ($(identify -format '%wx%h' "$out"))"
