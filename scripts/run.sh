#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds everything and starts AlvaneCAD (arguments go to the program:
# a drawing file to open).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
"$top/scripts/build.sh"
prog="${ALVANE_BUILD_DIR:-$top/build}/bin/AlvaneCAD"
if [[ ! -x "$prog" ]]; then
  echo "AlvaneCAD: the libraries are built, but the main program is not there yet." >&2
  exit 1
fi
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
  echo "AlvaneCAD: built in $prog, but there is no display to show its window on." >&2
  echo "Start it from a desktop session, or under a virtual X server (xvfb, installed by setup):" >&2
  echo "  xvfb-run -a $prog${*:+ $*}" >&2
  exit 1
fi
exec "$prog" "$@"
