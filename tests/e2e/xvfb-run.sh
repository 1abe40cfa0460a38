#!/usr/bin/env bash
# xvfb-run.sh COMMAND...
# Runs COMMAND against a private X server (harness.sh): Xvfb on a free display
# number, 1280x1024 at 24 bits, no window manager, with Xft.dpi set to 120 as
# on the screen the window was designed for. Stops that server afterwards,
# also when COMMAND fails or this script is interrupted, and exits with
# COMMAND's status (2 when the server could not start).
if [[ $# -eq 0 ]]; then
  echo "usage: $0 COMMAND..." >&2
  exit 2
fi
exec bash "$(dirname "${BASH_SOURCE[0]}")/harness.sh" run -- "$@"
