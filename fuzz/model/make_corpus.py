#!/usr/bin/env python3
"""Writes the seeds of the model fuzzer (fuzz/model/corpus/): short inputs for
the edge cases, encoded as fuzz/model/driver.cpp
decodes them (the first byte of an input is its operation, modulo their
number)."""
import os

OPS = ["key", "type", "tab", "alt", "clipboard", "press", "release", "move", "click", "dclick",
       "listclick", "advance", "holdspin", "button", "outside", "fill", "trim", "resize", "scroll"]
OP = {n: i for i, n in enumerate(OPS)}
BOX_CLOSE, BOX_ADVANCE, BOX_OUTSIDE = 0, 1, 2
VKS = [ord(c) for c in "0123456789ACDELQSVXZ"] + [8, 9, 13, 27, 32, 33, 34, 35, 36, 37, 38, 39, 40, 45, 46,
                                                  12, 16, 17, 18, 112, 96, 101, 105, 107, 109, 189, 187, 190,
                                                  0xFF, 0]
TYPE = "01234567890123456789012345678901234567890123456789 -+$aF"
ALT = "SDAEQLXBZ"
SHIFT, ALTKEY, CTRL = 1, 2, 4
LEFT, RIGHT, MIDDLE = 0, 5, 6
BUTTON = {"add": 0, "sum": 2, "difference": 3, "delete": 4, "add-twice": 6}
ADD_CENTRE = (94, 140)  # Label17 in the window's client area


def key(vk, shift=0, how=0, ch=None):
    out = [OP["key"], VKS.index(vk), shift, how]
    return out + ([ch] if how == 1 else [])


def type_(text):
    out = []
    for i in range(0, len(text), 4):
        chunk = text[i:i + 4]
        out += [OP["type"], len(chunk)] + [TYPE.index(c) for c in chunk]
    return out


def tab(shift=False):
    return [OP["tab"], 1 if shift else 0]


def alt(letter):
    return [OP["alt"], ALT.index(letter) + (0xF0 if letter == "Q" else 0)]


def clipboard(data):
    return [OP["clipboard"], len(data)] + list(data)


def raw(x, y):
    return [6, (x >> 8) & 0xFF, x & 0xFF, (y >> 8) & 0xFF, y & 0xFF]


def mouse(op, x, y, button=LEFT, shift=0):
    return [OP[op]] + raw(x, y) + [button, shift]


def button(name, b=LEFT):
    return [OP["button"], BUTTON[name], b]


def listclick(row, double=False):
    return [OP["listclick"], row, 1 if double else 0]


def hold(spin, up, ticks, flags=0):
    return [OP["holdspin"], spin | (4 if up else 0), flags, ticks]


def outside(what, a, b, data=b""):
    return [OP["outside"], what, a, b] + list(data)


SEEDS = {
    "add-two-and-delete": type_("02") + tab() + type_("30") + button("add") + button("add") + listclick(1) +
    button("delete") + listclick(0) + key(40) + key(38) + button("delete"),
    "tab-round-and-back": tab() * 5 + tab(True) * 5 + alt("L") + tab() + alt("L") + tab(True),
    "paste-then-sum": clipboard(b"-x") + key(ord("V"), CTRL, 2) + button("sum") + [BOX_ADVANCE, 20] +
    [BOX_OUTSIDE, 0, 0, 0] + [BOX_CLOSE] + tab(),
    "paste-sign-and-step": clipboard(b"-5") + key(ord("V"), CTRL, 2) + key(38) + tab() + clipboard(b"$F") +
    key(45, SHIFT, 2) + key(40) + key(34),
    "hold-spin-up": hold(0, True, 15) + hold(1, False, 3, 2) + hold(1, True, 0, 0x40) + hold(3, False, 7, 1),
    "full-list-add": [OP["fill"], 0xFF, 0] + button("add") + [BOX_CLOSE] + button("add", RIGHT) + [BOX_CLOSE] +
    [OP["trim"], 200] + button("add"),
    "right-press-release-elsewhere": mouse("press", *ADD_CENTRE, RIGHT) + mouse("release", 300, 20, RIGHT) +
    mouse("release", *ADD_CENTRE, RIGHT) + mouse("press", *ADD_CENTRE, RIGHT) + mouse("release", *ADD_CENTRE, RIGHT),
    "left-hold-add-release-outside": mouse("press", *ADD_CENTRE) + mouse("move", 900, 900) +
    [OP["advance"], 250] + mouse("release", 900, 900),
    "alt-keys": alt("S") + alt("D") + alt("A") + alt("E") + alt("L") + key(40) + alt("E") + alt("X"),
    "double-clicks": mouse("dclick", *ADD_CENTRE) + mouse("dclick", 57, 95) + listclick(0, True),
    "outside-inputs": outside(0, 0, 0) + outside(1, 4, 0) + outside(2, 1, 0) + outside(3, 1, 77) +
    outside(4, 0x12, 2, b"-9") + button("sum"),
    "empty-field-add": key(46) + button("add") + [BOX_ADVANCE, 250, BOX_CLOSE] + tab() + button("sum"),
    "list-keys": button("add") * 3 + alt("L") + key(40) + key(35) + key(36) + key(34) + key(32, CTRL) +
    key(ord("0"), 0, 1, ord(" ")) + button("delete"),
    "resize-and-click": [OP["resize"], 0x20] + button("add") + [OP["resize"], 0x80] + button("sum"),
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = os.path.join(here, "corpus")
    os.makedirs(out, exist_ok=True)
    for f in os.listdir(out):
        os.remove(os.path.join(out, f))
    for name, data in SEEDS.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(bytes(data))
    print(f"{len(SEEDS)} seeds in {os.path.relpath(out)}")


if __name__ == "__main__":
    main()
