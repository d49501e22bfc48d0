"""What a change touched since its base, for the checks that cover only what a change can have
broken (scripts/compile-alone.py --changed, the header check's changed scope).

The base: on a branch with commits of its own, where it left main; otherwise (main itself, as CI
checks it out) the main this submission started from, the commit .ci/alone-base names. Uncommitted and
untracked files count too. Without git, or with a base not in the history (a shallow clone), the
caller is told why, and checks everything.
"""
import os
import re
import subprocess


def git(top, *args):
    r = subprocess.run(["git", "-C", top, *args], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    return r.stdout.split("\n") if r.returncode == 0 else None


def base_file(top):
    return os.path.join(top, ".ci", "alone-base")


def recorded_base(top):
    """(commit, None) of the main this submission started from as .ci/alone-base records it, or (None, why)."""
    path = base_file(top)
    rel = os.path.relpath(path, top)
    try:
        lines = [l.strip() for l in open(path, encoding="utf-8") if l.strip() and not l.startswith("#")]
    except OSError:
        return None, f"{rel} is missing"
    if not lines or not re.fullmatch(r"[0-9a-f]{7,40}", lines[0]):
        return None, f"{rel} names no commit"
    commit = (git(top, "rev-parse", "--verify", "--quiet", lines[0] + "^{commit}") or [""])[0]
    if not commit:
        return None, f"the commit {lines[0]} that {rel} names is not in this checkout's history (a shallow clone?)"
    if subprocess.run(["git", "-C", top, "merge-base", "--is-ancestor", commit, "HEAD"]).returncode != 0:
        return None, f"the commit {lines[0][:10]} that {rel} names is not an ancestor of HEAD"
    return commit, None


def changed_since_base(top):
    """(paths relative to TOP, base commit, what that base is) of the files a change touched since
    its base, deleted ones among them, or (None, None, why) when git cannot tell."""
    if git(top, "rev-parse", "--git-dir") is None:
        return None, None, "this is no git checkout"
    names = set(git(top, "diff", "--name-only", "HEAD") or [])
    names |= set(git(top, "ls-files", "--others", "--exclude-standard") or [])
    head = (git(top, "rev-parse", "HEAD") or [""])[0]
    fork = None
    for ref in ("main", "origin/main"):
        out = git(top, "merge-base", "HEAD", ref)
        if out and out[0]:
            fork = out[0]
            break
    if fork and fork != head:
        since = f"the branch left main at {fork[:10]}"
        base = fork
    else:
        base, why = recorded_base(top)
        if base is None:
            return None, None, why
        since = f"{base[:10]}, the main this submission started from ({os.path.relpath(base_file(top), top)})"
    if base != head:
        names |= set(git(top, "diff", "--name-only", base, "HEAD") or [])
        since += f", {(git(top, 'rev-list', '--count', base + '..HEAD') or ['?'])[0]} commits"
    return {n for n in names if n}, base, since


TOKENS = re.compile(r"""
    (?P<skip>//[^\n]*|/\*.*?\*/
      |(?:u8|u|U|L)?R"(?P<delim>[^()\\\s]{0,16})\(.*?\)(?P=delim)"
      |(?:u8|u|U|L)?"(?:\\.|[^"\\\n])*"
      |\.?\d(?:[eEpP][+-]|[\w.']|)*
      |(?:u8|u|U|L)?'(?:\\.|[^'\\\n])+')
    |(?P<directive>^[ \t]*\#(?:\\\n|[^\n])*)
    |(?P<name>[A-Za-z_]\w*)
    |(?P<scope>::)
    """, re.DOTALL | re.MULTILINE | re.VERBOSE)
# Words no header declares.
KEYWORDS = set("""alignas alignof auto bool break case catch char class const constexpr const_cast continue
    decltype default delete do double dynamic_cast else enum explicit extern false final float for friend
    goto if inline int long mutable namespace new noexcept nullptr operator override private protected
    public register reinterpret_cast return short signed sizeof static static_assert static_cast struct
    switch template this throw true try typedef typeid typename union unsigned using virtual void volatile
    while std""".split())


def summary(text):
    """(include spellings, conditional lines, names) of a file's text, comments and literals left
    out; a macro's name is one of the names, a keyword or a standard library name (std::x) not."""
    includes, directives, names, standard = set(), set(), set(), set()
    previous = ("", "")
    for m in TOKENS.finditer(text):
        if m.group("directive"):
            line = " ".join(m.group("directive").replace("\\\n", " ").split())
            inc = re.match(r'#\s*include\s*([<"][^>"]+[>"])', line)
            macro = re.match(r"#\s*define\s+(\w+)", line)
            if inc:
                includes.add(inc.group(1))
            elif macro:
                names.add(macro.group(1))
            elif not re.match(r"#\s*(pragma|error|warning)\b", line):
                directives.add(line)
        elif m.group("name"):
            (standard if previous == ("std", "::") else names).add(m.group("name"))
        if not m.group("skip"):
            previous = (previous[1], m.group(0))
    return includes, directives, names - standard - KEYWORDS


def losses(top, base, headers):
    """Changed header (a path under TOP) -> (include lines, names) it had at `base` and has no
    longer, for the headers that lost any; a header whose preprocessor conditions changed may have
    lost anything (None), and one new since the base loses nothing."""
    lost = {}
    for h in headers:
        old = subprocess.run(["git", "-C", top, "show", f"{base}:{os.path.relpath(h, top)}"],
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        if old.returncode != 0:
            continue
        try:
            now = summary(open(h, encoding="utf-8", errors="replace").read())
        except OSError:
            continue
        was = summary(old.stdout)
        if was[1] != now[1]:
            lost[h] = None
        elif was[0] - now[0] or was[2] - now[2]:
            lost[h] = (was[0] - now[0], was[2] - now[2])
    return lost
