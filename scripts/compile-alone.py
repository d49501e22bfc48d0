#!/usr/bin/env python3
"""Compiles project source files each on its own, as a build without unity batches and without
precompiled headers would: each file must bring in every header it uses itself. The headers are
checked by the build (ALVANE_HEADER_CHECK); this covers the sources, which are too many to
recompile alone on every CI run: the test command checks the ones a change touched (--changed).

Usage: scripts/compile-alone.py [-j N] [--build DIR] [--changed] [REGEX...]
  Takes each source's command line from DIR's compile commands (build-alone/ beside the tree,
  configured there once with ALVANE_UNITY=OFF when it has none; a unity build folder such as
  build/ gives each target's batch command, whose flags are every one of its sources' flags) and
  runs it with -fsyntax-only and no precompiled header. REGEX limits the sources to those whose
  path matches; --changed to those git sees changed: in the working tree, on the branch since it
  left main, or, with neither, in the last commit. Prints each failing file with its first
  errors; exits non-zero when any fails.
"""
import argparse
import concurrent.futures
import json
import os
import re
import shlex
import subprocess
import sys
import time

top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# Options that only make sense for the object a build writes: the output, its dependency file and
# the precompiled header.
DROP_WITH_VALUE = {"-include", "-o", "-MF", "-MT", "-MQ"}
DROP = {"-Winvalid-pch", "-c", "-MD", "-MMD"}


def git(*args):
    r = subprocess.run(["git", "-C", top, *args], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    return r.stdout.split("\n") if r.returncode == 0 else None


def changed_sources():
    """Absolute paths of the .cpp files a change touched; None when git cannot tell."""
    if git("rev-parse", "--git-dir") is None:
        return None
    names = set(git("diff", "--name-only", "HEAD") or [])
    names |= set(git("ls-files", "--others", "--exclude-standard") or [])
    base = None
    for ref in ("main", "origin/main"):
        out = git("merge-base", "HEAD", ref)
        if out and out[0]:
            base = out[0]
            break
    head = (git("rev-parse", "HEAD") or [""])[0]
    if base and base != head:
        names |= set(git("diff", "--name-only", base, "HEAD") or [])
    elif not {n for n in names if n}:
        names |= set(git("diff", "--name-only", "HEAD~1", "HEAD") or [])
    return sorted(os.path.join(top, n) for n in names if n.endswith(".cpp") and os.path.isfile(os.path.join(top, n)))


def object_of(argv):
    return argv[argv.index("-o") + 1] if "-o" in argv else ""


def entries_for(build):
    """(source, directory, argv) for every project source DIR compiles, batches opened up."""
    commands = json.load(open(os.path.join(build, "compile_commands.json")))
    out = []
    batch_of = {}
    for e in commands:
        argv = shlex.split(e["command"]) if "command" in e else list(e["arguments"])
        f = e["file"]
        if "/Unity/" in f:
            m = re.search(r"/CMakeFiles/([^/]+)\.dir/Unity/", object_of(argv) or f)
            if m:
                batch_of.setdefault(m.group(1), (e["directory"], argv, f))
            continue
        if f.startswith(top + os.sep) and not f.startswith(build + os.sep):
            out.append((f, e["directory"], argv))
    listed = os.path.join(build, "unity_sources.txt")
    if batch_of and os.path.exists(listed):
        for line in open(listed, encoding="utf-8"):
            parts = line.rstrip("\n").split("\t")
            if len(parts) == 2 and parts[0] in batch_of:
                directory, argv, batch = batch_of[parts[0]]
                out.append((parts[1], directory, [parts[1] if a == batch else a for a in argv]))
    seen = set()
    unique = []
    for item in out:
        if item[0] not in seen:
            seen.add(item[0])
            unique.append(item)
    return unique


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("-j", type=int, default=os.cpu_count() or 2)
    ap.add_argument("--build", default=os.path.join(top, "build-alone"))
    ap.add_argument("--changed", action="store_true")
    ap.add_argument("patterns", nargs="*")
    args = ap.parse_args()
    build = os.path.abspath(args.build)
    start = time.time()
    wanted = None
    if args.changed:
        wanted = changed_sources()
        if wanted is None:
            print("compile-alone: not a git checkout, no changed sources to check")
            return 0
        if not wanted:
            print("compile-alone: no changed sources")
            return 0
    commands = os.path.join(build, "compile_commands.json")
    if not os.path.exists(commands):
        subprocess.run(["cmake", "-S", top, "-B", build, "-G", "Ninja", "-DALVANE_UNITY=OFF"],
                       check=True, stdout=subprocess.DEVNULL)
    entries = [e for e in entries_for(build)
               if (wanted is None or e[0] in wanted)
               and (not args.patterns or any(re.search(p, e[0]) for p in args.patterns))]
    if wanted is not None:
        # A changed source no target compiles (a file of a disabled part) has nothing to check.
        missing = sorted(set(wanted) - {e[0] for e in entries})
        for f in missing:
            print(f"compile-alone: {os.path.relpath(f, top)} is compiled by no target of {build}")

    def check(entry):
        f, directory, argv = entry
        out = []
        i = 0
        while i < len(argv):
            a = argv[i]
            if a in DROP_WITH_VALUE:
                i += 2
                continue
            if a == "-Xclang" and i + 3 < len(argv) and argv[i + 1] in ("-include-pch", "-include"):
                i += 4
                continue
            if a in DROP or a.startswith("-include"):
                i += 1
                continue
            out.append(a)
            i += 1
        # The compiler itself, not a launcher before it.
        while len(out) > 1 and os.path.basename(out[0]) in ("ccache", "sccache"):
            out.pop(0)
        # Only whether the file compiles is asked here; its warnings are the build's business.
        out[1:1] = ["-fsyntax-only", "-w"]
        r = subprocess.run(out, cwd=directory, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        return f, r.returncode, r.stdout

    failed = 0
    with concurrent.futures.ThreadPoolExecutor(args.j) as pool:
        for f, rc, text in pool.map(check, entries):
            if rc != 0:
                failed += 1
                errors = [l for l in text.splitlines() if " error: " in l or "fatal error:" in l][:5]
                print(f"FAILED {os.path.relpath(f, top)}\n  " + "\n  ".join(errors), flush=True)
    print(f"{len(entries) - failed} of {len(entries)} sources compile on their own ({time.time() - start:.0f} s)")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
