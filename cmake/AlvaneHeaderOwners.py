#!/usr/bin/env python3
"""Chooses the target whose flags compile each project header alone (the header check).

A library's headers are its own. A test fixture header may sit in one test folder and serve the
test programs of others (which add the folder to their include path and link more), or belong to
no library at all (the test main's helpers, which lean on the test programs' definitions): it goes
to the first test program that includes it, directly or through another fixture, so it is compiled
with the flags it is written for; a fixture nobody includes goes to a program of its own folder.

Usage: AlvaneHeaderOwners.py LIST   where LIST holds lines
  "TARGET<TAB>KIND<TAB>SOURCES;...<TAB>INCLUDE_DIRS;..." (KIND: lib or exe);
prints "TARGET<TAB>HEADER<TAB>KIND" for each header it places, KIND "qt" when the header reaches a
Qt header through the project headers it includes (read as text, through the owner's folders),
else "plain".
"""
import glob
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)
QT_INCLUDE = re.compile(r'^\s*#\s*include\s*<Q', re.MULTILINE)


def has_qt(path, cache={}):
    if path not in cache:
        try:
            with open(path, encoding="utf-8", errors="replace") as f:
                cache[path] = bool(QT_INCLUDE.search(f.read()))
        except OSError:
            cache[path] = False
    return cache[path]


def reaches_qt(header, dirs):
    seen = {header}
    todo = [header]
    while todo:
        path = todo.pop()
        if has_qt(path):
            return True
        for inc in includes(path):
            for d in [os.path.dirname(path)] + dirs:
                cand = os.path.normpath(os.path.join(d, inc))
                if os.path.isfile(cand):
                    if cand not in seen:
                        seen.add(cand)
                        todo.append(cand)
                    break
    return False


def includes(path, cache={}):
    if path not in cache:
        try:
            with open(path, encoding="utf-8", errors="replace") as f:
                cache[path] = INCLUDE.findall(f.read())
        except OSError:
            cache[path] = []
    return cache[path]


def main():
    targets = []
    for line in open(sys.argv[1], encoding="utf-8"):
        parts = line.rstrip("\n").split("\t")
        if len(parts) != 4:
            continue
        name, kind, srcs, dirs = parts
        targets.append((name, kind, [s for s in srcs.split(";") if s], [d for d in dirs.split(";") if d]))
    owner = {}
    for name, kind, srcs, _ in targets:
        if kind == "lib":
            for s in srcs:
                if s.endswith(".h"):
                    owner.setdefault(s, name)
    # What a test program reaches through its libraries: every library's folders, after its own.
    lib_dirs = []
    for name, kind, srcs, dirs in targets:
        if kind == "lib":
            lib_dirs += [d for d in dirs if d not in lib_dirs]
    fallback = {}
    for name, kind, srcs, dirs in targets:
        if kind != "exe":
            continue
        own_dirs = sorted({os.path.dirname(s) for s in srcs})
        search = own_dirs + [d for d in dirs + lib_dirs if d not in own_dirs]
        for d in own_dirs:
            for h in sorted(glob.glob(os.path.join(d, "*.h"))):
                fallback.setdefault(h, name)
        # The fixtures this program reaches from its sources, through the folders it searches.
        seen = set()
        todo = [s for s in srcs if s.endswith(".cpp")]
        while todo:
            path = todo.pop()
            for inc in includes(path):
                for d in [os.path.dirname(path)] + search:
                    cand = os.path.normpath(os.path.join(d, inc))
                    if os.path.isfile(cand):
                        if cand not in seen and cand.endswith(".h"):
                            seen.add(cand)
                            todo.append(cand)
                        break
        for h in sorted(seen):
            owner.setdefault(h, name)
    for h, name in fallback.items():
        owner.setdefault(h, name)
    dirs_of = {name: dirs + [d for d in lib_dirs if d not in dirs] for name, _, _, dirs in targets}
    for h in sorted(owner):
        kind = "qt" if reaches_qt(h, dirs_of[owner[h]]) else "plain"
        print(f"{owner[h]}\t{h}\t{kind}")


if __name__ == "__main__":
    main()
