#!/usr/bin/env bash
# starts its own X server
# small_screen_test.sh BINARY
# The real program on an 800 by 600 screen at 192 and at 400 dpi, where the
# screen bounds the window's scale: the window fits the screen, and in its
# screenshot every caption button's text lies inside its label with face
# colour down both edges (nothing cut, "Difference" no wider than its
# panel), and the fields' digits stand whole inside their frames.
set -uo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

harness_binary "$@"
harness_need xdotool xwininfo import convert /usr/bin/python3
harness_init
work=$HARNESS_WORK
harness_display 192 800x600x24 || harness_give_up "no Xvfb"
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime

for dpi in 192 400; do
  harness_dpi "$dpi"
  : >"$HARNESS_PROGRAM_LOG"
  harness_start "$binary"
  if ! harness_window; then
    fail "$dpi dpi: the window maps"
    harness_stop
    continue
  fi
  sleep 0.3  # the first paint
  read -r _ _ w h < <(harness_geometry "$wid")
  check "$dpi dpi: the window of ${w}x$h fits 800x600 with room for a frame" test "$((w + 8))" -le 800 -a "$((h + 32))" -le 600
  harness_screenshot "$work/shot.$dpi.png"
  convert "$work/shot.$dpi.png" -depth 8 "rgb:$work/shot.$dpi.rgb"
  while read -r verdict line; do
    if [[ $verdict == ok ]]; then pass "$dpi dpi: $line"; else fail "$dpi dpi: $line"; fi
  done < <(/usr/bin/python3 - "$work/shot.$dpi.rgb" "$w" "$h" <<'PYEOF'
import sys

path, W, H = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
pixels = open(path, "rb").read()
# The layout was drawn for a client area 465 high; the factor is the window's height over that.
M, D = H, 465

def md(v):
    return (2 * v * M + D) // (2 * D)

def scaled(parent, l, t, w, h):
    """A control of the table in its parent (x, y, w, h on screen), its edges scaled."""
    x, y = md(l), md(t)
    return (parent[0] + x, parent[1] + y, md(l + w) - x, md(t + h) - y)

def inset(parent, n):
    """A child aligned to the whole of its parent, n pixels of bevels and border inside."""
    return (parent[0] + n, parent[1] + n, parent[2] - 2 * n, parent[3] - 2 * n)

def rgb(x, y):
    i = 3 * (y * W + x)
    return tuple(pixels[i:i + 3])

panel2 = inset((0, 0, W, H), 6)
panel11 = scaled(panel2, 17, 256, 142, 133)
p12 = scaled(panel11, 4, 4, 134, 71)
panel12 = (panel11[0] + 4, panel11[1] + 4, panel11[2] - 8, p12[3])
panel13 = scaled(panel12, 8, 8, 117, 26)
panel14 = scaled(panel12, 8, 37, 117, 26)
panel15 = inset(scaled(panel2, 17, 116, 142, 35), 1)
panel17 = inset(scaled(panel2, 181, 256, 142, 35), 1)
panel20 = inset(scaled(panel2, 100, 403, 142, 34), 1)
captions = [
    ("Add to list >>", panel15, scaled(panel15, 4, 4, 133, 26)),
    ("Sum", panel13, scaled(panel13, 2, 2, 115, 24)),
    ("Difference", panel14, scaled(panel14, 2, 2, 114, 24)),
    ("Delete", panel17, scaled(panel17, 4, 4, 133, 26)),
    ("Quit", panel20, scaled(panel20, 4, 4, 133, 26)),
]
FACE = (192, 192, 192)
for name, parent, (x, y, w, h) in captions:
    # Inside the parent's bevel, which may run under the label's last row or column.
    x0, y0 = max(x, parent[0] + 1), max(y, parent[1] + 1)
    x1 = min(x + w, parent[0] + parent[2] - 1) - 1
    y1 = min(y + h, parent[1] + parent[3] - 1) - 1
    ink = [xx for yy in range(y0, y1 + 1) for xx in range(x0, x1 + 1) if rgb(xx, yy) != FACE]
    if not ink:
        print(f"fail \"{name}\": no text drawn in {x},{y} {w}x{h}")
    elif min(ink) == x0 or max(ink) == x1:
        print(f"fail \"{name}\": its text runs to the edge of its label {x},{y} {w}x{h} (cut off)")
    else:
        print(f"ok \"{name}\" lies inside its label with {min(ink) - x0} and {x1 - max(ink)} px to spare")

panel3 = scaled(panel2, 17, 17, 142, 89)
panel6 = scaled(panel2, 17, 159, 142, 89)
fields = [
    ("Time 1 seconds", scaled(scaled(panel3, 75, 53, 54, 27), 1, 1, 33, 24)),
    ("Time 2 minutes", scaled(scaled(panel6, 13, 53, 54, 27), 1, 1, 33, 24)),
]
for name, (x, y, w, h) in fields:
    rows = [yy for yy in range(y + 2, y + h - 2) for xx in range(x + 2, x + w - 2) if sum(rgb(xx, yy)) < 3 * 64]
    if not rows:
        print(f"fail {name}: no digits drawn")
    elif min(rows) <= y + 2 or max(rows) >= y + h - 3:
        print(f"fail {name}: the digits run past the field's frame {x},{y} {w}x{h}")
    else:
        print(f"ok {name}: the digits stand whole inside the field, rows {min(rows) - y} to {max(rows) - y} of {h}")
PYEOF
  )
  harness_stop
  check "$dpi dpi: nothing said on stderr" test ! -s "$HARNESS_PROGRAM_LOG"
done

checks_done
