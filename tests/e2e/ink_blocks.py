#!/usr/bin/python3
"""ink_blocks.py IMAGE.png X Y W H [GAP]

The blocks of ink in a rectangle of a picture, in the picture's
coordinates: one line a band, from the top, its blocks "WxH+X+Y" from the
left. The ground is the rectangle's most common colour and ink whatever
differs from it. The rectangle is cut into bands at each row without ink,
and each band into blocks where more than GAP (15) columns have none:
letters and most words of a line of text stay together, and an icon stays
apart from the text beside it. Each block is as high as its own ink.
"""
import subprocess
import sys
from collections import Counter


def runs(flags, gap):
    """(first, last) of each run of True, runs closer than gap joined."""
    out = []
    for i, on in enumerate(flags):
        if not on:
            continue
        if out and i - out[-1][1] <= gap:
            out[-1][1] = i
        else:
            out.append([i, i])
    return out


def main():
    if len(sys.argv) not in (6, 7):
        sys.exit(__doc__)
    path = sys.argv[1]
    x, y, w, h = map(int, sys.argv[2:6])
    gap = int(sys.argv[6]) if len(sys.argv) == 7 else 15
    data = subprocess.run(["/usr/bin/convert", path, "-crop", f"{w}x{h}+{x}+{y}", "+repage", "-depth", "8",
                           "rgb:-"], check=True, capture_output=True).stdout
    if len(data) != w * h * 3:
        sys.exit(f"{path}: the rectangle {w}x{h}+{x}+{y} is not inside the picture")
    pixels = [tuple(data[i:i + 3]) for i in range(0, len(data), 3)]
    ground = Counter(pixels).most_common(1)[0][0]
    ink = [[max(abs(a - b) for a, b in zip(pixels[r * w + c], ground)) > 8 for c in range(w)] for r in range(h)]
    for top, bottom in runs([any(row) for row in ink], 1):
        band = ink[top:bottom + 1]
        blocks = []
        for left, right in runs([any(row[c] for row in band) for c in range(w)], gap + 1):
            rows = [r for r, row in enumerate(band) if any(row[left:right + 1])]
            blocks.append(f"{right - left + 1}x{rows[-1] - rows[0] + 1}+{x + left}+{y + top + rows[0]}")
        print(" ".join(blocks))


main()
