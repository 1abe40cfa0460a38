#!/usr/bin/env bash
# starts its own X server
# language_test.sh BINARY [LOCALE]
# The real program in German and in French (LANG=de_DE.UTF-8, fr_FR.UTF-8,
# the locales made privately with localedef under LOCPATH), each in a
# session of its own with Orca listening (orca_session.sh): what Orca says
# at start-up, of a result, an entry added and an emptied field, and of the
# error box; and, over AT-SPI, every caption, button with its hint, display,
# and the error box's message and button in that language. Prints
# "ok:"/"FAIL:" lines and "N passed, M failed" for each language; exits
# non-zero on any failure. --help in each language is checked too.
set -uo pipefail

if [[ $# -lt 1 || $# -gt 2 || ! -x $1 ]]; then
  echo "usage: $0 BINARY [LOCALE]" >&2
  exit 2
fi
binary=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
if [[ $# -eq 1 ]]; then
  status=0
  for locale in de_DE fr_FR; do
    echo "--- $locale"
    bash "$0" "$binary" "$locale" || status=1
  done
  exit $status
fi
locale=$2
command -v xdotool >/dev/null || { echo "$0: xdotool is not installed" >&2; exit 2; }
command -v localedef >/dev/null || { echo "$0: localedef is not installed" >&2; exit 2; }

# What the program says and shows in each language; regular expressions.
case $locale in
  de_DE)
    field='Zeit 1 Minuten' blank='Zeit 1 Minuten leer' list='Zeitliste'
    keys='Alt\+S Summe, Alt\+D Differenz, Alt\+A anfügen, Alt\+L die Liste, Alt\+E löschen, Alt\+Q beenden'
    result='Ergebnis 255 Sekunden, 4 Minuten 15 Sekunden'
    added='Angefügt: 2 Minuten 30 Sekunden' total='Gesamt 150 Sekunden, 2 Minuten 30 Sekunden'
    error="'' ist keine gültige ganze Zahl"
    captions=('Zeit 1:' 'Min.:' 'Sek.:' 'Zeit 2:' 'Gesamt:')
    buttons=('Summe|Berechnet die Summe der beiden Zeiten' 'Differenz|Berechnet die Differenz der beiden Zeiten'
      'Anfügen|Fügt die Zeit der Liste an' 'Löschen|Berechnet die Summe der Liste' 'Beenden|Erlaubnis zu gehen...')
    usage='^Aufruf: tockwise' ;;
  fr_FR)
    field='Temps 1 minutes' blank='Temps 1 minutes vide' list='Liste des durées'
    keys='Alt\+S somme, Alt\+D différence, Alt\+A ajouter, Alt\+L la liste, Alt\+E effacer, Alt\+Q quitter'
    result='Résultat 255 secondes, 4 minutes 15 secondes'
    added='Ajouté : 2 minutes 30 secondes' total='Total 150 secondes, 2 minutes 30 secondes'
    error="'' n'est pas un nombre entier valide"
    captions=('Temps 1 :' 'min :' 'sec :' 'Temps 2 :' 'Total :')
    buttons=('Somme|Calcule la somme des deux durées' 'Différence|Calcule la différence entre les deux durées'
      'Ajouter|Ajoute la durée à la liste' 'Effacer|Calcule la somme de la liste' 'Quitter|Permission de partir...')
    usage='^Usage : tockwise' ;;
  *) echo "$0: LOCALE is de_DE or fr_FR" >&2; exit 2 ;;
esac

# The locale, made before the session so that Orca runs in the language too.
LOCPATH=$(mktemp -d) || exit 2
export LOCPATH
localedef -c -i "$locale" -f UTF-8 "$LOCPATH/$locale.UTF-8" 2>/dev/null
[[ -d $LOCPATH/$locale.UTF-8 ]] || { echo "FAIL: localedef made $locale.UTF-8"; echo "0 passed, 1 failed"; rm -rf "$LOCPATH"; exit 1; }
export LANG=$locale.UTF-8 LANGUAGE='' LC_ALL='' LC_MESSAGES=''
# shellcheck source=orca_session.sh
. "$here/orca_session.sh"
orca_session_start || { echo "0 passed, 1 failed"; rm -rf "$LOCPATH"; exit 1; }
harness_on_exit 'rm -rf "$LOCPATH"'

check "--help is in the language" grep -qE "$usage" <(DISPLAY='' "$binary" --help)

heard_has() { grep -Eq -- "$1" <<<"$heard"; }
check_heard() {  # check_heard NAME REGEX
  if heard_has "$2"; then pass "$1"; else fail "$1"; echo "    heard: $(tr '\n' '|' <<<"$heard")"; fi
}
settle() {  # until nothing new has been said for 700 ms (after up to $1 ms for the first), 10 s at most
  local start lines n last=
  start=$(date +%s%N)
  lines=$(wc -l <"$ORCA_SPEECH")
  while sleep 0.1; do
    n=$(wc -l <"$ORCA_SPEECH")
    ((n != lines)) && { lines=$n; last=$(date +%s%N); }
    local now
    now=$(date +%s%N)
    if [[ -z $last ]]; then (((now - start) / 1000000 > $1)) && return; else
      (((now - last) / 1000000 > 700 || (now - start) / 1000000 > 10000)) && return
    fi
  done
}
step() {  # step COMMAND...: runs it, then $heard is what was said because of it
  local before
  before=$(wc -l <"$ORCA_SPEECH")
  "$@"
  settle 2500
  heard=$(tail -n +"$((before + 1))" "$ORCA_SPEECH")
}
key() { xdotool key --delay 80 "$@"; }
# Every object of the program over AT-SPI, one line each: role|name|description.
objects() {
  /usr/bin/python3 - "$pid" <<'PY'
import sys, pyatspi
pid = int(sys.argv[1])
def walk(o, depth=0):
    if o is None or depth > 20: return
    try:
        print(f"{o.getRoleName()}|{o.name}|{o.description}")
        for i in range(o.childCount): walk(o.getChildAtIndex(i), depth + 1)
    except Exception: pass
for app in pyatspi.Registry.getDesktop(0):
    try:
        if app and app.get_process_id() == pid: walk(app)
    except Exception: pass
PY
}
has_object() { grep -qF -- "$1" <<<"$tree"; }

before=$(wc -l <"$ORCA_SPEECH")
harness_start "$binary"
harness_window || { fail "the window appears"; checks_done; exit 1; }
xdotool windowfocus --sync "$wid"
settle 5000
heard=$(tail -n +"$((before + 1))" "$ORCA_SPEECH")
check_heard "start-up speaks the field's name" "$field"
check_heard "start-up speaks the window's keys" "$keys"

tree=$(objects)
for c in "${captions[@]}"; do check "the caption '$c' is shown" has_object "|$c|"; done
for b in "${buttons[@]}"; do check "the button '${b%%|*}' with its hint" has_object "|$b"; done

step bash -c 'xdotool type --delay 80 02; xdotool key Tab; xdotool type --delay 80 30; xdotool key Tab; xdotool type --delay 80 01; xdotool key Tab; xdotool type --delay 80 45'
step key alt+s
check_heard "Alt+S speaks the result" "$result"
tree=$(objects)
check "the result display is named with it" has_object "|$result|"
step key alt+a
check_heard "Alt+A speaks the entry added" "$added"
check_heard "Alt+A speaks the new total" "$total"
step key alt+l
check_heard "Alt+L speaks the list" "$list"
step key Tab
step key Delete
check_heard "an emptied field is spoken with its name" "$blank"
step key alt+s
check_heard "the error box is spoken with its message" "$error"
tree=$(objects)
check "the error box shows the message" has_object "$error."
check "the error box's button is Qt's in the language" has_object "push button|OK|"
step key Return
step key alt+q
harness_wait_exit 10000 && check "Alt+Q ends the program with 0" test "$harness_status" -eq 0
checks_done
