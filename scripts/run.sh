#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds everything and starts AlvaneCAD.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
"$top/scripts/build.sh"
prog="${ALVANE_BUILD_DIR:-$top/build}/bin/AlvaneCAD"
if [[ -x "$prog" ]]; then
  exec "$prog" "$@"
fi
echo "AlvaneCAD: the libraries are built, but the main program is not there yet." >&2
exit 1
