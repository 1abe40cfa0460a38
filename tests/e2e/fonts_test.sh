#!/usr/bin/env bash
# fonts_test.sh BINARY [--make-references DIR]
# The real program on a bare X server (run it inside xvfb-run.sh): the window
# and the error box draw pixel for pixel as the pictures in tests/e2e/fonts/,
# which were taken from the program as it was before it narrowed its font
# configuration to the faces it draws with: the window at 96, 120 and
# 144 dpi, and at 120 dpi under a private FONTCONFIG_FILE that turns
# antialiasing off and one that asks for full hinting, so the user's rendering
# rules still reach the text. A face that is not found is still named on
# standard error.
# --make-references DIR takes the pictures into DIR instead of comparing.
set -uo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

if [[ $# -ne 1 && ! ($# -eq 3 && $2 == --make-references) || -z ${DISPLAY:-} ]]; then
  echo "usage: DISPLAY=... $0 BINARY [--make-references DIR]   (run it inside tests/e2e/xvfb-run.sh)" >&2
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
for tool in xdotool xrdb import compare; do
  command -v "$tool" >/dev/null || { echo "$0: $tool is not installed" >&2; exit 2; }
done
convert=/usr/bin/convert  # ImageMagick's own

work=$(mktemp -d)
trap 'rm -rf "$work"; echo "Xft.dpi: 120" | xrdb -merge' EXIT

# A user's own configuration: the system's, and one rule on top.
rule_conf() {  # rule_conf NAME EDIT
  cat >"$work/$1.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include>/etc/fonts/fonts.conf</include>
  <match target="font">$2</match>
</fontconfig>
EOF
  echo "$work/$1.conf"
}
noaa=$(rule_conf noaa '<edit name="antialias" mode="assign"><bool>false</bool></edit>')
full=$(rule_conf hintfull '<edit name="hintstyle" mode="assign"><const>hintfull</const></edit>')

# Takes the window after "02:30" and "01:45" and "Sum" (screenshot.sh), at a density.
shoot() {  # shoot NAME DPI [ENV...]
  local name=$1 dpi=$2; shift 2
  env "$@" bash "$here/screenshot.sh" "$binary" "$work/$name.png" "$dpi" >/dev/null 2>>"$work/stderr"
}

# The error box at 120 dpi: the minutes of Time 1 emptied, then "Sum".
shoot_box() {  # shoot_box NAME [ENV...]
  local name=$1; shift
  env "$@" "$binary" 2>>"$work/stderr" &
  local pid=$! wid box i
  wid=$(timeout 10 xdotool search --sync --onlyvisible --name '^Tockwise$' 2>/dev/null | head -n 1)
  if [[ -n $wid ]]; then
    xdotool mousemove --window "$wid" 53 89 click 1 sleep 0.1 key ctrl+a Delete
    xdotool mousemove --window "$wid" 96 291 click 1 mousemove 1270 1010
    for ((i = 0; i < 100; i++)); do
      box=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -vx "$wid" | head -n 1)
      [[ -n $box ]] && break
      sleep 0.05
    done
    sleep 0.3
    [[ -n $box ]] && import -window "$box" "png:$work/$name.png" && $convert "$work/$name.png" -strip "png:$work/$name.png"
  fi
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
}

shoot window-96 96
shoot window-120 120
shoot window-144 144
shoot window-120-noantialias 120 FONTCONFIG_FILE="$noaa"
shoot window-120-hintfull 120 FONTCONFIG_FILE="$full"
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
for p in window-120-noantialias window-120-hintfull; do
  check "the rule of $p changes the pixels" eval "! same '$work/$p.png' '$work/window-120.png' 2>/dev/null"
done
check "nothing on standard error with the intended face" eval "! grep -q 'font found for Arial' '$work/stderr'"

# Without Liberation Sans, "Arial" falls to another face, which is named.
cat >"$work/noliberation.conf" <<'EOF'
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include>/etc/fonts/fonts.conf</include>
  <selectfont><rejectfont><glob>*/LiberationSans-*</glob></rejectfont></selectfont>
</fontconfig>
EOF
FONTCONFIG_FILE=$work/noliberation.conf timeout 10 "$binary" >/dev/null 2>"$work/missing" &
missing_pid=$!
for ((i = 0; i < 50; i++)); do
  grep -q 'font found for Arial' "$work/missing" && break
  sleep 0.1
done
kill "$missing_pid" 2>/dev/null
wait "$missing_pid" 2>/dev/null
check "a missing face is named on standard error ($(head -c 90 "$work/missing"))" grep -q 'font found for Arial is "' "$work/missing"

checks_done
