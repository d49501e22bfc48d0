#!/usr/bin/env python3
"""Chooses the target whose flags compile each project header alone (the header check).

A library's headers are its own. A test fixture header may sit in one test folder and serve the
test programs of others (which add the folder to their include path and link more), or belong to
no library at all (the test main's helpers, which lean on the test programs' definitions): it goes
to the first test program that includes it, directly or through another fixture, so it is compiled
with the flags it is written for; a fixture nobody includes goes to a program of its own folder.

A header that reaches Qt is compiled after a precompiled header only of Qt headers that its own
includes name, directly or through the project headers it includes: whatever that header brings
(the standard headers above all), the header brings itself, so nothing is hidden from the check
that a file including the header first would miss. The precompiled headers offered are the sets of
Qt headers that the most headers name (each one a set shared by many, so each is built once); a
header gets the largest whose every header it names itself and whose Qt modules its owner links,
or none, and then parses Qt on its own.

By the same rule a header may be compiled after a project header it includes, directly or through
others (an anchor, such as the string class nearly every header reaches): the anchors offered are
those that save the most parsing across the headers that take them, less their builds. A header
with code before its last include takes none (a name it uses there would be declared by the
anchor, and not when it stands alone), nor one that it would reach through other files than the
anchor's own owner reaches. No header includes another under a condition, nor defines a macro
before an include (the project's headers are written so), so the anchor compiles as it does
inside the header.

Usage: AlvaneHeaderOwners.py LIST QTDIRS [SCOPE [SETTINGS]]   where LIST holds lines
  "TARGET<TAB>KIND<TAB>SOURCES;...<TAB>INCLUDE_DIRS;...<TAB>LEVEL" (KIND: lib or exe; LEVEL the
  Qt level the target links, as below) and QTDIRS is
  "core=DIR;gui=DIR;widgets=DIR", the folders of each Qt module's headers;
prints "PCH<TAB>ID<TAB>LEVEL<TAB>HEADER,...<TAB>OWNER" for each precompiled header offered (LEVEL
0 no Qt, 1 Qt Core, 2 Gui, 3 Widgets: the highest module of its headers; a header of another module
is not offered; OWNER the target whose flags compile an anchor, "-" for a set of Qt headers),
then "TARGET<TAB>HEADER<TAB>KIND<TAB>PCH<TAB>WHY" for each header it places (with SCOPE "changed"
only those cmake/AlvaneHeaderScope.py chooses, after a line "SCOPE<TAB>what it chose"; WHY says
why a header is checked, empty when every one is): KIND "qt" when the header reaches a Qt header
through the project headers it includes (read as text, through the owner's folders), else "plain"; PCH the id of the
precompiled header it is compiled after, or "-".
"""
import glob
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import AlvaneHeaderScope  # noqa: E402

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)
QT_INCLUDE = re.compile(r'^\s*#\s*include\s*<Q', re.MULTILINE)
QT_NAMED = re.compile(r'^\s*#\s*include\s*<(Q[A-Za-z0-9]*)>', re.MULTILINE)
# Precompiled headers offered to the Qt-reaching headers: enough to cover the common include
# sets, few enough that building them costs little. One costs some three header parses to build,
# so one that fewer headers would take is not offered, and they take the next best.
PCH_OFFERED = 12
PCH_LEAST_USERS = 6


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


def qt_named(path, cache={}):
    """The Qt class headers (<QString>) a file includes itself."""
    if path not in cache:
        try:
            with open(path, encoding="utf-8", errors="replace") as f:
                cache[path] = frozenset(QT_NAMED.findall(f.read()))
        except OSError:
            cache[path] = frozenset()
    return cache[path]


def closure(header, dirs):
    """The project headers a header includes, directly or through others, itself among them."""
    seen = {header}
    todo = [header]
    while todo:
        path = todo.pop()
        for inc in includes(path):
            for d in [os.path.dirname(path)] + dirs:
                cand = os.path.normpath(os.path.join(d, inc))
                if os.path.isfile(cand):
                    if cand not in seen:
                        seen.add(cand)
                        todo.append(cand)
                    break
    return seen


def qt_level(names, module_dirs):
    """1, 2 or 3 for the highest of Qt Core, Gui and Widgets that the headers belong to; None
    when one is in none of them."""
    level = 0
    for n in names:
        for lvl, d in ((1, module_dirs.get("core")), (2, module_dirs.get("gui")), (3, module_dirs.get("widgets"))):
            if d and os.path.isfile(os.path.join(d, n)):
                level = max(level, lvl)
                break
        else:
            return None
    return level


def includes(path, cache={}):
    if path not in cache:
        try:
            with open(path, encoding="utf-8", errors="replace") as f:
                cache[path] = INCLUDE.findall(f.read())
        except OSError:
            cache[path] = []
    return cache[path]

SYSTEM_NAMED = re.compile(r'^\s*#\s*include\s*<([^>]+)>', re.MULTILINE)
DIRECTIVE = re.compile(r'^\s*#')
# Project headers offered as precompiled headers of their own (anchors): a header that includes
# one, directly or through others, is compiled after it, since whatever the anchor brings the
# header brings itself. At most this many, each worth its build to at least PCH_LEAST_USERS.
ANCHORS_OFFERED = 10
ANCHOR_LEAST_WORTH = 3


def system_named(path, cache={}):
    """The system headers (<vector>, <QString>, <gtest/gtest.h>) a file includes itself."""
    if path not in cache:
        try:
            with open(path, encoding="utf-8", errors="replace") as f:
                cache[path] = frozenset(SYSTEM_NAMED.findall(f.read()))
        except OSError:
            cache[path] = frozenset()
    return cache[path]


def code_before_include(path, cache={}):
    """Whether a file has anything but directives and comments before its last include: a name it
    uses there would be declared by an anchor compiled first, and not when the file stands alone."""
    if path not in cache:
        try:
            with open(path, encoding="utf-8", errors="replace") as f:
                text = re.sub(r"/\*.*?\*/", "", f.read(), flags=re.DOTALL)
        except OSError:
            text = ""
        lines = text.split("\n")
        last = max([i for i, l in enumerate(lines) if INCLUDE.match(l) or SYSTEM_NAMED.match(l)], default=-1)
        cache[path] = any(l.strip() and not l.strip().startswith("//") and not DIRECTIVE.match(l)
                          for l in lines[:last])
    return cache[path]


def weight(project, named, module_dirs):
    """About what parsing a set of files costs, in tenths of a second: each Qt module (a class
    header brings most of its module), Qt's test header, gtest, the standard headers and the
    project headers."""
    qt = [n for n in named if n.startswith("Q")]
    level = qt_level(qt, module_dirs) or (3 if qt else 0)
    w = {0: 0, 1: 13, 2: 15, 3: 18}[level] + 0.5 * len(qt) + 0.3 * len(project)
    w += 0.8 * len([n for n in named if not n.startswith("Q") and not n.startswith("gtest/")])
    if any(n.startswith("gtest/") for n in named):
        w += 11
    if "QTest" in named or "QtTest" in named:
        w += 10
    return w


def choose_anchors(owner, dirs_of, kinds, choice, levels, module_dirs, level_of):
    """The anchors offered, as (header, its own Qt level), and the anchor each header takes;
    LEVEL_OF gives each owner's Qt level."""
    closures = {h: closure(h, dirs_of[owner[h]]) for h in owner}
    named = {h: frozenset().union(*[system_named(p) for p in closures[h]]) for h in owner}
    qt_of = {h: qt_level([n for n in named[h] if n.startswith("Q")], module_dirs) for h in owner}
    # What each header is compiled after today: its Qt set, if any.
    current = {}
    for h in owner:
        s = choice.get(h) if kinds[h] == "qt" else None
        current[h] = weight((), s, module_dirs) if s else 0.0
    users = {}
    for h in owner:
        if code_before_include(h):
            continue
        for a in closures[h]:
            # An anchor must reach the same files from the header's owner as from its own.
            if a != h and a in owner and qt_of[a] is not None and closure(a, dirs_of[owner[h]]) == closures[a]:
                users.setdefault(a, []).append(h)
    worth = {a: weight(closures[a], named[a], module_dirs) for a in users}
    anchors = []
    taken = {}
    best_now = dict(current)
    while len(anchors) < ANCHORS_OFFERED:
        def gain(a):
            takers = [h for h in users[a] if worth[a] > best_now[h]]
            if len(takers) < PCH_LEAST_USERS:
                return 0, takers
            # One build per Qt level of the targets that take it, each some four seconds: a small
            # anchor saves less than loading it costs.
            levels_taking = {level_of[owner[h]] for h in takers}
            if worth[a] < ANCHOR_LEAST_WORTH:
                return 0, takers
            return sum(worth[a] - best_now[h] for h in takers) - 40 * len(levels_taking), takers
        scored = [(gain(a), a) for a in sorted(users) if a not in [x for x, _ in anchors]]
        scored = [x for x in scored if x[0][0] > 0]
        if not scored:
            break
        (g, takers), a = max(scored, key=lambda x: (x[0][0], x[1]))
        anchors.append((a, qt_of[a] or 0))
        for h in takers:
            best_now[h] = worth[a]
            taken[h] = (a, qt_of[a] or 0)
    return anchors, taken


def main():
    targets = []
    level_of = {}
    for line in open(sys.argv[1], encoding="utf-8"):
        parts = line.rstrip("\n").split("\t")
        if len(parts) != 5:
            continue
        name, kind, srcs, dirs, level = parts
        targets.append((name, kind, [s for s in srcs.split(";") if s], [d for d in dirs.split(";") if d]))
        level_of[name] = int(level)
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
    module_dirs = {}
    if len(sys.argv) > 2:
        for item in sys.argv[2].split(";"):
            if "=" in item:
                k, v = item.split("=", 1)
                module_dirs[k] = v
    why = {h: "" for h in owner}
    if len(sys.argv) > 3 and sys.argv[3] == "changed":
        top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
        sources_of = {name: srcs for name, _, srcs, _ in targets}
        settings = sys.argv[4] if len(sys.argv) > 4 else None
        why, said = AlvaneHeaderScope.choose(top, owner, dirs_of, sources_of, includes, settings)
        print(f"SCOPE\t{said}")
        owner = {h: t for h, t in owner.items() if h in why}
    kinds = {}
    named = {}
    for h in sorted(owner):
        kinds[h] = "qt" if reaches_qt(h, dirs_of[owner[h]]) else "plain"
        if kinds[h] == "qt":
            named[h] = frozenset().union(*[qt_named(p) for p in closure(h, dirs_of[owner[h]])])
    # The sets most headers name exactly, and each of the single headers most of them name.
    counts = {}
    for names in named.values():
        if names:
            counts[names] = counts.get(names, 0) + 1
    singles = {}
    for names in named.values():
        for n in names:
            singles[n] = singles.get(n, 0) + 1
    offered = sorted(counts, key=lambda s: (-counts[s], sorted(s)))[:PCH_OFFERED]
    offered += [frozenset([n]) for n in sorted(singles, key=lambda n: (-singles[n], n))[:PCH_OFFERED]
                if frozenset([n]) not in offered]
    levels = {s: qt_level(s, module_dirs) for s in offered}
    offered = [s for s in offered if levels[s]]

    def best(h):
        # A header that names a module's header is owned by a target that links the module. The
        # most headers parsed once: a set of widget headers before a single one.
        fits = [s for s in offered if s <= named[h]]
        return max(fits, key=lambda s: (levels[s], len(s), -offered.index(s))) if fits else None

    while True:
        users = {}
        for h in named:
            b = best(h)
            if b is not None:
                users[b] = users.get(b, 0) + 1
        few = [s for s in offered if users.get(s, 0) < PCH_LEAST_USERS]
        if not few:
            break
        offered.remove(min(few, key=lambda s: (users.get(s, 0), -offered.index(s))))
    choice = {h: best(h) for h in named}
    anchors, taken = choose_anchors(owner, dirs_of, kinds, choice, levels, module_dirs, level_of)
    for i, s in enumerate(offered):
        print(f"PCH\t{i}\t{levels[s]}\t{','.join(sorted(s))}\t-")
    for i, (a, level) in enumerate(anchors):
        print(f"PCH\t{len(offered) + i}\t{level}\t{a}\t{owner[a]}")
    for h in sorted(owner):
        pch = "-"
        if h in taken:
            pch = str(len(offered) + anchors.index(taken[h]))
        elif kinds[h] == "qt" and choice[h] is not None:
            pch = str(offered.index(choice[h]))
        print(f"{owner[h]}\t{h}\t{kinds[h]}\t{pch}\t{why[h]}")


if __name__ == "__main__":
    main()
