"""Which headers the header check compiles: every one, or (the changed scope, the test command's)
only those a change since its base can have broken (cmake/AlvaneChanges.py finds the base, as for
the sources compiled alone): a header whose own text changed, one that includes, directly or
through others, a changed header that lost what it may need (a name its own text uses, an include
nothing else it reaches has, anything when the #if conditions changed), one whose include no
longer finds a file that was removed or renamed, and every header of a folder whose
CMakeLists.txt changed (its flags and include folders may have). A change to the build's own
settings (the top CMakeLists.txt, cmake/*.cmake, the header check's own scripts) checks every
header, as does a history without the base.
"""
import os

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


def build_wide(rel):
    """Whether a file sets how every header is compiled: the top CMakeLists.txt, the build's cmake
    code, and the scripts that place the headers and run their compiles."""
    return (rel == "CMakeLists.txt" or (rel.startswith("cmake/") and rel.endswith(".cmake"))
            or rel in ("cmake/AlvaneHeaderOwners.py", "cmake/AlvaneSyntaxOnly.sh"))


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


def choose(top, owner, dirs_of, sources_of, includes):
    """(the headers of OWNER to check, with why each; a line saying what was chosen). OWNER maps
    each header to the target whose flags compile it, DIRS_OF each target to its include folders,
    SOURCES_OF each target to its source files."""
    everything = {h: "" for h in owner}
    names, base, since = changes.changed_since_base(top)
    if names is None:
        return everything, f"WARNING: {since}, so what changed is unknown: every header ({len(owner)}) is checked"
    wide = sorted(n for n in names if build_wide(n))
    if wide:
        return everything, (f"since {since}: the build's own settings changed ({', '.join(wide[:3])}): "
                            f"every header ({len(owner)}) is checked")
    changed = {os.path.normpath(os.path.join(top, n)) for n in names}
    gone = {os.path.basename(p) for p in changed if not os.path.exists(p)}
    lost = changes.losses(top, base, {p for p in changed if p.endswith(".h") and os.path.isfile(p)})
    folders = [os.path.dirname(p) + os.sep for p in changed if os.path.basename(p) == "CMakeLists.txt"]
    under_folder = {t for t, srcs in sources_of.items() if any(s.startswith(f) for s in srcs for f in folders)}
    chosen = {}
    for h in sorted(owner):
        rel = os.path.relpath(h, top)
        if h in changed:
            chosen[h] = f"{rel} changed"
            continue
        if any(h.startswith(f) for f in folders) or owner[h] in under_folder:
            chosen[h] = f"the CMakeLists.txt of {rel}'s folder or of {owner[h]} changed"
            continue
        reached, missing = reach(h, dirs_of[owner[h]], includes)
        why = broken_by(h, reached - {h}, lost, top)
        if why:
            chosen[h] = f"{why}"
            continue
        removed = sorted(m for m in missing if os.path.basename(m) in gone)
        if removed:
            chosen[h] = f"it includes {', '.join(removed[:3])}, which was removed or moved"
    # No semicolon: cmake reads the line as a list.
    return chosen, (f"since {since}: changed headers {len([n for n in names if n.endswith('.h')])}, "
                    f"checking the {len(chosen)} of {len(owner)} headers a change can have broken")
