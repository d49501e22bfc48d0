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
case "$out" in
  *.gch) "$@" ;;
  *) "$@" -fsyntax-only ;;
esac
status=$?
if [ "$status" -ne 0 ]; then
  # A stub names its header and why it is checked; a precompiled header's text names its header.
  header=$(sed -n 's/^#include "\(.*\)"$/\1/p' "$src" "${src%.cxx}" 2>/dev/null | head -n 1)
  why=$(sed -n 's|^// checked: ||p' "$src" 2>/dev/null | head -n 1)
  echo "header check: FAILED ${header:-$src} does not compile on its own, as it must for a file that" \
    "includes it first: include in it the headers for what it uses${why:+ (checked because $why:" \
    "give back what the header it includes lost, or include it here)}"
  exit "$status"
fi
case "$out" in
  *.gch) ;;
  *) if [ -n "$out" ]; then : >"$out"; fi ;;
esac
