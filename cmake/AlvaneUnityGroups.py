#!/usr/bin/env python3
"""Sorts one target's source files into unity batches in which no two files define the same name
at namespace level (file-local helpers, constants, test fixtures, macros), so a batch compiles as
its files do one by one. The scan is a cheap over-estimate: any name a file may define outside a
function counts, so a batch is split sooner than it need be, never later.

Usage: AlvaneUnityGroups.py BATCH_SIZE LIST   where LIST holds "TARGET<TAB>FILE" lines; prints
"TARGET<TAB>GROUP<TAB>FILE" for each file it batches. Files left out (unreadable) compile alone.
"""
import glob
import os
import re
import sys

KEYWORDS = {
    "if", "for", "while", "switch", "return", "sizeof", "alignof", "decltype", "static_assert",
    "noexcept", "throw", "new", "delete", "const", "constexpr", "static", "inline", "extern",
    "volatile", "mutable", "auto", "void", "int", "char", "bool", "double", "float", "long", "short",
    "unsigned", "signed", "template", "typename", "namespace", "public", "private", "protected",
    "final", "override", "explicit", "virtual", "friend", "default", "operator", "this",
}

TOKEN = re.compile(r"""
    (?P<ws>\s+)
  | (?P<lcomment>//[^\n]*)
  | (?P<bcomment>/\*.*?\*/)
  | (?P<pp>^[ \t]*\#(?:[^\n\\]|\\.)*)
  | (?P<str>(?:u8|u|U|L)?R"(?P<delim>[^(\s]*)\(.*?\)(?P=delim)"|(?:u8|u|U|L)?"(?:[^"\\\n]|\\.)*"|'(?:[^'\\\n]|\\.)*')
  | (?P<ident>[A-Za-z_]\w*)
  | (?P<num>\d[\w.']*)
  | (?P<op>::|.)
""", re.VERBOSE | re.DOTALL | re.MULTILINE)


def tokens(text):
    for m in TOKEN.finditer(text):
        kind = m.lastgroup
        if kind in ("ws", "lcomment", "bcomment"):
            continue
        if kind == "delim":
            kind = "str"
        yield kind, m.group(0)


def skip_balanced(head, i, opening, closing):
    """The index after the bracketed run that starts at head[i]."""
    depth = 0
    while i < len(head):
        depth += {opening: 1, closing: -1}.get(head[i][1], 0)
        i += 1
        if depth == 0:
            break
    return i


def strip_attributes(head):
    """The head without [[...]] attributes and alignas(...), whose brackets are not declarators."""
    out = []
    i = 0
    while i < len(head):
        if head[i][1] == "[" and i + 1 < len(head) and head[i + 1][1] == "[":
            i = skip_balanced(head, i, "[", "]")
        elif head[i][1] == "alignas" and i + 1 < len(head) and head[i + 1][1] == "(":
            i = skip_balanced(head, i + 1, "(", ")")
        else:
            out.append(head[i])
            i += 1
    return out


def is_macro_name(tok):
    return len(tok) > 1 and tok.upper() == tok and any(c.isalpha() for c in tok)


def strip_macro_calls(head):
    """The head without the macro calls that open it (V_IMPLEMENT_DYNAMIC(X, Y) ends without a
    semicolon, so the declaration after it shares its head)."""
    while len(head) > 1 and head[0][0] == "ident" and is_macro_name(head[0][1]) and head[1][1] == "(":
        head = head[skip_balanced(head, 1, "(", ")"):]
    return head


def head_name(head):
    """The name a namespace-level declaration or definition introduces, or None."""
    if not head:
        return None
    head = strip_macro_calls(strip_attributes(head)) + [("op", ";")]
    if len(head) == 1:
        return None
    words = [t for k, t in head]
    for i, (k, t) in enumerate(head):
        if t in ("struct", "class", "union", "enum"):
            j = i + 1
            while j < len(head) and head[j][1] in ("class", "struct"):
                j += 1
            if j < len(head) and head[j][0] == "ident":
                return head[j][1]
            return None
    if words[0] == "using" and len(words) > 2 and words[1] != "namespace" and words[2] == "=":
        return words[1]
    if words[0] == "typedef":
        idents = [t for k, t in head if k == "ident"]
        return idents[-1] if idents else None
    if "operator" in words:
        i = words.index("operator")
        if i > 0 and words[i - 1] == "::":
            return None
        return "operator" + "".join(words[i + 1:i + 3])
    depth = 0
    for i, (k, t) in enumerate(head):
        if t in ("<",):
            depth += 1
        elif t in (">",) and depth:
            depth -= 1
        if depth:
            continue
        if t in ("(", "=", "[", "{", ";", ":") and i > 0:
            prev_k, prev = head[i - 1]
            if prev_k != "ident" or prev in KEYWORDS:
                return None
            if i > 1 and head[i - 2][1] in ("::", "~"):
                return None  # a member or a qualified definition: unique already
            if t == "(" and prev.isupper() and len(prev) > 1:
                return None  # a macro call (TEST, Q_DECLARE_METATYPE): not a definition
            return prev
    return None


QT_KEYWORDS = {"slots", "signals", "emit", "foreach", "forever"}


class FileNames:
    """What one file brings into a batch: every name it defines at namespace level, the ones among
    them that are its own (file-local helpers, types, enumerators, macros), the namespaces it opens
    to unqualified lookup (using namespace at namespace level), and the identifiers it mentions:
    all of them, and those a lookup from its own scopes may find (not a member after . or ->, nor
    a name qualified by a class or namespace). Two files clash when they define one name, when one's
    own name is one the other may look up (a macro: mentions at all), which might then resolve to it
    or become ambiguous, or when they open different namespaces: what one opens the files after it
    see, and with the same ones opened each file sees what it sees alone."""

    def __init__(self):
        self.defs = set()
        self.local = set()
        self.macros = set()
        self.used = set()
        self.mentioned = set()
        self.opened = frozenset()
        self.alone = False
        self.includes = []


def file_names(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    info = FileNames()
    # Scope kinds on the stack: "ns" (named namespace or extern "C"), "anon" or "block".
    stack = []
    head = []
    paren = 0
    enum_depth = None  # depth of an unscoped enum's body, whose enumerators join the namespace
    prev_tok = None
    before = None  # the token before prev_tok
    opened = set()

    def define(name, words):
        info.defs.add(name)
        local = ("anon" in stack or "static" in words or
                 any(w in ("struct", "class", "union", "enum", "typedef") for w in words) or
                 (words[:1] == ["using"]))
        if local:
            info.local.add(name)

    for kind, tok in tokens(text):
        if kind == "ident":
            info.mentioned.add(tok)
            member = prev_tok == "." or (prev_tok == ">" and before == "-")
            qualified = prev_tok == "::" and (before == ">" or (before or "")[:1].isalnum() or before[:1] == "_")
            if not member and not qualified:
                info.used.add(tok)
        if enum_depth is not None and len(stack) == enum_depth and kind == "ident" and prev_tok in ("{", ","):
            info.defs.add(tok)
            info.local.add(tok)
        before, prev_tok = prev_tok, tok
        if kind == "pp":
            m = re.match(r'\s*#\s*include\s*"([^"]+)"', tok)
            if m:
                info.includes.append(m.group(1))
                continue
            m = re.match(r"\s*#\s*define\s+(\w+)", tok)
            if m:
                info.defs.add(m.group(1))
                info.local.add(m.group(1))
                info.macros.add(m.group(1))
            # A macro's body expands wherever it is used: its names count as looked up there.
            words = set(re.findall(r"[A-Za-z_]\w*", tok))
            info.used |= words
            info.mentioned |= words
            continue
        at_ns_level = all(s in ("ns", "anon") for s in stack)
        if at_ns_level and paren == 0 and tok == "namespace":
            head = []  # after a macro call that ends without a semicolon
        if tok == "(":
            paren += 1
        elif tok == ")":
            paren = max(0, paren - 1)
        if tok == "{":
            if at_ns_level and paren == 0:
                words = [t for k, t in head]
                if words[:1] == ["namespace"]:
                    stack.append("anon" if len(words) == 1 else "ns")
                    head = []
                    continue
                if words[:1] == ["extern"] and len(head) == 2:
                    stack.append("ns")
                    head = []
                    continue
                name = head_name(head)
                if name:
                    define(name, words)
                if words[:1] == ["enum"] and words[1:2] not in (["class"], ["struct"]):
                    enum_depth = len(stack) + 1
                head = []
            stack.append("block")
            continue
        if tok == "}":
            if enum_depth is not None and len(stack) == enum_depth:
                enum_depth = None
            if stack:
                stack.pop()
            continue
        if not at_ns_level:
            continue
        if tok == ";" and paren == 0:
            words = [t for k, t in head]
            # "using namespace X;" (its head starts again at "namespace"; an alias has an "=").
            if words[:1] == ["namespace"] and "=" not in words:
                opened.add("".join(words[1:]) + " in " + "/".join(stack))
                head = []
                continue
            name = head_name(head)
            if name:
                define(name, words)
            head = []
            continue
        head.append((kind, tok))
    # Qt's headers make these words macros; a file that names them without including Qt itself
    # means them as plain names, which another file of its batch would turn into Qt's.
    if info.used & QT_KEYWORDS and not re.search(r"^\s*#\s*include\s*<Q", text, re.MULTILINE):
        info.alone = True
    info.opened = frozenset(opened)
    return info


class Batch:
    """What the files of one batch bring together: every name with where it is defined (a file or
    a test header), the names that are some file's own (the macros among them), the identifiers
    looked up and mentioned, and the namespaces every file of it opens."""

    def __init__(self):
        self.defs = {}
        self.local = set()
        self.macros = set()
        self.used = set()
        self.mentioned = set()
        self.opened = None
        self.alone = False
        self.count = 0

    def clashes(self, f):
        if self.alone or f.alone:
            return True
        if self.opened is not None and self.opened != f.opened:
            return True
        for name in f.defs.keys() & self.defs.keys():
            if f.defs[name] != self.defs[name]:
                return True
        # One file's own name that another may look up without defining it alike; a macro's name
        # anywhere, even after a dot.
        if ((f.local & self.used) | (f.macros & self.mentioned)) - self.defs.keys():
            return True
        if ((self.local & f.used) | (self.macros & f.mentioned)) - f.defs.keys():
            return True
        return False

    def add(self, f):
        for name, origin in f.defs.items():
            self.defs.setdefault(name, set()).update(origin)
        self.local |= f.local
        self.macros |= f.macros
        self.used |= f.used
        self.mentioned |= f.mentioned
        self.opened = f.opened
        self.alone = self.alone or f.alone
        self.count += 1


class Scanner:
    """Scans each file once, with the test headers it includes: their helpers (often of the same
    short names in different folders) take part as the file's own."""

    def __init__(self, headers):
        self.by_name = {}
        for h in headers:
            self.by_name.setdefault(os.path.basename(h), []).append(h)
        self.cache = {}

    def raw(self, path):
        if path not in self.cache:
            try:
                self.cache[path] = file_names(path)
            except OSError:
                self.cache[path] = None
        return self.cache[path]

    def resolve(self, including, inc):
        near = os.path.normpath(os.path.join(os.path.dirname(including), inc))
        if os.path.exists(near):
            return near
        found = self.by_name.get(os.path.basename(inc), [])
        return found[0] if len(found) == 1 else None

    def file(self, path):
        f = self.raw(path)
        if f is None:
            return None
        out = FileNames()
        out.defs = {name: {path} for name in f.defs}
        out.local, out.macros, out.alone = set(f.local), set(f.macros), f.alone
        out.used, out.mentioned, out.opened = set(f.used), set(f.mentioned), f.opened
        seen = {path}
        todo = [(path, inc) for inc in f.includes]
        while todo:
            including, inc = todo.pop()
            h = self.resolve(including, inc)
            if not h or h in seen or "/tests/" not in h.replace(os.sep, "/"):
                continue
            seen.add(h)
            hf = self.raw(h)
            if hf is None:
                continue
            for name in hf.defs:
                out.defs.setdefault(name, set()).add(h)
            out.local |= hf.defs
            out.macros |= hf.macros
            out.used |= hf.used
            out.mentioned |= hf.mentioned
            out.opened |= hf.opened
            todo += [(h, inc) for inc in hf.includes]
        return out


def main():
    batch = max(1, int(sys.argv[1]))
    by_target = {}
    with open(sys.argv[2], encoding="utf-8") as f:
        for line in f:
            target, _, path = line.rstrip("\n").partition("\t")
            if path:
                by_target.setdefault(target, []).append(path)
    headers = []
    for files in by_target.values():
        for path in files:
            d = os.path.dirname(path)
            if "/tests" in d.replace(os.sep, "/"):
                headers += glob.glob(os.path.join(d, "*.h"))
    scanner = Scanner(sorted(set(headers)))
    for target, files in by_target.items():
        batches = []
        for path in files:
            f = scanner.file(path)
            if f is None:
                continue
            for i, b in enumerate(batches):
                if b.count < batch and not b.clashes(f):
                    b.add(f)
                    print(f"{target}\t{i}\t{path}")
                    break
            else:
                b = Batch()
                b.add(f)
                batches.append(b)
                print(f"{target}\t{len(batches) - 1}\t{path}")


if __name__ == "__main__":
    main()
