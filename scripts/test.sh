#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds everything and runs every test.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="${ALVANE_BUILD_DIR:-$top/build}"
start=$(date +%s)
"$top/scripts/setup.sh"
"$top/scripts/build.sh"
built=$(date +%s)
echo "build time: $((built - start)) s (setup and build)"
export QT_QPA_PLATFORM=offscreen
cd "$build"
status=0
# A test that waits on a window nobody answers must fail, not hold the run.
ctest --output-on-failure --timeout 300 -j "$(nproc)" "$@" || status=$?
echo "test time: $(($(date +%s) - built)) s"
# The fuzz smoke run under the sanitizers, in its own build folder; ALVANE_FUZZ_SMOKE=0 skips it.
if [[ "${ALVANE_FUZZ_SMOKE:-1}" != 0 ]]; then
  "$top/fuzz/smoke.sh" || status=$?
fi
exit "$status"
