#!/usr/bin/env bash
# command_line_test.sh BINARY
# --help and --version print and exit 0 with no display at all, nothing on
# stderr and no window; any other argument is ignored as before, so with no
# display the program still says so and exits 1. The usage and that line in
# the user's language.
set -uo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

harness_binary "$@"
harness_need timeout
harness_init
work=$HARNESS_WORK

# run ARGS...: the program with no display, its output in out and err, its status in status.
run() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE LANG="${LANG_RUN:-C.UTF-8}" LC_ALL= LC_MESSAGES= LANGUAGE="${LANGUAGE_RUN:-}" \
    timeout 10 "$binary" "$@" >"$work/out" 2>"$work/err"
  status=$?
}
printed() { grep -qF -- "$1" "$work/out"; }
no_errors() { [[ ! -s $work/err ]]; }

for args in "--help" "--help --version" "-platform xcb --help"; do
  # shellcheck disable=SC2086 # the words of each case are its arguments
  run $args
  check "$args: exit 0 with no display (got $status)" test "$status" -eq 0
  check "$args: prints the usage" printed "Usage: tockwise [--help | --version]"
  for key in "Alt+S" "Alt+D" "Alt+A" "Alt+E" "Alt+Q" "Alt+L" "Page Up, Page Down"; do
    check "$args: names $key" printed "$key"
  done
  check "$args: nothing on stderr" no_errors
done

# The usage in the user's language; under English and C exactly the one above.
for lang in en_GB.UTF-8 en_US.UTF-8 C; do
  LANG_RUN=$lang run --help
  check "--help under $lang is the English usage" printed "Usage: tockwise [--help | --version]"
done
LANG_RUN=de_DE.UTF-8 run --help
check "--help under de_DE.UTF-8 is German (exit $status)" printed "Aufruf: tockwise [--help | --version]"
LANG_RUN=fr_FR.UTF-8 run --help
check "--help under fr_FR.UTF-8 is French (exit $status)" printed "Usage : tockwise [--help | --version]"
LANG_RUN=de_DE.UTF-8 run
check "with no display under de_DE.UTF-8 it says so in German" grep -qxF "tockwise: keine Anzeige (DISPLAY ist nicht gesetzt)" "$work/err"
LANG_RUN=fr_FR.UTF-8 run
check "with no display under fr_FR.UTF-8 it says so in French" grep -qxF "tockwise: pas d'affichage (DISPLAY n'est pas défini)" "$work/err"
# LANGUAGE as gettext reads it: a list of preferences, unless the locale is C.
LANG_RUN=de_DE.UTF-8 LANGUAGE_RUN=fr:de run --help
check "--help with LANGUAGE=fr:de is French" printed "Usage : tockwise [--help | --version]"
LANG_RUN=de_DE.UTF-8 LANGUAGE_RUN=en:de run --help
check "--help with LANGUAGE=en:de is English" printed "Usage: tockwise [--help | --version]"
LANG_RUN=C LANGUAGE_RUN=de run --help
check "--help with LANGUAGE=de under C is English" printed "Usage: tockwise [--help | --version]"

run --version
check "--version: exit 0 with no display (got $status)" test "$status" -eq 0
check "--version: one line, the name and the version" grep -qxE 'tockwise [0-9]+\.[0-9]+\.[0-9]+' "$work/out"
check "--version: only that line" test "$(wc -l <"$work/out")" -eq 1
check "--version: nothing on stderr" no_errors

for args in "" "-h" "--helpme" "file.txt"; do
  # shellcheck disable=SC2086
  run $args
  check "'$args' is ignored: no display still ends with 1 (got $status)" test "$status" -eq 1
  check "'$args' is ignored: it says there is no display" grep -q "no display" "$work/err"
  check "'$args' is ignored: no usage printed" test ! -s "$work/out"
done
checks_done
