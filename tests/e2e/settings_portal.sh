#!/usr/bin/env bash
# settings_portal.sh: the stand-in settings portal (settings_portal.py) for
# the scripts, sourced once harness_init and harness_session_bus have run.
#   start_portal FACTOR [LATER]  serves that text scaling factor on the
#                                session bus; sets portal; sent USR1 it
#                                changes to LATER and tells of the change
#   stop_portal                  stops it
portal=
start_portal() {
  local here
  here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
  harness_spawn /usr/bin/python3 "$here/settings_portal.py" "$@" >"$HARNESS_WORK/portal.out" 2>&1
  portal=$!
  harness_within 10000 grep -q ready "$HARNESS_WORK/portal.out"
}
stop_portal() {
  [[ -n $portal ]] && harness_kill "$portal"
  portal=
}
