#!/usr/bin/env python3
"""Plants bare ids in a scratch copy of the tree's action records and bar tables and checks that
the named-id check finds each at its file and line, and passes what the records may hold: names,
expressions over names, 0 for none, numbers in fields that hold no id, and anything in comments,
strings and tests."""
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
CHECKER = os.path.join(HERE, "..", "AlvaneNamedIds.py")
TREE = os.path.abspath(os.path.join(HERE, "..", ".."))

# Imported for its list of files, without leaving compiled bytes in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(CHECKER))
import AlvaneNamedIds as named_ids  # noqa: E402  (found beside the test, in cmake/)

PASSING = """#include "VCadActions.h"
// {33039, "表示設定"} in a comment, and in a string:
const char* kNote = "{33039, nothing}";
const VCadAction kMore[] = {
    {VCMD_SNAP_FREE, "FREE", nullptr, nullptr, Snap, SnapRule, 7, 0, 0, VCADACTION_SWITCH},
};
const VCadMenuRow kMenu[] = {{0, 0, "ファイル(&F)"}, {1, VCMD_GROUP_OPS_FIRST + 3}};
"""

CASES = [
    # (file, text it replaces or None for a new file, planted text, expected "file:line: ..." or None)
    ("VCad/VCadActions.cpp", "{VCMD_SET_DISPLAY, ", "{33039, ", "bare id 33039 in the action record (VCadAction::id)"),
    ("VCad/VCadActions.cpp", "VCadExchangeMapRule, 0, VCMD_CHECK_PTBL}", "VCadExchangeMapRule, 0, 20123}",
     "bare id 20123 in the action record (VCadAction::command)"),
    ("VCad/VCadFrameMenu.cpp", "{VCADBAR_STANDARD, VCMD_FILE_NEW}", "{VCADBAR_STANDARD, 57600}",
     "bare id 57600 in the bar table (VCadToolBarRow::id)"),
    ("VCad/MainFrm.cpp", '{"画面", VCADBAR_VIEW,', '{"画面", 131,', "bare id 131 in the bar table (ToolBarDef::resource)"),
    ("VCad/VCadCommandPicture.cpp", "{VCMD_GROUP_OPS_FIRST + 1, ", "{33702, ",
     "bare id 33702 in the bar table (VCadCommandStrokes::id)"),
    ("VCad/VCadAttrCtrl.cpp", "VCMD_ATTRBAR_PEN,", "33602u,", "bare id 33602u in the bar table (VCadAttrCtrlDef::id)"),
    # A new table over two lines, a hex id, and a braced temporary.
    ("VCad/VCadPlanted.cpp", None, '#include "VCadFrameMenu.h"\nconst VCadMenuRow kMore[] = {\n    {1,\n     0x8100},\n};\n',
     "VCad/VCadPlanted.cpp:4: bare id 0x8100 in the menu bar table (VCadMenuRow::id)"),
    ("VCad/VCadPlanted.cpp", None, "void F(std::vector<VCadToolBarRow>& rows)\n{\n"
     "    rows.push_back(VCadToolBarRow{VCADBAR_VIEW, 32772});\n}\n",
     "VCad/VCadPlanted.cpp:3: bare id 32772 in the bar table (VCadToolBarRow::id)"),
    ("VCad/VCadPlanted.cpp", None, PASSING, None),
    ("VCad/tests/VCadPlantedTest.cpp", None, "const VCadMenuRow kRows[] = {{1, 33039}};\n", None),
    # A record type renamed away from the check's list fails it, so the list cannot go stale.
    ("VCad/VCadFrameMenu.h", "struct VCadToolBarRow {", "struct VCadBarLine {",
     "defines no VCadToolBarRow with the fields resource, id"),
]


def copy_tree(top):
    """The tree's sources that may hold records, copied under top."""
    for rel in named_ids.source_files(TREE):
        if not rel.startswith(("VCad" + os.sep, "VSurvComp" + os.sep, "VDocMgr" + os.sep)):
            continue
        os.makedirs(os.path.join(top, os.path.dirname(rel)), exist_ok=True)
        shutil.copyfile(os.path.join(TREE, rel), os.path.join(top, rel))


def main():
    failures = 0
    with tempfile.TemporaryDirectory() as top:
        copy_tree(top)
        clean = subprocess.run([sys.executable, CHECKER, top], capture_output=True, text=True)
        if clean.returncode != 0:
            print(f"FAILED: the tree's own records do not pass:\n{clean.stdout}")
            return 1
        for rel, old, new, expected in CASES:
            path = os.path.join(top, rel)
            before = open(path, encoding="utf-8").read() if os.path.exists(path) else None
            if old is None:
                text = new
            elif before is None or old not in before:
                failures += 1
                print(f"FAILED {rel}: the text to plant in is gone: {old}")
                continue
            else:
                text = before.replace(old, new, 1)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
            run = subprocess.run([sys.executable, CHECKER, top], capture_output=True, text=True)
            if before is None:
                os.remove(path)
            else:
                with open(path, "w", encoding="utf-8") as f:
                    f.write(before)
            if expected is not None and old is not None and ":" not in expected.split(" ")[0]:
                line = text[:text.index(new)].count("\n") + 1
                where = rel if "defines no" in expected else f"{rel}:{line}"
                expected = f"{where}: {expected}"
            ok = run.returncode == 0 if expected is None else run.returncode == 1 and expected in run.stdout
            if not ok:
                failures += 1
                print(f"FAILED {rel}: expected {expected or 'a pass'}, got (exit {run.returncode}):\n{run.stdout}")
    print(f"{len(CASES) - failures} of {len(CASES)} planted cases as expected")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
