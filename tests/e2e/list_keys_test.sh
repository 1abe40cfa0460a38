#!/usr/bin/env bash
# starts its own X server
# list_keys_test.sh BINARY
# The list's keys with real X input: 30 entries added from the keyboard
# (" 00:00" to " 00:29"), then Alt+L, End, Alt+E, End, Up, Up, Alt+E, on a
# bare X server and under openbox. The entries left are read over AT-SPI
# afterwards: the last and the 27th are gone, every other one stays.
# Needs xvfb, xdotool, openbox, dbus, at-spi2-core and python3-pyatspi.
set -uo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

if [[ $# -ne 1 || ! -x $1 ]]; then
  echo "usage: $0 BINARY" >&2
  exit 2
fi
binary=$(realpath "$1")
harness_need Xvfb xdotool dbus-daemon /usr/bin/python3
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "$0: python3-pyatspi is not installed" >&2; exit 2; }
harness_init
harness_display 120 || harness_give_up "Xvfb did not start"
harness_session_bus || harness_give_up "the D-Bus session bus did not start"
harness_a11y_bus || harness_give_up "the AT-SPI bus did not start"

keys() { xdotool key --delay 40 "$@"; }

# The names of the list's rows, one a line, read as a screen reader reads them.
entries() {
  /usr/bin/python3 - "$pid" <<'EOF'
import sys, time
import pyatspi
pid = int(sys.argv[1])
def walk(a):
    for i in range(a.childCount):
        c = a.getChildAtIndex(i)
        if c is not None:
            yield c
            yield from walk(c)
for app in pyatspi.Registry.getDesktop(0):
    if app is not None and app.get_process_id() == pid:
        app.clear_cache()
        for a in walk(app):
            if a.getRole() == pyatspi.ROLE_LIST and a.name == "Time list":
                print("\n".join(a.getChildAtIndex(i).name.strip() for i in range(a.childCount)))
EOF
}

expected=$(for i in $(seq 0 28); do ((i != 26)) && printf '00:%02d\n' "$i"; done)

for desktop in bare openbox; do
  [[ $desktop == openbox ]] && { harness_openbox || harness_give_up "openbox did not start"; }
  harness_start env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$binary"
  harness_window --focus || harness_give_up "$desktop: the window did not map with the focus"
  # The minute field has the focus; Tab selects the seconds, two digits replace them.
  for i in $(seq 0 29); do
    keys Tab
    xdotool type --delay 40 "$(printf '%02d' "$i")"
    keys alt+a shift+Tab
  done
  keys alt+l End alt+e End Up Up alt+e
  sleep 0.5
  got=$(entries)
  check "$desktop: the sequence deleted entries 29 and 26 and kept the other 28 in order" \
    test "$got" == "$expected"
  [[ $got == "$expected" ]] || echo "got: $(echo "$got" | tr '\n' ' ')"
  harness_stop
done
checks_done
