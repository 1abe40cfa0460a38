#!/usr/bin/env bash
# fonts_test.sh BINARY [--make-references DIR]
# starts its own X server
# The real program on a bare X server: the window and the error box draw
# pixel for pixel as the pictures in tests/e2e/fonts/, which were taken from
# the program as it was before it narrowed its font configuration to the
# faces it draws with: the window at 96, 120 and 144 dpi, and at 120 dpi
# under a private FONTCONFIG_FILE that turns antialiasing off and one that
# asks for full hinting, so the user's rendering rules still reach the text.
# Under English, Japanese, Arabic and Hebrew locales, which the program has
# no translation for, the window is the 120 dpi picture, nothing mirrored.
# A face that is not found is still named on standard error.
# --make-references DIR takes the pictures into DIR instead of comparing.
set -uo pipefail
# shellcheck source=harness.sh
. "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

if [[ $# -ne 1 && ! ($# -eq 3 && $2 == --make-references) ]]; then
  echo "usage: $0 BINARY [--make-references DIR]" >&2
  exit 2
fi
binary=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
refs=$here/fonts
make_refs=
if [[ $# -eq 3 ]]; then
  make_refs=1
  refs=$(mkdir -p "$3" && cd "$3" && pwd)
fi
harness_need xdotool xrdb import compare
harness_init
harness_display 120 || exit 2
work=$HARNESS_WORK

# A user's own configuration: the test's own (the harness's), and one rule on top.
rule_conf() {  # rule_conf NAME EDIT
  cat >"$work/$1.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include>$FONTCONFIG_FILE</include>
  <match target="font">$2</match>
</fontconfig>
EOF
  echo "$work/$1.conf"
}
noaa=$(rule_conf noaa '<edit name="antialias" mode="assign"><bool>false</bool></edit>')
full=$(rule_conf hintfull '<edit name="hintstyle" mode="assign"><const>hintfull</const></edit>')

# The window after "02:30" and "01:45" and "Sum" (screenshot.sh, on a work
# directory of its own), at a density.
# A picture not taken at all (the window not up in time on a busy machine)
# is taken once more, and what went wrong is shown.
shoot() {  # shoot NAME DPI [ENV...]
  local name=$1 dpi=$2 _
  shift 2
  for _ in 1 2; do
    env -u HARNESS_WORK "$@" bash "$here/screenshot.sh" "$binary" "$work/$name.png" "$dpi" >"$work/$name.log" 2>&1 &&
      return 0
  done
  echo "  $name was not taken:" >&2
  sed 's/^/    /' "$work/$name.log" >&2
  return 1
}

# The error box at 120 dpi: the minutes of Time 1 emptied, then "Sum".
shoot_box() {  # shoot_box NAME
  local box main
  harness_start "$binary"
  harness_window || return 1
  main=$wid
  xdotool mousemove --window "$main" 53 89 click 1 sleep 0.1 key ctrl+a Delete
  xdotool mousemove --window "$main" 96 291 click 1 mousemove 1270 1010
  box_shown() {
    box=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -vx "$main" | head -n 1)
    [[ -n $box ]]
  }
  harness_within 5000 box_shown || return 1
  sleep 0.3
  wid=$box
  harness_screenshot "$work/$1.png"
  harness_stop
}

shoot window-96 96
shoot window-120 120
shoot window-144 144
shoot window-120-noantialias 120 HARNESS_FONTCONFIG="$noaa"
shoot window-120-hintfull 120 HARNESS_FONTCONFIG="$full"
shoot_box errorbox-120

pictures=(window-96 window-120 window-144 window-120-noantialias window-120-hintfull errorbox-120)
if [[ -n $make_refs ]]; then
  for p in "${pictures[@]}"; do cp "$work/$p.png" "$refs/$p.png" && echo "saved $refs/$p.png"; done
  exit 0
fi

same() {  # same PICTURE REFERENCE: no pixel differs
  [[ -f $1 && -f $2 ]] || return 1
  local n
  n=$(compare -metric AE "$1" "$2" null: 2>&1)
  [[ $n == 0 ]] || { echo "  $n pixels differ: $1 against $2" >&2; return 1; }
}
for p in "${pictures[@]}"; do
  check "$p is pixel for pixel as before" same "$work/$p.png" "$refs/$p.png"
done
# Languages with no translation, right-to-left ones among them: the
# design's window, nothing mirrored.
for lang in en_GB ja_JP ar_EG he_IL; do
  shoot "window-120-$lang" 120 LANG="$lang.UTF-8" LANGUAGE= LC_ALL= LC_MESSAGES=
  check "under $lang.UTF-8 the window is the design's, pixel for pixel" same "$work/window-120-$lang.png" "$refs/window-120.png"
done
for p in window-120-noantialias window-120-hintfull; do
  check "the rule of $p changes the pixels" eval "! same '$work/$p.png' '$work/window-120.png' 2>/dev/null"
done
check "nothing on standard error with the intended face" eval "! grep -q 'font found for Arial' '$HARNESS_PROGRAM_LOG'"

# Without Liberation Sans, "Arial" falls to another face, which is named.
harness_fonts "$work/noliberation.conf" /usr/share/fonts/truetype/dejavu
harness_start env FONTCONFIG_FILE="$work/noliberation.conf" "$binary"
harness_within 5000 grep -q 'font found for Arial' "$HARNESS_PROGRAM_LOG"
harness_stop
check "a missing face is named on standard error ($(grep -m 1 'font found' "$HARNESS_PROGRAM_LOG" | head -c 90))" \
  grep -q 'font found for Arial is "' "$HARNESS_PROGRAM_LOG"

checks_done
