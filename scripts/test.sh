#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds everything and runs every test.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="${ALVANE_BUILD_DIR:-$top/build}"
source "$top/scripts/cputime.sh"
start=$(date +%s)
"$top/scripts/setup.sh"
# The tests need no debug information, which makes the compile slower and the link much slower,
# nor -O2's last passes: at -O1 the libraries compile in three quarters of the time and the tests
# run 4 % slower (the benchmarks build at -O3 in a folder of their own). A build folder configured
# before keeps its own settings. The build also compiles project headers
# on their own: those a change since the base can have broken (all of them when the base is not in
# the history, or with ALVANE_HEADER_CHECK_ALL=1). A warning in the project's own code fails it.
# The benchmarks are built (not run) with the rest, so that ./scripts/bench.sh always builds.
# The tests need neither the header check nor the benchmarks: those are built after the tests'
# programs, beside the tests.
header_scope=changed
if [[ "${ALVANE_HEADER_CHECK_ALL:-0}" != 0 ]]; then
  header_scope=all
fi
ALVANE_BUILD_LATER='_HeaderCheck|AlvaneHeaderCheck|^bench/' ALVANE_DEBUG_INFO="${ALVANE_DEBUG_INFO:-0}" \
  ALVANE_OPT="${ALVANE_OPT:--O1}" "$top/scripts/build.sh" -DALVANE_HEADER_CHECK=ON -DALVANE_WERROR=ON \
  -DALVANE_HEADER_CHECK_SCOPE="$header_scope" -DALVANE_BENCH=ON
built=$(date +%s)
built_cpu=$(alvane_cpu_now)
echo "build time: $((built - start)) s (setup and build of the programs and tests), ${built_cpu} CPU s"
status=0
# The tests spend about half their time waiting (on windows, child programs and files), so the
# builds and compiles that they do not need run beside them, at a lower priority than theirs:
# - the rest of the build (the header check and the benchmarks), then the sources compiled alone:
#   the build compiles sources in batches with a precompiled header, so a source that leans on a
#   batch-mate's or the precompiled header's includes still builds; the sources changed since the
#   main this submission started from (.ci/alone-base), and those that may need what a changed
#   header lost, are compiled each on its own, without either (all of them:
#   scripts/compile-alone.py);
# - the fuzz smoke run's sanitizer build, in a build folder of its own.
# What they print follows the tests' summaries.
alone_log=$(mktemp)
(
  me=$BASHPID
  renice -n 10 -p "$me" >/dev/null 2>&1 || true
  checks_start=$(date +%s)
  status=0
  cmake --build "$build" -j "${ALVANE_JOBS:-$(nproc)}" || status=$?
  echo "header check and benchmarks build time: $(($(date +%s) - checks_start)) s (beside the tests), $(alvane_cpu_now "$me") CPU s"
  alone_start=$(date +%s)
  alone_cpu=$(alvane_cpu_now "$me")
  python3 "$top/scripts/compile-alone.py" --changed --build "$build" -j "$(nproc)" || status=$?
  echo "compile-alone time: $(($(date +%s) - alone_start)) s (beside the tests), $(($(alvane_cpu_now "$me") - alone_cpu)) CPU s"
  exit "$status"
) >"$alone_log" 2>&1 &
alone_pid=$!
fuzz_pid=""
if [[ "${ALVANE_FUZZ_SMOKE:-1}" != 0 ]]; then
  fuzz_log=$(mktemp)
  (
    renice -n 10 -p "$BASHPID" >/dev/null 2>&1 || true
    ALVANE_FUZZ_BUILD_ONLY=1 ALVANE_FUZZ_MAIN_BUILT=1 "$top/fuzz/smoke.sh"
  ) >"$fuzz_log" 2>&1 &
  fuzz_pid=$!
fi
export QT_QPA_PLATFORM=offscreen
# The tests' temporary files go to a folder of this run's own: whatever a test program leaves
# behind is found there (and no run beside this one is taken for it).
outer_tmp="${TMPDIR:-}"
tests_tmp=$(mktemp -d "${TMPDIR:-/tmp}/alvane-tests-XXXXXX")
export TMPDIR="$tests_tmp"
cd "$build"
# ctest starts the tests that took longest last time first, so that no long one starts last and
# holds the run alone; a fresh build folder takes the times kept in tests/ctest-costs.txt (its
# own measurements replace them as it runs).
costs="$build/Testing/Temporary/CTestCostData.txt"
if [[ ! -f "$costs" && -f "$top/tests/ctest-costs.txt" ]]; then
  mkdir -p "$(dirname "$costs")"
  grep -v '^#' "$top/tests/ctest-costs.txt" >"$costs"
fi
# A test that waits on a window nobody answers must fail, not hold the run. The tests spend about
# half their time waiting (on windows, child programs and files), so twice as many run as there
# are processors: on two cores the phase took twice its CPU time.
jobs=$((2 * $(nproc)))
# CTest runs a test program once a suite, so a test that skips (a peer tool missing) leaves its suite
# passed: the skipped ones are named here from the run's log.
alvane_list_skipped() {
  local names
  names=$(grep -ahoE '^\[  SKIPPED \] [^ ]+\.[^ ]+' "$build/Testing/Temporary/LastTest.log" 2>/dev/null |
    sed 's/^\[  SKIPPED \] //' | sort -u || true)
  if [[ -n "$names" ]]; then
    echo "skipped $1 tests ($(echo "$names" | wc -l)): $(echo "$names" | tr '\n' ' ')"
  fi
}
alone=$(date +%s)
alone_cpu=$(alvane_cpu_now)
ctest --output-on-failure --timeout 300 -j "$jobs" -LE xcb "$@" || status=$?
echo "test time: $(($(date +%s) - alone)) s, $(($(alvane_cpu_now) - alone_cpu)) CPU s"
alvane_list_skipped offscreen
# The end-to-end tests once more on X servers of their own with a window manager (label xcb),
# the builds beside the tests going on.
xcb_start=$(date +%s)
xcb_cpu=$(alvane_cpu_now)
ctest --output-on-failure -j "$jobs" -L xcb "$@" || status=$?
echo "xcb test time: $(($(date +%s) - xcb_start)) s, $(($(alvane_cpu_now) - xcb_cpu)) CPU s"
alvane_list_skipped xcb
wait "$alone_pid" || status=$?
cat "$alone_log"
rm -f "$alone_log"
if [[ -n "$fuzz_pid" ]]; then
  wait "$fuzz_pid" || true
  sed 's/^fuzz build time:/fuzz build time (beside the tests):/' "$fuzz_log"
  rm -f "$fuzz_log"
fi
# Every test program removes the folders and files it made; Qt's own runtime folder, made when
# XDG_RUNTIME_DIR is not set, is not a test's.
left=$(find "$tests_tmp" -mindepth 1 -maxdepth 1 ! -name 'runtime-*' -printf '%f\n' | sort)
if [[ -n "$left" ]]; then
  echo "FAILED tests left in the temporary folder (each test program must remove what it makes):"
  echo "$left" | sed 's/^/  /'
  status=1
fi
rm -rf "$tests_tmp" || true
if [[ -n "$outer_tmp" ]]; then export TMPDIR="$outer_tmp"; else unset TMPDIR; fi
# The fuzz smoke run under the sanitizers, in its own build folder; ALVANE_FUZZ_SMOKE=0 skips it.
# After the build beside the tests its own build has nothing left to do; a build that failed
# there fails here again, with its errors last.
if [[ "${ALVANE_FUZZ_SMOKE:-1}" != 0 ]]; then
  "$top/fuzz/smoke.sh" || status=$?
fi
exit "$status"
