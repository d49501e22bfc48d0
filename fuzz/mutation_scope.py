#!/usr/bin/env python3
"""Which fuzz targets the smoke run mutates: those a change since its base can have made behave
otherwise. With the same binary, the same mutator seed and the same seed inputs a target's
mutations replay exactly what the base's run did, so only a target built from a changed file (its
sources and every header they include, as the build's own dependency records give them), one
whose seed inputs changed (its fixture folders and dictionary, the targets whose seeds it reads)
or, for every target, a change to what all of them read (the fuzz scripts and lists, the build
files, the seed writer's own files) runs them; every target still takes its seeds every run.
The base is the header check's and the compile-alone check's (cmake/AlvaneChanges.py).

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
# Besides the build files, the scripts that pick the compiler and build the readers' folder.
SHARED = ("scripts/setup.sh", "scripts/build.sh")


def shared_file(rel):
    """Whether every target reads REL: a build file, the build's cmake code, the fuzz scripts,
    lists and suppressions (not a target's own C++ sources, a dictionary, the notes or the
    scripts' tests)."""
    if os.path.basename(rel) == "CMakeLists.txt" or rel.startswith("cmake/") or rel in SHARED:
        return True
    return (rel.startswith("fuzz/") and not rel.startswith("fuzz/dict/")
            and not rel.endswith((".cpp", ".h", ".md", "_test.py")))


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
    own = sorted((built[None] - readers) & changed)
    if own:
        return names, f"since {since}: the seed writer's own files changed ({', '.join(own[:3])}): {every}"

    def why(name, dirs, dict_file, build):
        if built[name] & changed:
            return True
        seeds = os.path.join(build, "fuzz", "seeds") + os.sep
        for d in dirs:
            if d.startswith(seeds):
                other = d[len(seeds):]
                if other in built and built[other] & changed:
                    return True
                continue
            rel = builds[build].tree_path(os.path.normpath(d))
            if rel and any(n == rel or n.startswith(rel + "/") for n in changed):
                return True
        rel = builds[build].tree_path(os.path.normpath(dict_file)) if dict_file else None
        return rel in changed

    chosen = [t[0] for t in targets if why(t[0], t[2], t[3], t[4])]
    return chosen, (f"since {since}: {len(changed)} changed files: {len(chosen)} of {len(names)} targets built "
                    f"from a changed file or seeded from one run their mutations; every target its seeds")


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
