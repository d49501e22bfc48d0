"""Which headers the header check compiles: every one, or (the changed scope, the test command's)
only those a change since its base can have broken (cmake/AlvaneChanges.py finds the base, as for
the sources compiled alone): a header whose own text changed, one that includes, directly or
through others, a changed header that lost what it may need (a name its own text uses, an include
nothing else it reaches has, anything when the #if conditions changed), one whose include no
longer finds a file that was removed or renamed, and, when a build file changed (a CMakeLists.txt,
the build's cmake code, the check's placing script), every header whose check now compiles with
other settings than at the base: both trees are configured as this build is and each header's
compile command (the compiler, its flags and include folders, the text of the precompiled header
before it) compared, so an edit that adds a source or a test leaves the headers as they were. A
change to the check's compile launcher checks every header, as does a history without the base
or a base that cannot be configured.
"""
import concurrent.futures
import hashlib
import json
import os
import shlex
import shutil
import subprocess

import AlvaneChanges as changes


def resolve(path, inc, dirs):
    """The file an include of PATH names, searched as the compiler does (beside the includer, then
    the include folders), or None."""
    for d in [os.path.dirname(path)] + dirs:
        cand = os.path.normpath(os.path.join(d, inc))
        if os.path.isfile(cand):
            return cand
    return None


def reach(header, dirs, includes):
    """(the project files HEADER reaches through its includes, itself among them; the include
    spellings among them that find no file)."""
    seen = {header}
    missing = set()
    todo = [header]
    while todo:
        path = todo.pop()
        for inc in includes(path):
            cand = resolve(path, inc, dirs)
            if cand is None:
                missing.add(inc)
            elif cand not in seen:
                seen.add(cand)
                todo.append(cand)
    return seen, missing


def build_file(rel):
    """Whether a file says how headers are compiled: a CMakeLists.txt, the build's cmake code, or
    the script that places each header after its precompiled header."""
    return (os.path.basename(rel) == "CMakeLists.txt" or (rel.startswith("cmake/") and rel.endswith(".cmake"))
            or rel == "cmake/AlvaneHeaderOwners.py")


# The launcher every header's check runs through: a change to it is a change to every check.
LAUNCHER = "cmake/AlvaneSyntaxOnly.sh"


def header_commands(src, build, settings):
    """Header (relative to SRC) -> its check's compile command with the paths of SRC and BUILD
    made neutral and the precompiled header it reads replaced by its text, after configuring SRC
    into BUILD with SETTINGS; or a text saying why the tree could not be configured."""
    r = subprocess.run(["cmake", "-S", src, "-B", build, *settings, "-DALVANE_HEADER_CHECK=ON",
                        "-DALVANE_HEADER_CHECK_SCOPE=all", "-DCMAKE_EXPORT_COMPILE_COMMANDS=ON"],
                       stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if r.returncode != 0:
        tail = " ".join(r.stdout.strip().splitlines()[-2:])
        return f"it failed to configure ({tail[:200]})"
    try:
        entries = json.load(open(os.path.join(build, "compile_commands.json"), encoding="utf-8"))
    except (OSError, ValueError) as e:
        return f"it wrote no compile commands ({e})"
    stubs = os.path.join(build, "alvane_headers") + os.sep

    def neutral(text):
        # The longer first: the base's build folder lies beside its source folder and is named
        # like its start.
        for path, name in sorted(((src, "<src>"), (build, "<build>")), key=lambda p: -len(p[0])):
            text = text.replace(path, name)
        return text

    out = {}
    for e in entries:
        f = e["file"]
        if not f.startswith(stubs) or not f.endswith(".h.cpp"):
            continue
        argv = shlex.split(e["command"]) if "command" in e else list(e["arguments"])
        words = []
        skip = False
        for i, a in enumerate(argv):
            if skip:
                skip = False
            elif a in ("-o", "-MF", "-MT", "-MQ"):
                skip = True
            elif a == "-include" and i + 1 < len(argv):
                skip = True
                pch = argv[i + 1]
                try:
                    text = open(pch, encoding="utf-8", errors="replace").read()
                except OSError:
                    text = pch
                words.append("-include " + hashlib.sha1(neutral(text).encode()).hexdigest()[:12])
            elif a not in ("-c", f):
                words.append(neutral(a))
        out[f[len(stubs):-len(".cpp")]] = tuple(words)
    return out


def settings_changes(top, base, settings_file):
    """(header path -> why its check's settings changed, the headers compared) between BASE and the
    tree, or (None, why) when that cannot be told."""
    try:
        settings = [l.rstrip("\n") for l in open(settings_file, encoding="utf-8") if l.strip()]
    except OSError:
        return None, "the build's settings were not given"
    work = os.path.join(os.path.dirname(settings_file), "settings")
    shutil.rmtree(work, ignore_errors=True)
    base_src = os.path.join(work, "base-src")
    os.makedirs(base_src)
    archive = subprocess.run(f"git -C {shlex.quote(top)} archive {base} | tar -x -C {shlex.quote(base_src)}",
                             shell=True, stderr=subprocess.DEVNULL)
    if archive.returncode != 0:
        shutil.rmtree(work, ignore_errors=True)
        return None, f"the base {base[:10]} could not be unpacked"
    with concurrent.futures.ThreadPoolExecutor(2) as pool:
        then_f = pool.submit(header_commands, base_src, os.path.join(work, "base"), settings)
        now_f = pool.submit(header_commands, top, os.path.join(work, "now"), settings)
        then, now = then_f.result(), now_f.result()
    shutil.rmtree(work, ignore_errors=True)
    for tree, got in (("the base", then), ("this tree", now)):
        if isinstance(got, str):
            return None, f"{tree} could not be compared: {got}"
    moved = {}
    for rel, words in now.items():
        was = then.get(rel)
        if was is None or was == words:
            continue
        added = [w for w in words if w not in was]
        dropped = [w for w in was if w not in words]
        said = ", ".join([f"+{w}" for w in added[:2]] + [f"-{w}" for w in dropped[:2]]) or "the order of its flags"
        moved[os.path.normpath(os.path.join(top, rel))] = f"its compile settings changed ({said})"
    return moved, len(now)


_summaries = {}


def summary_of(path):
    if path not in _summaries:
        try:
            _summaries[path] = changes.summary(open(path, encoding="utf-8", errors="replace").read())
        except OSError:
            _summaries[path] = (set(), set(), set())
    return _summaries[path]


def broken_by(h, reached, lost, top):
    """Why header H, unchanged, may no longer compile on its own, from what the changed headers it
    reaches lost (None for none): a name its own text uses (a header between them that uses it is
    checked for its own text), an include that no other file it reaches still has, or anything when
    a header's #if conditions changed. A header that only gained leaves H as it compiled."""
    spellings = None
    for c in sorted(reached & lost.keys()):
        rel = os.path.relpath(c, top)
        if lost[c] is None:
            return f"it includes {rel}, whose #if conditions changed"
        gone_includes, gone_names = lost[c]
        used = sorted(gone_names & summary_of(h)[2])
        if used:
            return f"it includes {rel}, which no longer declares {', '.join(used[:5])}"
        if gone_includes:
            if spellings is None:
                spellings = {os.path.basename(i.strip('<>"')) for p in reached for i in summary_of(p)[0]}
            missing = sorted(i for i in gone_includes if os.path.basename(i.strip('<>"')) not in spellings)
            if missing:
                return f"it includes {rel}, which no longer includes {', '.join(missing)}"
    return None


def choose(top, owner, dirs_of, sources_of, includes, settings_file=None):
    """(the headers of OWNER to check, with why each; a line saying what was chosen). OWNER maps
    each header to the target whose flags compile it, DIRS_OF each target to its include folders,
    SOURCES_OF each target to its source files; SETTINGS_FILE holds the arguments this build was
    configured with, one a line."""
    everything = {h: "" for h in owner}
    names, base, since = changes.changed_since_base(top)
    if names is None:
        return everything, f"WARNING: {since}, so what changed is unknown: every header ({len(owner)}) is checked"
    if LAUNCHER in names:
        return everything, f"since {since}: the check's launcher {LAUNCHER} changed: every header ({len(owner)}) is checked"
    chosen = {}
    rules = []
    builds = sorted(n for n in names if build_file(n))
    if builds:
        moved, compared = (None, "no settings were given") if settings_file is None else \
            settings_changes(top, base, settings_file)
        if moved is None:
            return everything, (f"since {since}: build files changed ({', '.join(builds[:3])}) and {compared}: "
                                f"every header ({len(owner)}) is checked")
        if moved and len(moved) >= len(owner):
            first = next(iter(moved.values()))
            return everything, (f"since {since}: build files changed ({', '.join(builds[:3])}) and every header's "
                                f"check compiles with other settings ({first}): every header ({len(owner)}) is checked")
        rules.append(f"build files changed ({', '.join(builds[:3])}): {len(moved)} of {compared} headers' "
                     f"checks compile with other settings")
        chosen.update({h: why for h, why in moved.items() if h in owner})
    changed = {os.path.normpath(os.path.join(top, n)) for n in names}
    gone = {os.path.basename(p) for p in changed if not os.path.exists(p)}
    lost = changes.losses(top, base, {p for p in changed if p.endswith(".h") and os.path.isfile(p)})
    for h in sorted(owner):
        if h in chosen:
            continue
        rel = os.path.relpath(h, top)
        if h in changed:
            chosen[h] = f"{rel} changed"
            continue
        reached, missing = reach(h, dirs_of[owner[h]], includes)
        why = broken_by(h, reached - {h}, lost, top)
        if why:
            chosen[h] = f"{why}"
            continue
        removed = sorted(m for m in missing if os.path.basename(m) in gone)
        if removed:
            chosen[h] = f"it includes {', '.join(removed[:3])}, which was removed or moved"
    rules.insert(0, f"changed headers {len([n for n in names if n.endswith('.h')])}")
    # No semicolon: cmake reads the line as a list.
    return chosen, (f"since {since}: {', '.join(rules)}, "
                    f"checking the {len(chosen)} of {len(owner)} headers a change can have broken")
