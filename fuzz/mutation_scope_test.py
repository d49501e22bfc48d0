#!/usr/bin/env python3
"""The smoke run's choice of targets to mutate, on a small tree built with CMake and Ninja as the
fuzz build is: each kind of change against the targets it must (and must not) choose."""

import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))

FILES = {
    ".gitignore": "/build/\n",
    "CMakeLists.txt": "cmake_minimum_required(VERSION 3.16)\nproject(scope CXX)\n"
                      "add_executable(fuzz_a a.cpp)\nadd_executable(fuzz_b b.cpp)\n"
                      "add_executable(fuzz_c c.cpp)\nadd_executable(fuzz_seeds w.cpp)\n"
                      "add_subdirectory(d)\nadd_subdirectory(other)\ntarget_link_libraries(fuzz_b d)\n",
    # A folder whose library one target links, and one that no target is built from.
    "d/CMakeLists.txt": "add_library(d STATIC d.cpp)\n",
    "d/d.cpp": "int D() { return 4; }\n",
    "other/CMakeLists.txt": "add_executable(other o.cpp)\n",
    "other/o.cpp": "int main() { return 0; }\n",
    "common.h": "inline int Common() { return 1; }\n",
    "b.h": "inline int B() { return 2; }\n",
    "a.cpp": '#include "common.h"\nint main() { return Common(); }\n',
    "b.cpp": '#include "b.h"\nint main() { return B(); }\n',
    "c.cpp": "int main() { return 0; }\n",
    "w.cpp": '#include "common.h"\n#include "b.h"\nint main() { return Common() + B(); }\n',
    "seeds/b/one.txt": "1\n",
    "fuzz/dict/a.dict": '"x"\n',
    "fuzz/smoke.sh": "#!/bin/sh\n",
    "fuzz/mutation_scope.py": "# the choice\n",
    "cmake/Flags.cmake": "# every compile\n",
    "cmake/AlvaneCommits.py": "# a check\n",
}


def git(top, *args):
    return subprocess.run(["git", "-C", top, *args], check=True, stdout=subprocess.PIPE, text=True).stdout.strip()


def main():
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        top = os.path.join(tmp, "tree")
        for rel, text in FILES.items():
            os.makedirs(os.path.dirname(os.path.join(top, rel)), exist_ok=True)
            with open(os.path.join(top, rel), "w", encoding="utf-8") as f:
                f.write(text)
        subprocess.run(["git", "init", "-q", "-b", "main", top], check=True)
        for k, v in (("user.name", "t"), ("user.email", "t@t"), ("commit.gpgsign", "false")):
            git(top, "config", k, v)
        git(top, "add", "-A")
        git(top, "commit", "-q", "-m", "tree")
        first = git(top, "rev-parse", "HEAD")
        os.makedirs(os.path.join(top, ".ci"))

        def set_base(commit):
            with open(os.path.join(top, ".ci", "alone-base"), "w", encoding="utf-8") as f:
                f.write(f"# base\n{commit}\n")
            git(top, "add", "-A")
            git(top, "commit", "-q", "-m", "base")

        set_base(first)
        build = os.path.join(top, "build")
        subprocess.run(["cmake", "-S", top, "-B", build, "-G", "Ninja"], check=True, stdout=subprocess.DEVNULL)
        subprocess.run(["cmake", "--build", build], check=True, stdout=subprocess.DEVNULL)
        seeds = os.path.join(build, "fuzz", "seeds")
        listing = os.path.join(build, "targets.txt")
        with open(listing, "w", encoding="utf-8") as f:
            f.write(f"a|{build}/fuzz_a|{seeds}/a|{top}/fuzz/dict/a.dict|\n"
                    f"b|{build}/fuzz_b|{seeds}/b:{top}/seeds/b||\n"
                    # c mutates the seeds a writes.
                    f"c|{build}/fuzz_c|{seeds}/c:{seeds}/a||seeds\n")
        out = os.path.join(tmp, "chosen.txt")

        def chosen(env=None):
            run = subprocess.run([sys.executable, os.path.join(HERE, "mutation_scope.py"), top,
                                  os.path.join(tmp, "copy"), out, os.path.join(build, "fuzz_seeds"),
                                  f"{build}:{listing}"],
                                 env={**os.environ, **(env or {})}, stdout=subprocess.PIPE, text=True, check=True)
            return sorted(open(out, encoding="utf-8").read().split()), run.stdout.strip()

        def edit(rel, text="\n// changed\n"):
            with open(os.path.join(top, rel), "a", encoding="utf-8") as f:
                f.write(text)

        cases = [
            ("nothing", None, [], "0 of 3"),
            ("a source", "a.cpp", ["a", "c"], "2 of 3"),
            ("a header only the objects' records name", "common.h", ["a", "c"], "2 of 3"),
            ("another header", "b.h", ["b"], "1 of 3"),
            ("a fixture", "seeds/b/one.txt", ["b"], "1 of 3"),
            ("a dictionary", "fuzz/dict/a.dict", ["a"], "1 of 3"),
            ("the seed writer's own source", "w.cpp", ["a", "b", "c"], "seed writer's own files"),
            ("a build file", "CMakeLists.txt", ["a", "b", "c"], "files every target reads"),
            ("a fuzz script", "fuzz/smoke.sh", ["a", "b", "c"], "files every target reads"),
            ("the build's cmake code", "cmake/Flags.cmake", ["a", "b", "c"], "files every target reads"),
            ("the folder of a library one target links", "d/CMakeLists.txt", ["b"], "1 of 3"),
            ("a folder no target is built from", "other/CMakeLists.txt", [], "0 of 3"),
            ("the choice itself", "fuzz/mutation_scope.py", [], "0 of 3"),
            ("a check's own script", "cmake/AlvaneCommits.py", [], "0 of 3"),
        ]
        for what, rel, want, said in cases:
            if rel:
                edit(rel, "\n" if rel.endswith((".txt", ".dict")) else "\n// changed\n")
            got, line = chosen()
            if got != want or said not in line:
                failures.append(f"{what}: chose {got}, wanted {want} ({line})")
            git(top, "checkout", "-q", "--", ".")
        got, line = chosen({"ALVANE_FUZZ_ALL": "1"})
        if got != ["a", "b", "c"] or "ALVANE_FUZZ_ALL" not in line:
            failures.append(f"ALVANE_FUZZ_ALL=1: chose {got} ({line})")
        got, line = chosen({"ALVANE_FUZZ_SEED": "2"})
        if got != ["a", "b", "c"]:
            failures.append(f"a seed of its own: chose {got} ({line})")
        set_base("0123456789abcdef0123456789abcdef01234567")
        got, line = chosen()
        if got != ["a", "b", "c"] or "WARNING" not in line:
            failures.append(f"no base: chose {got} ({line})")
    for f in failures:
        print(f"FAILED {f}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
