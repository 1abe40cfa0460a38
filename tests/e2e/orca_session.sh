#!/usr/bin/env bash
# orca_session.sh: a private desktop with a real screen reader, for tests.
#
# Sourced:  . orca_session.sh; orca_session_start || exit 1; ...; orca_session_stop
# Called:   orca_session.sh COMMAND...   (runs COMMAND inside the session)
#
# Starts Xvfb on a free display (-noreset, Xft.dpi 120), a private D-Bus
# session bus, the AT-SPI bus and registry, speech-dispatcher whose only
# output module writes each utterance as one line to $ORCA_SPEECH, and Orca
# with fresh settings. Everything runs under $ORCA_WORK; orca_session_stop
# ends what was started, in the reverse order, and removes the directory
# (kept when ORCA_KEEP is set).
#
# What is heard is the text that reached the synthesizer: an utterance Orca
# cancelled before speech-dispatcher handed it on never appears, as it
# would not be heard. $ORCA_DEBUG holds Orca's own log ("SPEECH OUTPUT"
# lines and the events that caused them) for finding out why.
#
# Exports DISPLAY, DBUS_SESSION_BUS_ADDRESS, ORCA_A11Y_BUS, ORCA_WORK,
# ORCA_SPEECH, ORCA_DEBUG, ORCA_PID. The display and the buses are those of
# harness.sh, whose traps (harness_init) stop all of it on exit; ORCA_WORK is
# the harness's work directory.
# Needs the Debian packages xvfb, x11-xserver-utils, dbus, at-spi2-core,
# speech-dispatcher and orca.

# shellcheck source=harness.sh
. "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

orca_session_log() { echo "orca_session: $*" >&2; }

# Waits up to $1 tenths of a second for "${@:2}" to succeed.
orca_session_wait() {
  local ms=$(($1 * 100))
  shift
  harness_within "$ms" "$@" 2>/dev/null
}

orca_session_start() {
  local tool
  for tool in Xvfb xrdb dbus-daemon dbus-send speech-dispatcher /usr/bin/orca /usr/bin/python3 \
    /usr/libexec/at-spi-bus-launcher /usr/libexec/at-spi2-registryd; do
    command -v "$tool" >/dev/null || { orca_session_log "$tool is not installed"; return 2; }
  done
  [[ -n ${ORCA_KEEP:-} ]] && HARNESS_KEEP=1
  harness_init
  ORCA_WORK=$HARNESS_WORK
  ORCA_SPEECH=$ORCA_WORK/speech.txt
  ORCA_DEBUG=$ORCA_WORK/orca-debug.txt
  export ORCA_WORK ORCA_SPEECH ORCA_DEBUG
  : >"$ORCA_SPEECH"
  mkdir -m 700 "$ORCA_WORK/home"
  # Nothing of the caller's desktop may leak in: no bus, no settings, no cache.
  export HOME=$ORCA_WORK/home
  export XDG_CONFIG_HOME=$ORCA_WORK/home/.config XDG_CACHE_HOME=$ORCA_WORK/home/.cache XDG_DATA_HOME=$ORCA_WORK/home/.local/share
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
  unset WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS SPEECHD_ADDRESS NO_AT_BRIDGE

  harness_display 120 || return 1
  harness_session_bus || return 1
  harness_a11y_bus || return 1
  ORCA_A11Y_BUS=$HARNESS_A11Y_BUS
  export ORCA_A11Y_BUS

  # speech-dispatcher with one module: sd_generic running printf, one line per
  # utterance (line breaks inside an utterance become spaces), in UTF-8 in
  # each language Orca may speak. The module
  # splits a message at its delimiters followed by a space, so the only
  # delimiter is a control character that never occurs. It still opens an
  # audio device at start: libao's null driver.
  local conf=$ORCA_WORK/speechd delim
  delim=$(printf '\001')
  mkdir -p "$conf/modules"
  echo 'default_driver=null' >"$HOME/.libao"
  cat >"$conf/speechd.conf" <<EOF
LogLevel 3
LogDir "$ORCA_WORK"
Timeout 0
AudioOutputMethod "libao"
DefaultModule capture
AddModule "capture" "sd_generic" "capture.conf"
DefaultLanguage "en"
DefaultVoiceType "MALE1"
DefaultPunctuationMode "none"
EOF
  cat >"$conf/modules/capture.conf" <<EOF
Debug 0
GenericExecuteSynth "{ printf '%s' \\'\$DATA\\' | tr '\\\\n' ' '; echo; } >> '$ORCA_SPEECH'"
GenericMaxChunkLength 100000
GenericDelimiters "$delim"
GenericLanguage "en" "en" "utf-8"
GenericLanguage "de" "de" "utf-8"
GenericLanguage "fr" "fr" "utf-8"
AddVoice "en" "MALE1" "capture"
AddVoice "de" "MALE1" "capture"
AddVoice "fr" "MALE1" "capture"
DefaultVoice "capture"
EOF
  local sock=$ORCA_WORK/runtime/speechd.sock
  harness_spawn speech-dispatcher -s -t 0 -C "$conf" -c unix_socket -S "$sock" -P "$ORCA_WORK/speechd.pid" \
    -L "$ORCA_WORK" </dev/null >"$ORCA_WORK/speechd.out" 2>&1
  orca_session_wait 100 test -S "$sock" || { orca_session_log "speech-dispatcher did not start"; cat "$ORCA_WORK"/speech-dispatcher.log >&2; return 1; }
  export SPEECHD_ADDRESS=unix_socket:$sock

  # Fresh preferences: speech on, verbose. Key echo is off so that the
  # transcript holds what the program says rather than the keys pressed.
  mkdir -p "$ORCA_WORK/orca-prefs"
  cat >"$ORCA_WORK/orca-prefs/user-settings.conf" <<'EOF'
{
  "general": {
    "enableSpeech": true,
    "speechServerFactory": "orca.speechdispatcherfactory",
    "speechServerInfo": ["Default Synthesizer", "default"],
    "enableKeyEcho": false,
    "enableEchoByCharacter": false,
    "enableEchoByWord": false,
    "enableBraille": false,
    "enableBrailleMonitor": false,
    "enableSound": false,
    "enableTutorialMessages": false,
    "speechVerbosityLevel": 1,
    "messagesAreDetailed": true,
    "onlySpeakDisplayedText": false,
    "profile": ["Default", "default"],
    "startingProfile": ["Default", "default"],
    "activeProfile": ["Default", "default"]
  },
  "keybindings": {},
  "pronunciations": {},
  "profiles": {"default": {"profile": ["Default", "default"]}}
}
EOF
  # Orca's own launcher, with three changes. It must neither refuse to start
  # nor kill when another session on this machine runs an Orca (it looks them
  # up by process name for the same user, and every session here is root);
  # it is named orca-session so that those do not see it either; and its
  # debug log is line-buffered so that it can be read while it runs.
  cat >"$ORCA_WORK/launch-orca.py" <<'PY'
import sys
with open("/usr/bin/orca") as f:
    src = f.read()
for old, new in [
    ("def otherOrcas():", "def otherOrcas():\n    return []\n\ndef _otherOrcas():"),
    ("setProcessName('orca')", "setProcessName('orca-session')"),
    ("open(args.debug_file, 'w')", "open(args.debug_file, 'w', buffering=1)"),
]:
    if old not in src:
        sys.exit("launch-orca: /usr/bin/orca has changed: no " + repr(old))
    src = src.replace(old, new)
sys.argv[0] = "/usr/bin/orca"
exec(compile(src, "/usr/bin/orca", "exec"), {"__name__": "__main__"})
PY
  harness_spawn /usr/bin/python3 "$ORCA_WORK/launch-orca.py" -u "$ORCA_WORK/orca-prefs" --debug-file="$ORCA_DEBUG" \
    </dev/null >"$ORCA_WORK/orca.log" 2>&1
  ORCA_PID=$!
  export ORCA_PID
  # Orca says "Screen reader on." once it has connected to the speech server.
  orca_session_wait 300 grep -q . "$ORCA_SPEECH" || {
    orca_session_log "Orca did not speak within 30 s"
    tail -n 20 "$ORCA_WORK/orca.log" >&2
    return 1
  }
  return 0
}

# Whether Orca is still running (it may have died on an odd object).
orca_session_alive() { [[ -n ${ORCA_PID:-} ]] && kill -0 "$ORCA_PID" 2>/dev/null; }

# Ends the program and everything orca_session_start started, in the reverse
# order (Orca and speech-dispatcher leave on TERM; 3 s, then KILL), and
# removes $ORCA_WORK unless ORCA_KEEP is set. sd_generic leaves with
# speech-dispatcher, the AT-SPI bus's own dbus-daemon with its launcher.
orca_session_stop() { harness_finish; }

if [[ ${BASH_SOURCE[0]} == "$0" ]]; then
  set -uo pipefail
  [[ $# -gt 0 ]] || { echo "usage: $0 COMMAND..." >&2; exit 2; }
  orca_session_start || exit 1
  "$@"
  exit $?
fi
