#!/usr/bin/env bash
# starts its own X server
# kwin_test.sh BINARY
# The real program under KDE's window manager, kwin_x11 5.27, on Xvfb with a
# private session bus, as a Plasma X11 session runs it (and Plasma on
# Wayland runs the program through XWayland without qt6-wayland): the
# window at its size, maximise filling the work area and restore giving the
# size back, the error box framed, titled, modal and transient, brought back
# when minimised, the focus back in the field after OK, and Alt+Q ending the
# program with 0. kwin_x11 carries a file capability that fails as root
# here: a copy of it runs.
set -uo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/harness.sh"
# shellcheck source=kwin_checks.sh
. "$(dirname "${BASH_SOURCE[0]}")/kwin_checks.sh"

harness_binary "$@"
kwin=$(command -v kwin_x11) || { echo "$0: kwin_x11 is not installed (package kwin-x11)" >&2; exit 2; }
harness_need xdotool xwininfo xprop wmctrl
harness_init
work=$HARNESS_WORK
harness_display 120 || harness_give_up "no Xvfb"
harness_session_bus || harness_give_up "no session bus"
export XDG_CONFIG_HOME=$work/config XDG_CURRENT_DESKTOP=KDE KDE_FULL_SESSION=true KDE_SESSION_VERSION=5
mkdir -p "$XDG_CONFIG_HOME"
cp "$kwin" "$work/kwin_x11"
harness_wm "$work/kwin_x11" --replace || harness_give_up "kwin_x11 did not start"

kwin_x11_checks "kwin_x11" 353x465
checks_done
