#!/usr/bin/env bash
# starts its own X server
# accessibility_test.sh BINARY
# Runs accessibility_test.py against BINARY in a world of its own: Xvfb on a
# free display, a private D-Bus session bus, the AT-SPI bus and registry of
# at-spi2-core, and the program with Qt's AT-SPI bridge always on. Stops all
# of them afterwards, also on failure or interruption. Prints one line per
# check and "N passed, M failed" at the end; exits non-zero on any failure.
# Needs the Debian packages xvfb, dbus, at-spi2-core and python3-pyatspi.
set -uo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

if [[ $# -ne 1 || ! -x $1 ]]; then
  echo "usage: $0 BINARY" >&2
  exit 2
fi
binary=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
harness_need Xvfb dbus-daemon dbus-send /usr/bin/python3
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "$0: python3-pyatspi is not installed" >&2; exit 2; }

harness_init
work=$HARNESS_WORK
harness_display 120 || harness_give_up "Xvfb did not start"
harness_session_bus || harness_give_up "the D-Bus session bus did not start"
harness_a11y_bus || harness_give_up "the AT-SPI bus did not start"

harness_start env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$binary"

timeout 180 /usr/bin/python3 "$here/accessibility_test.py" "$pid" | tee "$work/checks"
passed=$(grep -c '^PASS' "$work/checks")
failed=$(grep -c '^FAIL' "$work/checks")
count() {
  if [[ $1 == 0 ]]; then
    echo "PASS $2"
    passed=$((passed + 1))
  else
    echo "FAIL $2"
    failed=$((failed + 1))
  fi
}

count "$(grep -qx END "$work/checks"; echo $?)" "the python checks ran to their end"
count "$(grep -c QDBusObjectPath "$HARNESS_PROGRAM_LOG")" "no QDBusObjectPath warning on standard error"
if harness_wait_exit 10000; then
  count "$((harness_status != 0))" "the program ended with exit code 0 (got $harness_status)"
else
  count 1 "the program ended"
fi
if ((failed > 0)) && [[ -s $HARNESS_PROGRAM_LOG ]]; then
  echo "--- the program's output:"
  cat "$HARNESS_PROGRAM_LOG"
fi

echo "$passed passed, $failed failed"
((failed == 0))
