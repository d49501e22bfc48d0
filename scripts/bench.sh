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
# Every line that names its aim (or goal) is printed again at the end, under its benchmark's
# name: the figures of record, each beside its floor, from this one run.
aims=$(mktemp)
trap 'rm -f "$growth" "$aims"' EXIT
for b in "$build"/bench/*_bench; do
  name=$(basename "$b")
  echo "== $name"
  if grep -q -a benchmark_format "$b"; then
    "$b" --benchmark_format=console 2>&1 | tee "$growth.out" || status=$?
  elif [[ "$name" == calc_growth_bench ]]; then
    "$b" 2>&1 | tee "$growth" "$growth.out" || status=$?
  else
    "$b" 2>&1 | tee "$growth.out" || status=$?
  fi
  if grep -qE '\((aim|goal) ' "$growth.out"; then
    { echo "$name"; grep -E '\((aim|goal) ' "$growth.out" | sed 's/^ */  /'; } >>"$aims"
  fi
done
rm -f "$growth.out"
echo "== the aims beside their floors, $(nproc) processors, load $(cut -d' ' -f1-3 /proc/loadavg):"
cat "$aims"
if grep -q "OVER" "$growth"; then
  echo "== calculations growing faster than linear:"
  grep "OVER" "$growth"
  status=1
fi
exit "$status"
