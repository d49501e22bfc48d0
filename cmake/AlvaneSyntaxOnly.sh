#!/bin/sh
# Compiler launcher of the header check: the compiler reads, checks and instantiates each header
# but writes no code, which nothing would link; the empty object it leaves stands for the verdict,
# so ninja (and ccache) keep the check incremental. Runs the command line it is given (a compiler,
# or ccache before one) with -fsyntax-only; a precompiled header of the check (a project header
# others are compiled after) is built as given. On a failure it says which header and what to do.
out=
src=
prev=
for arg do
  if [ "$prev" = "-o" ]; then
    out=$arg
  elif [ "$prev" = "-c" ]; then
    src=$arg
  fi
  prev=$arg
done
errors=$(mktemp) || exit
case "$out" in
  *.gch) "$@" 2>"$errors" ;;
  *) "$@" -fsyntax-only 2>"$errors" ;;
esac
status=$?
cat "$errors" >&2
if [ "$status" -ne 0 ]; then
  # A stub names its header and why it is checked; a precompiled header's text names its header.
  # The fix belongs in the file of the first error, which may be a header the checked one includes.
  header=$(sed -n 's/^#include "\(.*\)"$/\1/p' "$src" "${src%.cxx}" 2>/dev/null | head -n 1)
  why=$(sed -n 's|^// checked: ||p' "$src" 2>/dev/null | head -n 1)
  first=$(sed -n 's/^\([^ :]*\.h\):[0-9]*:[0-9]*: \(fatal \)\{0,1\}error: .*/\1/p' "$errors" | head -n 1)
  rm -f "$errors"
  header=${header:-$src}
  first=${first:-$header}
  echo "header check: FAILED $header does not compile on its own, as it must for a file that includes" \
    "it first${why:+ (checked because $why)}: include in $first the headers for what it uses" \
    "(or give back what a header it includes lost)"
  exit "$status"
fi
rm -f "$errors"
case "$out" in
  *.gch) ;;
  *) if [ -n "$out" ]; then : >"$out"; fi ;;
esac
