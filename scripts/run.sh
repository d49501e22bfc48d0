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
# Without a display the program itself says so and shows how to start it under Xvfb.
exec "$prog" "$@"
