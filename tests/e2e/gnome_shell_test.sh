#!/usr/bin/env bash
# starts its own X server
# gnome_shell_test.sh BINARY
# The real program under the full GNOME Shell 43, headless on a monitor of
# 1280x1024 with GNOME's own settings (XDG_CURRENT_DESKTOP=GNOME, where
# attach-modal-dialogs is on), natively on Wayland and through its XWayland.
# Keys come through mutter's remote-desktop interface (mutter_control.py),
# and what GNOME Shell makes of the program's windows is read from its own
# JavaScript (org.gnome.Shell.Eval, which a small extension of the test's
# own opens). Checked each way:
# - the window at its size; Super+Up maximises it over the work area below
#   the top bar, the program filling it, and Super+Down gives the size back;
#   so does a double click on GNOME's title bar through X11 (which has a
#   close button only), and natively the maximise button of Qt's own frame;
# - the error box a modal dialog attached to the window, with its title bar
#   and the application title, the window dimmed below it (in GNOME Shell's
#   screenshots), offering no minimise: Super+H leaves it shown, natively
#   the minimise button Qt's frame draws on it shows it anew, and moving
#   the window with the keyboard (Alt+F7, arrows, Return) moves the box
#   with it;
# - Return closes it and the window has the focus again; Alt+Q ends the
#   program with 0.
# GNOME Shell picks its own display numbers and wants a system bus, and
# logind unless /run/systemd is empty: it runs in a mount, network and
# process namespace of its own (harness_own_namespace), with a tmpfs over
# /tmp and /run/systemd and a system bus of its own; all it starts ends
# with the namespace. Needs the Debian packages gnome-shell, xwayland,
# dbus, at-spi2-core, pipewire, wireplumber, qt6-wayland, python3-dbus,
# python3-gi, x11-utils, xdotool, imagemagick and util-linux.
set -uo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/harness.sh"
. "$(dirname "${BASH_SOURCE[0]}")/mutter_desktop.sh"

harness_binary "$@"
python=/usr/bin/python3
harness_need gnome-shell Xwayland pipewire wireplumber gdbus mount convert xprop xwininfo xdotool "$python"
"$python" -c 'import dbus, gi' 2>/dev/null || { harness_log "python3-dbus or python3-gi is not installed"; exit 2; }
qt_plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
[[ -e $qt_plugins/platforms/libqwayland-generic.so ]] || { harness_log "qt6-wayland is not installed"; exit 2; }
harness_own_namespace --pid "$@"
mount -t tmpfs tmpfs /run/systemd || { harness_log "no tmpfs over /run/systemd"; exit 2; }
# mutter wants the X socket folder open to all, as a system makes it.
mkdir -m 1777 /tmp/.X11-unix /tmp/.ICE-unix && chmod 1777 /tmp/.X11-unix /tmp/.ICE-unix || exit 2

# ---- a desktop of its own: buses, GNOME Shell with XWayland
harness_init
work=$HARNESS_WORK
cat >"$work/system.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=$work/system_bus_socket</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_type="method_call"/>
    <allow send_type="signal"/>
    <allow send_requested_reply="true" send_type="method_return"/>
    <allow send_requested_reply="true" send_type="error"/>
    <allow receive_type="method_call"/>
    <allow receive_type="method_return"/>
    <allow receive_type="error"/>
    <allow receive_type="signal"/>
  </policy>
</busconfig>
EOF
harness_spawn dbus-daemon --config-file="$work/system.conf" --nofork --nopidfile --print-address=3 \
  3>"$work/system_bus" 2>"$work/system_bus.log"
harness_within 10000 test -s "$work/system_bus" || harness_give_up "the system bus did not start"
DBUS_SYSTEM_BUS_ADDRESS=$(head -n 1 "$work/system_bus")
export DBUS_SYSTEM_BUS_ADDRESS
harness_session_bus || exit 2
harness_a11y_bus || exit 2
mkdir -p "$work/home"
export HOME=$work/home XDG_CONFIG_HOME=$work/home/config XDG_DATA_HOME=$work/home/data
export XDG_STATE_HOME=$work/home/state XDG_CACHE_HOME=$work/home/cache XDG_CURRENT_DESKTOP=GNOME
unset DISPLAY WAYLAND_DISPLAY XAUTHORITY QT_QPA_PLATFORM
# GNOME's defaults, and the extension that lets the test read the shell's
# state. No hot corner: mutter_control.py's pointer goes through the top left
# corner on its way, which would open the overview; no banners, which would
# cover the title bars (the shell tells of its unsafe mode in one).
export GSETTINGS_BACKEND=keyfile
extension=tockwise-test@tockwise.invalid
mkdir -p "$XDG_CONFIG_HOME/glib-2.0/settings" "$XDG_DATA_HOME/gnome-shell/extensions/$extension"
cat >"$XDG_CONFIG_HOME/glib-2.0/settings/keyfile" <<EOF
[org/gnome/shell]
enabled-extensions=['$extension']
welcome-dialog-last-shown-version='43'

[org/gnome/desktop/interface]
enable-hot-corners=false

[org/gnome/desktop/notifications]
show-banners=false
EOF
cat >"$XDG_DATA_HOME/gnome-shell/extensions/$extension/metadata.json" <<EOF
{"uuid": "$extension", "name": "Tockwise test", "description": "opens Eval", "shell-version": ["43"]}
EOF
cat >"$XDG_DATA_HOME/gnome-shell/extensions/$extension/extension.js" <<'EOF'
class Extension {
    enable() { global.context.unsafe_mode = true; }
    disable() {}
}
function init() { return new Extension(); }
EOF
mutter_desktop tockwise-gnome gnome-shell
mutter_control "$python"
Delete=ffff Up=ff52 Down=ff54 Right=ff53 Return=ff0d Escape=ff1b Super=ffeb Alt=ffe9 F7=ffc4 h=68 q=71

# shell_eval JS: what GNOME Shell's JavaScript gives back, as text.
shell_eval() {
  local out
  out=$(gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell \
    --method org.gnome.Shell.Eval "$1" 2>/dev/null) || return 1
  [[ $out == "(true, '"* ]] || return 1
  out=${out#"(true, '"} out=${out%"')"}
  out=${out#\"}
  echo "${out%\"}"
}
opened() { [[ $(shell_eval 'global.context.unsafe_mode') == true ]]; }
harness_within 15000 opened || harness_give_up "GNOME Shell's Eval did not open"
# tockwise(PID, WHICH): "X Y W H ATTACHED MINIMISED MAXIMISED FOCUSED
# MINIMISABLE TYPE NUMBER TITLE" of the process's main window (WHICH 'main')
# or of its window transient for another ('box'): mutter's frame of each, and
# the number mutter gives each window it is shown.
shell_eval "globalThis.tockwise = (pid, which) => {
  const w = global.get_window_actors().map(a => a.meta_window)
    .find(w => w.get_pid() === pid && (which === 'main') === !w.get_transient_for());
  if (!w) return '';
  const r = w.get_frame_rect();
  return [r.x, r.y, r.width, r.height, w.is_attached_dialog(), w.minimized, w.get_maximized(),
          w.has_focus(), w.can_minimize(), w.get_window_type(), w.get_stable_sequence(), w.get_title()].join(' ');
}; Main.layoutManager.getWorkAreaForMonitor(0)" >/dev/null || harness_give_up "no window query"
read -r ax ay aw ah < <(shell_eval 'const a = Main.layoutManager.getWorkAreaForMonitor(0); [a.x, a.y, a.width, a.height].join(" ")')
# GNOME Shell starts in the overview, which Escape leaves.
keys $Escape
closed_overview() { [[ $(shell_eval 'Main.overview.visible') == false ]]; }
harness_within 10000 closed_overview || harness_give_up "the overview stays open"

name=$(basename "$binary")
name=${name%%.*}
title=${name:0:1}$(tr '[:upper:]' '[:lower:]' <<<"${name:1}")
MODAL_DIALOG=4 BOTH=3

# Sets x y w h attached minimised maximised focused minimisable type number
# caption of window $1.
of() {
  local line
  line=$(shell_eval "tockwise($pid, '$1')") && [[ -n $line ]] || return 1
  # shellcheck disable=SC2034  # read by the conditions of is
  read -r x y w h attached minimised maximised focused minimisable type number caption <<<"$line"
}
# shot FILE.png: the whole screen as GNOME Shell shows it.
shot() {
  gdbus call --session --dest org.gnome.Shell.Screenshot --object-path /org/gnome/Shell/Screenshot \
    --method org.gnome.Shell.Screenshot.Screenshot false false "$1" >/dev/null 2>&1
}
# mean FILE.png WxH+X+Y: the mean grey of that rectangle, 0.000 to 1.000;
# darker NOW BEFORE: NOW is less than nine tenths of BEFORE.
mean() { /usr/bin/convert "$1" -crop "$2" +repage -colorspace gray -format '%[fx:mean]' info: | xargs printf '%.3f'; }
darker() { [[ $1 == [01].[0-9][0-9][0-9] && $2 == [01].[0-9][0-9][0-9] ]] && ((10#${1/./} * 10 < 10#${2/./} * 9)); }
is() { of "$1" && eval "[[ $2 ]]"; }  # is WHICH CONDITION: window WHICH is so now
becomes() { harness_within 5000 is "$@"; }

# user GESTURE TOP: a user's gesture on the main window, whose title bar is
# TOP high. Qt 6.4's own frame on Wayland draws its buttons 18 pixels wide,
# 5 apart, the last 11 pixels from the right: maximise in the middle of them.
user() {
  case $1 in
    Super+Up) keys +$Super $Up ;;
    Super+Down) keys +$Super $Down ;;
    "a double click on the title") of main && tell pointer $((x + w / 2)) $((y + $2 / 2)) && tell click 2 ;;
    "Qt's maximise button") of main && tell pointer $((x + w - 11 - 18 - 5 - 9)) $((y + $2 / 2)) && tell click ;;
  esac
}

# run NAME SIDES TOP VAR=VALUE...: the checks on one way of running, where
# the frame round the program's own area is SIDES wide and TOP high.
run() {
  local way=$1 sides=$2 top=$3 mw mh mx0 my0 mx my
  shift 3
  : >"$HARNESS_PROGRAM_LOG"
  harness_start env "$@" "$binary"
  if ! harness_within 10000 is main '$focused == true'; then
    fail "$way: the window maps and has the focus"
    harness_stop
    return
  fi
  sleep 0.5
  of main
  mw=$w mh=$h mx0=$x my0=$y
  check "$way: the window is at its size (mutter's frame ${w}x$h)" test "$w" -eq $((269 + sides)) -a "$h" -eq $((354 + top))
  [[ $way == X11 ]] && harness_window &&
    check "$way: the program draws at that size, not stretched ($(harness_geometry "$wid"))" \
      test "$(harness_geometry "$wid" | cut -d' ' -f3-)" == "269 354"
  local maximise restore gestures=(Super+Up "a double click on the title")
  [[ $way == X11 ]] || gestures=(Super+Up "Qt's maximise button")  # GNOME's own, through X11
  for maximise in "${gestures[@]}"; do
    restore="Super+Down"
    [[ $maximise == Super+Up ]] || restore=$maximise
    user "$maximise" "$top"
    check "$way: $maximise maximises it over the work area (${aw}x$ah+$ax+$ay)" \
      becomes main "\$maximised == $BOTH && \$x == $ax && \$y == $ay && \$w == $aw && \$h == $ah"
    [[ $way == X11 ]] && check "$way: the program fills it ($(harness_geometry "$wid"))" \
      harness_within 5000 eval '[[ $(harness_geometry "$wid") == "$ax $((ay + top)) $aw $((ah - top))" ]]'
    sleep 0.3
    user "$restore" "$top"
    check "$way: $restore gives it its size back" becomes main "\$maximised == 0 && \$w == $mw && \$h == $mh"
    sleep 0.3
  done

  shot "$work/window.png"
  keys $Delete $Delete $Up
  if becomes box '$focused == true'; then
    pass "$way: an emptied field and Up open an error box"
    of box
    # The window below the box, as drawn before it opened and now, once
    # GNOME Shell's dimming has run.
    local below before now
    below="${mw}x$((my0 + mh - y - h))+$mx0+$((y + h))"
    before=$(mean "$work/window.png" "$below")
    dimmed() { shot "$work/box.png" && now=$(mean "$work/box.png" "$below") && darker "$now" "$before"; }
    harness_within 5000 dimmed
    check "$way: GNOME Shell dims the window below the box (mean grey $before before, $now now)" \
      darker "$now" "$before"
    check "$way: GNOME Shell attaches it to the window as a modal dialog (type $type)" \
      test "$attached $type" == "true $MODAL_DIALOG"
    check "$way: it has the application title \"$title\" (\"$caption\")" test "$caption" == "$title"
    check "$way: GNOME Shell offers no minimise on it" test "$minimisable" == false
    if [[ $way == X11 ]]; then
      box=$(harness_other_windows | head -n 1)
      harness_box_checks "GNOME Shell" "$box" "$title"
    else
      # Qt's own frame draws minimise on the box as well, left of maximise.
      local first=$number
      tell pointer $((x + w - 11 - 2 * (18 + 5) - 9)) $((y + 33 / 2)) && tell click
      local anew="\$number != $first && \$minimised == false && \$focused == true"
      becomes box "$anew"
      check "$way: Qt's minimise button on the box shows it anew (window $first, now $number), with the focus" \
        is box "$anew"
    fi
    keys +$Super $h
    sleep 0.5
    shown() { is box '$minimised == false' && is main '$minimised == false'; }
    check "$way: Super+H leaves it shown and the window too" shown
    # GNOME Shell 43 then opens the overview, as for Super alone.
    if harness_within 2000 eval '[[ $(shell_eval Main.overview.visible) == true ]]'; then
      keys $Escape
      harness_within 5000 closed_overview || fail "$way: Escape leaves the overview"
    fi
    check "$way: ... and the box keeps the focus" becomes box '$focused == true && $minimised == false'
    # Moving the window, as a user does with the keyboard: the box goes along.
    of main
    mx=$x my=$y
    of box
    local bx=$x by=$y
    keys +$Alt $F7
    sleep 0.3
    keys $Right $Right $Right $Down $Down $Return
    moved() { is main "\$x > $mx && \$y > $my"; }
    harness_within 5000 moved
    sleep 0.3
    of main
    local dx=$((x - mx)) dy=$((y - my))
    check "$way: Alt+F7 and the arrows move the window right and down (by $dx,$dy)" test "$dx" -gt 0 -a "$dy" -gt 0
    of box
    check "$way: ... and the box with it (by $((x - bx)),$((y - by)))" test "$((x - bx)) $((y - by))" == "$dx $dy"
    keys $Return
    check "$way: Return closes the box" harness_within 5000 eval '! of box'
    check "$way: the window has the focus again" becomes main '$focused == true'
  else
    fail "$way: an emptied field and Up open an error box"
  fi
  keys +$Alt $q
  check "$way: Alt+Q ends the program with 0" harness_exits_with 0
  harness_stop
  ran+=("$way")
}
ran=()  # the ways run to their end, which a fault of the script's own would cut short

echo "-- through GNOME Shell's XWayland ($xdisplay)"
export DISPLAY=$xdisplay XAUTHORITY=$xauth_file  # for xprop, xwininfo and xdotool
run X11 0 37 QT_QPA_PLATFORM=xcb
echo "-- natively on Wayland ($wayland)"
run Wayland 6 33 -u DISPLAY -u XAUTHORITY WAYLAND_DISPLAY="$wayland" QT_QPA_PLATFORM=wayland
[[ ${ran[*]} == "X11 Wayland" ]] || fail "every way runs to its end (${ran[*]:-none} did)"
harness_program_messages
checks_done
