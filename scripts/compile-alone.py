#!/usr/bin/env python3
"""Compiles project source files each on its own, as a build without unity batches and without
precompiled headers would: each file must bring in every header it uses itself. The headers are
checked by the build (ALVANE_HEADER_CHECK); this covers the sources, which are too many to
recompile alone on every CI run: the test command checks the ones a change touched (--changed).

Usage: scripts/compile-alone.py [-j N] [--build DIR] [--changed [--every-user]] [REGEX...]
  Takes each source's command line from DIR's compile commands (build-alone/ beside the tree,
  configured there once with ALVANE_UNITY=OFF when it has none; a unity build folder such as
  build/ gives each target's batch command, whose flags are every one of its sources' flags) and
  runs it with -fsyntax-only and no precompiled header. REGEX limits the sources to those whose
  path matches. Prints each failing file with its first errors and what to do about it; exits
  non-zero when any fails.

  --changed checks what a change can have broken, since a base: on a branch with commits of its
  own, where it left main; otherwise (main itself, as CI checks it out) the main this
  submission started from, the commit .ci/alone-base names. Uncommitted files count too. It checks
  - every source changed since the base, and
  - every other source that includes a header changed since the base, directly or through other
    headers (the headers its object's compile read, as ninja recorded them in DIR, narrowed to
    those the source's own includes reach), when that header lost what the source may need: an
    include that nothing else the source reaches brings in (the compiler's own dependency list,
    -M, says whether it still comes through a system header), or a name the source's own text
    uses that no other header it reaches mentions; a header whose #if conditions changed counts
    as having lost anything. A header that only gained leaves its users as they compiled at the
    base, so a change to a header every source includes costs only the sources that needed what
    it dropped. --every-user checks every source including a changed header instead.
  Without git, or with a base that is not in the history (a shallow clone), it says so and
  checks every source.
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
sys.path.insert(0, os.path.join(top, "cmake"))
import AlvaneChanges as changes  # noqa: E402
# Options that only make sense for the object a build writes: the output, its dependency file and
# the precompiled header.
DROP_WITH_VALUE = {"-include", "-o", "-MF", "-MT", "-MQ"}
DROP = {"-Winvalid-pch", "-c", "-MD", "-MMD"}


def changed_files():
    """(paths, base commit, what that is) of the existing files a change touched since its base,
    or (None, None, why) when git cannot tell."""
    names, base, since = changes.changed_since_base(top)
    if names is None:
        return None, None, since
    return {os.path.join(top, n) for n in names if os.path.isfile(os.path.join(top, n))}, base, since


def object_of(argv):
    return argv[argv.index("-o") + 1] if "-o" in argv else ""


BATCH_MEMBER = re.compile(r'^#include "([^"]+)"', re.MULTILINE)


def entries_for(build):
    """(source, directory, command, object) for every project source DIR compiles, batches opened
    up: a batched source gets its batch's command and object. The command is a list, or the
    shell words of a string (split when the source is checked)."""
    commands = json.load(open(os.path.join(build, "compile_commands.json")))
    out = []
    seen = set()
    for e in commands:
        command = e["command"] if "command" in e else list(e["arguments"])
        f = e["file"]
        if isinstance(command, str):
            m = re.search(r"\s-o\s+(\S+)", command)
            obj = m.group(1) if m else ""
        else:
            obj = object_of(command)
        obj = os.path.normpath(os.path.join(e["directory"], obj)) if obj else ""
        if "/Unity/" in f:
            try:
                members = BATCH_MEMBER.findall(open(f, encoding="utf-8").read())
            except OSError:
                members = []
            sources = [(m, (f, m)) for m in members]
        elif f.startswith(top + os.sep) and not f.startswith(build + os.sep):
            sources = [(f, None)]
        else:
            continue
        for source, swap in sources:
            if source not in seen:
                seen.add(source)
                out.append((source, e["directory"], (command, swap), obj))
    return out


def argv_of(command):
    """The argument list of an entry's command, a batch's file swapped for the source's."""
    command, swap = command
    argv = shlex.split(command) if isinstance(command, str) else list(command)
    return [swap[1] if a == swap[0] else a for a in argv] if swap else argv


def recorded_deps(build):
    """Object -> the project files its last compile read, as ninja recorded them; empty when
    ninja cannot tell."""
    try:
        r = subprocess.run(["ninja", "-C", build, "-t", "deps"], stdout=subprocess.PIPE,
                           stderr=subprocess.DEVNULL, text=True)
    except OSError:
        return {}
    deps = {}
    current = None
    inside = top + os.sep
    for line in r.stdout.splitlines():
        if not line:
            current = None
        elif line[0] != " ":
            m = re.match(r"(.*): #deps \d+", line)
            current = deps.setdefault(os.path.normpath(os.path.join(build, m.group(1))), set()) if m else None
        elif current is not None:
            path = line.strip()
            if path[0] != "/":
                path = os.path.normpath(os.path.join(build, path))
            if path.startswith(inside) and not path.startswith(build + os.sep):
                current.add(path)
    return deps


INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]', re.MULTILINE)
_includes = {}


def includes_of(path):
    if path not in _includes:
        try:
            _includes[path] = INCLUDE.findall(open(path, encoding="utf-8", errors="replace").read())
        except OSError:
            _includes[path] = []
    return _includes[path]


class Includes:
    """Which project headers each file reaches, an include taken as every header of the tree that
    its spelling can name (beside the includer, or by the path's end), so never fewer than the
    compiler finds."""

    def __init__(self, build):
        self.index = {}
        for dirpath, dirnames, filenames in os.walk(top):
            dirnames[:] = [d for d in dirnames if not d.startswith((".", "build"))
                           and os.path.join(dirpath, d) != build]
            for n in filenames:
                if n.endswith(".h"):
                    self.index.setdefault(n, []).append(os.path.join(dirpath, n))
        self._direct = {}
        self._reach = {}

    def direct(self, path):
        if path not in self._direct:
            found = []
            for name in includes_of(path):
                beside = os.path.normpath(os.path.join(os.path.dirname(path), name))
                tail = "/" + os.path.normpath(name).lstrip("./")
                found += [c for c in self.index.get(os.path.basename(name), ())
                          if c == beside or c.endswith(tail)]
            self._direct[path] = found
        return self._direct[path]

    def reach(self, path):
        """The headers `path` reaches, itself left out."""
        if path not in self._reach:
            seen = set()
            todo = [path]
            while todo:
                for h in self.direct(todo.pop()):
                    if h not in seen:
                        seen.add(h)
                        todo.append(h)
            seen.discard(path)
            self._reach[path] = seen
        return self._reach[path]

    def spellings(self, path):
        """The last part of every include spelling in `path` and the headers it reaches."""
        return {os.path.basename(n) for p in [path, *self.reach(path)] for n in includes_of(p)}


def header_users(entries, headers, build, includes):
    """Source -> the changed headers it includes, directly or through other headers, for every
    entry that includes one. An object's dependency record says which headers its compile read
    (a whole batch's); the source's own includes say which of those are its own."""
    deps = recorded_deps(build)
    users = {}
    for source, _, _, obj in entries:
        read = deps.get(obj)
        if read is not None and not read & headers:
            continue
        hit = includes.reach(source) & (headers if read is None else headers & read)
        if hit:
            users[source] = hit
    return users


summary = changes.summary


def losses(base, headers):
    return changes.losses(top, base, headers)


_summaries = {}


def summary_of(path):
    if path not in _summaries:
        try:
            _summaries[path] = summary(open(path, encoding="utf-8", errors="replace").read())
        except OSError:
            _summaries[path] = (set(), set(), set())
    return _summaries[path]


def at_risk(users, lost, includes):
    """Source -> (why it may no longer compile alone, the dropped includes that alone say so), for
    the users of headers that lost something: the source's own text uses a name a header no longer
    holds and that no other header the source reaches mentions, or a header dropped an include
    that no other header the source reaches has (which the compiler may still find through a
    system header)."""
    why = {}
    for source, hit in users.items():
        reasons = []
        names = summary_of(source)[2]
        mentioned = spellings = None
        only_includes = True
        dropped = set()
        for h in sorted(hit):
            rel = os.path.relpath(h, top)
            if lost[h] is None:
                reasons.append(f"{rel}, whose preprocessor conditions changed")
                only_includes = False
                continue
            gone_includes, gone_names = lost[h]
            if mentioned is None:
                mentioned = set().union(*(summary_of(p)[2] for p in includes.reach(source)))
                spellings = includes.spellings(source)
            used = sorted((gone_names & names) - mentioned)
            if used:
                reasons.append(f"{rel}, which no longer declares {', '.join(used[:5])}")
                only_includes = False
            missing = sorted(i for i in gone_includes if os.path.basename(i.strip('<>"')) not in spellings)
            if missing:
                reasons.append(f"{rel}, which no longer includes {', '.join(missing)}")
                dropped |= set(missing)
        if reasons:
            why[source] = (reasons, dropped if only_includes else set())
    return why


def alone_command(entry, *flags):
    """The entry's compile of its source alone, without the precompiled header or an output, with
    `flags` and no warnings."""
    argv = argv_of(entry[2])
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
    return out[:1] + list(flags) + ["-w"] + out[1:]


def still_included(entries, wanted, jobs):
    """The sources of `wanted` (source -> include spellings) whose compile alone still reads a file
    of every spelling, as the compiler's own dependency list (-M) says: the cheap pass that tells
    whether a header's dropped include still comes in some other way (a system header through Qt's
    own headers, say)."""
    def read(entry):
        r = subprocess.run(alone_command(entry, "-M"), cwd=entry[1], stdout=subprocess.PIPE,
                           stderr=subprocess.DEVNULL, text=True)
        if r.returncode != 0:
            return entry[0], False
        files = ["/" + os.path.normpath(os.path.join(entry[1], w)).lstrip("/")
                 for w in r.stdout.partition(":")[2].split() if w != "\\"]
        return entry[0], all(any(f.endswith("/" + os.path.normpath(n.strip('<>"'))) for f in files)
                             for n in wanted[entry[0]])

    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        return {f for f, ok in pool.map(read, [e for e in entries if e[0] in wanted]) if ok}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("-j", type=int, default=os.cpu_count() or 2)
    ap.add_argument("--build", default=os.path.join(top, "build-alone"))
    ap.add_argument("--changed", action="store_true")
    ap.add_argument("--every-user", action="store_true",
                    help="with --changed, every source that includes a changed header, not only those that may need what it lost")
    ap.add_argument("patterns", nargs="*")
    args = ap.parse_args()
    build = os.path.abspath(args.build)
    start = time.time()
    changed = None
    if args.changed:
        changed, base, since = changed_files()
        if changed is None:
            print(f"compile-alone: WARNING: {since}, so what changed is unknown: every source is compiled alone")
    commands = os.path.join(build, "compile_commands.json")
    if not os.path.exists(commands):
        subprocess.run(["cmake", "-S", top, "-B", build, "-G", "Ninja", "-DALVANE_UNITY=OFF"],
                       check=True, stdout=subprocess.DEVNULL)
    entries = [e for e in entries_for(build)
               if not args.patterns or any(re.search(p, e[0]) for p in args.patterns)]
    why = {}
    if changed is not None:
        sources = {f for f in changed if f.endswith(".cpp")}
        headers = {f for f in changed if f.endswith(".h")}
        # A changed source no target compiles (a file of a disabled part) has nothing to check.
        for f in sorted(sources - {e[0] for e in entries}):
            if not args.patterns or any(re.search(p, f) for p in args.patterns):
                print(f"compile-alone: {os.path.relpath(f, top)} is compiled by no target of {build}")
        others = [e for e in entries if e[0] not in sources]
        includes = Includes(build)
        if args.every_user:
            users = header_users(others, headers, build, includes)
            why = {f: [f"{os.path.relpath(h, top)}, which changed" for h in sorted(hs)] for f, hs in users.items()}
        else:
            lost = losses(base, headers)
            users = header_users(others, set(lost), build, includes) if lost else {}
            risks = at_risk(users, lost, includes)
            cleared = still_included(others, {f: d for f, (_, d) in risks.items() if d}, args.j)
            why = {f: reasons for f, (reasons, _) in risks.items() if f not in cleared}
        entries = [e for e in entries if e[0] in sources or e[0] in why]
        found = (f"{len(users)} other sources include a changed header" if args.every_user else
                 f"{len(users)} other sources include a changed header that lost an include or a name, "
                 f"{len(why)} of them may need it")
        print(f"compile-alone: since {since}: {len(sources)} sources changed and {len(headers)} headers; {found}; "
              f"checking {len(entries)}")
        if not entries:
            print("compile-alone: nothing to check")
            return 0

    def check(entry):
        # Only whether the file compiles is asked here; its warnings are the build's business.
        r = subprocess.run(alone_command(entry, "-fsyntax-only"), cwd=entry[1], stdout=subprocess.PIPE,
                           stderr=subprocess.STDOUT, text=True)
        return entry[0], r.returncode, r.stdout

    failed = 0
    with concurrent.futures.ThreadPoolExecutor(args.j) as pool:
        for f, rc, text in pool.map(check, entries):
            if rc != 0:
                failed += 1
                errors = [l for l in text.splitlines() if " error: " in l or "fatal error:" in l][:5]
                rel = os.path.relpath(f, top)
                print(f"FAILED {rel}\n  " + "\n  ".join(errors), flush=True)
                if f in why:
                    print(f"  {rel} includes {'; '.join(why[f])}: include in {rel} the headers for what it uses "
                          f"(or give the header back what it lost)")
                else:
                    print(f"  {rel} compiles only with what its unity batch or the precompiled header brings in: "
                          f"include in it the headers for what it uses")
    print(f"{len(entries) - failed} of {len(entries)} sources compile on their own ({time.time() - start:.0f} s)")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
