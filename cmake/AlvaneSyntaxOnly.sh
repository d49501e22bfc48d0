#!/bin/sh
# Compiler launcher of the header check: the compiler reads, checks and instantiates each header
# but writes no code, which nothing would link; the empty object it leaves stands for the verdict,
# so ninja (and ccache) keep the check incremental. Runs the command line it is given (a compiler,
# or ccache before one) with -fsyntax-only.
out=
prev=
for arg do
  if [ "$prev" = "-o" ]; then
    out=$arg
  fi
  prev=$arg
done
"$@" -fsyntax-only || exit
if [ -n "$out" ]; then
  : >"$out"
fi
