#!/usr/bin/env python3
"""Copies the source tree with every narrow string and character literal turned into the CP932
bytes GCC's -fexec-charset=CP932 would give it, written as octal escapes.

Clang has no -fexec-charset=CP932, so a clang build (libFuzzer) of the untouched tree compiles
Japanese literals as UTF-8 and the checks on them (VShape/VString.cpp) fail. Built from the copy,
clang sees only ASCII sources whose literals already hold the program's bytes.

  cp932tree.py SRC DST     copy SRC to DST (build folders and .git left out), converting sources
  cp932tree.py --file F    print F converted (for the tests)

Wide and Unicode literals (L, u, U, u8 prefixes), comments and everything outside literals are
copied unchanged. Characters go through glibc's iconv (the converter GCC uses), once per distinct
character.
"""

import os
import re
import shutil
import subprocess
import sys

SOURCE_SUFFIXES = (".cpp", ".cxx", ".cc", ".c", ".h", ".hpp", ".hxx", ".inc")
SKIP_DIRS = {".git"}


def skip_dir(name):
    return name in SKIP_DIRS or name.startswith("build")


def cp932_table(chars):
    """Maps each non-ASCII character to its CP932 bytes through iconv."""
    table = {}

    def convert_all(batch):
        # One iconv run per batch, the characters a line each (no CP932 byte of a character is a
        # line feed); a batch iconv refuses is halved until the characters it refuses stand alone.
        out = subprocess.run(["iconv", "-f", "UTF-8", "-t", "CP932"], input="\n".join(batch).encode("utf-8"),
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        if out.returncode == 0:
            parts = out.stdout.split(b"\n")
            if len(parts) == len(batch):
                table.update(zip(batch, parts))
                return
        if len(batch) == 1:
            # None: GCC would refuse the character in a narrow literal, so it only stands where a
            # macro makes the literal a Unicode one; such a literal is left as it is.
            table[batch[0]] = None
            return
        half = len(batch) // 2
        convert_all(batch[:half])
        convert_all(batch[half:])

    chars = sorted(c for c in chars if c != "\n")
    if chars:
        convert_all(chars)
    return table


NEXT_TOKEN = re.compile(r"[/\"']")


def literals(text):
    """Yields (start, end, prefix) of each string or character literal, skipping comments and
    raw strings (raw strings are yielded too, with their prefix ending in R)."""
    i, n = 0, len(text)
    while i < n:
        # Only a slash or a quote can start a comment or a literal.
        m = NEXT_TOKEN.search(text, i)
        if not m:
            break
        i = m.start()
        c = text[i]
        if c == "/" and text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
            continue
        if c == "/" and text.startswith("/*", i):
            j = text.find("*/", i + 2)
            i = n if j < 0 else j + 2
            continue
        if c in "\"'":
            # The prefix: letters right before the quote that make an encoding prefix.
            k = i
            while k > 0 and (text[k - 1].isalnum() or text[k - 1] == "_"):
                k -= 1
            word = text[k:i]
            prefix = word if word in ("", "L", "u", "U", "u8", "R", "LR", "uR", "UR", "u8R") else ""
            if c == "'" and k < i and prefix == "":
                # A digit separator (1'000) or an identifier's end: not a literal.
                if word and (word[-1].isdigit() or word[0].isdigit()):
                    i += 1
                    continue
            if prefix.endswith("R") and c == '"':
                open_paren = text.find("(", i)
                delim = text[i + 1:open_paren]
                close = text.find(")" + delim + '"', open_paren)
                end = n if close < 0 else close + len(delim) + 2
                yield (i, end, prefix)
                i = end
                continue
            j = i + 1
            while j < n and text[j] != c:
                if text[j] == "\\":
                    j += 1
                elif text[j] == "\n":
                    break
                j += 1
            yield (i, j + 1, prefix)
            i = j + 1
            continue
        i += 1


UNICODE_MACROS = ("QStringLiteral", "QT_UNICODE_LITERAL")


def in_unicode_macro(text, start):
    """Whether the literal at start is the argument of a macro that pastes a u prefix to it."""
    k = start - 1
    while k >= 0 and text[k] in " \t":
        k -= 1
    if k < 0 or text[k] != "(":
        return False
    k -= 1
    while k >= 0 and text[k] in " \t":
        k -= 1
    return any(text[:k + 1].endswith(m) for m in UNICODE_MACROS)


BETWEEN_PIECES = re.compile(r"(?:\s|//[^\n]*\n|/\*.*?\*/)*", re.S)


def narrow_spans(text):
    """The spans of the narrow literals with non-ASCII text. Adjacent literals are one string,
    which takes the prefix of any of its pieces: a plain piece after u8"..." (or inside a
    QStringLiteral) is UTF-8 or UTF-16 like the rest and is left alone."""
    spans, run, wide = [], [], False

    def close_run():
        if not wide:
            spans.extend((s, e) for s, e in run if any(ord(ch) > 127 for ch in text[s:e]))

    last_end = None
    for s, e, p in literals(text):
        joined = last_end is not None and BETWEEN_PIECES.fullmatch(text, last_end, s) is not None
        if not joined:
            close_run()
            run, wide = [], False
        if p.rstrip("R") or (not run and in_unicode_macro(text, s)):
            wide = True
        if p == "":
            run.append((s, e))
        last_end = e
    close_run()
    return spans


def convert(text, table=None):
    """The text with its narrow literals' non-ASCII characters written as CP932 octal escapes."""
    if text.isascii():
        return text
    spans = narrow_spans(text)
    raws = [(s, e) for s, e, p in literals(text) if p == "R" and any(ord(ch) > 127 for ch in text[s:e])]
    if raws:
        raise SystemExit("a raw narrow literal holds non-ASCII text; it cannot be escaped")
    if not spans:
        return text
    if table is None:
        table = cp932_table({ch for s, e in spans for ch in text[s:e] if ord(ch) > 127})
    out, last = [], 0
    for s, e in spans:
        if any(ord(ch) > 127 and table.get(ch) is None for ch in text[s:e]):
            continue
        out.append(text[last:s])
        for ch in text[s:e]:
            if ord(ch) > 127:
                out.append("".join("\\%03o" % b for b in table[ch]))
            else:
                out.append(ch)
        last = e
    out.append(text[last:])
    return "".join(out)


def copy_tree(src, dst):
    sources = []
    kept = set()
    for root, dirs, files in os.walk(src):
        dirs[:] = [d for d in dirs if not skip_dir(d) and os.path.join(root, d) != os.path.abspath(dst)]
        rel = os.path.relpath(root, src)
        os.makedirs(os.path.join(dst, rel), exist_ok=True)
        for f in files:
            a, b = os.path.join(root, f), os.path.join(dst, rel, f)
            kept.add(os.path.normpath(b))
            if f.endswith(SOURCE_SUFFIXES):
                sources.append((a, b))
            else:
                shutil.copy2(a, b)
    # A file gone from the tree goes from the copy, or the build would still glob it.
    for root, dirs, files in os.walk(dst):
        dirs[:] = [d for d in dirs if not skip_dir(d)]
        for f in files:
            b = os.path.normpath(os.path.join(root, f))
            if b not in kept:
                os.remove(b)
    texts = {}
    chars = set()
    for a, _ in sources:
        with open(a, encoding="utf-8") as fh:
            t = fh.read()
        texts[a] = t
        for s, e in ([] if t.isascii() else narrow_spans(t)):
            chars.update(ch for ch in t[s:e] if ord(ch) > 127)
    table = cp932_table(chars)
    for a, b in sources:
        new = convert(texts[a], table)
        # Unchanged files keep their time, so a second copy rebuilds only what changed.
        if os.path.exists(b):
            with open(b, encoding="utf-8") as fh:
                if fh.read() == new:
                    continue
        with open(b, "w", encoding="utf-8") as fh:
            fh.write(new)


def main(argv):
    if len(argv) == 3 and argv[1] == "--file":
        with open(argv[2], encoding="utf-8") as fh:
            sys.stdout.write(convert(fh.read()))
        return 0
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    copy_tree(os.path.abspath(argv[1]), os.path.abspath(argv[2]))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
