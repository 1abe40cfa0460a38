#!/usr/bin/env python3
"""Writes the seed corpus of the input fuzzer: small action streams for the
edge cases, encoded as fuzz/actions.h decodes them (the first byte of an
action is its operation, modulo the number of operations)."""
import os
import sys

OPS = ["tab", "key", "rawkey", "type", "paste", "press", "release", "move", "click",
       "dclick", "listclick", "advance", "holdspin", "button", "fill", "trim",
       "a11ypress", "a11ytext", "a11yselect", "clipboard"]
# What an open error box gets, read from the bytes after the action that opened it.
BOX_OPS = ["key", "windowkey", "windowclick", "click", "a11ypress", "a11yok", "a11ytext",
           "a11yselect", "advance", "closerequest"]
BOX = {name: i for i, name in enumerate(BOX_OPS)}
BOX_KEYS = ["Return", "Enter", "Escape", "Space", "Tab", "Backtab", "Left", "Right", "Up", "Down",
            "O", "C", "1", "F1", "Delete", "Menu", "Alt", "F4", "Home", "Insert"]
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


def a11y_press(which, action=0):
    return [OP["a11ypress"], which, action]


def a11y_text(field, how, at=0, text=""):
    """how: 0 set, 1 insert, 2 delete, 3 replace, 4 cursor, 5 selection; at: low nibble start, high end."""
    return [OP["a11ytext"], field, how, at, len(text)] + [ALPHABET.index(c) for c in text]


def a11y_select(how, row):
    """how: 0 select, 1 unselect, 2 clear, 3-4 a row's own action; row 1 is the first shown."""
    return [OP["a11yselect"], how, row]


def clipboard(payload, fmt=0, size=None, combo=0):
    """fmt: 0 text from UTF-8, 1 raw text/plain, 2 raw UTF-8, 3 Latin-1, 4 UTF-16, 5 no text.
    size: below 64 that many bytes; 192 + k: 2 ** (10 + k) bytes, the payload repeated."""
    return [OP["clipboard"], fmt, len(payload) if size is None else size, combo, len(payload)] + list(payload)


def box_key(name, mods=0):
    return [BOX["key"], BOX_KEYS.index(name), mods]


def box_window_key(name, mods=0):
    return [BOX["windowkey"], KEYS.index(name), mods]


def box_window_click(x, y, mouse_button="left"):
    return [BOX["windowclick"]] + point(x & 0xFFFF, y & 0xFFFF) + [MOUSE[mouse_button]]


def box_click(where=0, bx=128, by=128, mouse_button="left"):
    """where: 0 its button, 1 anywhere in it, 2 outside it, 3 on its button off centre."""
    return [BOX["click"], where, bx, by, MOUSE[mouse_button]]


def box_a11y_press(which, action=0):
    return [BOX["a11ypress"], which, action]


def box_a11y_ok():
    return [BOX["a11yok"], 0]


def box_a11y_text(field, how, at=0, text=""):
    return [BOX["a11ytext"]] + a11y_text(field, how, at, text)[1:]


def box_close_request():
    return [BOX["closerequest"]]


# An error box: a letter in Time 1 minutes, then Sum.
ERROR = paste(b"a1") + [OP["button"], BUTTONS["sum"], MOUSE["left"]]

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
    "box-closed-by-return": ERROR + box_key("Return") + type_("5"),
    "box-closed-by-escape": ERROR + box_key("Escape") + tab(),
    "box-closed-by-space": ERROR + box_key("Space") + button("sum"),
    "box-closed-by-click": ERROR + box_click(0) + tab(),
    "box-keys-and-clicks-behind": ERROR + box_window_key("5") + box_window_key("Tab") + box_window_click(94, 288) + box_window_click(*EDITS["secedit2"]) + box_key("Tab") + box_key("O", ALT) + box_key("C", CTRL) + box_click(1) + box_click(2, 200, 200, "right") + box_key("Return"),
    "box-a11y-behind": ERROR + box_a11y_press(0) + box_a11y_press(9) + box_a11y_text(1, 0, 0, "42") + [BOX["a11yselect"], 0, 1] + box_a11y_ok(),
    "box-close-request": ERROR + box_close_request() + key("Up"),
    "box-left-open-at-the-end": ERROR + [BOX["advance"], 250],
    "a11y-presses": a11y_press(0) + a11y_press(3) + a11y_press(7) + a11y_press(12) + a11y_press(20, 1),
    "a11y-text-changes": a11y_text(0, 0, 0, "7") + a11y_text(1, 1, 0x21, "59") + a11y_text(2, 2, 0x30) + a11y_text(3, 3, 0x20, "a1") + a11y_text(0, 4, 2) + a11y_text(0, 5, 0x31) + button("sum"),
    "a11y-selections": button("add") + button("add") + a11y_select(0, 1) + button("delete") + a11y_select(0, 2) + a11y_select(1, 2) + a11y_select(2, 0) + a11y_select(3, 1) + button("delete"),
    "clipboard-formats": clipboard(b"\x00\xff1") + tab() + clipboard(b"-5", 1, combo=1) + clipboard(b"\xc3\xa9", 2) + clipboard(b"\xe9", 3) + clipboard(b"1\x002\x00", 4) + clipboard(b"12", 5),
    "clipboard-megabytes": clipboard(b"9\xff\x00", 0, 192 + 12) + tab() + clipboard(b"\xf0\x9f", 1, 192 + 8, 1) + button("sum"),
}


def dictionary():
    """Whole actions, for libFuzzer's -dict: a mutation inserts one at a time."""
    words = {
        "tab": tab(), "shift-tab": tab(shift=True), "type-two": type_("42"), "type-letter": type_("a"),
        "delete": key("Delete"), "up": key("Up"), "page-up": key("PageUp"), "end": key("End"),
        "paste-letter": paste(b"a1"), "paste-minus": paste(b"-5"), "shift-insert": paste(b"42", combo=1),
        "add": button("add"), "sum": button("sum"), "difference": button("difference"),
        "delete-entry": button("delete"), "add-twice": button("add-twice"), "list-row": listclick(0),
        "hold-spin": hold("secspin1", True, 3), "advance": advance(800), "fill": fill_more(8),
        "error-box": ERROR, "box-return": box_key("Return"), "box-escape": box_key("Escape"),
        "box-space": box_key("Space"), "box-ok": box_click(0), "box-window-key": box_window_key("7"),
        "box-window-click": box_window_click(94, 288), "box-a11y-ok": box_a11y_ok(),
        "box-a11y-press": box_a11y_press(0), "box-close": box_close_request(),
        "a11y-press": a11y_press(0), "a11y-text": a11y_text(0, 0, 0, "9"), "a11y-select": a11y_select(0, 1),
        "clipboard": clipboard(b"\xff7"), "clipboard-big": clipboard(b"1", 0, 192 + 10),
    }
    return "".join(f'{name}="' + "".join(f"\\x{b & 0xFF:02x}" for b in data) + '"\n' for name, data in words.items())


def long_seeds(count=6, size=4096):
    """Long inputs: the seeds one after another, round and round, each input
    starting at another seed, as far as the fuzzer's length limit. A long input reaches states
    that need many actions (a full list, an entry deep down, a box over a box's
    aftermath) that short ones reach only by luck."""
    names = sorted(SEEDS)
    out = {}
    for k in range(count):
        order = names[k * len(names) // count:] + names[:k * len(names) // count]
        data = b""
        for name in order * (size // 16):
            seed = bytes(b & 0xFF for b in SEEDS[name])
            if len(data) + len(seed) <= size:
                data += seed
        out[f"long-{k}"] = data
    return out


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "corpus")
    os.makedirs(out, exist_ok=True)
    for name, data in SEEDS.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(bytes(b & 0xFF for b in data))
    longs = long_seeds()
    for name, data in longs.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)
    print(f"{len(SEEDS) + len(longs)} seeds written to {out}")
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "actions.dict"), "w") as f:
        f.write("# Whole actions for libFuzzer's -dict; written by make_corpus.py.\n" + dictionary())


if __name__ == "__main__":
    main()
