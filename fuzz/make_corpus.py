#!/usr/bin/env python3
"""Writes the seed corpus of the input fuzzer: small action streams for the
edge cases, encoded as fuzz/actions.h decodes them (the first byte of an
action is its operation, modulo the number of operations)."""
import os
import sys

OPS = ["tab", "key", "rawkey", "type", "paste", "press", "release", "move", "click",
       "dclick", "listclick", "advance", "holdspin", "button", "fill", "trim"]
OP = {name: i for i, name in enumerate(OPS)}
KEYS = ["0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "B", "C", "E", "F", "V", "X", "Z",
        "Space", "Minus", "Plus", "Dollar", "Apostrophe", "Period", "Exclam", "ParenRight",
        "Backspace", "Delete", "Return", "Enter", "Escape", "Tab", "Backtab", "Left", "Right",
        "Up", "Down", "PageUp", "PageDown", "Home", "End", "Insert", "F1", "F10", "Shift",
        "Control", "Alt", "Meta", "Menu", "Clear", "CapsLock", "Paste", "Cut", "Copy", "Undo",
        "unknown"]
ALPHABET = "0123456789012345678901234567890123456789 -+$aF'"
SHIFT, CTRL, ALT, META, KEYPAD = 1, 2, 4, 8, 16
# Centres of the four edits in the window's coordinates.
EDITS = {"minedit1": (53, 89), "secedit1": (115, 89), "minedit2": (53, 231), "secedit2": (115, 231)}
SPINS = {"minspin1": 0, "secspin1": 1, "minspin2": 2, "secspin2": 3}
BUTTONS = {"add": 0, "sum": 2, "difference": 3, "delete": 4, "add-twice": 6, "quit": 0xF7}
MOUSE = {"left": 0, "right": 4, "middle": 5, "back": 6}


def tab(shift=False, repeat=False, ctrl=False):
    return [OP["tab"], (SHIFT if shift else 0) | (CTRL << 0 if ctrl else 0) | (8 if repeat else 0)]


def key(name, mods=0, variant=0, repeat=False, press_only=False, extra=None):
    flags = variant | (4 if repeat else 0) | (8 if press_only else 0)
    out = [OP["key"], KEYS.index(name), mods, flags]
    if variant == 3:
        out += [(extra >> 16) & 0xFF, (extra >> 8) & 0xFF, extra & 0xFF]
    return out


def rawkey(code, mods=0, cp=0, flags=0):
    return [OP["rawkey"], (code >> 24) & 0xFF, (code >> 16) & 0xFF, (code >> 8) & 0xFF, code & 0xFF,
            mods, (cp >> 16) & 0xFF, (cp >> 8) & 0xFF, cp & 0xFF, flags]


def type_(text):
    out = []
    for i in range(0, len(text), 8):
        chunk = text[i:i + 8]
        out += [OP["type"], len(chunk)] + [ALPHABET.index(c) for c in chunk]
    return out


def paste(payload, mode=0, combo=0, repeats=0, long_=False):
    """mode 0 UTF-8 bytes, 1 code points (3 bytes each), 2 Latin-1, 3 UTF-16 units."""
    if mode == 1:
        units = list(payload)
        data = [b for cp in units for b in ((cp >> 16) & 0xFF, (cp >> 8) & 0xFF, cp & 0xFF)]
    elif mode == 3:
        units = list(payload)
        data = [b for u in units for b in ((u >> 8) & 0xFF, u & 0xFF)]
    else:
        units = list(payload)
        data = units
    n = len(units)
    if long_:
        assert n % 16 == 0
        n //= 16
    assert n < 256
    return [OP["paste"], mode | (repeats << 2) | (combo << 4) | (0x80 if long_ else 0), n] + data


def point(x, y):
    return [6, (x >> 8) & 0xFF, x & 0xFF, (y >> 8) & 0xFF, y & 0xFF]


def mouse(op, x, y, button="left", mods=0):
    return [OP[op]] + point(x & 0xFFFF, y & 0xFFFF) + [MOUSE[button], mods]


def move(x, y):
    return [OP["move"]] + point(x & 0xFFFF, y & 0xFFFF)


def click_edit(name):
    return mouse("click", *EDITS[name])


def button(name, mouse_button="left"):
    return [OP["button"], BUTTONS[name], MOUSE[mouse_button]]


def listclick(row, double=False, mouse_button="left"):
    return [OP["listclick"], row, MOUSE[mouse_button], 1 if double else 0]


def advance(ms):
    b = ms // 5 if ms < 1000 else 200 + ms // 250
    return [OP["advance"], min(b, 255)]


def hold(spin, up, ticks, wander=False, release_off=False):
    return [OP["holdspin"], SPINS[spin] | (4 if up else 0), ticks,
            (1 if wander else 0) | (2 if release_off else 0)]


def fill(below_capacity):
    return [OP["fill"], 0xFF - below_capacity]


def fill_more(eights):
    return [OP["fill"], eights]


def trim_to(n):
    return [OP["trim"], 128 + n // 4]


SEEDS = {
    "type-digits-and-tab": type_("12") + tab() + type_("30") + tab() + type_("1") + tab() + type_("45") + tab(),
    "type-then-shift-tab": type_("7") + tab(shift=True) + type_("59") + tab(shift=True) + tab(),
    "ctrl-tab-moves-nothing": tab(ctrl=True) + tab(repeat=True) + tab(shift=True, repeat=True),
    "backspace-deletes-nothing": key("Backspace") + key("End") + key("Backspace") + tab(),
    "empty-field-then-step-up": key("Delete") + key("Up") + key("Delete") + key("Down"),
    "empty-field-then-spin": key("Delete") + hold("minspin1", True, 0) + hold("minspin1", False, 3),
    "empty-seconds-then-page-down": tab() + key("Delete") + key("PageDown") + key("PageUp"),
    "one-digit-left": key("End") + key("Left", SHIFT) + key("Delete") + button("add") + button("sum") + tab(),
    "paste-minus-five": paste(b"-5") + tab() + tab(shift=True),
    "paste-minus-five-then-sum": paste(b"-5") + button("sum") + button("difference"),
    "paste-shift-insert": paste(b"42", combo=1) + tab(),
    "paste-x11-ctrl-v": paste(b"$F", combo=2) + button("sum"),
    "paste-invalid-utf8": paste(b"\xff\xfe\xc3(\x80") + button("sum") + tab(),
    "paste-nul-then-sum": paste(b"\x001") + button("sum") + paste(b"7\x00") + button("difference"),
    "paste-nul-and-breaks": paste(b"\x001\n2\r\n") + button("add") + tab(),
    "paste-outside-latin1": paste([0x20AC, 0x1F600, 0x10FFFF, 0x110000, 0xD800, 0x35], mode=1) + button("sum"),
    "paste-lone-surrogates": paste([0xD83D, 0x0031, 0xDE00], mode=3) + tab(),
    "paste-long": paste(b"0123456789abcdef" * 2, repeats=3, long_=True) + tab(),
    "paste-latin1-accents": paste(b"e\xe9\xff", mode=2) + key("V", CTRL, variant=1) + tab(),
    "paste-composing-accent": paste("e\u0301".encode("utf-8")) + tab(),
    "sum-with-empty-field": tab() + key("Delete") + button("sum") + button("difference") + button("add"),
    "difference-with-letter-field": paste(b"a1") + button("difference"),
    "sum-big-values": paste(b"99") + tab() + paste(b"99") + tab() + paste(b"99") + tab() + paste(b"99") + button("sum") + button("difference"),
    "add-twice-and-delete": type_("2") + tab() + type_("30") + button("add") + button("add") + listclick(0) + button("delete") + listclick(0) + button("delete") + button("delete"),
    "add-select-second-of-three": button("add") + hold("secspin1", True, 3) + button("add") + button("add") + listclick(1) + button("delete") + button("delete"),
    "add-double-click": button("add-twice") + mouse("dclick", 94, 140) + listclick(0, double=True) + button("delete"),
    "delete-with-nothing-selected": button("delete") + button("add") + button("delete"),
    "totals-past-16-bits": type_("99") + tab() + type_("99") + tab(shift=True) + button("add-twice") * 6 + listclick(0) + button("delete"),
    "held-spin-with-ticks": hold("minspin1", True, 5) + hold("secspin1", False, 12) + hold("minspin2", False, 2) + hold("secspin2", True, 30),
    "held-spin-wander-off": hold("secspin1", True, 8, wander=True) + hold("secspin2", False, 8, release_off=True),
    "spin-press-advance-release": mouse("press", 79, 82) + advance(400) + advance(100) + advance(950) + mouse("release", 79, 82),
    "seconds-carry-and-borrow": tab() + type_("59") + key("Up") + key("Down") + key("PageUp", repeat=True) + key("PageDown", repeat=True) + key("Down"),
    "minutes-wrap-and-clamp": type_("59") + key("Up") + key("Down") + key("PageDown") + key("Up", repeat=True),
    "keys-with-modifiers": key("Up", SHIFT | CTRL) + key("Left", SHIFT) + key("Delete") + key("Z", CTRL) + key("A", CTRL) + key("C", CTRL) + key("X", CTRL) + key("V", CTRL),
    "keypad-digits": key("5", KEYPAD) + key("Minus", KEYPAD) + key("Enter", KEYPAD) + tab(),
    "enter-escape-typed": key("Return") + key("Escape") + key("Enter", CTRL) + key("Backspace", CTRL) + type_("8"),
    "letters-filtered": key("A") + key("E", SHIFT) + key("Space") + key("Minus") + key("Dollar", SHIFT) + type_("aF'$+") + tab(),
    "odd-key-text": key("1", variant=3, extra=0x20AC) + key("F1") + rawkey(0x01FFFFFF, 0, 0x41) + rawkey(0x31, 0, 0xFFFFFF) + rawkey(0x7fffffff, 0xFF, 0x33, 2),
    "mouse-focus-fields": click_edit("secedit2") + type_("7") + click_edit("minedit1") + click_edit("secedit1") + tab(),
    "list-click-and-keys": button("add") + button("add") + button("add") + listclick(0) + key("Down") + key("End") + key("Home") + key("Delete") + key("PageDown") + tab() + button("delete"),
    "list-shift-tab": button("add") + listclick(0) + tab(shift=True) + listclick(0) + tab(),
    "right-press-release-elsewhere": mouse("press", 253, 283, "right") + mouse("release", 80, 300, "right") + mouse("click", 253, 283, "middle"),
    "quit-release-outside": mouse("press", 177, 427) + move(-50, -50) + mouse("release", -50, -50) + type_("3"),
    "quit-click": button("add") + button("quit") + type_("4") + tab(),
    "press-outside-window": mouse("press", 2000, -3000) + move(30, 30) + mouse("release", 2000, 3000) + mouse("dclick", -1, -1, "back"),
    "hint-then-key": move(80, 306) + advance(900) + move(80, 340) + advance(50) + key("1") + move(5000, 5000),
    "error-during-held-sum": key("Delete") + mouse("press", 94, 288) + advance(500) + mouse("release", 80, 306),
    "fill-to-capacity-then-add": fill(3) + button("add") + button("add") + button("add") + button("add") + listclick(0) + button("delete") + button("add") + trim_to(2) + button("add"),
    "fill-some-then-scroll": fill_more(40) + listclick(3) + key("End") + key("PageUp") + button("delete") + trim_to(8) + listclick(7) + button("delete"),
    "right-click-list-scroll-bar": fill_more(10) + mouse("press", 308, 120, "right") + mouse("release", 308, 120, "right") + mouse("click", 308, 200) + mouse("click", 308, 40, "right"),
    "trim-full-list-last-selected": fill(0) + listclick(0) + key("End") + trim_to(0) + button("add") + button("delete"),
    "fill-full-then-delete": fill(0) + button("add") + listclick(2) + button("delete") + trim_to(0) + button("add"),
}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "corpus")
    os.makedirs(out, exist_ok=True)
    for name, data in SEEDS.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(bytes(b & 0xFF for b in data))
    print(f"{len(SEEDS)} seeds written to {out}")


if __name__ == "__main__":
    main()
