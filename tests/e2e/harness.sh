#!/usr/bin/env bash
# harness.sh: the private desktop of the end-to-end scripts, sourced by each.
#
#   . "$(dirname "${BASH_SOURCE[0]}")/harness.sh"
#   harness_own_namespace [--pid] "$@"  runs the script again, before
#                                 harness_init, in a mount and network
#                                 namespace of its own with a tmpfs over /tmp
#                                 (the caller's folders there bound back in):
#                                 for compositors that pick their own X
#                                 display number, whose numbers, lock files
#                                 and sockets then stay private; --pid: and
#                                 a process namespace, so that whatever a
#                                 desktop starts on its own ends with the
#                                 script
#   harness_init                  a work directory $HARNESS_WORK (kept when
#                                 HARNESS_KEEP is set) and traps: on exit, INT
#                                 or TERM everything started here is stopped,
#                                 the program first, the rest in reverse order
#                                 and a font configuration of its own
#                                 (FONTCONFIG_FILE, see harness_fonts; or
#                                 $HARNESS_FONTCONFIG when set)
#   harness_on_exit COMMAND       the script's own clean-up, run before that
#   harness_fonts FILE [FOLDER...]  writes a font configuration to FILE that
#                                 sees only the fonts in FOLDER (the faces the
#                                 pictures in fonts/ were taken with:
#                                 Liberation and DejaVu), with Debian's own
#                                 rendering rules and none of a user's
#   harness_display [DPI [SCREEN]]  Xvfb on a number it picks itself
#                                 (-displayfd), SCREEN (1280x1024x24), -noreset
#                                 so that the resources outlive the last client,
#                                 Xft.dpi DPI (120: the design's screen);
#                                 exports DISPLAY and QT_QPA_PLATFORM=xcb
#   harness_dpi DPI               sets Xft.dpi on the display
#   harness_session_bus           a private XDG_RUNTIME_DIR and D-Bus session bus
#   harness_a11y_bus              the AT-SPI bus and registry of at-spi2-core
#                                 on that bus; sets HARNESS_A11Y_BUS
#   harness_openbox               openbox with a configuration of its own
#   harness_wm COMMAND...         any window manager; waits until it answers
#   harness_spawn COMMAND...      a helper process ($! is its id) with the
#                                 caller's input and output, stopped at the
#                                 end; harness_kill PID stops it earlier
#   harness_start [-v KB] COMMAND...  the program (under ulimit -v KB), its
#                                 output to $HARNESS_PROGRAM_LOG; sets pid
#   harness_window [--focus] [NAME]  waits for its window (and the focus); sets wid
#   harness_alive / harness_ended [PID]   running, or gone or a zombie
#   harness_gl_stack [PID]        Mesa's EGL/GLX, drivers, LLVM, GBM it maps
#   harness_wait_exit [MS]        waits for the program to end, reaps it, sets
#                                 harness_status; fails if it still runs
#   harness_exits_with CODE [MS]  the same, and checks the exit code
#   harness_stop                  ends the program
#   harness_geometry WID          "X Y W H" of a window's client area
#   harness_shot NAME X Y W H     a checksum of a rectangle of window $wid
#   harness_changes SUM X Y W H   waits up to 5 s for it to differ from SUM
#   harness_back_to SUM X Y W H   waits up to 5 s for it to be SUM again
#   harness_screenshot FILE       window $wid as a PNG with no time stamps
#   harness_within MS COMMAND...  retries COMMAND every 50 ms for MS ms
#   harness_need TOOL...          exits 2 naming the first tool missing
#   harness_give_up MESSAGE       prints the logs, a failed count, exits 1
#   pass, fail, check, checks_done   the counted checks of checks.sh
#
# As a program, for scripts in other languages and for one-off runs:
#   harness.sh run [--bus] [--a11y] [--openbox] [--dpi N] [--] COMMAND...
#       runs COMMAND on that desktop and exits with its status (2: no desktop);
#       --a11y brings the session bus with it. COMMAND sees HARNESS_WORK set.
#   harness.sh serve [--bus] [--a11y] [--openbox] [--dpi N]
#       prints DISPLAY=:N (and DBUS_SESSION_BUS_ADDRESS=..., XDG_RUNTIME_DIR=...,
#       HARNESS_A11Y_BUS=...) one a line, then an empty line once all is up;
#       keeps it up until its standard input closes or it is sent TERM.
#       From Python: p = subprocess.Popen(["bash", HARNESS, "serve"],
#       stdin=PIPE, stdout=PIPE, text=True), read lines up to the empty one,
#       and p.stdin.close(); p.wait() at the end.
#
# Needs the Debian packages xvfb and x11-xserver-utils; dbus and at-spi2-core
# for the buses; openbox and wmctrl for the window manager; xdotool,
# x11-utils and imagemagick for windows and screenshots.

# shellcheck source=checks.sh
. "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
# shellcheck source=desktop_env.sh
. "$(dirname "${BASH_SOURCE[0]}")/desktop_env.sh"

HARNESS_WORK=
HARNESS_PROGRAM_LOG=
HARNESS_A11Y_BUS=
harness_started=()  # helper processes, stopped in the reverse order
harness_at_exit=()  # commands of the script, run first on the way out
harness_status=
pid=
wid=

harness_log() { echo "${0##*/}: $*" >&2; }

# harness_binary "$@": the one argument of a test script, the program to test, as $binary.
harness_binary() {
  if [[ $# -ne 1 ]]; then
    echo "usage: $0 BINARY" >&2
    exit 2
  fi
  # shellcheck disable=SC2034  # read by the script that sources this
  binary=$(realpath "$1") || exit 2
}

# harness_binary_on_display "$@": the same, for a script run on a display
# that tests/e2e/xvfb-run.sh gave it.
harness_binary_on_display() {
  if [[ $# -ne 1 || -z ${DISPLAY:-} ]]; then
    echo "usage: DISPLAY=... $0 BINARY   (run it inside tests/e2e/xvfb-run.sh)" >&2
    exit 2
  fi
  # shellcheck disable=SC2034  # read by the script that sources this
  binary=$(realpath "$1") || exit 2
}

# harness_binary_with_display "$@": the same, and a script started with no
# display runs itself again inside tests/e2e/xvfb-run.sh.
harness_binary_with_display() {
  harness_binary "$@"
  [[ -n ${DISPLAY:-} ]] || exec bash "$(dirname "${BASH_SOURCE[0]}")/xvfb-run.sh" bash "$0" "$@"
}

harness_need() {
  local tool
  for tool; do
    command -v "$tool" >/dev/null || { harness_log "$tool is not installed"; exit 2; }
  done
}

harness_own_namespace() {
  local path top fd processes=()
  local -A fds=()
  if [[ ${1:-} == --pid ]]; then
    processes=(--pid --fork --mount-proc)
    shift
  fi
  case ${HARNESS_OWN_NAMESPACE:-} in
    1) return 0 ;;
    "")
      harness_need unshare
      local flags=-mn
      ((EUID == 0)) || flags=-rmn  # a user namespace of its own for the mounts
      HARNESS_OWN_NAMESPACE=mount exec unshare "$flags" "${processes[@]}" bash "$0" "$@"
      ;;
  esac
  # The script, its program and the folder it runs in, where they are under /tmp.
  for path in "$(realpath "$0")" "$(realpath "${1:-.}")" "$PWD"; do
    [[ $path == /tmp/?* ]] || continue
    top=/tmp/$(cut -d/ -f3 <<<"$path")
    [[ -n ${fds[$top]:-} ]] && continue
    exec {fd}<"$top"
    fds[$top]=$fd
  done
  mount -t tmpfs -o mode=1777 tmpfs /tmp || { harness_log "no tmpfs over /tmp"; exit 2; }
  for top in "${!fds[@]}"; do
    fd=${fds[$top]}
    if [[ -d /proc/self/fd/$fd ]]; then mkdir -p "$top"; else touch "$top"; fi
    mount --no-canonicalize --bind "/proc/self/fd/$fd" "$top" || { harness_log "cannot bind $top back"; exit 2; }
    exec {fd}<&-
  done
  # A display outside is out of reach in here, and one of the same number
  # inside is not the caller's.
  unset DISPLAY WAYLAND_DISPLAY XAUTHORITY
  export HARNESS_OWN_NAMESPACE=1
}

harness_init() {
  [[ -n $HARNESS_WORK ]] && return 0
  HARNESS_WORK=$(mktemp -d /tmp/tockwise-e2e.XXXXXX) || exit 2
  HARNESS_PROGRAM_LOG=$HARNESS_WORK/program.log
  : >"$HARNESS_PROGRAM_LOG"
  export HARNESS_WORK
  # Whatever faces the machine has (Noto makes itself the default face), the
  # pixels come from the same ones.
  # HARNESS_FONTCONFIG names one a caller made from it.
  if [[ -n ${HARNESS_FONTCONFIG:-} ]]; then
    export FONTCONFIG_FILE=$HARNESS_FONTCONFIG
  else
    harness_fonts "$HARNESS_WORK/fonts.conf" && export FONTCONFIG_FILE=$HARNESS_WORK/fonts.conf
  fi
  trap harness_finish EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
}

# harness_on_exit COMMAND: run on the way out, before anything is stopped.
harness_on_exit() { harness_at_exit+=("$1"); }

harness_fonts() {
  local file=$1 folder rule
  shift
  (($# > 0)) || set -- /usr/share/fonts/truetype/liberation2 /usr/share/fonts/truetype/dejavu
  {
    echo '<?xml version="1.0"?>'
    echo '<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">'
    echo '<fontconfig>'
    for folder; do echo "  <dir>$folder</dir>"; done
    echo '  <cachedir>/var/cache/fontconfig</cachedir>'
    echo "  <cachedir>${file%/*}/fontconfig-cache</cachedir>"  # where the system's is not writable
    # Debian's defaults, whatever this machine was set to.
    for rule in '<edit name="antialias" mode="append"><bool>true</bool></edit>' \
      '<edit name="hintstyle" mode="append"><const>hintslight</const></edit>' \
      '<edit name="lcdfilter" mode="append"><const>lcddefault</const></edit>'; do
      echo "  <match target=\"pattern\">$rule</match>"
    done
    # The system's aliases and per-face rules; not its rendering choices,
    # nor a user's own configuration.
    for rule in /etc/fonts/conf.d/*.conf; do
      case ${rule##*/} in
        10-* | 11-* | 50-user.conf | 51-local.conf) ;;
        *) echo "  <include ignore_missing=\"yes\">$rule</include>" ;;
      esac
    done
    echo '</fontconfig>'
  } >"$file"
}

harness_finish() {
  local i
  for ((i = ${#harness_at_exit[@]} - 1; i >= 0; i--)); do eval "${harness_at_exit[i]}"; done
  harness_at_exit=()
  harness_stop
  harness_stop_helpers
  if [[ -z ${HARNESS_KEEP:-} && -n $HARNESS_WORK && -d $HARNESS_WORK ]]; then
    rm -rf "$HARNESS_WORK"
  fi
}

harness_stop_helpers() {
  local i
  for ((i = ${#harness_started[@]} - 1; i >= 0; i--)); do harness_end "${harness_started[i]}"; done
  harness_started=()
}

harness_within() {
  local n=$(($1 / 50)) i
  shift
  for ((i = 0; i < n; i++)); do
    "$@" && return 0
    sleep 0.05
  done
  return 1
}

# The OpenGL libraries that are more than the dispatchers Qt's own libraries
# link (Mesa's EGL and GLX, its drivers, LLVM, GBM) mapped by the program,
# one a line; nothing when it draws without them.
harness_gl_stack() {
  grep -oE '[^/ ]*(EGL_mesa|GLX_mesa|libLLVM|libgbm|_dri)[^/ ]*\.so[.0-9]*' "/proc/${1:-$pid}/maps" 2>/dev/null | sort -u
}

# A process of ours is running: it exists and is not a zombie to be reaped.
harness_alive() {
  local p=${1:-$pid} stat
  [[ -n $p ]] || return 1
  stat=$(cat "/proc/$p/stat" 2>/dev/null) || return 1
  stat=${stat##*) }
  [[ ${stat%% *} != Z ]]
}
harness_ended() { ! harness_alive "$@"; }

# Stops process $1: TERM, 3 s, then KILL. Reaps it when it is ours.
harness_end() {
  kill "$1" 2>/dev/null || return 0
  harness_within 3000 harness_ended "$1" || kill -KILL "$1" 2>/dev/null
  wait "$1" 2>/dev/null
}

harness_spawn() {
  "$@" <&0 &  # the caller's input, so that a here-document reaches it
  harness_started+=("$!")
}

harness_kill() {
  local i
  harness_end "$1"
  for i in "${!harness_started[@]}"; do
    [[ ${harness_started[i]} == "$1" ]] && unset 'harness_started[i]'
  done
  harness_started=("${harness_started[@]}")
}

harness_give_up() {
  local log
  harness_log "$1"
  for log in "$HARNESS_WORK"/*.log; do
    [[ -s $log ]] && { echo "--- $log" >&2; cat "$log" >&2; }
  done
  echo "$passed passed, $((failed + 1)) failed"
  exit 1
}

# ---- the display, the buses, the window manager
harness_dpi() { echo "Xft.dpi: $1" | xrdb -merge; }

harness_display() {
  local dpi=${1:-120} screen=${2:-1280x1024x24} file=$HARNESS_WORK/display
  harness_need Xvfb xrdb
  rm -f "$file"
  # The server writes its number to fd 3 once it takes clients.
  Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 "$screen" 3>"$file" 2>"$HARNESS_WORK/xvfb.log" &
  local xvfb=$! i
  harness_started+=("$xvfb")
  for ((i = 0; i < 200; i++)); do
    [[ -s $file ]] && break
    harness_alive "$xvfb" || break
    sleep 0.05
  done
  [[ -s $file ]] || { harness_log "Xvfb did not start"; cat "$HARNESS_WORK/xvfb.log" >&2; return 1; }
  DISPLAY=:$(<"$file")
  export DISPLAY
  unset WAYLAND_DISPLAY
  export QT_QPA_PLATFORM=xcb  # the caller may have chosen offscreen for other tests
  harness_dpi "$dpi" || { harness_log "xrdb failed on $DISPLAY"; return 1; }
}

harness_session_bus() {
  harness_need dbus-daemon
  [[ -d $HARNESS_WORK/runtime ]] || mkdir -m 700 "$HARNESS_WORK/runtime"
  export XDG_RUNTIME_DIR=$HARNESS_WORK/runtime GSETTINGS_BACKEND=memory
  unset AT_SPI_BUS_ADDRESS SESSION_MANAGER
  dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$HARNESS_WORK/bus" 2>"$HARNESS_WORK/dbus.log" &
  harness_started+=("$!")
  harness_within 10000 test -s "$HARNESS_WORK/bus" || { harness_log "the D-Bus session bus did not start"; return 1; }
  DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$HARNESS_WORK/bus")
  export DBUS_SESSION_BUS_ADDRESS
}

harness_a11y_bus() {
  local launcher=/usr/libexec/at-spi-bus-launcher registry=/usr/libexec/at-spi2-registryd
  harness_need dbus-send "$launcher" "$registry"
  "$launcher" --launch-immediately >"$HARNESS_WORK/launcher.log" 2>&1 &
  harness_started+=("$!")
  harness_a11y_address() {
    HARNESS_A11Y_BUS=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
      org.a11y.Bus.GetAddress 2>/dev/null) && HARNESS_A11Y_BUS=${HARNESS_A11Y_BUS// /} && [[ -n $HARNESS_A11Y_BUS ]]
  }
  harness_within 10000 harness_a11y_address || { harness_log "the AT-SPI bus did not start"; return 1; }
  export HARNESS_A11Y_BUS
  # Started here rather than by the bus's activation, so that it is ours to stop.
  "$registry" >"$HARNESS_WORK/registry.log" 2>&1 &
  harness_started+=("$!")
  harness_registry_up() {
    dbus-send --bus="$HARNESS_A11Y_BUS" --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner string:org.a11y.atspi.Registry 2>/dev/null | grep -q true
  }
  harness_within 10000 harness_registry_up || { harness_log "the AT-SPI registry did not start"; return 1; }
}

harness_wm() {
  harness_need wmctrl
  "$@" >"$HARNESS_WORK/wm.log" 2>&1 &
  harness_started+=("$!")
  if ! harness_within 5000 eval 'wmctrl -m >/dev/null 2>&1'; then
    harness_log "the window manager $1 did not start"
    cat "$HARNESS_WORK/wm.log" >&2
    return 1
  fi
}

# openbox, configured here and nowhere else. The mouse bindings are the stock
# ones for the title-bar buttons and the frame's corners and edges.
harness_openbox() {
  harness_need openbox
  local home=$HARNESS_WORK/openbox
  mkdir -p "$home/config"
  cat >"$home/rc.xml" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <placement><policy>Smart</policy></placement>
  <theme><name>Clearlooks</name><titleLayout>NLIMC</titleLayout>
    <keepBorder>yes</keepBorder><animateIconify>no</animateIconify></theme>
  <desktops><number>1</number></desktops>
  <margins><top>0</top><bottom>0</bottom><left>0</left><right>0</right></margins>
  <keyboard/>
  <mouse>
    <dragThreshold>1</dragThreshold>
    <context name="Titlebar">
      <mousebind button="Left" action="Drag"><action name="Move"/></mousebind>
    </context>
    <context name="Titlebar Top Right Bottom Left TLCorner TRCorner BRCorner BLCorner Client">
      <mousebind button="Left" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
    </context>
    <context name="TRCorner BRCorner TLCorner BLCorner">
      <mousebind button="Left" action="Drag"><action name="Resize"/></mousebind>
    </context>
    <context name="Right">
      <mousebind button="Left" action="Drag"><action name="Resize"><edge>right</edge></action></mousebind>
    </context>
    <context name="Bottom">
      <mousebind button="Left" action="Drag"><action name="Resize"><edge>bottom</edge></action></mousebind>
    </context>
    <context name="Iconify">
      <mousebind button="Left" action="Click"><action name="Iconify"/></mousebind>
    </context>
    <context name="Maximize">
      <mousebind button="Left" action="Click"><action name="ToggleMaximize"/></mousebind>
    </context>
    <context name="Close">
      <mousebind button="Left" action="Click"><action name="Close"/></mousebind>
    </context>
  </mouse>
</openbox_config>
EOF
  HOME=$home XDG_CONFIG_HOME=$home/config XDG_CONFIG_DIRS=$home/config \
    harness_wm openbox --config-file "$home/rc.xml"
}

# ---- the program
harness_start() {
  local limit=
  if [[ ${1:-} == -v ]]; then
    limit=$2
    shift 2
  fi
  if [[ -n $limit ]]; then
    (ulimit -v "$limit" && exec "$@") >>"$HARNESS_PROGRAM_LOG" 2>&1 &
  else
    "$@" >>"$HARNESS_PROGRAM_LOG" 2>&1 &
  fi
  pid=$!
  wid=
  harness_status=
}

harness_focused() { [[ $(xdotool getwindowfocus 2>/dev/null) == "$wid" ]]; }

harness_window() {
  local focus=
  if [[ ${1:-} == --focus ]]; then
    focus=1
    shift
  fi
  wid=$(timeout 10 xdotool search --sync --onlyvisible --name "${1:-^Tockwise$}" 2>/dev/null | head -n 1)
  [[ -n $wid ]] || return 1
  [[ -z $focus ]] || harness_within 5000 harness_focused
}

harness_wait_exit() {
  harness_within "${1:-5000}" harness_ended || return 1
  wait "$pid"
  harness_status=$?
  pid=
}

# Runs in the script's own shell, not a subshell, which could not reap the
# program and would see it alive as a zombie.
harness_exits_with() {
  local ms=${2:-5000}
  if ! harness_wait_exit "$ms"; then
    echo "  still running after $((ms / 1000)) s" >&2
    return 1
  fi
  [[ $harness_status -eq $1 ]] || echo "  exit code $harness_status" >&2
  [[ $harness_status -eq $1 ]]
}

harness_stop() {
  if [[ -n $pid ]]; then
    harness_end "$pid"
    pid=
  fi
}

# The program's messages, less Qt's note on XDG_RUNTIME_DIR, when it printed any.
harness_program_messages() {
  if grep -v -e 'XDG_RUNTIME_DIR' "$HARNESS_PROGRAM_LOG" | grep -q .; then
    echo "program's messages:"
    grep -v -e 'XDG_RUNTIME_DIR' "$HARNESS_PROGRAM_LOG" | sed 's/^/  /'
  fi
}

# ---- windows and screenshots
harness_geometry() {
  xwininfo -id "$1" 2>/dev/null | awk '
    /Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
    /Width:/ {w = $NF} /Height:/ {h = $NF}
    END {print x, y, w, h}'
}

# The window manager's frame of window $1: its extents "LEFT RIGHT TOP BOTTOM",
# whether it is framed and mapped, and "X Y W H" of the frame on the screen.
harness_extents() { xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= //; s/,//gp'; }
harness_framed() { [[ -n $(harness_extents "$1") && $(xprop -id "$1" WM_STATE) == *Normal* ]]; }
harness_frame() {
  local l r t b x y w h
  read -r l r t b < <(harness_extents "$1")
  [[ -n ${b:-} ]] || return 1
  read -r x y w h < <(harness_geometry "$1")
  echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}
# Window $1's allowed actions (_NET_WM_ALLOWED_ACTIONS) hold action $2; a list
# that holds some actions, but not $2.
harness_offers() { [[ $(xprop -id "$1" _NET_WM_ALLOWED_ACTIONS) == *_NET_WM_ACTION_$2* ]]; }
harness_offers_no() { harness_offers "$1" "" && ! harness_offers "$1" "$2"; }
# harness_box_checks WM BOX TITLE: what the error box BOX must be under the
# window manager WM: framed with a title bar, captioned TITLE, transient for
# the window, offering neither minimise nor maximise, over the window's middle.
harness_box_checks() {
  local wm=$1 box=$2 title=$3 top caption transient action mx my mw mh bx by bw bh dx dy
  check "$wm frames the box (_NET_FRAME_EXTENTS)" harness_within 5000 harness_framed "$box"
  read -r _ _ top _ < <(harness_extents "$box")
  check "the frame has a title bar (${top:-no} pixels high)" test "${top:-0}" -ge 20
  caption=$(xprop -id "$box" _NET_WM_NAME | sed -n 's/.*= "\(.*\)"$/\1/p')
  check "its caption is the application title \"$title\" (\"$caption\")" test "$caption" == "$title"
  transient=$(xprop -id "$box" WM_TRANSIENT_FOR | sed -n 's/.*# //p')
  check "the box is transient for the window" test "$((transient))" -eq "$wid"
  for action in MINIMIZE MAXIMIZE_VERT; do
    check "$wm offers no _NET_WM_ACTION_$action on the box" harness_offers_no "$box" "$action"
  done
  if read -r mx my mw mh < <(harness_frame "$wid") && read -r bx by bw bh < <(harness_frame "$box"); then
    dx=$((bx + bw / 2 - mx - mw / 2)) dy=$((by + bh / 2 - my - mh / 2))
    check "the box is over the middle of the window (off by $dx,$dy)" test $((dx * dx + dy * dy)) -le $((32 * 32))
  else
    fail "the box is over the middle of the window (no frame to measure)"
  fi
}
# The program's windows the window manager lists other than its main one, in decimal.
harness_other_windows() {
  local id
  for id in $(xprop -root _NET_CLIENT_LIST | sed -n 's/.*# //; s/,/ /gp'); do
    [[ $((id)) -ne $wid && $(xprop -id "$id" _NET_WM_PID) == *" $pid" ]] && echo $((id))
  done
}

harness_shot() {
  timeout 5 import -window "$wid" "$HARNESS_WORK/$1.png" 2>/dev/null || return 1
  /usr/bin/convert "$HARNESS_WORK/$1.png" -crop "$4x$5+$2+$3" +repage rgb:- | md5sum | cut -d' ' -f1
}

harness_changes() {
  local before=$1 i
  shift
  for ((i = 0; i < 100; i++)); do
    [[ $(harness_shot now "$@") != "$before" ]] && return 0
    sleep 0.05
  done
  return 1
}

harness_back_to() {
  local sum=$1 i
  shift
  for ((i = 0; i < 100; i++)); do
    [[ $(harness_shot now "$@") == "$sum" ]] && return 0
    sleep 0.05
  done
  return 1
}

harness_screenshot() {
  import -window "$wid" "png:$1" || return 1
  /usr/bin/convert "$1" -strip "png:$1"  # no time stamps: the same picture gives the same file
}

# ---- as a program
harness_main() {
  local mode=${1:-} dpi=120 bus="" a11y="" wm=""
  shift
  case $mode in run | serve) ;; *)
    echo "usage: $0 run|serve [--bus] [--a11y] [--openbox] [--dpi N] [COMMAND...]" >&2
    exit 2
    ;;
  esac
  while [[ ${1:-} == --* ]]; do
    case $1 in
      --bus) bus=1 ;;
      --a11y) bus=1 a11y=1 ;;
      --openbox) wm=1 ;;
      --dpi) dpi=$2; shift ;;
      --) shift; break ;;
      *) echo "$0: unknown option $1" >&2; exit 2 ;;
    esac
    shift
  done
  [[ $mode == serve || $# -gt 0 ]] || { echo "usage: $0 run [OPTIONS] COMMAND..." >&2; exit 2; }
  harness_init
  harness_display "$dpi" || exit 2
  if [[ -n $bus ]]; then harness_session_bus || exit 2; fi
  if [[ -n $a11y ]]; then harness_a11y_bus || exit 2; fi
  if [[ -n $wm ]]; then harness_openbox || exit 2; fi
  if [[ $mode == serve ]]; then
    echo "DISPLAY=$DISPLAY"
    [[ -n $bus ]] && echo "DBUS_SESSION_BUS_ADDRESS=$DBUS_SESSION_BUS_ADDRESS" && echo "XDG_RUNTIME_DIR=$XDG_RUNTIME_DIR"
    [[ -n $a11y ]] && echo "HARNESS_A11Y_BUS=$HARNESS_A11Y_BUS"
    echo
    while read -r _; do :; done
    exit 0
  fi
  # In the background, so that a signal reaches this shell while it waits;
  # the command is then stopped with the rest.
  "$@" <&0 &
  harness_started+=("$!")
  wait $!
  local status=$?
  unset 'harness_started[-1]'
  exit "$status"
}

if [[ ${BASH_SOURCE[0]} == "$0" ]]; then
  set -uo pipefail
  harness_main "$@"
fi
