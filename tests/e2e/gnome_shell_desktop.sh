#!/usr/bin/env bash
# gnome_shell_desktop.sh: the full GNOME Shell 43 for the GNOME Shell scripts,
# sourced after harness.sh and mutter_desktop.sh once harness_binary has run.
#   gnome_shell_desktop ARGS...  the script's own arguments: GNOME Shell
#                         headless on a monitor of $mutter_monitor (1280x1024)
#                         with GNOME's own settings (XDG_CURRENT_DESKTOP=GNOME,
#                         where attach-modal-dialogs is on), the lines of
#                         $gnome_interface_settings added to its
#                         org.gnome.desktop.interface, the command
#                         $gnome_shell_first run once the buses stand and
#                         before the shell starts, in a mount, network and
#                         process namespace of its own (harness_own_namespace)
#                         with a tmpfs over /tmp and /run/systemd and a system
#                         bus of its own, as GNOME Shell picks its own display
#                         numbers and wants a system bus, and logind unless
#                         /run/systemd is empty; all it starts ends with the
#                         namespace. Keys come through mutter's remote-desktop
#                         interface (mutter_control.py), and what GNOME Shell
#                         makes of the program's windows is read from its own
#                         JavaScript (org.gnome.Shell.Eval, which a small
#                         extension of the test's own opens). Leaves the
#                         overview closed and sets ax ay aw ah, the work area
#                         below the top bar.
#   shell_eval JS         what GNOME Shell's JavaScript gives back, as text
#   of WHICH              sets x y w h attached minimised maximised focused
#                         minimisable type number caption of the program's
#                         ($pid) main window (main) or its box (box)
#   is WHICH CONDITION, becomes WHICH CONDITION  window WHICH is so now, within 5 s
# Needs the Debian packages gnome-shell, xwayland, dbus, at-spi2-core,
# pipewire, wireplumber, qt6-wayland, python3-dbus, python3-gi, x11-utils,
# xdotool, imagemagick and util-linux.
# The keys' keysyms, for keys.
# shellcheck disable=SC2034
Delete=ffff Up=ff52 Down=ff54 Right=ff53 Return=ff0d Escape=ff1b Super=ffeb Alt=ffe9 F7=ffc4 h=68 q=71

gnome_shell_desktop() {
  mutter_desktop_need
  harness_need gnome-shell Xwayland pipewire wireplumber gdbus mount convert xprop xwininfo xdotool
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
${gnome_interface_settings:-}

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
  # What the script starts on the buses before the shell (the shell would
  # have the bus start what it finds there instead).
  [[ -n ${gnome_shell_first:-} ]] && { $gnome_shell_first || harness_give_up "$gnome_shell_first did not start"; }
  mutter_desktop tockwise-gnome gnome-shell
  # shellcheck disable=SC2154  # python: set by mutter_desktop_need
  mutter_control "$python"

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
  # shellcheck disable=SC2034  # for the scripts
  read -r ax ay aw ah < <(shell_eval 'const a = Main.layoutManager.getWorkAreaForMonitor(0); [a.x, a.y, a.width, a.height].join(" ")')
  # GNOME Shell starts in the overview, which Escape leaves.
  keys $Escape
  closed_overview() { [[ $(shell_eval 'Main.overview.visible') == false ]]; }
  harness_within 10000 closed_overview || harness_give_up "the overview stays open"
}

# Sets x y w h attached minimised maximised focused minimisable type number
# caption of window $1.
of() {
  local line
  # shellcheck disable=SC2154  # pid is the program's, from harness_start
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
