# What ezdxf reads of a file, as the plan should show it: one line per text of model space
# ("text X Y TEXT", visible attributes of every cell of an insert grid included), the count
# of each kind of model space ("count KIND N") and the count of the active layout's entities
# ("paper N"), and the count of each kind drawn once every insert is placed ("drawn KIND N").
# The text follows the drawing's rules where they differ from ezdxf's: a line feed
# ("^J") and a column break ("\N") are line breaks (a column break at the end none), a tab
# ("^I") stays a tab, and a control character other than a line feed or a tab shows as "〓".
# MTEXT codes go as ezdxf's plain text has them.
# Usage: peer_read.py FILE
import re
import sys
from collections import Counter

import ezdxf
from ezdxf.tools.text import plain_mtext, plain_text

doc = ezdxf.readfile(sys.argv[1])
msp = doc.modelspace()
CONTROL = re.compile("[\x00-\x08\x0b-\x1f\x7f]")


def shown(text):
    return CONTROL.sub("〓", text)


def line_text(raw):
    return shown("\n".join(plain_text(part) for part in raw.split("^J")))


def mtext_text(raw):
    raw = re.sub(r"(\\N)+$", "", raw).replace("\\N", "\\P")
    # ezdxf's plain text spreads a tab into blanks and blanks the other control characters.
    raw = re.sub(r"\^([@-_])", lambda m: "\ue000" if m.group(1) == "I" else m.group(0) if m.group(1) == "J" else "\ue001", raw)
    return shown(plain_mtext(raw).replace("\ue000", "\t").replace("\ue001", "〓"))


def out(x, y, text):
    print("text %.9f %.9f %s" % (x, y, text.replace("\n", "\\n")))


for e in msp:
    kind = e.dxftype()
    if kind == "TEXT":
        p = e.dxf.insert
        out(p.x, p.y, line_text(e.dxf.text))
    elif kind == "MTEXT":
        p = e.dxf.insert
        out(p.x, p.y, mtext_text(e.text))
    elif kind == "INSERT":
        for cell in e.multi_insert():
            for a in cell.attribs:
                if not a.is_invisible:
                    p = a.dxf.insert
                    out(p.x, p.y, line_text(a.dxf.text))
def drawn(e):
    if e.dxftype() != "INSERT":
        yield e.dxftype()
        return
    for cell in e.multi_insert():
        for v in cell.virtual_entities():
            yield from drawn(v)


for kind, n in sorted(Counter(e.dxftype() for e in msp).items()):
    print("count %s %d" % (kind, n))
for kind, n in sorted(Counter(k for e in msp for k in drawn(e)).items()):
    print("drawn %s %d" % (kind, n))
print("paper %d" % len(doc.layouts.active_layout()))
