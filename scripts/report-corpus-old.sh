#!/usr/bin/env bash
# The report corpus's texts as an older tree writes them: the corpus test and the records of this
# tree are put into a worktree of that commit, built there and run, and the texts go to a folder
# beside the kept ones, to be compared with them (diff -r). A difference the history names as
# meant is written again here in the commit that says why; any other is a regression.
#
#   scripts/report-corpus-old.sh [commit [worktree [out]]]
#     commit    the older tree (default a1d432c0, the tree before the field tables)
#     worktree  where its worktree is (made when missing; default ../corpus-old beside this tree)
#     out       the folder for its texts (default build/report-corpus-old)
# ALVANE_JOBS caps the parallel compiles, as for scripts/build.sh.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
commit="${1:-a1d432c0}"
old="${2:-$top/../corpus-old}"
out="${3:-$top/build/report-corpus-old}"

if [[ ! -d "$old" ]]; then
  git -C "$top" worktree add --detach "$old" "$commit"
fi
old=$(cd "$old" && pwd)
# The renderer and the records of this tree; its makers stay here, being written against today's
# calculations.
mkdir -p "$old/tests/reports" "$old/tests/data/reports"
cp "$top/tests/reports/ReportCorpusTest.cpp" "$top/tests/reports/ReportCorpusRecords.h" \
  "$top/tests/reports/CMakeLists.txt" "$old/tests/reports/"
# The test fixtures it includes that the older tree does not have yet, and theirs in turn.
fixtures="$top/VSurvComp/tests"
pending=("$old/tests/reports/ReportCorpusTest.cpp" "$old/tests/reports/ReportCorpusRecords.h")
while ((${#pending[@]})); do
  file="${pending[0]}"
  pending=("${pending[@]:1}")
  for h in $(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file"); do
    if [[ -f "$fixtures/$h" && ! -f "$old/VSurvComp/tests/$h" ]]; then
      cp "$fixtures/$h" "$old/VSurvComp/tests/$h"
      pending+=("$old/VSurvComp/tests/$h")
    fi
  done
done
rm -rf "$old/tests/reports/records" "$old/tests/data/reports/records"
cp -r "$top/tests/data/reports/records" "$old/tests/data/reports/records"
if ! grep -q "tests/reports" "$old/CMakeLists.txt"; then
  printf '\nadd_subdirectory(tests/reports)\n' >>"$old/CMakeLists.txt"
fi

build="$old/build"
if [[ ! -f "$build/build.ninja" ]]; then
  launcher=()
  if command -v ccache >/dev/null 2>&1; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    export CCACHE_BASEDIR="$old"
    export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
  fi
  cmake -S "$old" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG"
else
  cmake "$build" >/dev/null
fi
cmake --build "$build" -j "${ALVANE_JOBS:-$(nproc)}" --target ReportCorpusTests

rm -rf "$out"
mkdir -p "$out"
(cd "$build/tests" && QT_QPA_PLATFORM=offscreen ALVANE_REPORT_CORPUS_OUT="$out" \
  ./ReportCorpusTests --gtest_filter='ReportCorpus.EveryOutputOfEveryStoredKindAsKept')
echo "texts of $commit in $out; compare: diff -r $out $top/tests/data/reports"
