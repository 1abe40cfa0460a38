#!/usr/bin/env bash
# A bounded run of the input fuzzer: fuzz/run.sh BUILD_DIR [SECONDS]
# Builds the fuzzer with clang if needed, replays fuzz/regressions/, then
# fuzzes a copy of fuzz/corpus/ for SECONDS (default 60). Exits non-zero on
# any finding: a crash, a sanitizer report, a leak, a timeout or a broken
# invariant of the window.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
if [[ $# -lt 1 ]]; then
  echo "usage: fuzz/run.sh BUILD_DIR [SECONDS]" >&2
  exit 2
fi
build=$1
seconds=${2:-60}
[[ $build == /* ]] || build=$PWD/$build
cxx=${FUZZ_CXX:-clang++-14}

if [[ ! -f $build/CMakeCache.txt ]]; then
  gen=()
  command -v ninja >/dev/null && gen=(-G Ninja)
  cmake -S "$here" -B "$build" "${gen[@]}" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    >"$build.configure.log" 2>&1 || { cat "$build.configure.log"; echo "fuzz: configure failed"; exit 1; }
  mv "$build.configure.log" "$build/configure.log"
fi
if ! cmake --build "$build" --target fuzz_input -j"${FUZZ_BUILD_JOBS:-4}" >"$build/build.log" 2>&1; then
  tail -40 "$build/build.log"
  echo "fuzz: build failed"
  exit 1
fi
bin=$build/fuzz_input

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tests/sanitizer/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
limits=(-timeout=10 -rss_limit_mb=4096)

# Inputs that once found a fault must pass before anything else.
shopt -s nullglob
regressions=("$here"/regressions/*)
shopt -u nullglob
if ((${#regressions[@]})); then
  if ! "$bin" "${limits[@]}" "${regressions[@]}" >"$build/regressions.log" 2>&1; then
    grep -E "invariant broken|ERROR|runtime error|Running:" "$build/regressions.log" | tail -20
    echo "fuzz: FAILED replaying fuzz/regressions/ (log: $build/regressions.log)"
    exit 1
  fi
  echo "fuzz: ${#regressions[@]} regression inputs pass"
fi

work=$build/run-corpus
artifacts=$build/artifacts
rm -rf "$work" && mkdir -p "$work" "$artifacts"
cp "$here"/corpus/* "$work"/
seeds=$(ls "$work" | wc -l)
before=$(ls "$artifacts" | wc -l)
"$bin" "${limits[@]}" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$artifacts/" \
  "$work" >"$build/fuzz.log" 2>&1
rc=$?
runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/fuzz.log" | tail -1)
speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$build/fuzz.log" | tail -1)
size=$(ls "$work" | wc -l)
after=$(ls "$artifacts" | wc -l)
if ((rc != 0 || after > before)); then
  grep -E -A8 "invariant broken|ERROR: |runtime error|Test unit written" "$build/fuzz.log" | head -40
  echo "fuzz: FAILED after ${runs:-?} runs (exit $rc; findings in $artifacts; log: $build/fuzz.log)"
  echo "fuzz: replay a finding with: QT_QPA_PLATFORM=offscreen TOCKWISE_FUZZ_TRACE=1 $bin FILE"
  exit 1
fi
echo "fuzz: ${runs:-?} runs in ${seconds} s, ${speed:-?} exec/s, corpus $size inputs (from $seeds seeds), no findings"
