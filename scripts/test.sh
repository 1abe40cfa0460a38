#!/usr/bin/env bash
# Builds Tockwise and runs every test: the unit and window tests offscreen,
# the same suite under AddressSanitizer and UndefinedBehaviorSanitizer, the
# real program under Xvfb, a bounded fuzzing run, a short soak and the package.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 2
root=$PWD
scripts/deps.sh test || exit 1
jobs=$(nproc)

passed=0
failed=0
failures=()
stage() {  # stage NAME COMMAND...
  local name=$1; shift
  echo
  echo "=== $name"
  if "$@"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    failures+=("$name")
  fi
}

configure_build() {  # configure_build DIR CMAKE-ARGS...
  local dir=$1; shift
  cmake -S "$root" -B "$dir" "$@" >/dev/null && cmake --build "$dir" -j"$jobs" >/dev/null
}

export QT_QPA_PLATFORM=offscreen
# The tests expect the program's English unless they choose a language
# themselves, whatever the developer's own.
export LANG=C.UTF-8
unset LANGUAGE LC_ALL LC_MESSAGES
# Nor the developer's displays and session bus, where a settings portal would
# answer with that desktop's text scaling and contrast, and a window could
# open on the developer's screen.
unset DISPLAY WAYLAND_DISPLAY XAUTHORITY DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
# shellcheck source=../tests/e2e/desktop_env.sh
. tests/e2e/desktop_env.sh

stage "structure" python3 scripts/check_structure.py
stage "translations complete" python3 scripts/check_translations.py
stage "shell scripts (shellcheck)" shellcheck -S warning tests/e2e/*.sh scripts/*.sh bench/*.sh
stage "build" configure_build build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOCKWISE_BENCH=ON
stage "unit and window tests" ctest --test-dir build/test --output-on-failure
plain_tests_link_no_qt() {
  local t bad=0
  for t in time calc list app model; do
    if ldd "build/test/tests/test_$t" | grep -q libQt; then echo "test_$t links Qt"; bad=1; fi
  done
  [[ $bad -eq 0 ]] && echo "the plain tests link no Qt library"
  return $bad
}
stage "plain tests link no Qt" plain_tests_link_no_qt

stage "sanitizer build" configure_build build/asan -DCMAKE_BUILD_TYPE=Debug -DTOCKWISE_SANITIZE=ON
sanitized() {
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  LSAN_OPTIONS=suppressions=$root/tests/sanitizer/lsan.supp:print_suppressions=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build/asan --output-on-failure
}
stage "tests under sanitizers" sanitized

# A script that starts its own X server says so in a line "# starts its own X server".
for t in tests/e2e/*_test.sh; do
  [[ -f $t ]] || continue
  if grep -q '^# starts its own X server' "$t"; then
    stage "end to end: $(basename "$t" .sh)" bash "$t" build/test/tockwise
  else
    stage "end to end: $(basename "$t" .sh)" bash tests/e2e/xvfb-run.sh bash "$t" build/test/tockwise
  fi
done

[[ -x fuzz/run.sh ]] && stage "fuzzing (bounded)" fuzz/run.sh build/fuzz "${FUZZ_SECONDS:-60}"
[[ -x build/test/bench/soak ]] && stage "soak (short)" build/test/bench/soak 20000
[[ -x build/test/bench/error_boxes ]] && stage "memory under a thousand error boxes" build/test/bench/error_boxes 1000
[[ -x build/test/bench/long_list ]] && stage "a long list with a screen reader (4,000 entries)" bash bench/long_list.sh build/test 4000
stage "package" bash tests/packaging/test_package.sh build/test

echo
for f in "${failures[@]}"; do echo "FAILED: $f"; done
echo "$passed passed, $failed failed"
[[ $failed -eq 0 ]]
