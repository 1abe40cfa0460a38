#!/usr/bin/python3
"""contrast.py IMAGE.png MIN NAME X Y W H [NAME X Y W H ...]

The contrast of each named rectangle of a picture, as WCAG measures it:
its ground is its most common colour, its ink the most common of the rest
(antialiased edges are many colours, each rarer than the ink). Prints one
line a rectangle and exits 1 when any stands below MIN.
"""
import subprocess
import sys
from collections import Counter


def luminance(rgb):
    def channel(v):
        s = v / 255
        return s / 12.92 if s <= 0.04045 else ((s + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(v) for v in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def ratio(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def main():
    path, least, rest = sys.argv[1], float(sys.argv[2]), sys.argv[3:]
    if len(rest) % 5:
        sys.exit(__doc__)
    data = subprocess.run(["/usr/bin/convert", path, "-depth", "8", "rgb:-"], check=True,
                          capture_output=True).stdout
    size = subprocess.run(["/usr/bin/identify", "-format", "%w %h", path], check=True,
                          capture_output=True, text=True).stdout.split()
    width = int(size[0])
    low = False
    for i in range(0, len(rest), 5):
        name, (x, y, w, h) = rest[i], map(int, rest[i + 1:i + 5])
        counts = Counter()
        for row in range(y, y + h):
            start = (row * width + x) * 3
            line = data[start:start + w * 3]
            counts.update(tuple(line[k:k + 3]) for k in range(0, len(line), 3))
        common = counts.most_common(2)
        if len(common) < 2:
            print(f"{name}: one colour only")
            low = True
            continue
        (ground, _), (ink, _) = common
        r = ratio(ground, ink)
        print(f"{name}: {r:.2f}:1 (ink #{bytes(ink).hex()} on #{bytes(ground).hex()})")
        low = low or r < least
    sys.exit(1 if low else 0)


main()
