#!/usr/bin/env bash
# The fuzz smoke run: builds the readers and their fuzz targets with clang under libFuzzer and the
# address and undefined behaviour sanitizers (pointer overflow among them) in their own build
# folder (only what the targets link), writes the seeds, and runs every target on its seeds plus a
# fixed number of mutations from a fixed seed. Prints the inputs and time per target and the whole
# time; exits non-zero on any crash, sanitizer report, leak, hang or reader/writer disagreement,
# and before any run when a target has no seed from the program's own writers.
# Clang has no -fexec-charset=CP932: it builds a copy of the tree whose narrow literals already
# hold the program's CP932 bytes (fuzz/cp932tree.py), so seeds and files mean the same as in the
# program. A warning of clang's in the readers fails the build, as GCC's do in the program's.
# The targets that drive dialogs and plug-ins (and the seed writer) come from the program's own
# build and run there on the plain driver without sanitizers: building every dialog a second time
# would cost the run more than all the rest, for readers the sanitizer build already covers
# target by target.
# Every target runs on all its seeds every time; only those a change since its base (as for the
# header check and the sources compiled alone) can have made behave otherwise run their mutations
# (fuzz/mutation_scope.py): a target built from a changed file (a source or a header its objects
# read), one whose seed inputs changed (its fixture folders, its dictionary, the target that
# writes seeds it reads), one built from a folder whose CMakeLists.txt changed, and every target
# when what all of them read changed (the top and fuzz/ CMakeLists.txt, cmake/'s build code, the
# scripts that build and run the targets, their lists and suppressions, the seed writer's own
# files; not a check's own script, the choice among them), without a base
# (a shallow clone), or in a run given its own seed, count, flags or sanitizer options. With the
# same binary, seed and inputs a mutation run only repeats the base's. A line says which rule
# chose the list.
#   ALVANE_FUZZ_ALL        1: every target runs its mutations whatever changed
#   ALVANE_JOBS            parallel compiles (the number of processors)
#   ALVANE_FUZZ_BUILD_DIR  the build folder (build-asan beside the tree: the copy in src/, the
#                          build in obj/, failing inputs in failures/)
#   ALVANE_BUILD_DIR       the program's own build folder (build beside the tree; built if missing)
#   ALVANE_FUZZ_SET        readers (the default) or all: every target in the sanitizer build
#   ALVANE_FUZZ_MUTATIONS  mutations per target (400)
#   ALVANE_FUZZ_SEED       the mutator's seed (1)
#   ALVANE_FUZZ_JOBS       targets run at once (the number of processors)
#   ALVANE_FUZZ_TIMEOUT    seconds one input may take before it counts as a hang (20)
#   ALVANE_FUZZ_MAX_TIME   seconds a target may run before it stops and reports its count (none)
#   ALVANE_FUZZ_BUILD_ONLY 1: build the targets and stop (the test command builds them beside its
#                          tests and runs the smoke run after them)
#   ALVANE_FUZZ_MAIN_BUILT 1: the program's own build folder's targets are built already
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="${ALVANE_FUZZ_BUILD_DIR:-$top/build-asan}"
main="${ALVANE_BUILD_DIR:-$top/build}"
set_name="${ALVANE_FUZZ_SET:-readers}"
mutations="${ALVANE_FUZZ_MUTATIONS:-400}"
seed="${ALVANE_FUZZ_SEED:-1}"
label="${ALVANE_FUZZ_LABEL:-smoke}"
source "$top/scripts/cputime.sh"
start=$(date +%s)

command -v clang++ >/dev/null 2>&1 &&
  [[ -f "$(clang++ -print-resource-dir)/lib/linux/libclang_rt.fuzzer-x86_64.a" ]] || {
  echo "fuzz smoke: clang with libFuzzer is missing (apt-get install clang libclang-rt-14-dev; scripts/setup.sh installs them)" >&2
  exit 2
}
python3 "$top/fuzz/cp932tree.py" "$top" "$build/src"
obj="$build/obj"
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="$build/src"
  export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
  export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
fi
# Unoptimised and without debug information the sanitizer build compiles several times faster
# than at -O1 -g, which matters more to CI than how fast a few thousand inputs run; reports still
# name every function. ALVANE_FUZZ_CFLAGS="-O1 -g" gives line numbers.
cflags="${ALVANE_FUZZ_CFLAGS:--O0 -g0}"
# libFuzzer's edge counters guide a few hundred mutations as well as the comparison tracing
# does, and without it the unoptimised targets run three times faster (fuzz/long.sh keeps it).
coverage="-fno-sanitize-coverage=trace-cmp,indirect-calls"
if [[ ! -f "$obj/build.ninja" ]] || ! grep -q "^CMAKE_CXX_FLAGS_DEBUG:STRING=$cflags\$" "$obj/CMakeCache.txt" ||
  ! grep -q "^ALVANE_FUZZ_SET:UNINITIALIZED=$set_name\$" "$obj/CMakeCache.txt" ||
  ! grep -q "^CMAKE_CXX_FLAGS:STRING=$coverage\$" "$obj/CMakeCache.txt"; then
  CC=clang CXX=clang++ cmake -S "$build/src" -B "$obj" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS="$coverage" -DCMAKE_C_FLAGS="$coverage" \
    -DCMAKE_CXX_FLAGS_DEBUG="$cflags" -DCMAKE_C_FLAGS_DEBUG="$cflags" -DALVANE_SANITIZE=ON -DALVANE_FUZZ=ON \
    -DALVANE_FUZZ_ENGINE=libfuzzer -DALVANE_FUZZ_SET="$set_name" -DALVANE_WERROR=ON "${launcher[@]}" >/dev/null
fi
cmake --build "$obj" --target fuzz -j "${ALVANE_JOBS:-$(nproc)}"
lists=("$obj/fuzz/targets.txt")
writer="$obj/fuzz/fuzz_seeds"
if [[ "$set_name" == readers ]]; then
  [[ -f "$main/build.ninja" ]] || "$top/scripts/build.sh"
  # The test command builds the program's own targets first and goes on building in that folder
  # beside this build: a second build there at once would share its logs.
  [[ "${ALVANE_FUZZ_MAIN_BUILT:-0}" == 1 ]] || cmake --build "$main" --target fuzz -j "${ALVANE_JOBS:-$(nproc)}"
  lists+=("$main/fuzz/targets.txt")
  writer="$main/fuzz/fuzz_seeds"
fi
built=$(date +%s)
built_cpu=$(alvane_cpu_now)
echo "fuzz build time: $((built - start)) s, ${built_cpu} CPU s"
if [[ "${ALVANE_FUZZ_BUILD_ONLY:-0}" == 1 ]]; then
  exit 0
fi

# The targets that run their mutations, chosen before the sanitizer options below are set: a run
# given options of its own is no replay of the base's.
builds=("$obj:${lists[0]}")
[[ "$set_name" == readers ]] && builds+=("$main:${lists[1]}")
mutated=$(mktemp)
trap 'rm -f "$mutated"' EXIT
python3 "$top/fuzz/mutation_scope.py" "$top" "$build/src" "$mutated" "$writer" "${builds[@]}"

export QT_QPA_PLATFORM=offscreen
# Leaks count; one allocation beyond 1.1 GB, or a process beyond 2 GB, is a failure rather than a
# null or a swapping machine; the first report ends the run.
export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=0:max_allocation_size_mb=1100:hard_rss_limit_mb=2048:abort_on_error=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:abort_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$top/fuzz/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

# Every list's targets take their writer's seeds from their own build folder.
for list in "${lists[@]}"; do
  rm -rf "$(dirname "$list")/seeds"
done
"$writer" "$(dirname "${lists[0]}")/seeds" >/dev/null
for list in "${lists[@]:1}"; do
  cp -a "$(dirname "${lists[0]}")/seeds" "$(dirname "$list")/seeds"
done
work=$(mktemp -d)
trap 'rm -rf "$work" "$mutated"' EXIT
parallel="${ALVANE_FUZZ_JOBS:-$(nproc)}"
timeout="${ALVANE_FUZZ_TIMEOUT:-20}"

# One target: its line of the list in, its result line (or its failure) into $work/NAME.result.
run_target() {
  local engine=$1 name=$2 exe=$3 dirs=$4 dict=$5 own=$6
  local folders args t0 ms count summary runs seeded
  IFS=':' read -r -a folders <<<"$dirs"
  # A target's own count holds in the smoke run; a run given a count gives it to every target,
  # except those that take their seeds only. A target no change can have altered takes its seeds.
  count=$mutations
  if [[ "$own" == seeds ]] || ! grep -qxF "$name" "$mutated"; then count=0; elif [[ -n "$own" && -z "${ALVANE_FUZZ_MUTATIONS:-}" ]]; then count=$own; fi
  if [[ "$engine" == libfuzzer ]]; then
    local existing=()
    for d in "${folders[@]}"; do [[ -d "$d" ]] && existing+=("$d"); done
    # libFuzzer reads the folders with all they hold below them, and counts each seed a run.
    seeded=$(find "${existing[@]}" -type f | wc -l)
    runs=$((seeded + count))
    mkdir -p "$work/$name/corpus"
    # The writer's seeds run first, in the order of the folders, and all of them stay to be
    # mutated: by default libFuzzer shuffles the seeds, runs the smallest first (the fixtures,
    # mostly) and keeps only those that reach new code, so a fixture could stand in for a
    # writer's seed that holds more.
    args=(-runs="$runs" -seed="$seed" -timeout="$timeout" -max_len=262144 -rss_limit_mb=2048 -malloc_limit_mb=1100
      -shuffle=0 -prefer_small=0 -keep_seed=1 -artifact_prefix="$work/$name/" -print_final_stats=0)
    [[ -n "$dict" ]] && args+=(-dict="$dict")
    [[ -n "${ALVANE_FUZZ_MAX_TIME:-}" ]] && args+=(-max_total_time="$ALVANE_FUZZ_MAX_TIME")
    args+=("$work/$name/corpus" "${existing[@]}")
  else
    args=(--mutations "$count" --seed "$seed" --timeout "$timeout" --max-len 262144 --name "$name")
    [[ -n "$dict" ]] && args+=(--dict "$dict")
    [[ -n "${ALVANE_FUZZ_MAX_TIME:-}" ]] && args+=(--max-time "$ALVANE_FUZZ_MAX_TIME")
    args+=("${folders[@]}")
  fi
  t0=$(date +%s%N)
  # The run does the set-up of its seeds again, as it always has: after it the calculation
  # targets run their inputs in up to half the time. It writes them into a folder of its own, so
  # that a target reading another's seeds never meets one being written.
  mkdir -p "$work/$name/rewritten"
  if (cd "$work/$name" && VFUZZ_SEEDS_OUT="$work/$name/rewritten" "$exe" "${args[@]}") >"$work/$name.log" 2>&1; then
    ms=$((($(date +%s%N) - t0) / 1000000))
    if [[ "$engine" == libfuzzer ]]; then
      summary="$(grep -oE '^Done [0-9]+ runs' "$work/$name.log" | grep -oE '[0-9]+') inputs ($seeded seeds, $count mutations, libFuzzer)"
    else
      summary=$(grep -E "^$name: [0-9]" "$work/$name.log" | sed "s/^$name: //")
    fi
    printf 'fuzz %s %-11s %s (%d.%d s with start-up)\n' "$label" "$name" "$summary" $((ms / 1000)) $((ms % 1000 / 100)) \
      >"$work/$name.result"
  else
    {
      echo "fuzz $label $name: FAILED"
      tail -n 60 "$work/$name.log"
      for f in "$work/$name"/crash-* "$work/$name"/hang-* "$work/$name"/timeout-* "$work/$name"/leak-* \
        "$work/$name"/oom-* "$work/$name"/slow-unit-*; do
        if [[ -f "$f" ]]; then
          mkdir -p "$build/failures"
          cp "$f" "$build/failures/$name-$(basename "$f")"
          echo "input kept in $build/failures/$name-$(basename "$f")"
        fi
      done
    } >"$work/$name.result"
    return 1
  fi
}

status=0
# A target whose seeds need its own set-up (the calculation types, the viewer's point files)
# writes them into its writer folder before any target runs: a target may start from another's
# (the XYZ reader from the viewer's point files), and every one is checked to have some.
seed_target() {
  local engine=$1 name=$2 exe=$3 seeds=$4
  mkdir -p "$seeds/$name" "$work/$name"
  # One empty input: libFuzzer takes a path that is no regular file for a corpus folder.
  : >"$work/$name.empty"
  local args=(--mutations 0 "$work/$name.empty")
  [[ "$engine" == libfuzzer ]] && args=("$work/$name.empty")
  # A writer that fails (a seed its own reader refuses) fails the run like any other finding.
  (cd "$work/$name" && VFUZZ_SEEDS_OUT="$seeds/$name" "$exe" "${args[@]}") >"$work/$name.seeding.log" 2>&1 ||
    touch "$work/$name.seeding-failed"
}

# The sanitizer build's targets run under libFuzzer; the program build's on the plain driver.
engine_of() { if [[ "$1" == "${lists[0]}" ]]; then echo libfuzzer; else echo plain; fi; }

for list in "${lists[@]}"; do
  while IFS='|' read -r name exe dirs dict own; do
    [[ -n "$name" ]] || continue
    seed_target "$(engine_of "$list")" "$name" "$exe" "$(dirname "$list")/seeds" &
    while (($(jobs -rp | wc -l) >= parallel)); do wait -n || true; done
  done <"$list"
done
wait
for f in "$work"/*.seeding-failed; do
  [[ -e "$f" ]] || continue
  name=$(basename "$f" .seeding-failed)
  echo "fuzz $label $name: FAILED writing its seeds"
  tail -n 30 "$work/$name.seeding.log"
  status=1
done
((status == 0)) || exit 1

# A target whose seeds come only from fixtures or from nothing starts from whatever its tests
# happened to keep: the run fails before any target runs, naming each one.
unseeded=()
for list in "${lists[@]}"; do
  while IFS='|' read -r name exe dirs dict own; do
    [[ -n "$name" ]] || continue
    IFS=':' read -r -a folders <<<"$dirs"
    found=0
    for d in "${folders[@]}"; do
      [[ "$d" == "$(dirname "$list")/seeds/"* && -d "$d" ]] || continue
      found=$((found + $(find "$d" -type f | wc -l)))
    done
    ((found > 0)) || unseeded+=("$name")
  done <"$list"
done
if ((${#unseeded[@]})); then
  for name in "${unseeded[@]}"; do
    echo "fuzz $label $name: FAILED: no seed from the program's writers (give it some in fuzz_seeds, fuzz/VFuzzSeeds*.cpp, or have the target write them into \$VFUZZ_SEEDS_OUT)"
  done
  exit 1
fi
echo "fuzz $label seeds time: $(($(date +%s) - built)) s, $(($(alvane_cpu_now) - built_cpu)) CPU s"

names=()
for list in "${lists[@]}"; do
  while IFS='|' read -r name exe dirs dict own; do
    [[ -n "$name" ]] || continue
    names+=("$name")
    run_target "$(engine_of "$list")" "$name" "$exe" "$dirs" "$dict" "$own" &
    while (($(jobs -rp | wc -l) >= parallel)); do wait -n || status=1; done
  done <"$list"
done
while (($(jobs -rp | wc -l) > 0)); do wait -n || status=1; done
for name in "${names[@]}"; do cat "$work/$name.result" 2>/dev/null || { echo "fuzz $label $name: no result"; status=1; }; done
echo "fuzz $label time: $(($(date +%s) - start)) s (build $((built - start)) s, runs $(($(date +%s) - built)) s, $(($(alvane_cpu_now) - built_cpu)) CPU s)"
exit "$status"
