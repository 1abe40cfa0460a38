#!/usr/bin/env bash
# Runs every benchmark and prints one table: figure, measured, target, met.
#
# Usage: bench/run.sh BUILD_DIR
#   BUILD_DIR is configured with -DTOCKWISE_BENCH=ON, for instance
#     cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DTOCKWISE_BENCH=ON -DTOCKWISE_TESTS=OFF
#   The programs are brought up to date with cmake --build first.
#
# What it runs:
#   BUILD_DIR/bench/bench_events   event paths of a real window (offscreen)
#   bench/startup.py BUILD_DIR     start-up time and memory under a private Xvfb,
#                                  run inside tests/e2e/harness.sh (DISPLAY at
#                                  120 dpi, HARNESS_WORK set); again on one CPU
#   bench/startup_wayland.py       start-up natively under weston and mutter
#   BUILD_DIR/bench/error_boxes    10,000 error boxes, offscreen and on X11
# Their FIGURE lines make the table; their full output goes to
# BUILD_DIR/bench/results/. Missing Debian packages come from the
# repository's packages.txt through scripts/deps.sh.
#
# The start-up figures need Debian's large font packages; startup.py fetches
# them once with apt-get download and unpacks them into BUILD_DIR/bench/fonts
# (nothing is installed on the machine).
#
# Exit code: 0 every target met; 1 a target not met; 2 a benchmark could not run.
set -uo pipefail

if [[ $# -ne 1 ]]; then
  echo "usage: bench/run.sh BUILD_DIR" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=$(cd "$1" 2>/dev/null && pwd) || { echo "run.sh: no build directory $1" >&2; exit 2; }

# Tools the benchmarks need at run time, with the Debian package of each.
missing=()
for t in Xvfb:xvfb xrdb:x11-xserver-utils python3:python3 cmake:cmake dbus-daemon:dbus fc-cache:fontconfig; do
  command -v "${t%%:*}" >/dev/null 2>&1 || missing+=("${t#*:}")
done
if [[ ${#missing[@]} -gt 0 ]]; then
  if [[ -x $root/scripts/deps.sh || -f $root/scripts/deps.sh ]]; then
    echo "run.sh: missing ${missing[*]}; installing the test packages of packages.txt" >&2
    bash "$root/scripts/deps.sh" test || exit 2
  else
    echo "run.sh: install the Debian packages: ${missing[*]}" >&2
    exit 2
  fi
fi

if [[ ! -f $build/CMakeCache.txt ]] || ! grep -q '^TOCKWISE_BENCH:BOOL=ON' "$build/CMakeCache.txt"; then
  echo "run.sh: $build is not configured with -DTOCKWISE_BENCH=ON; configure it with" >&2
  echo "  cmake -S $root -B $build -DCMAKE_BUILD_TYPE=Release -DTOCKWISE_BENCH=ON -DTOCKWISE_TESTS=OFF" >&2
  exit 2
fi
if ! grep -q '^CMAKE_BUILD_TYPE:STRING=Release' "$build/CMakeCache.txt"; then
  echo "run.sh: note: $build is not a Release build; the figures are for its build type" >&2
fi
out=$build/bench/results
mkdir -p "$out"
cmake --build "$build" -j"$(nproc)" --target tockwise bench_events empty_window map_watch error_boxes >"$out/build.log" 2>&1 || {
  tail -20 "$out/build.log" >&2
  echo "run.sh: the build failed, see $out/build.log (map_watch needs xcb's headers: libxcb1-dev)" >&2
  exit 2
}
status=0
figures=()

run() {  # run NAME COMMAND...: keeps its output and its FIGURE lines
  local name=$1; shift
  echo "=== $name" >&2
  "$@" >"$out/$name.txt" 2>"$out/$name.err"
  local rc=$?
  if [[ $rc -ne 0 ]]; then
    echo "run.sh: $name failed (exit $rc); see $out/$name.err" >&2
    tail -5 "$out/$name.err" >&2
    status=2
  fi
  local line
  while IFS= read -r line; do figures+=("$line"); done < <(grep $'^FIGURE\t' "$out/$name.txt")
}

# One QApplication on the offscreen platform.
run events env QT_QPA_PLATFORM=offscreen "$build/bench/bench_events"
# On the end-to-end harness's display; startup.py may also start one of its
# own with `tests/e2e/harness.sh serve`.
run startup bash "$root/tests/e2e/harness.sh" run --dpi 120 -- python3 "$here/startup.py" "$build"
# The same on one CPU, at the machine's fonts.
run startup_one_cpu bash "$root/tests/e2e/harness.sh" run --dpi 120 -- python3 "$here/startup.py" "$build" \
  --cpus 0 --fonts few
# Natively on Wayland, under weston and mutter (needs python3-gi for the stand-in portal).
run startup_wayland /usr/bin/python3 "$here/startup_wayland.py" "$build"
# Ten thousand error boxes in a row, offscreen and on an X server.
run error_boxes env QT_QPA_PLATFORM=offscreen "$build/bench/error_boxes" 10000
run error_boxes_x11 bash "$root/tests/e2e/harness.sh" run --dpi 120 -- env QT_QPA_PLATFORM=xcb \
  "$build/bench/error_boxes" 10000

# The table.
w1=6 w2=8 w3=6
for f in "${figures[@]}"; do
  IFS=$'\t' read -r _ what measured target met <<<"$f"
  (( ${#what} > w1 )) && w1=${#what}
  (( ${#measured} > w2 )) && w2=${#measured}
  (( ${#target} > w3 )) && w3=${#target}
done
echo
printf "%-${w1}s  %-${w2}s  %-${w3}s  %s\n" "figure" "measured" "target" "met"
printf "%-${w1}s  %-${w2}s  %-${w3}s  %s\n" "$(printf '%*s' "$w1" '' | tr ' ' -)" \
  "$(printf '%*s' "$w2" '' | tr ' ' -)" "$(printf '%*s' "$w3" '' | tr ' ' -)" "-------"
met_count=0 target_count=0
for f in "${figures[@]}"; do
  IFS=$'\t' read -r _ what measured target met <<<"$f"
  printf "%-${w1}s  %-${w2}s  %-${w3}s  %s\n" "$what" "$measured" "$target" "$met"
  case $met in
    met) met_count=$((met_count + 1)); target_count=$((target_count + 1)) ;;
    "NOT MET") target_count=$((target_count + 1)); [[ $status -eq 0 ]] && status=1 ;;
  esac
done
echo
echo "$met_count of $target_count targets met ($(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg))"
echo "full output: $out/"
[[ $status -eq 2 ]] && echo "some benchmarks did not run" >&2
exit $status
