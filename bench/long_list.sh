#!/usr/bin/env bash
# Long lists with a screen reader: bench/long_list BUILD_DIR runs
# BUILD_DIR/bench/long_list under one private desktop with Orca listening
# (tests/e2e/orca_session.sh), first with no accessibility bridge (no session
# bus for the program), then with the bridge on, each under /usr/bin/time.
# Prints a table: figure, bridge off, bridge on, on against off, target.
# The full output goes to BUILD_DIR/bench/results/long_list.txt.
# Exit code: 0 every target met; 1 a target not met; 2 it could not run.
set -uo pipefail

if [[ $# -lt 1 || $# -gt 2 ]]; then
  echo "usage: bench/long_list.sh BUILD_DIR [ENTRIES]   (ENTRIES below 32767 only to try it out)" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=$(cd "$1" 2>/dev/null && pwd) || { echo "long_list.sh: no build directory $1" >&2; exit 2; }
program=$build/bench/long_list
entries=${2:-32767}
[[ -x $program ]] || { echo "long_list.sh: build $program first (-DTOCKWISE_BENCH=ON)" >&2; exit 2; }
[[ -x /usr/bin/time ]] || { echo "long_list.sh: /usr/bin/time is missing (Debian package time)" >&2; exit 2; }
mkdir -p "$build/bench/results"
out=$build/bench/results/long_list.txt
: >"$out"

# shellcheck source=../tests/e2e/orca_session.sh
. "$root/tests/e2e/orca_session.sh"
# The harness's traps stop everything started here on the way out.
orca_session_start || exit 2
# Orca waits while the list is filled: the AT-SPI client that listens then
# is atspi_listener.py, which reads every event's source as a screen reader
# does but says nothing. Orca, with every Add to speak (and a debug log),
# would set the pace of the fill itself.
harness_kill "$ORCA_PID"
harness_spawn /usr/bin/python3 "$here/atspi_listener.py" </dev/null >"$ORCA_WORK/listener.txt" 2>&1
listener=$!
orca_session_wait 100 grep -q listening "$ORCA_WORK/listener.txt" || { echo "long_list.sh: the listener did not start" >&2; exit 2; }

declare -A fig  # fig[NAME.FIGURE]
figures() {  # figures NAME LOG: the program's figures and /usr/bin/time's into fig
  local name=$1 log=$2 figure value
  { echo "### $name"; cat "$log"; } >>"$out"
  grep -q '^FIGURE' "$log" || { echo "long_list.sh: the $name run failed" >&2; cat "$log" >&2; exit 2; }
  while IFS=$'\t' read -r _ figure value; do
    fig[$name.$figure]=$value
  done < <(grep '^FIGURE' "$log")
  fig[$name.rss_mb]=$(awk '/Maximum resident/ {printf "%.1f", $NF / 1024}' "$log")
  fig[$name.cpu_s]=$(awk -F': ' '/User time/ {u = $2} /System time/ {s = $2} END {printf "%.2f", u + s}' "$log")
}

# Bridge off: no session bus, so no accessibility bus either.
env -u QT_LINUX_ACCESSIBILITY_ALWAYS_ON DBUS_SESSION_BUS_ADDRESS=unix:path="$ORCA_WORK/no-bus" \
  /usr/bin/time -v "$program" --entries "$entries" >"$ORCA_WORK/off.txt" 2>&1
figures off "$ORCA_WORK/off.txt"

# Bridge on, the listener listening; then Orca for Alt+L.
harness_spawn /usr/bin/time -v "$program" --entries "$entries" --speech "$ORCA_SPEECH" --ready "$ORCA_WORK/ready" \
  --go "$ORCA_WORK/go" </dev/null >"$ORCA_WORK/on.txt" 2>&1
on=$!
for ((i = 0; i < 6000; i++)); do [[ -e $ORCA_WORK/ready ]] || ! kill -0 "$on" 2>/dev/null && break; sleep 0.1; done
# Clients registering and new ones asking for the cache, against the full list.
if [[ -e $ORCA_WORK/ready ]]; then
  /usr/bin/python3 "$here/registrations.py" "$(pgrep -P "$on" | head -n 1)" 8 >"$ORCA_WORK/registrations.txt" 2>&1
fi
while IFS=$'\t' read -r _ figure value; do
  fig[on.$figure]=$value
done < <(grep '^FIGURE' "$ORCA_WORK/registrations.txt" 2>/dev/null)
lines=$(wc -l <"$ORCA_SPEECH")
harness_spawn /usr/bin/python3 "$ORCA_WORK/launch-orca.py" -u "$ORCA_WORK/orca-prefs" </dev/null >"$ORCA_WORK/orca2.log" 2>&1
orca_session_wait 300 bash -c "(( \$(wc -l <'$ORCA_SPEECH') > $lines ))" || echo "long_list.sh: Orca did not speak" >&2
touch "$ORCA_WORK/go"
wait "$on"
figures on "$ORCA_WORK/on.txt"
harness_kill "$listener"
cat "$ORCA_WORK/listener.txt" >>"$out"

for f in fill_32767_s fill_cpu_s add_at_32766_ms cpu_s rss_mb; do
  [[ -n ${fig[off.$f]:-} && -n ${fig[on.$f]:-} ]] || { echo "long_list.sh: no figure $f" >&2; exit 2; }
done
for f in longest_stall_ms registering_slowest_answer_ms bus_daemon_first_mb bus_daemon_last_mb; do
  [[ -n ${fig[on.$f]:-} ]] || { echo "long_list.sh: no figure $f" >&2; cat "$ORCA_WORK/registrations.txt" >&2; exit 2; }
done
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", b / a}'; }
within() { awk -v r="$1" -v t="$2" 'BEGIN {exit !(r >= 0 && r <= t)}'; }
status=0
row() {  # row WHAT OFF ON TARGET_RATIO
  local r met=info
  r=$(ratio "$2" "$3")
  if [[ -n $4 ]]; then
    if within "$r" "$4"; then met=met; else met="NOT MET"; fi
  fi
  printf '%-44s %10s %10s %8s x %8s  %s\n' "$1" "$2" "$3" "$r" "${4:+≤ $4 x}" "$met"
}
within "$(ratio "${fig[off.fill_32767_s]}" "${fig[on.fill_32767_s]}")" 2 || status=1
within "$(ratio "${fig[off.fill_cpu_s]}" "${fig[on.fill_cpu_s]}")" 1.5 || status=1
stall=${fig[on.longest_stall_ms]}
stall_met=met
within "$stall" 50 || { stall_met="NOT MET"; status=1; }
growth=$(awk -v a="${fig[on.bus_daemon_first_mb]}" -v b="${fig[on.bus_daemon_last_mb]}" 'BEGIN {printf "%.1f", b - a}')
growth_met=met
awk -v g="$growth" 'BEGIN {exit !(g <= 8)}' || { growth_met="NOT MET"; status=1; }
within "$(ratio "${fig[off.add_at_32766_ms]}" "${fig[on.add_at_32766_ms]}")" 2 || status=1
alt_l=${fig[on.alt_l_speaks_count_ms]:--1}
alt_l_met=met
within "$alt_l" 500 || { alt_l_met="NOT MET"; status=1; }
{
  echo "entries: $entries"
  printf '%-44s %10s %10s %10s %10s\n' figure "bridge off" "bridge on" "on/off" target
  row "fill the list by Alt+A (s)" "${fig[off.fill_32767_s]}" "${fig[on.fill_32767_s]}" 2
  row "CPU time of the fill (s)" "${fig[off.fill_cpu_s]}" "${fig[on.fill_cpu_s]}" 1.5
  row "Alt+A at the last entry, median of 31 (ms)" "${fig[off.add_at_32766_ms]}" "${fig[on.add_at_32766_ms]}" 2
  row "CPU time of the whole run (s)" "${fig[off.cpu_s]}" "${fig[on.cpu_s]}" ""
  row "peak resident memory (MB)" "${fig[off.rss_mb]}" "${fig[on.rss_mb]}" ""
  printf '%-44s %10s %10s %10s %10s  %s\n' "Alt+L, key to the count spoken (ms)" - "$alt_l" - "≤ 500" "$alt_l_met"
  printf '%-44s %10s %10s %10s %10s  %s\n' "longest stall, clients registering (ms)" - "$stall" - "≤ 50" "$stall_met"
  printf '%-44s %10s %10s %10s %10s  %s\n' "slowest answer over the bus meanwhile (ms)" - "${fig[on.registering_slowest_answer_ms]}" - - info
  printf '%-44s %10s %10s %10s %10s  %s\n' "bus daemon's growth over 8 s of them (MB)" - "$growth" - "≤ 8" "$growth_met"
  grep '^heard after Alt+L' "$ORCA_WORK/on.txt"
} | tee -a "$out"
exit $status
