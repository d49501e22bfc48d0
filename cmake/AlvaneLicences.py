#!/usr/bin/env python3
"""Checks that docs/licences.md names every Debian package of scripts/packages.txt, and no package
that the list does not install. A package is named in backquotes in a table row (a file such as `getopt.c` is not); a name with a "*"
stands for the packages it matches.

Usage: AlvaneLicences.py [TREE]   prints what is missing on either side and exits 1 when anything is.
"""
import fnmatch
import os
import re
import sys


def listed(top):
    with open(os.path.join(top, "scripts", "packages.txt"), encoding="utf-8") as f:
        return {l.strip() for l in f if l.strip() and not l.startswith("#")}


def named(top):
    names = set()
    with open(os.path.join(top, "docs", "licences.md"), encoding="utf-8") as f:
        for line in f:
            if line.startswith("|"):
                names.update(n for n in re.findall(r"`([a-z0-9][a-z0-9.+*-]+)`", line) if not re.search(r"\.[a-z]{1,2}$", n))
    return names


def main():
    top = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    packages, names = listed(top), named(top)
    missing = sorted(p for p in packages if not any(fnmatch.fnmatchcase(p, n) for n in names))
    extra = sorted(n for n in names if not any(fnmatch.fnmatchcase(p, n) for p in packages))
    for p in missing:
        print(f"docs/licences.md does not name {p} of scripts/packages.txt: add its row with its licence")
    for n in extra:
        print(f"docs/licences.md names {n}, which scripts/packages.txt does not install")
    print(f"{len(packages)} packages, {len(names)} names on the licence page, {len(missing) + len(extra)} differences")
    return 1 if missing or extra else 0


if __name__ == "__main__":
    sys.exit(main())
