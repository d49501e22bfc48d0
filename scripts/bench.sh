#!/usr/bin/env bash
# Builds the benchmarks (never part of the test run) and runs them all, one result a line.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="${ALVANE_BENCH_DIR:-$top/build-bench}"
"$top/scripts/setup.sh"
ALVANE_BUILD_DIR="$build" ALVANE_BUILD_TYPE=Release "$top/scripts/build.sh" -DALVANE_BENCH=ON
export QT_QPA_PLATFORM=offscreen
shopt -s nullglob
for b in "$build"/bench/*_bench; do
  "$b" --benchmark_format=console 2>/dev/null | grep -E '^[A-Za-z]' | grep -vE '^(Run on|CPU|Load|Benchmark|-)' || true
done
