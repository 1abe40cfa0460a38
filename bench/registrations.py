#!/usr/bin/python3
"""Screen readers coming and registering against the running program, for
bench/long_list.sh: while three AT-SPI clients register and deregister an
event every 300 ms and a new client starts (and reads the desktop, so that
its libatspi asks the program for its cache) every second, a probe asks
the program for its name every 10 ms on a connection of its own and times
each answer. At the end it prints the slowest answer, and the resident
memory of the accessibility bus's daemon after the first second and at
the end, as FIGURE lines.

Usage: registrations.py PID SECONDS   (ORCA_A11Y_BUS: the bus's address)
Needs python3-pyatspi (Debian's /usr/bin/python3)."""
import os
import subprocess
import sys
import threading
import time

from gi.repository import Gio, GLib

PID, SECONDS = int(sys.argv[1]), float(sys.argv[2])
ADDRESS = os.environ["ORCA_A11Y_BUS"]
FLAGS = Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION


def connect():
    return Gio.DBusConnection.new_for_address_sync(ADDRESS, FLAGS, None, None)


def bus_call(bus, method, *args):
    return bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", method,
                         GLib.Variant("(s)", args) if args else None, None, 0, 3000, None).unpack()


def pid_of(bus, name):
    try:
        return bus_call(bus, "GetConnectionUnixProcessID", name)[0]
    except GLib.Error:
        return None


def resident_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return -1


bus = connect()
program = next((n for n in bus_call(bus, "ListNames")[0] if n.startswith(":") and pid_of(bus, n) == PID), None)
daemon = pid_of(bus, "org.freedesktop.DBus")
if program is None or daemon is None:
    print("registrations: the program or the bus daemon was not found", file=sys.stderr)
    sys.exit(2)

slowest = 0.0
answers = 0
done = threading.Event()


def probe():
    global slowest, answers
    own = connect()
    while not done.is_set():
        t = time.monotonic()
        own.call_sync(program, "/org/a11y/atspi/accessible/root", "org.freedesktop.DBus.Properties", "Get",
                      GLib.Variant("(ss)", ("org.a11y.atspi.Accessible", "Name")), None, 0, 10000, None)
        slowest = max(slowest, (time.monotonic() - t) * 1000)
        answers += 1
        time.sleep(0.01)


REGISTERING = f"""
import time, pyatspi
from gi.repository import GLib
def nothing(e): pass
end = time.monotonic() + {SECONDS}
while time.monotonic() < end:
    pyatspi.Registry.registerEventListener(nothing, "object:state-changed:checked")
    stop = time.monotonic() + 0.3
    while time.monotonic() < stop:
        GLib.MainContext.default().iteration(False)
        time.sleep(0.01)
    pyatspi.Registry.deregisterEventListener(nothing, "object:state-changed:checked")
"""
ARRIVING = """
import time, pyatspi
from gi.repository import GLib
for app in pyatspi.Registry.getDesktop(0):
    pass
stop = time.monotonic() + 0.8
while time.monotonic() < stop:
    GLib.MainContext.default().iteration(False)
    time.sleep(0.01)
"""

probing = threading.Thread(target=probe)
probing.start()
clients = [subprocess.Popen(["/usr/bin/python3", "-c", REGISTERING]) for _ in range(3)]
start = time.monotonic()
first_mb = None
while time.monotonic() - start < SECONDS:
    subprocess.run(["/usr/bin/python3", "-c", ARRIVING], check=False)
    if first_mb is None:
        first_mb = resident_mb(daemon)
for c in clients:
    c.wait()
done.set()
probing.join()
print(f"FIGURE\tregistering_slowest_answer_ms\t{slowest:.1f}")
print(f"FIGURE\tbus_daemon_first_mb\t{first_mb:.1f}")
print(f"FIGURE\tbus_daemon_last_mb\t{resident_mb(daemon):.1f}")
print(f"registrations: {answers} answers timed", file=sys.stderr)
