#!/usr/bin/env bash
# A bounded run of the three fuzzers: fuzz/run.sh BUILD_DIR [SECONDS]
# Builds them with clang if needed, replays fuzz/regressions/ (the input
# fuzzer's, each on a fresh window), fuzz/regressions/scaling/ and
# fuzz/model/regressions/, then fuzzes for SECONDS in all (default 60): two
# thirds on the input fuzzer from a copy of fuzz/corpus/ (long inputs among
# them) with one window kept for 200 inputs (TOCKWISE_FUZZ_REBUILD_EVERY), a
# sixth on the model fuzzer from fuzz/model/corpus/, a sixth on the scaling
# fuzzer. Exits non-zero on any finding: a crash, a sanitizer report, a
# leak, a timeout or a broken invariant; a finding of the input fuzzer comes
# with the inputs its window had been through, to replay it from.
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
mkdir -p "$(dirname "$build")"
cxx=${FUZZ_CXX:-clang++-14}

if [[ ! -f $build/CMakeCache.txt ]]; then
  gen=()
  command -v ninja >/dev/null && gen=(-G Ninja)
  cmake -S "$here" -B "$build" "${gen[@]}" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    >"$build.configure.log" 2>&1 || { cat "$build.configure.log"; echo "fuzz: configure failed"; exit 1; }
  mv "$build.configure.log" "$build/configure.log"
fi
if ! cmake --build "$build" --target fuzz_input fuzz_scaling fuzz_model -j"${FUZZ_BUILD_JOBS:-4}" >"$build/build.log" 2>&1; then
  tail -40 "$build/build.log"
  echo "fuzz: build failed"
  exit 1
fi

# The model fuzzer drives the model alone: it must not link Qt.
if ldd "$build/fuzz_model" | grep -q libQt; then
  echo "fuzz: fuzz_model links Qt"
  exit 1
fi

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tests/sanitizer/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
limits=(-timeout=10 -rss_limit_mb=4096)
# Long action streams: no slow growth of the length, whole actions as dictionary words.
input_flags=(-max_len=4096 -len_control=0 -dict="$here/actions.dict")

files() { find "$1" -maxdepth 1 -type f | sort; }

# Inputs that once found a fault must pass before anything else.
replay() {  # name binary dir
  local name=$1 bin=$2 dir=$3 list
  [[ -d $dir ]] || return 0
  mapfile -t list < <(files "$dir")
  ((${#list[@]})) || return 0
  if ! "$bin" "${limits[@]}" "${list[@]}" >"$build/regressions-$name.log" 2>&1; then
    grep -E "invariant broken|ERROR|runtime error|Running:" "$build/regressions-$name.log" | tail -20
    echo "fuzz: FAILED replaying ${dir#$root/} (log: $build/regressions-$name.log)"
    exit 1
  fi
  echo "fuzz: ${#list[@]} $name regression inputs pass"
}
# Each found on a fresh window, each replayed on one.
TOCKWISE_FUZZ_REBUILD_EVERY=1 replay input "$build/fuzz_input" "$here/regressions"
replay scaling "$build/fuzz_scaling" "$here/regressions/scaling"
TOCKWISE_FUZZ_REBUILD_EVERY=1 replay model "$build/fuzz_model" "$here/model/regressions"

declare -A speeds rates  # inputs and actions a second, by fuzzer
fuzz() {  # name binary seconds seeds flags...
  local name=$1 bin=$2 secs=$3 seeds=$4
  shift 4
  local work=$build/run-corpus-$name artifacts=$build/artifacts-$name
  rm -rf "$work" && mkdir -p "$work" "$artifacts"
  [[ -n $seeds ]] && cp "$seeds"/* "$work"/
  local count before after rc runs speed actions cov features size
  count=$(ls "$work" | wc -l)
  before=$(ls "$artifacts" | wc -l)
  "$bin" "${limits[@]}" "$@" -max_total_time="$secs" -print_final_stats=1 -artifact_prefix="$artifacts/" \
    "$work" >"$build/fuzz-$name.log" 2>&1
  rc=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/fuzz-$name.log" | tail -1)
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$build/fuzz-$name.log" | tail -1)
  actions=$(sed -n 's/^stat::actions: *//p' "$build/fuzz-$name.log" | tail -1)
  cov=$(grep -o 'cov: [0-9]*' "$build/fuzz-$name.log" | tail -1)
  features=$(grep -o 'ft: [0-9]*' "$build/fuzz-$name.log" | tail -1)
  size=$(ls "$work" | wc -l)
  after=$(ls "$artifacts" | wc -l)
  if ((rc != 0 || after > before)); then
    grep -E -A8 "invariant broken|ERROR: |runtime error|Test unit written" "$build/fuzz-$name.log" | head -40
    echo "fuzz: $name FAILED after ${runs:-?} runs (exit $rc; findings in $artifacts; log: $build/fuzz-$name.log)"
    if [[ -n ${TOCKWISE_FUZZ_HISTORY:-} && -d $TOCKWISE_FUZZ_HISTORY ]] && ((${TOCKWISE_FUZZ_REBUILD_EVERY:-1} > 1)); then
      # The window had lived through these inputs, the failing one last.
      local kept
      kept=$artifacts/history-$(date +%s)
      cp -r "$TOCKWISE_FUZZ_HISTORY" "$kept"
      echo "fuzz: the window's inputs, in order: $kept; replay them on one window with:"
      echo "fuzz:   QT_QPA_PLATFORM=offscreen TOCKWISE_FUZZ_REBUILD_EVERY=100000 TOCKWISE_FUZZ_TRACE=1 $bin -detect_leaks=0 $kept/*"
    fi
    echo "fuzz: replay a finding with: QT_QPA_PLATFORM=offscreen TOCKWISE_FUZZ_TRACE=1 $bin FILE"
    exit 1
  fi
  echo "fuzz: $name: ${runs:-?} runs in $secs s, ${speed:-?} exec/s, ${cov:-cov: ?}, ${features:-ft: ?}, corpus $size inputs (from $count seeds), no findings"
  speeds[$name]=${speed:-0}
  rates[$name]=$((${actions:-0} / secs))
}
input_seconds=$((seconds * 2 / 3))
((input_seconds > 0)) || input_seconds=1
model_seconds=$(((seconds - input_seconds) / 2))
((model_seconds > 0)) || model_seconds=1
scaling_seconds=$((seconds - input_seconds - model_seconds))
((scaling_seconds > 0)) || scaling_seconds=1
# One window for 200 inputs, with long seeds, reaches states a fresh window for each short input rarely does.
TOCKWISE_FUZZ_REBUILD_EVERY=${TOCKWISE_FUZZ_REBUILD_EVERY:-200} TOCKWISE_FUZZ_HISTORY=$build/history-input \
  fuzz input "$build/fuzz_input" "$input_seconds" "$here/corpus" "${input_flags[@]}"
# Long inputs for the model too: its fixed cost is a new window and libFuzzer's count of
# what each input reached, so long ones run three times as many actions a second.
fuzz model "$build/fuzz_model" "$model_seconds" "$here/model/corpus" -max_len=4096 -len_control=0
fuzz scaling "$build/fuzz_scaling" "$scaling_seconds" ""
if ((speeds[input] > 0 && rates[input] > 0)); then
  echo "fuzz: the model fuzzer ran $((speeds[model] / speeds[input])) times as many inputs a second as the input fuzzer" \
    "(${speeds[model]} against ${speeds[input]}), $((rates[model] / rates[input])) times as many actions" \
    "(${rates[model]} against ${rates[input]})"
fi
