#!/usr/bin/env bash
# The longer run: every target for a million inputs (or ALVANE_FUZZ_INPUTS), with leak detection,
# a per-input time limit that counts as a hang, and a memory limit beyond which an allocation or
# the process counts as a failure.
#   fuzz/long.sh          libFuzzer, guided by coverage, where clang and its libFuzzer runtime are
#                         installed (clang, libclang-rt-14-dev); else the plain run below
#   fuzz/long.sh plain    the plain driver's seeded mutation loop, in the sanitizer build
#                         (build-asan-long, at -O1 -g), every target at once; nothing to install
#   fuzz/long.sh afl      AFL++'s GCC mode (Debian's afl++, its afl-g++-fast keeps the project's
#                         -fexec-charset=CP932) over the plain driver's file form, in build-afl;
#                         corpora and findings in build-afl/fuzz/afl/NAME
#   fuzz/long.sh libfuzzer  libFuzzer with clang's address and undefined behaviour sanitizers, in
#                         build-libfuzzer: the tree is first copied with its narrow literals turned
#                         into CP932 bytes (fuzz/cp932tree.py; clang has no -fexec-charset=CP932),
#                         so seeds and the program's own files mean the same; corpora in
#                         build-libfuzzer/obj/fuzz/libfuzzer/NAME
# Counts, times and corpus sizes are printed per target at the end. ALVANE_FUZZ_MAX_TIME (seconds
# per target) bounds a plain run that cannot wait for the whole million; the counts reached show.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
inputs="${ALVANE_FUZZ_INPUTS:-1000000}"
jobs="${ALVANE_FUZZ_JOBS:-$(nproc)}"
# clang's libFuzzer runtime, where it is installed.
has_libfuzzer() {
  command -v clang++ >/dev/null 2>&1 || return 1
  local rt
  rt="$(clang++ -print-resource-dir 2>/dev/null)/lib/linux/libclang_rt.fuzzer-x86_64.a"
  [[ -f "$rt" ]]
}
if [[ -n "${1:-}" ]]; then
  mode=$1
elif has_libfuzzer; then
  mode=libfuzzer
else
  echo "clang with libFuzzer is not installed (apt-get install clang libclang-rt-14-dev): the plain run, without coverage guidance" >&2
  mode=plain
fi

if [[ "$mode" == plain ]]; then
  # The mutation loop keeps no corpus: the seeds and the mutator's seed regenerate every input.
  ALVANE_FUZZ_BUILD_DIR="${ALVANE_FUZZ_BUILD_DIR:-$top/build-asan-long}" \
    ALVANE_FUZZ_CFLAGS="${ALVANE_FUZZ_CFLAGS:--O1 -g}" ALVANE_FUZZ_LABEL=long ALVANE_FUZZ_SET=all ALVANE_FUZZ_MUTATIONS="$inputs" ALVANE_FUZZ_TIMEOUT="${ALVANE_FUZZ_TIMEOUT:-10}" exec "$top/fuzz/smoke.sh"
fi
if [[ "$mode" == libfuzzer ]]; then
  has_libfuzzer || { echo "clang's libFuzzer is missing: apt-get install clang libclang-rt-14-dev" >&2; exit 2; }
  build="${ALVANE_FUZZ_BUILD_DIR:-$top/build-libfuzzer}"
  python3 "$top/fuzz/cp932tree.py" "$top" "$build/src"
  obj="$build/obj"
  launcher=()
  if command -v ccache >/dev/null 2>&1; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    export CCACHE_BASEDIR="$build/src"
    export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
  fi
  if [[ ! -f "$obj/build.ninja" ]]; then
    CC=clang CXX=clang++ cmake -S "$build/src" -B "$obj" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DALVANE_FUZZ=ON -DALVANE_FUZZ_ENGINE=libfuzzer -DALVANE_SANITIZE=ON -DALVANE_WERROR=ON "${launcher[@]}" >/dev/null
  fi
  cmake --build "$obj" --target fuzz -j "$jobs"
  seeds="$obj/fuzz/seeds"
  rm -rf "$seeds"
  QT_QPA_PLATFORM=offscreen "$obj/fuzz/fuzz_seeds" "$seeds" >/dev/null
  export QT_QPA_PLATFORM=offscreen
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:allocator_may_return_null=0:max_allocation_size_mb=1100"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  export LSAN_OPTIONS="suppressions=$top/fuzz/lsan.supp:print_suppressions=0"
  # Every target's own seeds first: one may start from another's (xyz from pointcloud's).
  while IFS='|' read -r name exe dirs dict own; do
    [[ -n "$name" ]] || continue
    mkdir -p "$seeds/$name"
    : >"$seeds/$name.empty"
    VFUZZ_SEEDS_OUT="$seeds/$name" "$exe" "$seeds/$name.empty" >/dev/null 2>&1 || true
  done <"$obj/fuzz/targets.txt"
  status=0
  while IFS='|' read -r name exe dirs dict own; do
    [[ -n "$name" ]] || continue
    out="$obj/fuzz/libfuzzer/$name"
    rm -rf "$out"
    mkdir -p "$out/corpus"
    IFS=':' read -r -a folders <<<"$dirs"
    existing=()
    for d in "${folders[@]}"; do [[ -d "$d" ]] && existing+=("$d"); done
    args=(-runs="$inputs" -timeout="${ALVANE_FUZZ_TIMEOUT:-10}" -rss_limit_mb=2048 -artifact_prefix="$out/")
    [[ -n "${ALVANE_FUZZ_MAX_TIME:-}" ]] && args+=(-max_total_time="$ALVANE_FUZZ_MAX_TIME")
    [[ -n "$dict" ]] && args+=(-dict="$dict")
    t0=$(date +%s)
    if ! (cd "$out" && "$exe" "${args[@]}" "$out/corpus" "${existing[@]}" >"$out/libfuzzer.log" 2>&1); then
      status=1
    fi
    execs=$(grep -oE '#[0-9]+' "$out/libfuzzer.log" | tail -1 | tr -d '#')
    found=$(find "$out" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'timeout-*' -o -name 'leak-*' -o -name 'oom-*' \) | wc -l)
    echo "fuzz long $name: ${execs:-?} inputs in $(($(date +%s) - t0)) s, corpus $(ls "$out/corpus" | wc -l) files, $found findings"
  done <"$obj/fuzz/targets.txt"
  exit "$status"
fi
if [[ "$mode" != afl ]]; then
  echo "usage: $0 [plain|afl|libfuzzer]" >&2
  exit 2
fi

command -v afl-fuzz >/dev/null || { echo "AFL++ is missing: apt-get install afl++" >&2; exit 2; }
build="${ALVANE_FUZZ_BUILD_DIR:-$top/build-afl}"
if [[ ! -f "$build/build.ninja" ]]; then
  CC=afl-gcc-fast CXX=afl-g++-fast cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DALVANE_FUZZ=ON -DALVANE_FUZZ_ENGINE=afl -DALVANE_WERROR=ON >/dev/null
fi
AFL_USE_ASAN=1 AFL_USE_UBSAN=1 cmake --build "$build" --target fuzz -j "$jobs"
seeds="$build/fuzz/seeds"
rm -rf "$seeds"
QT_QPA_PLATFORM=offscreen "$build/fuzz/fuzz_seeds" "$seeds" >/dev/null
export QT_QPA_PLATFORM=offscreen AFL_SKIP_CPUFREQ=1 AFL_NO_UI=1 AFL_I_DONT_CARE_ABOUT_MISSING_CRASHES=1
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:symbolize=0:allocator_may_return_null=0:max_allocation_size_mb=1100"
# Every target's own seeds first: one may start from another's (xyz from pointcloud's).
while IFS='|' read -r name exe dirs dict own; do
  [[ -n "$name" ]] || continue
  mkdir -p "$seeds/$name"
  VFUZZ_SEEDS_OUT="$seeds/$name" "$exe" --mutations 0 >/dev/null 2>&1 || true
done <"$build/fuzz/targets.txt"
while IFS='|' read -r name exe dirs dict own; do
  [[ -n "$name" ]] || continue
  out="$build/fuzz/afl/$name"
  in="$out/in"
  rm -rf "$out"
  mkdir -p "$in"
  IFS=':' read -r -a folders <<<"$dirs"
  for d in "${folders[@]}"; do [[ -d "$d" ]] && find "$d" -type f -size -256k -exec cp -t "$in" {} +; done
  [[ -n "$(ls -A "$in")" ]] || printf 'x' >"$in/empty"
  args=(-i "$in" -o "$out/findings" -t 10000 -m none -E "$inputs")
  [[ -n "$dict" ]] && args+=(-x "$dict")
  t0=$(date +%s)
  afl-fuzz "${args[@]}" -- "$exe" --timeout 0 @@ >"$out/afl.log" 2>&1 || true
  afl-cmin -i "$out/findings/default/queue" -o "$out/corpus" -- "$exe" --timeout 0 @@ >/dev/null 2>&1 || true
  crashes=$(find "$out/findings/default/crashes" -type f -name 'id*' 2>/dev/null | wc -l)
  hangs=$(find "$out/findings/default/hangs" -type f -name 'id*' 2>/dev/null | wc -l)
  execs=$(grep -E '^execs_done' "$out/findings/default/fuzzer_stats" 2>/dev/null | awk '{print $3}')
  echo "fuzz long $name: ${execs:-?} inputs in $(($(date +%s) - t0)) s, corpus $(ls "$out/corpus" 2>/dev/null | wc -l) files, $crashes crashes, $hangs hangs"
done <"$build/fuzz/targets.txt"
