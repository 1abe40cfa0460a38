#!/usr/bin/python3
"""Drives a headless mutter as a user would, through its own interfaces on
the session bus: one command a line on stdin, one answer a line on stdout
("ok", or "error: " and why). The first line out is "ok" once a keyboard is
there: a headless mutter has one only while a remote-desktop session is
open, so one session serves the whole run.

  keys KEYSYM...     presses and releases each X keysym (hex) in turn; one
                     written +KEYSYM is held down until the end of the line
  pointer X Y        moves the pointer to X,Y of the monitor: against its top
                     left corner first (GNOME Shell's hot corner), then to a
                     pixel short of X,Y and onto it, so that the last move
                     is one within the window it ends over
  click [N]          clicks the left button where the pointer is, N times
                     (1) in a row: 2 is a double click
  shot FILE.png      saves one frame of what mutter shows on its monitor,
                     through its screen cast and pipewire
"""
import subprocess
import sys

import dbus
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

DBusGMainLoop(set_as_default=True)
bus = dbus.SessionBus()
MUTTER = 'org.gnome.Mutter'


def iface(name, path, interface):
    return dbus.Interface(bus.get_object(name, path), interface)


rd = iface(MUTTER + '.RemoteDesktop', '/org/gnome/Mutter/RemoteDesktop', MUTTER + '.RemoteDesktop')
session = iface(MUTTER + '.RemoteDesktop', rd.CreateSession(), MUTTER + '.RemoteDesktop.Session')
session.Start()
cast = iface(MUTTER + '.ScreenCast', '/org/gnome/Mutter/ScreenCast', MUTTER + '.ScreenCast')


def key(sym, down):
    session.NotifyKeyboardKeysym(dbus.UInt32(sym), dbus.Boolean(down))


def keys(args):
    held = []
    for a in args:
        if a.startswith('+'):
            sym = int(a[1:], 16)
            key(sym, True)
            held.append(sym)
        else:
            sym = int(a, 16)
            key(sym, True)
            key(sym, False)
    for sym in reversed(held):
        key(sym, False)


def pointer(x, y):
    # Relative moves need no screen-cast stream, as absolute ones do; mutter
    # keeps the pointer on the monitor, so a long move up and left ends in
    # its corner.
    session.NotifyPointerMotionRelative(dbus.Double(-100000), dbus.Double(-100000))
    session.NotifyPointerMotionRelative(dbus.Double(x - 1), dbus.Double(y - 1))
    session.NotifyPointerMotionRelative(dbus.Double(1), dbus.Double(1))


def click(times):
    button = 0x110  # BTN_LEFT
    for _ in range(times):
        session.NotifyPointerButton(dbus.Int32(button), dbus.Boolean(True))
        session.NotifyPointerButton(dbus.Int32(button), dbus.Boolean(False))


def shot(path):
    cs = iface(MUTTER + '.ScreenCast', cast.CreateSession(dbus.Dictionary({}, signature='sv')),
               MUTTER + '.ScreenCast.Session')
    stream = cs.RecordMonitor('', dbus.Dictionary({'cursor-mode': dbus.UInt32(0)}, signature='sv'))
    loop = GLib.MainLoop()
    node = []

    def added(n):
        node.append(int(n))
        loop.quit()

    match = bus.add_signal_receiver(added, 'PipeWireStreamAdded', MUTTER + '.ScreenCast.Stream', path=stream)
    cs.Start()
    GLib.timeout_add(5000, loop.quit)
    loop.run()
    match.remove()
    try:
        if not node:
            raise RuntimeError('no pipewire stream')
        subprocess.run(['gst-launch-1.0', '-q', 'pipewiresrc', 'path=%d' % node[0], 'num-buffers=1', '!',
                        'videoconvert', '!', 'pngenc', '!', 'filesink', 'location=' + path],
                       check=True, timeout=20, stdout=subprocess.DEVNULL)
    finally:
        cs.Stop()


# The first event of a session can be lost. The seat has a pointer from its
# first move on: from the start, as a desktop with a mouse has one.
key(0xffe1, True)
key(0xffe1, False)
session.NotifyPointerMotionRelative(dbus.Double(1), dbus.Double(1))  # not into GNOME Shell's hot corner
print('ok', flush=True)
for line in sys.stdin:
    words = line.split()
    if not words:
        continue
    try:
        if words[0] == 'keys':
            keys(words[1:])
        elif words[0] == 'pointer':
            pointer(int(words[1]), int(words[2]))
        elif words[0] == 'click':
            click(int(words[1]) if len(words) > 1 else 1)
        elif words[0] == 'shot':
            shot(words[1])
        else:
            raise RuntimeError('unknown command ' + words[0])
        print('ok', flush=True)
    except Exception as e:  # the caller reads why
        print('error: %s' % str(e).replace('\n', ' '), flush=True)
