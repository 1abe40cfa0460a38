# shellcheck shell=bash
# Sourced by the end-to-end scripts: counted checks and the closing line.
# pass NAME, fail NAME, check NAME COMMAND..., then `checks_done` prints
# "N passed, M failed" and returns non-zero when any failed.
passed=0
failed=0
pass() { passed=$((passed + 1)); echo "ok: $1"; }
fail() { failed=$((failed + 1)); echo "FAIL: $1"; }
check() {  # check NAME COMMAND...
  local name=$1; shift
  if "$@"; then pass "$name"; else fail "$name"; fi
}
checks_done() {
  echo "$passed passed, $failed failed"
  [[ $failed -eq 0 ]]
}
