#!/usr/bin/env bash
# Applies .clang-format to the files given, or with --all to every C++ file the repository holds.
#   scripts/format.sh FILE...     format these files in place
#   scripts/format.sh --all       format the whole tree
#   scripts/format.sh --check     list the files whose layout differs, exit 1 when any does
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
tool="${CLANG_FORMAT:-$(command -v clang-format || command -v clang-format-14 || true)}"
if [[ -z "$tool" ]]; then
  echo "clang-format is not installed (Debian: apt-get install clang-format)" >&2
  exit 2
fi
case "${1:-}" in
  --all)
    git ls-files -z '*.cpp' '*.h' | xargs -0 -n 50 -P "$(nproc)" "$tool" -i --style=file
    ;;
  --check)
    bad=0
    while IFS= read -r -d '' f; do
      if ! "$tool" --style=file --dry-run -Werror "$f" >/dev/null 2>&1; then
        echo "$f"
        bad=1
      fi
    done < <(git ls-files -z '*.cpp' '*.h')
    exit "$bad"
    ;;
  "")
    echo "usage: scripts/format.sh FILE... | --all | --check" >&2
    exit 2
    ;;
  *)
    "$tool" -i --style=file "$@"
    ;;
esac
