#!/usr/bin/python3
"""Reads the running Tockwise window over AT-SPI, as a screen reader would,
and works it through the accessible interfaces alone.

Usage: accessibility_test.py PID   (run by accessibility_test.sh)
Prints one PASS or FAIL line per check and END when all have run; exits 1
when any check failed.
"""
import os
import sys
import time

import pyatspi
from gi.repository import GLib

PID = int(sys.argv[1])
failures = 0


def check(what, ok, detail=""):
    global failures
    if not ok:
        failures += 1
    print(("PASS " if ok else "FAIL ") + what + ("" if ok or not detail else f" ({detail})"), flush=True)
    return ok


def pump():
    while GLib.MainContext.default().iteration(False):
        pass


def wait_for(condition, seconds=5.0):
    """Polls condition (pumping AT-SPI events) until it is true or time runs out."""
    end = time.monotonic() + seconds
    while True:
        pump()
        value = condition()
        if value or time.monotonic() > end:
            return value
        time.sleep(0.05)


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == PID:
            return app
    return None


def descendants(acc):
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is not None:
            yield child
            yield from descendants(child)


def tree():
    app = application()
    if app is None:
        return []
    app.clear_cache()
    return list(descendants(app))


def named(name, role=None):
    found = [a for a in tree() if a.name == name and (role is None or a.getRole() == role)]
    return found[0] if len(found) == 1 else None


def display(description):
    found = [a for a in tree() if a.description == description and a.getRole() == pyatspi.ROLE_LABEL]
    return found[0] if len(found) == 1 else None


def name_of(acc):
    if acc is None:
        return None
    acc.clear_cache()
    return acc.name


def text_of(acc):
    return None if acc is None else acc.queryText().getText(0, -1)


def has(acc, state):
    if acc is None:
        return False
    acc.clear_cache()
    return acc.getState().contains(state)


def press(acc):
    if acc is None:
        return False
    action = acc.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    index = [n.lower() for n in names].index("press")
    return action.doAction(index)


# ---- the tree

app = wait_for(application, 10)
if not check("the program is on the accessibility bus", app is not None):
    sys.exit(1)
window = wait_for(lambda: named("Tockwise", pyatspi.ROLE_FRAME), 10)
check("the main window is a frame named Tockwise", window is not None)

FIELDS = ["Time 1 minutes", "Time 1 seconds", "Time 2 minutes", "Time 2 seconds"]
fields = {}
for name in FIELDS:
    acc = named(name, pyatspi.ROLE_TEXT)
    fields[name] = acc
    ok = acc is not None and has(acc, pyatspi.STATE_EDITABLE) and text_of(acc) == "00"
    check(f"field '{name}' is an editable text holding 00", ok)

for name in FIELDS:
    for direction in ("up", "down"):
        acc = named(f"{name} {direction}", pyatspi.ROLE_PUSH_BUTTON)
        ok = acc is not None and "press" in [acc.queryAction().getName(i).lower()
                                              for i in range(acc.queryAction().nActions)]
        check(f"spin half '{name} {direction}' is a push button with a press action", ok)

HINTS = {
    "Add to list >>": "Adds the time to the list",
    "Sum": "Calculates the sum of the two times",
    "Difference": "Calculates the difference between the two times",
    "Delete": "Calculates the sum of the list",
    "Quit": "Permission to leave...",
}
buttons = {name: named(name, pyatspi.ROLE_PUSH_BUTTON) for name in HINTS}
for name, hint in HINTS.items():
    acc = buttons[name]
    check(f"caption button '{name}' is a push button described by its hint",
          acc is not None and acc.description == hint)
pressed_at_start = {name: acc is not None and has(acc, pyatspi.STATE_CHECKED) for name, acc in buttons.items()}
check("at start only 'Delete' shows pressed", pressed_at_start ==
      {"Add to list >>": False, "Sum": False, "Difference": False, "Delete": True, "Quit": False},
      str(pressed_at_start))

# Every caption is there once for each place it is read; the back labels are not.
names = [a.name for a in tree()]
for caption, count in [("Time 1:", 1), ("Time 2:", 1), ("min:", 2), ("sec:", 2), ("Total:", 1),
                       ("Add to list >>", 1), ("Sum", 1), ("Difference", 1), ("Delete", 1), ("Quit", 1)]:
    check(f"'{caption}' appears {count} time(s), without its back label", names.count(caption) == count,
          f"{names.count(caption)} times")
check("no caption of the seconds under the boxes stands alone", not any(n.endswith("sec.") for n in names))

result, total = display("Result"), display("Total")
check("the result display is an empty text", result is not None and result.name == "")
check("the total display is an empty text", total is not None and total.name == "")
check("the displays read as read-only, not unavailable", result is not None and
      has(result, pyatspi.STATE_READ_ONLY) and has(result, pyatspi.STATE_ENABLED))
time_list = named("Time list", pyatspi.ROLE_LIST)
check("the time list is an empty list", time_list is not None and time_list.childCount == 0)

# ---- spin buttons

minutes1 = fields["Time 1 minutes"]
press(named("Time 1 minutes up", pyatspi.ROLE_PUSH_BUTTON))
check("pressing 'Time 1 minutes up' steps the field to 01", wait_for(lambda: text_of(minutes1) == "01"))
press(named("Time 1 minutes down", pyatspi.ROLE_PUSH_BUTTON))
check("pressing 'Time 1 minutes down' steps it back to 00", wait_for(lambda: text_of(minutes1) == "00"))

# ---- Sum through the accessible interfaces

announced = []  # (event type, description, name, detail1) of every change told
listener = lambda e: announced.append((e.type, e.source.description, e.source.name, e.detail1))
EVENTS = ["object:property-change:accessible-name", "object:state-changed:checked"]
pyatspi.Registry.registerEventListener(listener, *EVENTS)

for name, value in zip(FIELDS, ["02", "30", "01", "45"]):
    fields[name].queryEditableText().setTextContents(value)
check("the four fields take 02, 30, 01 and 45 through their editable text",
      wait_for(lambda: [text_of(fields[n]) for n in FIELDS] == ["02", "30", "01", "45"]),
      str([text_of(fields[n]) for n in FIELDS]))

press(buttons["Sum"])
check("'Sum' shows 255 sec., 4 : 15 in the result display",
      wait_for(lambda: name_of(result) == "255 sec., 4 : 15"), name_of(result))
check("the new result is announced", wait_for(lambda: any(
    t.endswith("accessible-name") and d == "Result" for t, d, _, _ in announced)), str(announced))
check("the pressed look of 'Sum' is announced", wait_for(lambda: any(
    t.endswith("checked") and n == "Sum" and on == 1 for t, _, n, on in announced)), str(announced))
check("'Sum' shows pressed and 'Difference' released",
      has(buttons["Sum"], pyatspi.STATE_CHECKED) and not has(buttons["Difference"], pyatspi.STATE_CHECKED))

press(buttons["Difference"])
check("'Difference' shows 45 sec., 0 : 45", wait_for(lambda: name_of(result) == "45 sec., 0 : 45"), name_of(result))
check("'Difference' shows pressed and 'Sum' released",
      has(buttons["Difference"], pyatspi.STATE_CHECKED) and not has(buttons["Sum"], pyatspi.STATE_CHECKED))

# ---- the list

press(buttons["Add to list >>"])


def entries():
    time_list.clear_cache()
    return [time_list.getChildAtIndex(i).name for i in range(time_list.childCount)]


check("'Add to list >>' puts the entry 02:30 in the list", wait_for(lambda: entries() == [" 02:30"]), str(entries()))
check("the entry is a list item", time_list.childCount == 1 and
      time_list.getChildAtIndex(0).getRole() == pyatspi.ROLE_LIST_ITEM)
check("the total display shows 150 sec., 2 : 30",
      wait_for(lambda: name_of(total) == "150 sec., 2 : 30"), name_of(total))
check("'Add to list >>' shows released again", not has(buttons["Add to list >>"], pyatspi.STATE_CHECKED))

# ---- the error box


def alerts():
    app = application()
    app.clear_cache()
    # The one box stays built between errors; only a showing one counts.
    return [w for w in (app.getChildAtIndex(i) for i in range(app.childCount))
            if w is not None and w.getRole() == pyatspi.ROLE_ALERT and has(w, pyatspi.STATE_SHOWING)]


minutes1.queryEditableText().setTextContents("")
wait_for(lambda: text_of(minutes1) == "")
press(buttons["Sum"])
box = wait_for(lambda: (alerts() or [None])[0])
check("a field that is not a number brings up an alert", box is not None)
if box is not None:
    texts = [a.name for a in descendants(box)]
    check("the alert reads the error message", "'' is not a valid integer value." in texts, str(texts))
    ok = [a for a in descendants(box) if a.getRole() == pyatspi.ROLE_PUSH_BUTTON and a.name == "OK"]
    check("the alert has an OK button", len(ok) == 1)
    if ok:
        press(ok[0])
        check("pressing OK closes the alert", wait_for(lambda: not alerts()))
minutes1.queryEditableText().setTextContents("02")

# ---- Quit


def ended():
    try:
        with open(f"/proc/{PID}/stat") as f:
            return f.read().split(")")[-1].split()[0] in ("Z", "X")
    except FileNotFoundError:
        return True


press(buttons["Quit"])
check("'Quit' ends the program", wait_for(ended, 10))

pyatspi.Registry.deregisterEventListener(listener, *EVENTS)
print("END", flush=True)
sys.exit(1 if failures else 0)
