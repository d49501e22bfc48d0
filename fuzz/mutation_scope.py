#!/usr/bin/env python3
"""Which fuzz targets the smoke run mutates: those a change since its base can have made behave
otherwise. With the same binary, the same mutator seed and the same seed inputs a target's
mutations replay exactly what the base's run did, so only a target built from a changed file (its
sources and every header they include, as the build's own dependency records give them), one
whose seed inputs changed (its fixture folders and dictionary, the targets whose seeds it reads),
one built from a folder whose CMakeLists.txt changed (that file says how the folder's own targets
are built, and a target linking one of them is built from its files) or, for every target, a
change to what all of them read (the top and fuzz/ CMakeLists.txt, the build's cmake code, the
scripts that build and run the targets, their lists and suppressions, the seed writer's own files)
runs them; every target still takes its seeds every run. A check's own script (this choice among
them, which its test covers, as the header check's choice is no setting of a header's compile)
changes no target's run. The base is the header check's and the compile-alone check's
(cmake/AlvaneChanges.py).

  mutation_scope.py TOP COPY OUT WRITER BUILD:LIST...

COPY is the tree's copy the sanitizer build compiles (its paths stand for the tree's), WRITER the
seed writer's program, each BUILD a build folder and LIST its targets' list. Writes to OUT the
names of the targets that run their mutations, one a line, and prints the line saying why.
"""
import concurrent.futures
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "cmake"))
import AlvaneChanges as changes  # noqa: E402

# A run given any of these is no replay of the base's run.
OWN_RUNS = ("ALVANE_FUZZ_SEED", "ALVANE_FUZZ_MUTATIONS", "ALVANE_FUZZ_CFLAGS",
            "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS")
# Besides the build files, the scripts that pick the compiler and build the readers' folder, and
# the one script of the build's own that decides how sources are compiled (their unity batches).
SHARED = ("CMakeLists.txt", "fuzz/CMakeLists.txt", "scripts/setup.sh", "scripts/packages.txt",
          "scripts/build.sh", "cmake/AlvaneUnityGroups.py")
# The fuzz folder's scripts that only choose or check, not build or run a target.
CHOOSERS = ("fuzz/mutation_scope.py",)


def shared_file(rel):
    """Whether every target reads REL: the top and fuzz build files, the build's cmake code, the
    scripts that build and run the targets, their lists and suppressions (not a folder's own
    CMakeLists.txt, a target's own C++ sources, a dictionary, the notes, the checks' scripts or
    the scripts' tests)."""
    if rel in SHARED or (rel.startswith("cmake/") and rel.endswith(".cmake")):
        return True
    return (rel.startswith("fuzz/") and not rel.startswith("fuzz/dict/") and rel not in CHOOSERS
            and not rel.endswith((".cpp", ".h", ".md", "_test.py")))


def folder_build_files(changed):
    """The folders (with a trailing /) whose own CMakeLists.txt changed, the top and fuzz/ not
    among them."""
    return sorted(os.path.dirname(n) + "/" for n in changed
                  if os.path.basename(n) == "CMakeLists.txt" and not shared_file(n))


class Build:
    """One build folder's dependency records, its paths mapped to the tree's."""

    def __init__(self, folder, top, copy, outside):
        self.folder, self.top, self.copy, self.outside = folder, top, copy, outside
        out = subprocess.run(["ninja", "-C", folder, "-t", "deps"], stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL, text=True, check=True).stdout
        self.deps = {}
        current = None
        for line in out.splitlines():
            if line.startswith(" ") and current is not None:
                current.append(line.strip())
            elif ": #deps " in line:
                current = self.deps.setdefault(self.full(line.split(": #deps ")[0]), [])
            else:
                current = None

    def full(self, path):
        return os.path.normpath(os.path.join(self.folder, path))

    def tree_path(self, path):
        """PATH (absolute) as the tree names it, or None for a file outside the tree (the system's,
        a build folder's)."""
        for root in (self.copy, self.top):
            if path.startswith(root + os.sep):
                rel = path[len(root) + 1:]
                if root == self.top and any(path.startswith(o + os.sep) or path == o for o in self.outside):
                    return None
                return None if rel.split(os.sep)[0].startswith("build") else rel
        return None

    def files_of(self, exe):
        """The tree's files EXE is built from, or None when the build keeps no record of a compile."""
        out = subprocess.run(["ninja", "-C", self.folder, "-t", "inputs", os.path.relpath(exe, self.folder)],
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        if out.returncode != 0:
            return None
        files = set()
        for line in out.stdout.splitlines():
            path = self.full(line.strip())
            # An object's record holds the headers its compile read (and a generated file's, those
            # its generator did); an object without one is not known.
            headers = self.deps.get(path)
            if headers is None and path.endswith(".o"):
                return None
            files.update(t for t in (self.tree_path(self.full(h)) for h in headers or []) if t)
            rel = self.tree_path(path)
            if rel:
                files.add(rel)
        return files


def targets_of(lists):
    """(name, exe, seed folders, dictionary, build) of every listed target."""
    out = []
    for build, path in lists:
        for line in open(path, encoding="utf-8"):
            parts = line.rstrip("\n").split("|")
            if len(parts) >= 4 and parts[0]:
                out.append((parts[0], parts[1], [d for d in parts[2].split(":") if d], parts[3], build))
    return out


def choose(top, copy, writer, lists):
    """(the names of the targets that run their mutations, the line saying why)."""
    targets = targets_of(lists)
    names = [t[0] for t in targets]
    every = f"every target ({len(names)}) runs its mutations and its seeds"
    if os.environ.get("ALVANE_FUZZ_ALL", "0") not in ("", "0"):
        return names, f"ALVANE_FUZZ_ALL={os.environ['ALVANE_FUZZ_ALL']}: {every}"
    given = [v for v in OWN_RUNS if os.environ.get(v)]
    if given:
        return names, f"a run given its own {', '.join(given)}: {every}"
    changed, base, since = changes.changed_since_base(top)
    if changed is None:
        return names, f"WARNING: {since}, so what changed is unknown: {every}"
    shared = sorted(n for n in changed if shared_file(n))
    if shared:
        return names, f"since {since}: files every target reads changed ({', '.join(shared[:3])}): {every}"
    folders = [b for b, _ in lists]
    builds = {b: Build(b, top, copy, folders) for b in folders}
    writer_build = next(b for b in folders if writer.startswith(b + os.sep))
    jobs = [(t[0], builds[t[4]], t[1]) for t in targets] + [(None, builds[writer_build], writer)]
    with concurrent.futures.ThreadPoolExecutor(4) as pool:
        built = dict(zip([j[0] for j in jobs], pool.map(lambda j: j[1].files_of(j[2]), jobs)))
    unknown = sorted(n or os.path.basename(writer) for n, files in built.items() if files is None)
    if unknown:
        return names, (f"WARNING: since {since}: the build keeps no record of what {', '.join(unknown[:3])} "
                       f"is built from: {every}")
    readers = set().union(*(built[n] for n in names))
    folders_changed = folder_build_files(changed)
    own = sorted(((built[None] - readers) & changed)
                 | {d + "CMakeLists.txt" for d in folders_changed
                    if any(f.startswith(d) for f in built[None] - readers)})
    if own:
        return names, f"since {since}: the seed writer's own files changed ({', '.join(own[:3])}): {every}"

    def touched(name):
        return bool(built[name] & changed) or any(f.startswith(d) for f in built[name] for d in folders_changed)

    def why(name, dirs, dict_file, build):
        if touched(name):
            return True
        seeds = os.path.join(build, "fuzz", "seeds") + os.sep
        for d in dirs:
            if d.startswith(seeds):
                other = d[len(seeds):]
                if other in built and touched(other):
                    return True
                continue
            rel = builds[build].tree_path(os.path.normpath(d))
            if rel and any(n == rel or n.startswith(rel + "/") for n in changed):
                return True
        rel = builds[build].tree_path(os.path.normpath(dict_file)) if dict_file else None
        return rel in changed

    chosen = [t[0] for t in targets if why(t[0], t[2], t[3], t[4])]
    return chosen, (f"since {since}: {len(changed)} changed files: {len(chosen)} of {len(names)} targets built "
                    f"from a changed file or folder or seeded from one run their mutations; every target its seeds")


def main(argv):
    top, copy, out, writer = (os.path.normpath(os.path.abspath(a)) for a in argv[1:5])
    lists = [tuple(os.path.normpath(os.path.abspath(p)) for p in a.split(":", 1)) for a in argv[5:]]
    try:
        chosen, line = choose(top, copy, writer, lists)
    except (OSError, subprocess.CalledProcessError, StopIteration, ValueError) as e:
        # A choice that cannot be made costs time, never a finding.
        chosen = [t[0] for t in targets_of(lists)]
        line = (f"WARNING: the targets could not be chosen ({e}): "
                f"every target ({len(chosen)}) runs its mutations and its seeds")
    with open(out, "w", encoding="utf-8") as f:
        f.write("".join(n + "\n" for n in chosen))
    print(f"fuzz {os.environ.get('ALVANE_FUZZ_LABEL') or 'smoke'}: {line}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
