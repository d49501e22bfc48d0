#!/usr/bin/env python3
"""Compiles every project source file on its own, as a build without unity batches and without
precompiled headers would: each file must bring in every header it uses itself. The headers are
checked by the build (ALVANE_HEADER_CHECK); this covers the sources, which are too many to
recompile on every CI run.

Usage: scripts/compile-alone.py [-j N] [REGEX...]
  Configures build-alone/ beside the tree once (ALVANE_UNITY=OFF) for its compile commands, then
  runs each source's command with -fsyntax-only and no precompiled header; REGEX limits the
  sources to those whose path matches. Prints each failing file with its first errors; exits
  non-zero when any fails.
"""
import argparse
import concurrent.futures
import json
import os
import re
import shlex
import subprocess
import sys

top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("-j", type=int, default=os.cpu_count() or 2)
    ap.add_argument("--build", default=os.path.join(top, "build-alone"))
    ap.add_argument("patterns", nargs="*")
    args = ap.parse_args()
    commands = os.path.join(args.build, "compile_commands.json")
    if not os.path.exists(commands):
        subprocess.run(["cmake", "-S", top, "-B", args.build, "-G", "Ninja", "-DALVANE_UNITY=OFF"],
                       check=True, stdout=subprocess.DEVNULL)
    entries = []
    for e in json.load(open(commands)):
        f = e["file"]
        if not f.startswith(top + os.sep) or f.startswith(args.build + os.sep) or "/unity_" in f:
            continue
        if args.patterns and not any(re.search(p, f) for p in args.patterns):
            continue
        entries.append(e)
    if any("/Unity/" in e["file"] for e in json.load(open(commands))):
        sys.exit(f"{args.build} builds in unity batches: configure it with -DALVANE_UNITY=OFF")

    def check(e):
        argv = shlex.split(e["command"]) if "command" in e else list(e["arguments"])
        out = []
        i = 0
        while i < len(argv):
            a = argv[i]
            if a in ("-include", "-o") or (a == "-Xclang" and i + 1 < len(argv) and argv[i + 1] == "-include-pch"):
                i += 2 if a != "-Xclang" else 4
                continue
            if a in ("-Winvalid-pch", "-c") or a.startswith("-include"):
                i += 1
                continue
            out.append(a)
            i += 1
        out.insert(1, "-fsyntax-only")
        r = subprocess.run(out, cwd=e["directory"], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        return e["file"], r.returncode, r.stdout

    failed = 0
    with concurrent.futures.ThreadPoolExecutor(args.j) as pool:
        for f, rc, text in pool.map(check, entries):
            if rc != 0:
                failed += 1
                errors = [l for l in text.splitlines() if " error: " in l][:5]
                print(f"FAILED {os.path.relpath(f, top)}\n  " + "\n  ".join(errors), flush=True)
    print(f"{len(entries) - failed} of {len(entries)} sources compile on their own")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
