#!/usr/bin/python3
"""Reads the running Tockwise window over AT-SPI, as a screen reader would,
and works it through the accessible interfaces alone.

Usage: accessibility_test.py PID   (run by accessibility_test.sh)
Prints one PASS or FAIL line per check and END when all have run; exits 1
when any check failed.
"""
import ctypes
import os
import sys
import time

import pyatspi
from gi.repository import Gio, GLib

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


def display(what):
    found = [a for a in tree() if a.getRole() == pyatspi.ROLE_LABEL and
             (a.name == what or a.name.startswith(what + ": "))]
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
    """Presses acc; False when it offers no press, or the press is refused."""
    if acc is None:
        return False
    try:
        action = acc.queryAction()
        names = [action.getName(i).lower() for i in range(action.nActions)]
        if "press" not in names:
            return False
        return bool(action.doAction(names.index("press")))
    except Exception:
        return False


def key_binding(acc):
    action = acc.queryAction()
    names = [action.getName(i).lower() for i in range(action.nActions)]
    return action.getKeyBinding(names.index("press")) if "press" in names else None


def ended():
    try:
        with open(f"/proc/{PID}/stat") as f:
            return f.read().split(")")[-1].split()[0] in ("Z", "X")
    except FileNotFoundError:
        return True


# ---- the tree

app = wait_for(application, 10)
if not check("the program is on the accessibility bus", app is not None):
    sys.exit(1)
window = wait_for(lambda: named("Tockwise", pyatspi.ROLE_FRAME), 10)
check("the main window is a frame named Tockwise", window is not None)

FIELDS = ["Time 1 minutes", "Time 1 seconds", "Time 2 minutes", "Time 2 seconds"]
fields = {}
for name in FIELDS:
    acc = named(name, pyatspi.ROLE_SPIN_BUTTON)
    fields[name] = acc
    ok = acc is not None and has(acc, pyatspi.STATE_EDITABLE) and text_of(acc) == "00"
    check(f"field '{name}' is an editable spin button holding 00", ok)
    if acc is not None:
        value = acc.queryValue()
        check(f"field '{name}' has the value 0 of 0 to 99",
              (value.currentValue, value.minimumValue, value.maximumValue) == (0, 0, 99))
        check(f"field '{name}' is focusable", has(acc, pyatspi.STATE_FOCUSABLE))

for name in FIELDS:
    for direction in ("up", "down"):
        acc = named(f"{name} {direction}", pyatspi.ROLE_PUSH_BUTTON)
        ok = acc is not None and "press" in [acc.queryAction().getName(i).lower()
                                              for i in range(acc.queryAction().nActions)]
        check(f"spin half '{name} {direction}' is a push button with a press action", ok)

HINTS = {
    "Add to list": "Adds the time to the list",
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
KEYS = {"Add to list": "Alt+A", "Sum": "Alt+S", "Difference": "Alt+D", "Delete": "Alt+E", "Quit": "Alt+Q"}
for name, key in KEYS.items():
    acc = buttons[name]
    binding = acc is not None and key_binding(acc)
    check(f"caption button '{name}' has the shortcut {key}", binding == ";;" + key, str(binding))
checked_at_start = {name: acc is not None and has(acc, pyatspi.STATE_CHECKED) for name, acc in buttons.items()}
check("at start no caption button is checked", not any(checked_at_start.values()), str(checked_at_start))
check("at start 'Delete' is not enabled, and not pressed", not has(buttons["Delete"], pyatspi.STATE_ENABLED) and
      not has(buttons["Delete"], pyatspi.STATE_PRESSED))

# Every caption is there once for each place it is read; the back labels are not.
names = [a.name for a in tree()]
for caption, count in [("Time 1:", 1), ("Time 2:", 1), ("min:", 2), ("sec:", 2), ("Total:", 1),
                       ("Add to list", 1), ("Sum", 1), ("Difference", 1), ("Delete", 1), ("Quit", 1)]:
    check(f"'{caption}' appears {count} time(s), without its back label", names.count(caption) == count,
          f"{names.count(caption)} times")
check("no caption of the seconds under the boxes stands alone", not any(n.endswith("sec.") for n in names))
check("no name holds punctuation that is read out", not any(">" in n or "sec." in n for n in names))

result, total = display("Result"), display("Total")
check("the result display is named Result and holds nothing", result is not None and result.name == "Result")
check("the total display is named Total and holds nothing", total is not None and total.name == "Total")
check("the displays read as read-only, not unavailable", result is not None and
      has(result, pyatspi.STATE_READ_ONLY) and has(result, pyatspi.STATE_ENABLED))
time_list = named("Time list", pyatspi.ROLE_LIST)
check("the time list is an empty list", time_list is not None and time_list.childCount == 0)
check("the time list is focusable", has(time_list, pyatspi.STATE_FOCUSABLE))

# ---- spin buttons

minutes1 = fields["Time 1 minutes"]
press(named("Time 1 minutes up", pyatspi.ROLE_PUSH_BUTTON))
check("pressing 'Time 1 minutes up' steps the field to 01", wait_for(lambda: text_of(minutes1) == "01"))
press(named("Time 1 minutes down", pyatspi.ROLE_PUSH_BUTTON))
check("pressing 'Time 1 minutes down' steps it back to 00", wait_for(lambda: text_of(minutes1) == "00"))

# ---- Sum through the accessible interfaces

announced = []  # (event type, role, name, detail1) of every change told
def listener(e):
    try:
        announced.append((e.type, e.source.getRole(), e.source.name, e.detail1))
    except GLib.Error:
        pass  # the program has gone meanwhile



EVENTS = ["object:state-changed:showing", "object:state-changed:checked", "object:children-changed"]
pyatspi.Registry.registerEventListener(listener, *EVENTS)

described = []  # (name of the source, the new description or None) of every description told
def description_listener(e):
    try:
        described.append((e.source.name, e.any_data if isinstance(e.any_data, str) else None))
    except GLib.Error:
        pass


pyatspi.Registry.registerEventListener(description_listener, "object:property-change:accessible-description")
focused = [n for n in FIELDS if has(fields[n], pyatspi.STATE_FOCUSED)]
check("the window holds the focus in a field", len(focused) == 1, str(focused))
focused = focused[0] if len(focused) == 1 else FIELDS[0]
own_description = fields[focused].description


def as_screen_reader(read):
    """What read() gives while libatspi's own event loop runs, as in a screen
    reader: libatspi then answers from what it keeps of the events."""
    result = []

    def go():
        result.append(read())
        pyatspi.Registry.stop()
        return False

    GLib.idle_add(go)
    pyatspi.Registry.start()
    return result[0]


def told(text):
    """text was told as the focused field's description, then taken back."""
    for i, (n, d) in enumerate(described):
        if n == focused and d == text:
            return (focused, None) in described[i + 1:]
    return False

for name, value in zip(FIELDS, ["02", "30", "01", "45"]):
    fields[name].queryEditableText().setTextContents(value)
check("the four fields take 02, 30, 01 and 45 through their editable text, as pastes",
      wait_for(lambda: [text_of(fields[n]) for n in FIELDS] == ["02", "30", "01", "45"]),
      str([text_of(fields[n]) for n in FIELDS]))

RESULT = "Result 255 seconds, 4 minutes 15 seconds"
press(buttons["Sum"])
check("'Sum' names the result display " + RESULT, wait_for(lambda: name_of(result) == RESULT), name_of(result))
check("the new result is told as the focused field's description, then taken back",
      wait_for(lambda: told(RESULT)), str(described))
check("the field's description is its own again, as a client reads it afterwards",
      as_screen_reader(lambda: fields[focused].description) == own_description,
      as_screen_reader(lambda: fields[focused].description))
check("no notification is shown while a field holds the focus", not any(
    r == pyatspi.ROLE_NOTIFICATION for _, r, _, _ in announced), str(announced))
check("the pressed look of 'Sum' is announced", wait_for(lambda: any(
    t.endswith("checked") and n == "Sum" and on == 1 for t, _, n, on in announced)), str(announced))
check("'Sum' shows pressed and 'Difference' released",
      has(buttons["Sum"], pyatspi.STATE_CHECKED) and not has(buttons["Difference"], pyatspi.STATE_CHECKED))

press(buttons["Difference"])
check("'Difference' names the result display Result 45 seconds, 0 minutes 45 seconds",
      wait_for(lambda: name_of(result) == "Result 45 seconds, 0 minutes 45 seconds"), name_of(result))
check("'Difference' shows pressed and 'Sum' released",
      has(buttons["Difference"], pyatspi.STATE_CHECKED) and not has(buttons["Sum"], pyatspi.STATE_CHECKED))

# ---- the list

press(buttons["Add to list"])


def entries():
    time_list.clear_cache()
    return [time_list.getChildAtIndex(i).name for i in range(time_list.childCount)]


check("'Add to list >>' puts the entry 02:30 in the list", wait_for(lambda: entries() == [" 02:30"]), str(entries()))
check("the entry is a list item", time_list.childCount == 1 and
      time_list.getChildAtIndex(0).getRole() == pyatspi.ROLE_LIST_ITEM)
TOTAL = "Total 150 seconds, 2 minutes 30 seconds"
check("the total display is named " + TOTAL, wait_for(lambda: name_of(total) == TOTAL), name_of(total))
check("the entry and the total are told as one", wait_for(lambda: told("Added 2 minutes 30 seconds. " + TOTAL)),
      str(described))
check("the list tells of the entry added", any(t.startswith("object:children-changed:add") and
                                              r == pyatspi.ROLE_LIST for t, r, _, _ in announced), str(announced))
check("'Add to list' shows released again", not has(buttons["Add to list"], pyatspi.STATE_PRESSED))

# A selection made through the list's interface is the user's: Delete is armed.
time_list.queryTable().addRowSelection(0)
check("a selection made through the list arms 'Delete'", wait_for(lambda: has(buttons["Delete"], pyatspi.STATE_ENABLED)))
press(buttons["Delete"])
check("'Delete' removes the entry", wait_for(lambda: entries() == []), str(entries()))
check("the list tells of the entry removed", wait_for(lambda: any(
    t.startswith("object:children-changed:remove") and r == pyatspi.ROLE_LIST for t, r, _, _ in announced)),
    str(announced))
check("after 'Delete' nothing in the list is focused or selected, and 'Delete' is not enabled",
      time_list.childCount == 0 and not has(buttons["Delete"], pyatspi.STATE_ENABLED))
press(buttons["Add to list"])
wait_for(lambda: entries() == [" 02:30"])

# ---- the error box


def alerts():
    app = application()
    app.clear_cache()
    # The one box stays built between errors; only a showing one counts.
    return [w for w in (app.getChildAtIndex(i) for i in range(app.childCount))
            if w is not None and w.getRole() == pyatspi.ROLE_ALERT and has(w, pyatspi.STATE_SHOWING)]


# An empty field is read as having no number only while the bridge passes
# its step on as it is: -1 when empty, 1 otherwise.
check("a field holding a number steps by 1", minutes1.queryValue().minimumIncrement == 1,
      str(minutes1.queryValue().minimumIncrement))
minutes1.queryEditableText().setTextContents("")
wait_for(lambda: text_of(minutes1) == "")
check("an empty field's step, as the bridge gives it, is -1", minutes1.queryValue().minimumIncrement == -1,
      str(minutes1.queryValue().minimumIncrement))
press(buttons["Sum"])
box = wait_for(lambda: (alerts() or [None])[0])
check("a field that is not a number brings up an alert", box is not None)
if box is not None:
    texts = [a.name for a in descendants(box)]
    check("the alert reads the error message", "'' is not a valid integer value." in texts, str(texts))
    ok = [a for a in descendants(box) if a.getRole() == pyatspi.ROLE_PUSH_BUTTON and a.name == "OK"]
    check("the alert has an OK button", len(ok) == 1)
    # While the box is open every press and text change from here is refused.
    refused = sum(not press(buttons[b]) for _ in range(50) for b in ("Add to list", "Sum", "Quit"))
    check("150 presses while the box is open are all refused", refused == 150, f"{refused} refused")
    fields["Time 1 seconds"].queryEditableText().setTextContents("59")
    time.sleep(0.5)
    check("still one box, nothing added, no field changed, the window still there",
          len(alerts()) == 1 and entries() == [" 02:30"] and text_of(fields["Time 1 seconds"]) == "30" and
          application() is not None, f"{len(alerts())} boxes, {entries()}")
    if ok:
        press(ok[0])
        check("pressing OK closes the alert", wait_for(lambda: not alerts()))
        time.sleep(0.5)
        check("nothing was kept for after the box", entries() == [" 02:30"] and not ended(), str(entries()))
minutes1.queryEditableText().setTextContents("02")

# ---- with the focus out of the window, what is said is a notification


def focus_nowhere():
    """The X input focus leaves the window, as when the user turns elsewhere."""
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    display = ctypes.c_void_p(x11.XOpenDisplay(None))
    x11.XSetInputFocus(display, 0, 0, 0)  # None, RevertToNone, CurrentTime
    x11.XCloseDisplay(display)


def focus_left():
    focus_nowhere()  # again, as the window takes it back for a moment after the box
    time.sleep(0.2)
    return not any(has(f, pyatspi.STATE_FOCUSED) for f in fields.values())


check("the window gives up its focus", wait_for(focus_left))
told_before = len(described)
press(buttons["Add to list"])
check("an entry added then is shown as a notification", wait_for(lambda: any(
    t.endswith("showing") and r == pyatspi.ROLE_NOTIFICATION and n.startswith("Added 2 minutes 30 seconds. Total")
    and on == 1 for t, r, n, on in announced)), str(announced))
check("and is not told as a description", len(described) == told_before, str(described[told_before:]))

# ---- every interface answers GetAll, as a D-Bus inspector asks it


def get_all(acc, interface):
    """The property names GetAll gives for one interface of acc, or the error it gives."""
    bus = Gio.DBusConnection.new_for_address_sync(
        os.environ["HARNESS_A11Y_BUS"],
        Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
    try:
        reply = bus.call_sync(acc.app.bus_name, acc.path, "org.freedesktop.DBus.Properties", "GetAll",
                              GLib.Variant("(s)", ("org.a11y.atspi." + interface,)), None, 0, 3000, None)
        return sorted(reply.unpack()[0])
    except GLib.Error as e:
        return e.message


asked = [(f"{name}: {itf}", acc, itf) for name, acc in
         [(n, a) for n, a in fields.items()] + [("the list", time_list), ("its row", time_list.getChildAtIndex(0)),
                                                ("the window", window), ("the application", application())]
         for itf in acc.get_interfaces()]
answers = {what: get_all(acc, itf) for what, acc, itf in asked}
check(f"GetAll answers on all {len(asked)} interfaces of the fields, the list, a row, the window and the application",
      all(isinstance(a, list) for a in answers.values()) and not ended(),
      str({w: a for w, a in answers.items() if not isinstance(a, list)}))
check("GetAll gives a field's value and the list's row count",
      answers["Time 1 minutes: Value"] == ["CurrentValue", "MaximumValue", "MinimumIncrement", "MinimumValue"] and
      "NRows" in answers["the list: Table"], str(answers))

# ---- the list's cache items speak in the bridge's place: each names a path
# the bridge answers at, with the role the bridge gives there, and each state
# the items copy from the bridge's mapping as the bridge gives it (active,
# enabled, focusable, focused, selectable, selected, sensitive, showing,
# visible).
COPIED_STATES = sum(1 << bit for bit in (1, 8, 11, 12, 22, 23, 24, 25, 30))


def cache_items():
    """The list's items as GetItems and the AddAccessible signals after it give them."""
    bus = Gio.DBusConnection.new_for_address_sync(
        os.environ["HARNESS_A11Y_BUS"],
        Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
    name, items = time_list.app.bus_name, []
    sub = bus.signal_subscribe(name, "org.a11y.atspi.Cache", "AddAccessible", "/org/a11y/atspi/cache", None, 0,
                               lambda *a: items.append(a[5].unpack()[0]), None)
    reply = bus.call_sync(name, "/org/a11y/atspi/cache", "org.a11y.atspi.Cache", "GetItems", None, None, 0, 3000, None)
    items += reply.unpack()[0]
    end = time.monotonic() + 1.5
    while time.monotonic() < end:
        pump()
        time.sleep(0.02)
    bus.signal_unsubscribe(sub)
    return bus, items


def bridge_says(bus, item):
    service, path = item[0]
    ask = lambda method: bus.call_sync(service, path, "org.a11y.atspi.Accessible", method, None, None, 0, 3000,
                                       None).unpack()[0]
    try:
        return ask("GetRole"), ask("GetState")[0] & COPIED_STATES
    except GLib.Error as e:
        return e.message


bus, items = cache_items()
rows = [i for i in items if i[7] != pyatspi.ROLE_LIST]
check("GetItems gives the list, and its rows follow", len(items) - len(rows) == 1 and len(rows) == len(entries()),
      f"{len(items)} items for {len(entries())} entries")
differ = {item[0][1]: (bridge_says(bus, item), (item[7], item[9][0] & COPIED_STATES)) for item in items}
differ = {path: said for path, said in differ.items() if said[0] != said[1]}
check(f"each of the {len(items)} cache items names a path the bridge answers at, with its role and copied states",
      items and not differ, str(differ))

# ---- Quit


press(buttons["Quit"])
check("'Quit' ends the program", wait_for(ended, 10))

pyatspi.Registry.deregisterEventListener(listener, *EVENTS)
print("END", flush=True)
sys.exit(1 if failures else 0)
