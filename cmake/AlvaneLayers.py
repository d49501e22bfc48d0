#!/usr/bin/env python3
"""Checks every quoted #include of the tree against the layer table of docs/architecture.md.

A file belongs to the library whose folder holds it (the longest folder of the table that is a
prefix of its path); every plug-in is a row of its own, and a plug-in folder without a row fails
the check, so that no plug-in escapes it. An include of a header of another
library is allowed only when that library is one the includer's library may use, directly or
through the libraries it may use; anything else, and above all an include of a library that is
built later, fails the check. Test folders, benchmarks and fuzz targets drive whatever they need
and are not checked; nor are system and Qt headers.

Usage: AlvaneLayers.py [TREE]   prints each offending include and exits 1 when there is one.
"""
import os
import re
import sys

TOP = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
TABLE = os.path.join(TOP, "docs", "architecture.md")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)
PLUGIN_ROOTS = ("vcmpcalc/", "vcmpcmd/")
EXEMPT = re.compile(r"(^|/)(tests|testing|bench|fuzz|build[^/]*)(/|$)")


def read_table():
    """The layer rows: (position, library, [folders], [may use])."""
    rows = []
    in_table = False
    for line in open(TABLE, encoding="utf-8"):
        if line.startswith("<!-- layers -->"):
            in_table = True
            continue
        if line.startswith("<!-- /layers -->"):
            break
        if not in_table or not line.startswith("|"):
            continue
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if len(cells) < 4 or not cells[0].isdigit():
            continue
        folders = re.findall(r"`([^`]+)/`", cells[2])
        uses = [u for u in re.findall(r"[A-Za-z0-9]+", cells[3]) if u != "Qt"]
        rows.append((int(cells[0]), cells[1], folders, uses))
    if not rows:
        sys.exit(f"no layer table in {TABLE}")
    return rows


def main():
    rows = read_table()
    position = {lib: pos for pos, lib, _, _ in rows}
    folder_of = {}
    for pos, lib, folders, uses in rows:
        for f in folders:
            folder_of[f.rstrip("/")] = lib
        for u in uses:
            if u not in position:
                sys.exit(f"layer table: {lib} may use {u}, which is not in the table")
            if position[u] >= pos:
                sys.exit(f"layer table: {lib} (layer {pos}) may use {u} (layer {position[u]}), built later")
    # The table's libraries stand in the order the build adds their folders; the plug-ins, whose
    # folders the build finds by itself, come after them all.
    cmake = open(os.path.join(TOP, "CMakeLists.txt"), encoding="utf-8").read()
    m = re.search(r"set\(ALVANE_FOLDERS\s+([^)]*)\)", cmake)
    if m:
        built = m.group(1).split()
        listed = [folders[0].rstrip("/") for _, _, folders, _ in sorted(rows)
                  if folders and not folders[0].startswith(PLUGIN_ROOTS)]
        if built != listed:
            sys.exit(f"layer table: the folders stand in the order {listed}, the build adds {built}")
        last_lib = max(pos for pos, _, folders, _ in rows if folders and not folders[0].startswith(PLUGIN_ROOTS))
        for pos, lib, folders, _ in rows:
            if folders and folders[0].startswith(PLUGIN_ROOTS) and pos < last_lib:
                sys.exit(f"layer table: the plug-in {lib} (layer {pos}) stands before the libraries")
    for root in PLUGIN_ROOTS:
        for name in sorted(os.listdir(os.path.join(TOP, root))):
            if os.path.isdir(os.path.join(TOP, root, name)) and root + name not in folder_of:
                sys.exit(f"layer table: the plug-in folder {root}{name}/ has no row")
    direct = {lib: set(uses) for _, lib, _, uses in rows}
    closure = {}
    for _, lib, _, _ in sorted(rows):
        c = set()
        for u in direct[lib]:
            c |= {u} | closure[u]
        closure[lib] = c
    # The longest folder that holds the file.
    prefixes = sorted((f + "/", lib) for f, lib in folder_of.items())
    prefixes.sort(key=lambda p: len(p[0]), reverse=True)

    def library(rel):
        for prefix, lib in prefixes:
            if rel.startswith(prefix):
                return lib
        return None

    files = []
    for dirpath, dirnames, filenames in os.walk(TOP):
        rel_dir = os.path.relpath(dirpath, TOP)
        dirnames[:] = [d for d in dirnames if not d.startswith(".") and not EXEMPT.search(os.path.join(rel_dir, d))]
        for name in filenames:
            if name.endswith((".h", ".cpp")):
                files.append(os.path.normpath(os.path.join(rel_dir, name)))
    # A header is found beside its includer first, then by name anywhere in the libraries.
    by_name = {}
    for rel in files:
        by_name.setdefault(os.path.basename(rel), []).append(rel)

    bad = []
    checked = 0
    for rel in sorted(files):
        lib = library(rel)
        if lib is None:
            continue
        text = open(os.path.join(TOP, rel), encoding="utf-8", errors="replace").read()
        for inc in INCLUDE.findall(text):
            beside = os.path.normpath(os.path.join(os.path.dirname(rel), inc))
            if beside in files:
                target = beside
            else:
                found = [f for f in by_name.get(os.path.basename(inc), []) if f.endswith(inc)]
                if not found:
                    continue
                # Among headers of one name, the includer's own library's comes first, then one of
                # a library it may use, as its include path would find them.
                found.sort(key=lambda f: (library(f) != lib, library(f) not in closure[lib], f))
                target = found[0]
            other = library(target)
            checked += 1
            if other is None or other == lib or other in closure[lib]:
                continue
            why = "upward" if position[other] > position[lib] else "not a library it may use"
            bad.append(f"{rel}: includes {target} of {other} (layer {position[other]}) from {lib} "
                       f"(layer {position[lib]}): {why}")
    for line in bad:
        print(line)
    print(f"{checked} includes between the table's libraries checked, {len(bad)} against the layers")
    sys.exit(1 if bad else 0)


if __name__ == "__main__":
    main()
