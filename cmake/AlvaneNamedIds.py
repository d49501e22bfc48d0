#!/usr/bin/env python3
"""Checks that the frame's action records and bar tables use command and control ids by name
(docs/style.md: an id is named once in one header). A bare number in an id field of such a record
(`{33039, "表示設定", ...}`) passes the compiler and every other check, and the next renumbering
misses it.

The record types are listed below with the fields that hold ids; the check reads each type's
fields from its definition, so a field moved or added keeps its place, and finds every table of
the type (an array, a single record, a vector's list or a braced temporary) outside the tests. An
id field may hold a name, an expression over names (`VCMD_GROUP_OPS_FIRST + 2`) or 0, which the
records read as "none"; any other integer literal is a bare id. A listed type that its file no
longer defines, or that no table uses, fails the check too, so the list cannot silently go stale.

Usage: AlvaneNamedIds.py [TREE]   prints each place and exits 1 when there is one.
"""
import os
import re
import sys

SKIP_DIRS = re.compile(r"^(\..*|build.*)$")
NOT_CHECKED = re.compile(r"(^|/)(tests|bench|fuzz)(/|$)")

# (file that defines the type, type, what its tables are, the fields that hold ids). A type
# defined in a source file is looked for in that file only; one of a header in the whole tree.
RECORDS = [
    ("VCad/VCadActions.h", "VCadAction", "action record", ("id", "command", "passOn")),
    ("VCad/VCadActions.cpp", "VCadActionFamily", "action record", ("first", "last")),
    ("VCad/VCadFrameMenu.h", "VCadMenuRow", "menu bar table", ("id",)),
    ("VCad/VCadFrameMenu.h", "VCadToolBarRow", "bar table", ("resource", "id")),
    ("VCad/MainFrm.cpp", "ToolBarDef", "bar table", ("resource",)),
    ("VCad/MainFrmAttr.cpp", "BarRow", "bar table", ("bar",)),
    ("VCad/VCadAttrCtrl.h", "VCadAttrCtrlDef", "bar table", ("id", "pane")),
    ("VCad/VCadCommandPicture.cpp", "VCadCommandStrokes", "bar table", ("id",)),
    ("VSurvComp/VCmdCalcPanelDlg.h", "VCmdCalcButton", "button bar table", ("id",)),
]

# Comments, string and character literals, blanked so that nothing in them is read as code.
HIDDEN = re.compile(r"""//[^\n]*|/\*.*?\*/|(?:u8|u|U|L)?R"(?P<delim>[^()\\\s]{0,16})\(.*?\)(?P=delim)"
                        |(?:u8|u|U|L)?"(?:\\.|[^"\\\n])*"|'(?:\\.|[^'\\\n])+'""", re.VERBOSE | re.DOTALL)
NUMBER = re.compile(r"^[+-]?\s*(0[xX][0-9a-fA-F']+|\d[\d']*)[uUlL]*$")
ACCESS = re.compile(r"^\s*(public|private|protected)\s*:")
WORD = re.compile(r"[A-Za-z_]\w*")
OPENS = {"{": "}", "(": ")", "[": "]"}


def blank(text):
    """The text with comments and literals turned to spaces, lines kept in place."""
    return HIDDEN.sub(lambda m: re.sub(r"[^\n]", " ", m.group(0)), text)


def closing(text, at):
    """The offset just past the bracket that closes the one at `at`."""
    depth = 0
    for i in range(at, len(text)):
        c = text[i]
        if c in OPENS:
            depth += 1
        elif c in OPENS.values():
            depth -= 1
            if depth == 0:
                return i + 1
    return len(text)


def split_top(text, start, end, sep):
    """(start, end) of each part of text[start:end] between separators outside brackets."""
    parts = []
    depth = 0
    begin = start
    for i in range(start, end):
        c = text[i]
        if c in OPENS:
            depth += 1
        elif c in OPENS.values():
            depth -= 1
        elif c == sep and depth == 0:
            parts.append((begin, i))
            begin = i + 1
    parts.append((begin, end))
    return parts


def strip_angles(text):
    """The text without template arguments, which may hold parentheses and commas of their own."""
    while True:
        new = re.sub(r"<[^<>;{}]*>", " ", text)
        if new == text:
            return text
        text = new


def fields(code, name):
    """The data members of struct or class `name` in order, or None when code does not define it."""
    m = re.search(r"\b(?:struct|class)\s+" + re.escape(name) + r"\b[^;{()]*\{", code)
    if not m:
        return None
    body_start = m.end() - 1
    body_end = closing(code, body_start) - 1
    names = []
    for s, e in split_top(code, body_start + 1, body_end, ";"):
        decl = ACCESS.sub("", code[s:e]).strip()
        if not decl or re.match(r"(static|using|typedef|friend|enum|struct|class|template)\b", decl):
            continue
        decl = strip_angles(decl)
        # The default member initializer is not part of the name.
        cut = [i for i in (decl.find("="), decl.find("{")) if i >= 0]
        decl = decl[:min(cut)] if cut else decl
        pointer = re.search(r"\(\s*\*\s*([A-Za-z_]\w*)\s*\)", decl)
        if pointer:
            names.append(pointer.group(1))
            continue
        if "(" in decl:
            continue  # a member function
        for part in decl.split(","):
            words = WORD.findall(re.sub(r"\[[^\]]*\]", " ", part))
            if words:
                names.append(words[-1])
    return names


def line_of(code, offset):
    return code.count("\n", 0, offset) + 1


def tables(code, name):
    """(offset of '{', is an array) of each initializer of the type in code."""
    found = []
    t = re.escape(name)
    for m in re.finditer(r"\b" + t + r"\s+(?:const\s+)?[A-Za-z_]\w*\s*(\[[^\]]*\])?\s*=?\s*\{", code):
        found.append((m.end() - 1, m.group(1) is not None))
    for m in re.finditer(r"\bstd::(?:vector|array|initializer_list)\s*<\s*(?:const\s+)?" + t +
                         r"\b[^>]*>\s*[A-Za-z_]\w*\s*=?\s*\{", code):
        found.append((m.end() - 1, True))
    for m in re.finditer(r"(?<![\w:])" + t + r"\s*\{", code):
        before = code[max(0, m.start() - 16):m.start()]
        if not re.search(r"\b(struct|class|enum)\s+$", before):
            found.append((m.end() - 1, False))
    return found


def rows(code, brace, is_array):
    """(start, end) of the inside of each record of the initializer at `brace`."""
    end = closing(code, brace) - 1
    if not is_array:
        return [(brace + 1, end)]
    out = []
    for s, e in split_top(code, brace + 1, end, ","):
        inner = code[s:e]
        lead = len(inner) - len(inner.lstrip())
        if inner.strip().startswith("{"):
            at = s + lead
            out.append((at + 1, closing(code, at) - 1))
    return out


def source_files(top):
    for dirpath, dirnames, filenames in os.walk(top):
        dirnames[:] = sorted(d for d in dirnames if not SKIP_DIRS.match(d))
        for name in sorted(filenames):
            rel = os.path.relpath(os.path.join(dirpath, name), top)
            if name.endswith((".h", ".cpp")) and not NOT_CHECKED.search(rel):
                yield rel


def check(top):
    codes = {}
    names = re.compile(r"\b(" + "|".join(re.escape(r[1]) for r in RECORDS) + r")\b")
    count = 0
    for rel in source_files(top):
        count += 1
        with open(os.path.join(top, rel), encoding="utf-8", errors="replace") as f:
            text = f.read()
        # Only a file that names a record type can hold its tables.
        if names.search(text):
            codes[rel] = blank(text)
    problems = []
    for home, name, what, id_fields in RECORDS:
        members = fields(codes.get(home, ""), name)
        missing = [f for f in id_fields if members is None or f not in members]
        if missing:
            problems.append(f"{home}: defines no {name} with the field{'s' * (len(missing) > 1)} "
                            f"{', '.join(missing)} that cmake/AlvaneNamedIds.py reads ids from: bring "
                            f"its list of records up to date")
            continue
        places = [home] if home.endswith(".cpp") else sorted(codes)
        used = 0
        for rel in places:
            code = codes[rel]
            for brace, is_array in tables(code, name):
                used += 1
                for s, e in rows(code, brace, is_array):
                    for index, (fs, fe) in enumerate(split_top(code, s, e, ",")):
                        if index >= len(members) or members[index] not in id_fields:
                            continue
                        value = re.sub(r"static_cast\s*<[^>]*>|[()]", "", code[fs:fe]).strip()
                        number = NUMBER.match(value)
                        if number and int(number.group(1).replace("'", ""), 0) != 0:
                            at = fs + len(code[fs:fe]) - len(code[fs:fe].lstrip())
                            problems.append(f"{rel}:{line_of(code, at)}: bare id {value} in the {what} "
                                            f"({name}::{members[index]}): name it once (VDocMgr/VCmdIds.h "
                                            f"for a command) and use the name")
        if not used:
            problems.append(f"{home}: no table of {name} is left for cmake/AlvaneNamedIds.py to read: take "
                            f"it off the check's list of records")
    return problems, count


def main():
    top = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    problems, count = check(top)
    for p in problems:
        print(p)
    print(f"{count} files searched for the ids of {len(RECORDS)} kinds of action record and bar table, "
          f"{len(problems)} bare")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
