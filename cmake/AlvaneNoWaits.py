#!/usr/bin/env python3
"""Checks the tests for fixed waits (docs/testing.md): a test waits for the state it needs, with a
timeout that fails it, never for a time. Flags, in the tests' sources, a sleep of any kind, a
QTest::qWait of more than 0 ms, and a QTest::qWaitFor whose answer is thrown away (a capped wait
after which the test goes on as if the state had come).

Usage: AlvaneNoWaits.py [TREE]   prints each place and exits 1 when there is one.
"""
import os
import re
import sys

SKIP_DIRS = re.compile(r"^(\..*|build.*)$")
IN_TESTS = re.compile(r"(^|/)(tests|bench|fuzz)(/|$)")
RULES = [
    (re.compile(r"\bQTest::qWait\s*\(\s*(?!0\s*\))"), "waits a fixed time (QTest::qWait)"),
    (re.compile(r"\b(std::this_thread::sleep_(for|until)|usleep|nanosleep|qSleep|QThread::(m|u)?sleep)\s*\("),
     "sleeps"),
    (re.compile(r"(\(void\)|static_cast<void>\()\s*QTest::qWaitFor\s*\(|^\s*QTest::qWaitFor\s*\("),
     "throws away the answer of QTest::qWaitFor, so it goes on when the state never came"),
]
COMMENT = re.compile(r"//.*$")


def files(top):
    for dirpath, dirnames, filenames in os.walk(top):
        dirnames[:] = sorted(d for d in dirnames if not SKIP_DIRS.match(d))
        for name in sorted(filenames):
            rel = os.path.relpath(os.path.join(dirpath, name), top)
            if name.endswith((".cpp", ".h")) and IN_TESTS.search(rel) and not rel.startswith(("bench", "fuzz")):
                yield rel


def main():
    top = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    found = []
    checked = 0
    for rel in files(top):
        checked += 1
        with open(os.path.join(top, rel), encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                code = COMMENT.sub("", line)
                for rule, what in RULES:
                    if rule.search(code):
                        found.append(f"{rel}:{number}: {what}: wait for the state the test needs with a "
                                     f"timeout that fails it (QTRY_VERIFY_WITH_TIMEOUT, ASSERT_TRUE(QTest::qWaitFor(...)))")
    for f in found:
        print(f)
    print(f"{checked} test sources checked for fixed waits, {len(found)} found")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
