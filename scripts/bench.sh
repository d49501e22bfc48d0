#!/usr/bin/env bash
# Builds the benchmarks alone (never part of the test run) in their own Release folder and runs
# them all. The machine must be set up already (./scripts/setup.sh); this script installs nothing.
# Google Benchmark programs get the console format; the plain drivers in bench/ take their own
# arguments (record counts), so they run with none.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="${ALVANE_BENCH_DIR:-$top/build-bench}"
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="$top"
  export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
fi
if [[ ! -f "$build/build.ninja" ]]; then
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DALVANE_BENCH=ON "${launcher[@]}"
fi
cmake --build "$build" --target benchmarks -j "${ALVANE_JOBS:-$(nproc)}"
export QT_QPA_PLATFORM=offscreen
shopt -s nullglob
status=0
# The calculation growth table marks a family whose time grows over 15x a decade; those are
# listed again at the end, where they cannot be missed.
growth=$(mktemp)
trap 'rm -f "$growth"' EXIT
for b in "$build"/bench/*_bench; do
  echo "== $(basename "$b")"
  if grep -q -a benchmark_format "$b"; then
    "$b" --benchmark_format=console || status=$?
  elif [[ "$(basename "$b")" == calc_growth_bench ]]; then
    "$b" | tee "$growth" || status=$?
  else
    "$b" || status=$?
  fi
done
if grep -q "OVER" "$growth"; then
  echo "== calculations growing faster than linear:"
  grep "OVER" "$growth"
  status=1
fi
exit "$status"
