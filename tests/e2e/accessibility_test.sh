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

if [[ $# -ne 1 || ! -x $1 ]]; then
  echo "usage: $0 BINARY" >&2
  exit 2
fi
binary=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
launcher=/usr/libexec/at-spi-bus-launcher
registry=/usr/libexec/at-spi2-registryd
for tool in Xvfb dbus-daemon dbus-send "$launcher" "$registry" /usr/bin/python3; do
  command -v "$tool" >/dev/null || { echo "$0: $tool is not installed" >&2; exit 2; }
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "$0: python3-pyatspi is not installed" >&2; exit 2; }

work=$(mktemp -d)
started=()  # what this script started, stopped in the reverse order
program=
stop_all() {
  [[ -n $program ]] && { kill "$program" 2>/dev/null; wait "$program" 2>/dev/null; }
  for ((i = ${#started[@]} - 1; i >= 0; i--)); do
    kill "${started[i]}" 2>/dev/null
    wait "${started[i]}" 2>/dev/null
  done
  rm -rf "$work"
}
trap stop_all EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

give_up() {
  echo "$0: $1" >&2
  for log in "$work"/*.log; do [[ -s $log ]] && { echo "--- $log" >&2; cat "$log" >&2; }; done
  echo "0 passed, 1 failed"
  exit 1
}

# Waits up to 10 s for command "$@" to succeed.
wait_until() {
  for _ in $(seq 100); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# Whether the child process $1 has ended (it stays a zombie until waited for).
ended() {
  local stat
  stat=$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null) || return 0
  [[ ${stat%% *} == Z ]]
}

mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime GSETTINGS_BACKEND=memory
unset AT_SPI_BUS_ADDRESS SESSION_MANAGER

Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1280x1024x24 3>"$work/display" 2>"$work/xvfb.log" &
started+=($!)
wait_until test -s "$work/display" || give_up "Xvfb did not start"
export DISPLAY=:$(<"$work/display")

dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/bus" 2>"$work/dbus.log" &
started+=($!)
wait_until test -s "$work/bus" || give_up "the D-Bus session bus did not start"
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus")
export DBUS_SESSION_BUS_ADDRESS

"$launcher" --launch-immediately >"$work/launcher.log" 2>&1 &
started+=($!)
a11y_address() {
  a11y=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress 2>/dev/null) &&
    [[ -n ${a11y// /} ]]
}
wait_until a11y_address || give_up "the AT-SPI bus did not start"
a11y=${a11y// /}

# Started here rather than by the bus's activation, so that it is ours to stop.
"$registry" >"$work/registry.log" 2>&1 &
started+=($!)
registry_up() {
  dbus-send --bus="$a11y" --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.atspi.Registry 2>/dev/null | grep -q true
}
wait_until registry_up || give_up "the AT-SPI registry did not start"

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$binary" >"$work/program.log" 2>&1 &
program=$!

timeout 180 /usr/bin/python3 "$here/accessibility_test.py" "$program" | tee "$work/checks"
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
wait_until ended "$program"
if ended "$program"; then
  wait "$program"
  status=$?
  program=
  count "$((status != 0))" "the program ended with exit code 0 (got $status)"
else
  count 1 "the program ended"
fi
if ((failed > 0)) && [[ -s $work/program.log ]]; then
  echo "--- the program's output:"
  cat "$work/program.log"
fi

echo "$passed passed, $failed failed"
((failed == 0))
