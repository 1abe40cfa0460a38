#!/usr/bin/python3
"""An AT-SPI client that listens to what a screen reader listens to, for
bench/long_list.sh: for every event it reads the source's name, role and
states, as Orca's event manager does before it decides what to do with an
event. Prints the number of events it took at the end (SIGTERM).
Needs python3-pyatspi (Debian's /usr/bin/python3)."""
import signal
import sys

import pyatspi

EVENTS = [
    "focus:",
    "window:activate",
    "object:children-changed",
    "object:state-changed",
    "object:property-change",
    "object:selection-changed",
    "object:active-descendant-changed",
    "object:text-changed",
    "object:text-caret-moved",
    "object:text-selection-changed",
    "object:value-changed",
]
taken = 0


def listener(event):
    global taken
    taken += 1
    try:
        source = event.source
        _ = (source.name, source.getRole(), source.getState())
    except Exception:  # the source may be gone meanwhile
        pass


def stop(*_):
    print(f"atspi_listener: {taken} events", flush=True)
    pyatspi.Registry.stop()
    sys.exit(0)


signal.signal(signal.SIGTERM, stop)
pyatspi.Registry.registerEventListener(listener, *EVENTS)
print("atspi_listener: listening", flush=True)
pyatspi.Registry.start()
