#!/usr/bin/env bash
# starts its own X server
# mutter_contrast_test.sh BINARY
# GNOME's High Contrast turned on and off while the program runs under
# GNOME's compositor (mutter headless with its XWayland, on a private
# session bus; keys through its remote-desktop interface, the screen read
# through its screen cast, mutter_control.py), with fonts-liberation2 as the
# only fonts: through XWayland as GNOME's settings daemon names the theme
# (gsd-xsettings serving XSETTINGS Net/ThemeName from the setting
# org.gnome.desktop.a11y.interface high-contrast, set with gsettings in a
# dconf of the test's own), natively as the settings portal tells of that
# setting (xdg-desktop-portal with GNOME's backend, xdg-desktop-portal-gnome).
# Turned on, every caption and field stands at least 7:1 against its ground;
# then, after Sum, Add and the list focused, every text at least 7:1 and the
# list's focus rectangle at least 3:1; turned off, the window is the
# design's again, pixel for pixel.
set -uo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/harness.sh"
. "$(dirname "${BASH_SOURCE[0]}")/mutter_desktop.sh"

here=$(cd "$(dirname "$0")" && pwd)
harness_binary "$@"
gsd=/usr/libexec/gsd-xsettings portal=/usr/libexec/xdg-desktop-portal portal_gnome=/usr/libexec/xdg-desktop-portal-gnome
harness_need "$portal" "$portal_gnome" gdbus dbus-send mutter Xwayland pipewire wireplumber gst-launch-1.0 gsettings "$gsd" xrdb import convert identify
mutter_desktop_need
within_5s() { harness_within 5000 "$@"; }
export FONTCONFIG_FILE=$here/../qt/fonts/liberation-only.conf

# ---- a desktop of its own: bus, pipewire, mutter with XWayland
harness_init
work=$HARNESS_WORK
# Set before the bus starts: dconf's service, started by the bus, writes the
# settings under this home and never into the machine's.
mkdir -p "$work/home/config"
export HOME=$work/home XDG_CONFIG_HOME=$work/home/config XDG_DATA_HOME=$work/home/data
export XDG_STATE_HOME=$work/home/state XDG_CACHE_HOME=$work/home/cache
harness_session_bus || exit 2
unset DISPLAY WAYLAND_DISPLAY XAUTHORITY QT_QPA_PLATFORM GTK_THEME
mutter_desktop tockwise-contrast
mutter_control "$python"
Tab=ff09 Down=ff54 Alt=ffe9 s=73 a=61 l=6c zero=30 two=32 three=33

# Rectangles of the window's client area at 120 dpi, as in looks_test.sh:
# captions and fields, then the boxes, their seconds and the list's entry.
captions=(
  "Time 1:" 35 31 76 26  "min: of Time 1" 36 56 29 18  "sec: of Time 1" 98 56 29 18
  "Time 2:" 35 173 76 26  "min: of Time 2" 36 198 29 18  "sec: of Time 2" 98 198 29 18
  minedit1 40 80 27 18  secedit1 102 80 27 18  minedit2 40 222 27 18  secedit2 102 222 27 18
  "Add to list" 28 127 133 26  Sum 37 276 115 24  Difference 37 305 114 24  Delete 192 267 133 26
  Quit 111 414 133 26  Total: 200 311 59 26
)
shown=("result box" 52 345 84 20  "result seconds" 27 370 133 21  "total box" 216 345 84 21
  "total seconds" 191 370 133 21  "the list's entry" 203 39 110 19)
focus_rectangle=("the list's focus rectangle" 202 38 112 1)
below_fields=(0 115 353 350)

# contrast IMAGE LEAST DX DY RECTANGLES...: contrast.py on the rectangles moved by DX,DY.
contrast() {
  local image=$1 least=$2 dx=$3 dy=$4 i args=()
  shift 4
  while (($#)); do
    args+=("$1" $(($2 + dx)) $(($3 + dy)) "$4" "$5")
    shift 5
  done
  "$python" "$here/contrast.py" "$image" "$least" "${args[@]}"
}
# The program's work with the keys: 02:30 in Time 1, Alt+S, Alt+A, Alt+L and Down.
work_it() {
  keys $zero $two $Tab $three $zero
  keys +$Alt $s
  keys +$Alt $a
  keys +$Alt $l
  keys $Down
  sleep 0.5
}
crop_sum() {  # crop_sum IMAGE DX DY: the part below the fields
  convert "$1" -crop "${below_fields[2]}x${below_fields[3]}+$((below_fields[0] + $2))+$((below_fields[1] + $3))" \
    +repage rgb:- | md5sum | cut -d' ' -f1
}

# Waits up to 5 s for a rectangle of the window to show the picture it had.
# ==== XWayland, Net/ThemeName from a settings daemon
echo "-- through mutter's XWayland ($xdisplay)"
export DISPLAY=$xdisplay XAUTHORITY=$xauth_file QT_QPA_PLATFORM=xcb
# GNOME's settings in a dconf of their own; 120 dpi as Large Text gives it
# (gsd-xsettings serves Xft/DPI from the text scaling factor).
high_contrast() { GSETTINGS_BACKEND=dconf gsettings set org.gnome.desktop.a11y.interface high-contrast "$1"; }
GSETTINGS_BACKEND=dconf gsettings set org.gnome.desktop.interface text-scaling-factor 1.25
high_contrast false
harness_dpi 120
GSETTINGS_BACKEND=dconf harness_spawn "$gsd" >"$work/gsd-xsettings.log" 2>&1
daemon=$!
sleep 2  # gsd-xsettings takes the XSETTINGS selection
harness_start "$binary"
if harness_window && within_5s harness_framed "$wid"; then
  sleep 0.5
  design=$(harness_shot d "${below_fields[@]}")
  high_contrast true
  if check "XWayland: High Contrast on changes the window while it runs" harness_changes "$design" "${below_fields[@]}"; then
    sleep 0.3
    harness_screenshot "$work/xwayland-on.png"
    check "XWayland: every caption and field is at least 7:1" contrast "$work/xwayland-on.png" 7 0 0 "${captions[@]}"
    high_contrast false
    check "XWayland: High Contrast off: the design's look again, pixel for pixel" harness_back_to "$design" "${below_fields[@]}"
    high_contrast true
    harness_changes "$design" "${below_fields[@]}"
    work_it
    harness_screenshot "$work/xwayland-worked.png"
    check "XWayland: every text is at least 7:1" contrast "$work/xwayland-worked.png" 7 0 0 "${captions[@]}" "${shown[@]}"
    check "XWayland: the list's focus rectangle is at least 3:1" \
      contrast "$work/xwayland-worked.png" 3 0 0 "${focus_rectangle[@]}"
  fi
else
  fail "XWayland: the window maps, framed"
fi
harness_stop
harness_kill "$daemon"
unset DISPLAY XAUTHORITY QT_QPA_PLATFORM

# ==== native Wayland, GNOME's setting through the settings portal
echo "-- natively on Wayland ($wayland)"
high_contrast false
# The portal with GNOME's backend alone, both reading the same dconf.
mkdir -p "$work/portals"
cp /usr/share/xdg-desktop-portal/portals/gnome.portal "$work/portals/"
export XDG_CURRENT_DESKTOP=GNOME
GSETTINGS_BACKEND=dconf WAYLAND_DISPLAY=$wayland harness_spawn "$portal_gnome" >"$work/portal-gnome.log" 2>&1
owned() {  # owned NAME: someone holds the bus name (asked without starting anyone)
  dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner "string:$1" 2>/dev/null | grep -q true
}
harness_within 10000 owned org.freedesktop.impl.portal.desktop.gnome || harness_give_up "xdg-desktop-portal-gnome did not start"
GSETTINGS_BACKEND=dconf WAYLAND_DISPLAY=$wayland XDG_DESKTOP_PORTAL_DIR=$work/portals \
  harness_spawn "$portal" -r >"$work/portal.log" 2>&1
harness_within 10000 owned org.freedesktop.portal.Desktop || harness_give_up "xdg-desktop-portal did not start"
portal_reads() {
  gdbus call --session --dest org.freedesktop.portal.Desktop --object-path /org/freedesktop/portal/desktop \
    --method org.freedesktop.portal.Settings.Read org.gnome.desktop.a11y.interface high-contrast 2>/dev/null |
    grep -q false
}
harness_within 10000 portal_reads || harness_give_up "the settings portal does not serve GNOME's high-contrast"

# WxH+X+Y round the pixels where image $1 and image $2 differ ("" if nowhere).
differ() {
  local box
  box=$(convert "$1" "$2" -alpha off -compose difference -composite -colorspace gray -threshold 3% \
    -format '%@' info: 2>/dev/null)
  [[ $box == 0x0+* ]] || echo "$box"
}
shot_until_not() {  # shot_until_not SHOT OTHER: up to 5 s
  local i
  for ((i = 0; i < 25; i++)); do
    tell shot "$1" && [[ -n $(differ "$1" "$2") ]] && return 0
    sleep 0.2
  done
  return 1
}
desktop=$work/desktop.png window=$work/native.png
if tell shot "$desktop"; then
  # No decoration of Qt's own, so that what appears is the client area; at
  # the designed density.
  harness_start env WAYLAND_DISPLAY=$wayland QT_QPA_PLATFORM=wayland QT_WAYLAND_DISABLE_WINDOWDECORATION=1 \
    QT_WAYLAND_FORCE_DPI=120 "$binary"
  if shot_until_not "$window" "$desktop" && sleep 0.7 && tell shot "$window"; then
    place=$(differ "$desktop" "$window")
    IFS='x+' read -r w h x y <<<"$place"
    check "natively: the window appears at its size ($place)" test "$w $h" == "353 465"
    design=$(crop_sum "$window" "$x" "$y")
    high_contrast true
    on=$work/native-on.png
    for ((i = 0; i < 25; i++)); do
      tell shot "$on" && [[ $(crop_sum "$on" "$x" "$y") != "$design" ]] && break
      sleep 0.2
    done
    if check "natively: High Contrast on changes the window while it runs" test "$(crop_sum "$on" "$x" "$y")" != "$design"; then
      sleep 0.3
      tell shot "$on"
      check "natively: every caption and field is at least 7:1" contrast "$on" 7 "$x" "$y" "${captions[@]}"
      high_contrast false
      off=$work/native-off.png
      for ((i = 0; i < 25; i++)); do
        tell shot "$off" && [[ $(crop_sum "$off" "$x" "$y") == "$design" ]] && break
        sleep 0.2
      done
      check "natively: High Contrast off: the design's look again, pixel for pixel" \
        test "$(crop_sum "$off" "$x" "$y")" == "$design"
      high_contrast true
      sleep 1
      work_it
      tell shot "$work/native-worked.png"
      check "natively: every text is at least 7:1" contrast "$work/native-worked.png" 7 "$x" "$y" "${captions[@]}" "${shown[@]}"
      check "natively: the list's focus rectangle is at least 3:1" \
        contrast "$work/native-worked.png" 3 "$x" "$y" "${focus_rectangle[@]}"
    fi
  else
    fail "natively: the window appears"
  fi
  harness_stop
else
  fail "natively: a screen-cast frame of the empty desktop"
fi

harness_program_messages
checks_done
