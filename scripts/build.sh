#!/usr/bin/env bash
# Configures (once) and builds the whole tree into build/ (programs and data in build/bin);
# ALVANE_JOBS caps the parallel compiles (all processors by default).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="${ALVANE_BUILD_DIR:-$top/build}"
type="${ALVANE_BUILD_TYPE:-RelWithDebInfo}"
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  # Paths relative to the tree, so a fresh clone elsewhere still finds its objects in the cache.
  export CCACHE_BASEDIR="$top"
  export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
  export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
fi
flags=()
# ALVANE_DEBUG_INFO=0: optimised code without debug information (the test command's build), at
# ALVANE_OPT (-O2 unless given).
if [[ "${ALVANE_DEBUG_INFO:-1}" == 0 && "$type" == RelWithDebInfo ]]; then
  opt="${ALVANE_OPT:--O2}"
  flags=(-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$opt -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="$opt -DNDEBUG")
fi
if [[ ! -f "$build/build.ninja" ]]; then
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="$type" "${launcher[@]}" "${flags[@]}" "$@"
elif (($#)); then
  cmake -S "$top" -B "$build" "$@"
fi
# ALVANE_BUILD_LATER (a regular expression of build outputs): those are left out, for a build of
# everything after it (the test command builds the header check and the benchmarks beside its
# tests, which need neither).
if [[ -n "${ALVANE_BUILD_LATER:-}" ]]; then
  cmake --build "$build" --target build.ninja
  # The targets of "all", folder by folder, less those the expression names.
  mapfile -t first < <(python3 - "$build" "$ALVANE_BUILD_LATER" <<'PY'
import re, subprocess, sys
build, later = sys.argv[1], re.compile(sys.argv[2])
def inputs(target):
    out = subprocess.run(["ninja", "-C", build, "-t", "query", target], capture_output=True, text=True,
                         check=True).stdout.splitlines()
    names, taking = [], False
    for line in out:
        if line.startswith("  input:"):
            taking = True
        elif line.startswith("  outputs:") or not line.startswith("    "):
            taking = False
        elif taking:
            names.append(line.strip())
    return names
todo, seen = ["all"], set()
while todo:
    for name in inputs(todo.pop()):
        if name in seen or later.search(name):
            continue
        seen.add(name)
        if name == "all" or name.endswith("/all"):
            todo.append(name)
        else:
            print(name)
PY
)
  cmake --build "$build" -j "${ALVANE_JOBS:-$(nproc)}" --target "${first[@]}"
else
  cmake --build "$build" -j "${ALVANE_JOBS:-$(nproc)}"
fi
