#!/usr/bin/env python3
"""Checks the subjects of the commits since the main this submission started from (.ci/alone-base): each a
line of at most 72 characters, so that `git log --oneline` reads as a list; the why goes in the
body (docs/style.md).

Usage: AlvaneCommits.py [TREE] [BASE]   prints each subject over the limit and exits 1 when there
is one; without git or without the base in the history it says so and passes.
"""
import os
import subprocess
import sys

LIMIT = 72


def base_of(top):
    with open(os.path.join(top, ".ci", "alone-base"), encoding="utf-8") as f:
        lines = [l.strip() for l in f if l.strip() and not l.startswith("#")]
    return lines[-1] if lines else ""


def git(top, *args):
    return subprocess.run(["git", "-C", top, *args], capture_output=True, text=True, encoding="utf-8")


def main():
    top = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    base = sys.argv[2] if len(sys.argv) > 2 else base_of(top)
    try:
        known = git(top, "cat-file", "-e", base + "^{commit}").returncode == 0
    except OSError:
        known = False
    if not base or not known:
        print(f"commit subjects: the base {base or '(none)'} is not in this checkout's history; nothing checked")
        return 0
    log = git(top, "log", "--no-merges", "--format=%h %s", f"{base}..HEAD")
    if log.returncode != 0:
        print(log.stderr.strip())
        return 1
    rows = [l.split(" ", 1) for l in log.stdout.splitlines() if l]
    long = [(h, s) for h, s in rows if len(s) > LIMIT]
    for h, s in long:
        print(f"commit {h}: its subject is {len(s)} characters, over the {LIMIT} a subject may have: "
              f"say what changed in one short line and the why in the body (git commit --amend, or "
              f"git rebase -i before it lands)\n    {s}")
    print(f"{len(rows)} commits since {base[:8]} checked, {len(long)} subjects over {LIMIT} characters")
    return 1 if long else 0


if __name__ == "__main__":
    sys.exit(main())
