#!/usr/bin/python3
"""A stand-in for the desktop's settings portal on the session bus, for the
scripts that give the program a text scaling factor without GNOME:
org.freedesktop.portal.Settings.Read answers GNOME's text-scaling-factor.

  settings_portal.py FACTOR [LATER]
    FACTOR     the factor, answered at once; FACTOR@MS answers each question
               MS ms after it came; "silent" takes every question and never
               answers
    LATER      sent SIGUSR1, the factor becomes LATER, SettingChanged tells of
               it, and "changed" is printed
Prints "ready" once it owns org.freedesktop.portal.Desktop.
"""
import signal, sys
from gi.repository import Gio, GLib

silent = sys.argv[1] == "silent"
factor = 0.0 if silent else float(sys.argv[1].split("@")[0])
delay = int(sys.argv[1].split("@")[1]) if "@" in sys.argv[1] else 0
held = []
node = Gio.DBusNodeInfo.new_for_xml("""<node><interface name="org.freedesktop.portal.Settings">
  <method name="Read"><arg type="s" direction="in"/><arg type="s" direction="in"/>
    <arg type="v" direction="out"/></method></interface></node>""")

def call(connection, sender, path, interface, method, parameters, invocation):
    namespace, key = parameters.unpack()
    if silent:
        held.append(invocation)
    elif (namespace, key) == ("org.gnome.desktop.interface", "text-scaling-factor"):
        # As xdg-desktop-portal answers: the value in a variant, in the variant of the reply.
        answer = lambda: invocation.return_value(GLib.Variant("(v)", (GLib.Variant("v", GLib.Variant("d", factor)),)))
        if delay:
            GLib.timeout_add(delay, lambda: answer() and False)
        else:
            answer()
    else:
        invocation.return_dbus_error("org.freedesktop.portal.Error.NotFound", "no such setting")

def acquired_bus(connection, name):
    connection.register_object("/org/freedesktop/portal/desktop", node.interfaces[0], call, None, None)

    def change():
        global factor
        factor = float(sys.argv[2])
        connection.emit_signal(None, "/org/freedesktop/portal/desktop", "org.freedesktop.portal.Settings",
                               "SettingChanged", GLib.Variant("(ssv)", ("org.gnome.desktop.interface",
                                                                       "text-scaling-factor", GLib.Variant("d", factor))))
        print("changed", flush=True)
        return GLib.SOURCE_CONTINUE
    if len(sys.argv) > 2:
        GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGUSR1, change)

Gio.bus_own_name(Gio.BusType.SESSION, "org.freedesktop.portal.Desktop", Gio.BusNameOwnerFlags.NONE,
                 acquired_bus, lambda *_: print("ready", flush=True), None)
GLib.MainLoop().run()
