# Writes the files of other programs' DXF as they draw it, into read/: MTEXT with an embedded
# object and columns, caret codes, a layout's title block, tables and solids, a file of nothing
# the plan can show, a MINSERT with attributes, and MTEXT codes with true colours, a hatch path
# of every edge kind, a stretched block and splines by control points; and two small files of one
# section each: an ANSI31 hatch bounded by a line, a clockwise arc bite, a clockwise half ellipse,
# a weighted cubic spline and a line back, and four entities with not-a-number and infinite
# values. Usage: make_read_fixtures.py [FOLDER]
import math
import os
import sys

import ezdxf

out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "read")
os.makedirs(out, exist_ok=True)


def save(doc, name, edit=None):
    path = os.path.join(out, name)
    doc.saveas(path)
    if edit:
        with open(path, encoding=doc.output_encoding) as f:
            text = f.read()
        text = edit(text)
        with open(path, "w", encoding=doc.output_encoding, newline="") as f:
            f.write(text)


def before_entities_end(text, extra):
    at = text.index("  0\nENDSEC", text.index("ENTITIES"))
    return text[:at] + extra + text[at:]


# MTEXT as recent programs write it: columns in an embedded object after group 101, whose own
# points are its direction and its place; one more with the older column groups (75 ... 50) after its own rotation, ending in a
# column break; and one as R2007 writes columns, the further ones as texts of their own.
doc = ezdxf.new("R2018")
msp = doc.modelspace()
msp.add_mtext_dynamic_manual_height_columns("測点 一行目\\P二行目\\N第二段\\N第三段", 30, 2, [40, 50, 60],
                                            dxfattribs={"char_height": 2.5, "insert": (10, 20)})
msp.add_mtext("旧形式の段組\\P二行目\\N", dxfattribs={"char_height": 3, "rotation": 30, "insert": (-40, 75),
                                                  "width": 25, "attachment_point": 4})
msp.add_line((0, 0), (100, 0))


def old_columns(text):
    at = text.index("旧形式の段組")
    rot = text.index(" 50\n30.0\n", at) + len(" 50\n30.0\n")
    cols = " 75\n2\n 76\n3\n 78\n0\n 79\n0\n 48\n25.0\n 49\n1.5\n 50\n3\n 50\n40.0\n 50\n50.0\n 50\n60.0\n"
    return text[:rot] + cols + text[rot:]


save(doc, "mtext_columns.dxf", old_columns)

doc = ezdxf.new("R2007")
doc.modelspace().add_mtext_dynamic_manual_height_columns(
    "一段目\\N二段目\\N三段目", 30, 2, [40, 50, 60], dxfattribs={"char_height": 2.5, "insert": (10, 20)})
save(doc, "mtext_linked.dxf")

# Control characters in caret form in every kind of text and in a name.
doc = ezdxf.new("R2018")
doc.layers.add("区画^I外周", color=3)
msp = doc.modelspace()
msp.add_text("Xxp^JXxp^JXxp", dxfattribs={"height": 2, "insert": (0, 0), "layer": "区画^I外周"})
msp.add_text("幅^I杭^ 記号^A終", dxfattribs={"height": 2, "insert": (0, 10)})
msp.add_mtext("一^J二\\P三^I四^ 五\\N六\\N", dxfattribs={"char_height": 2.5, "insert": (0, 30)})
blk = doc.blocks.new("杭")
blk.add_circle((0, 0), 1)
blk.add_attdef("点名", (2, 0), dxfattribs={"height": 2})
ins = msp.add_blockref("杭", (50, 50))
ins.add_attrib("点名", "BP^J1", (52, 50), dxfattribs={"height": 2})
save(doc, "carets.dxf")

# A layout's title block and notes in paper space beside six entities of the plan.
doc = ezdxf.new("R2018")
msp = doc.modelspace()
for i in range(4):
    msp.add_line((i * 10, 0), (i * 10 + 5, 5))
msp.add_circle((50, 50), 5)
msp.add_text("計画線", dxfattribs={"height": 2.5, "insert": (60, 10)})
ps = doc.layout("Layout1")
for a, b in (((0, 0), (420, 0)), ((420, 0), (420, 297)), ((420, 297), (0, 297)), ((0, 297), (0, 0)),
             ((300, 0), (300, 60)), ((300, 60), (420, 60)), ((300, 30), (420, 30)), ((360, 0), (360, 60))):
    ps.add_line(a, b)
for i, t in enumerate(("工事名", "図面名", "縮尺 1/500", "作成者", "日付", "図番")):
    ps.add_text(t, dxfattribs={"height": 4, "insert": (305 + 60 * (i % 2), 5 + 30 * (i // 2) % 60)})
ps.add_mtext("注記\\P本図は計画図である", dxfattribs={"char_height": 3, "insert": (10, 280)})
ps.add_circle((200, 150), 3)
save(doc, "layout.dxf")

# Tables and solids beside what the plan shows: the kinds no record of the drawing holds.
doc = ezdxf.new("R2018")
msp = doc.modelspace()
line = msp.add_line((0, 0), (10, 10))
msp.add_text("凡例", dxfattribs={"height": 2.5, "insert": (0, 20)})
for i in range(6):
    msp.add_3dsolid()
msp.add_3dface([(0, 0), (1, 0), (1, 1), (0, 1)])
msp.add_3dface([(2, 0), (3, 0), (3, 1)])
msp.add_region()
msp.add_wipeout([(0, 0), (2, 0), (2, 2)])
owner = line.dxf.owner
tables = "".join(
    "  0\nACAD_TABLE\n  5\n%X\n330\n%s\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockReference\n  2\n*T%d\n"
    " 10\n%d.0\n 20\n5.0\n 30\n0.0\n100\nAcDbTable\n280\n0\n 91\n1\n 92\n1\n" % (0x900 + i, owner, i + 1, i * 10)
    for i in range(3))
save(doc, "table_solid.dxf", lambda t: before_entities_end(t, tables))

# Nothing the plan can show: solids and a region only.
doc = ezdxf.new("R2018")
msp = doc.modelspace()
for i in range(3):
    msp.add_3dsolid()
msp.add_region()
save(doc, "solids_only.dxf")

# A block placed as a 5 x 5 grid, turned, with three attributes that every cell shows.
doc = ezdxf.new("R2018")
blk = doc.blocks.new("境界杭")
blk.add_circle((0, 0), 0.5)
for k, tag in enumerate(("点名", "X", "Y")):
    blk.add_attdef(tag, (1, -3 * k), dxfattribs={"height": 1})
msp = doc.modelspace()
ins = msp.add_blockref("境界杭", (100, 200), dxfattribs={"rotation": 30})
for k, (tag, value) in enumerate((("点名", "K1"), ("X", "100.000"), ("Y", "200.000"))):
    ins.add_attrib(tag, value, (101, 200 - 3 * k), dxfattribs={"height": 1})
ins.grid(size=(5, 5), spacing=(12, 8))
save(doc, "minsert.dxf")

# MTEXT of every formatting code, lines of a true colour only, a hatch path of line, arc, spline,
# elliptic arc and line, a block of a circle, an arc and a half-round stretched and nested, and
# splines by control points, plain and weighted.
doc = ezdxf.new("R2018")
doc.layers.add("赤", color=1)
msp = doc.modelspace()
for i, code in enumerate(("\\Fsimplex.shx,gbcbig.shx;185.39", "\\pxqc;{\\C1;赤}\\H2.5x;\\c16711680;青",
                          "\\Kstruck\\k \\A1;\\W0.8;\\Q15;\\T1.2;幅\\P\\S1/2;")):
    msp.add_mtext(code, dxfattribs={"char_height": 2.5, "insert": (0, -10 * i)})
for i, rgb in enumerate((0x0000FF, 0x00A0FF, 0x7F7F7F)):
    msp.add_line((0, 10 + i), (10, 10 + i), dxfattribs={"layer": "赤"}).dxf.true_color = rgb
h = msp.add_hatch(color=2)
ep = h.paths.add_edge_path()
ep.add_line((0, 0), (20, 0))
ep.add_arc((20, 5), radius=5, start_angle=-90, end_angle=90)
ep.add_spline(control_points=[(20, 10), (20, 13), (14, 15), (10, 15)], knot_values=[0, 0, 0, 0, 1, 1, 1, 1])
ep.add_ellipse((10, 10), major_axis=(10, 0), ratio=0.5, start_angle=90, end_angle=180)
ep.add_line((0, 10), (0, 0))
round_ = doc.blocks.new("丸")
round_.add_circle((0, 0), 20)
round_.add_arc((30, 0), 10, 0, 90)
round_.add_lwpolyline([(0, -30, 0, 0, 1), (20, -30)], format="xyseb")
nest = doc.blocks.new("組")
nest.add_blockref("丸", (5, 5), dxfattribs={"rotation": 30, "xscale": 1.5, "yscale": 1.5})
msp.add_blockref("丸", (100, 0), dxfattribs={"xscale": 2, "yscale": 1})
msp.add_blockref("組", (300, 300), dxfattribs={"xscale": 1, "yscale": 3, "rotation": 45})
pts = [(i * 24.0, 20.0 * math.sin(i * 0.7)) for i in range(22)]
msp.add_open_spline(pts)
msp.add_rational_spline([(x, y + 100) for x, y in pts], [1 + 0.5 * (i % 3) for i in range(22)])
save(doc, "codes_curves.dxf")


def small(name, entities_text):
    """A file of a header naming R2000 and the entities given as their pairs, CR LF."""
    head = "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  0\nENDSEC\n"
    text = head + "  0\nSECTION\n  2\nENTITIES\n" + entities_text + "  0\nENDSEC\n  0\nEOF\n"
    with open(os.path.join(out, name), "w", newline="\r\n") as f:
        f.write(text)


# The hatch as ezdxf writes it, its owner left out.
doc = ezdxf.new("R2010")
h = doc.modelspace().add_hatch()
h.set_pattern_fill("ANSI31", scale=1.0)
ep = h.paths.add_edge_path()
ep.add_line((0, 0), (120, 0))
# ezdxf takes a clockwise edge's angles counter-clockwise: the arc runs from 270 to 90 degrees
# by 180, the half ellipse from 180 to 0 by 90, both into the area.
ep.add_arc((120, 15), 15, 90, 270, ccw=False)
ep.add_ellipse((120, 45), major_axis=(0, 15), ratio=0.8, start_angle=0, end_angle=180, ccw=False)
ep.add_spline(control_points=[(120, 60), (100, 75), (70, 80), (40, 70), (20, 85), (0, 60)],
              knot_values=[0, 0, 0, 0, 1, 2, 3, 3, 3, 3], weights=[1, 1.5, 1, 2, 1, 1], degree=3)
ep.add_line((0, 60), (0, 0))
# A solid hatch of an elliptic arc whose writer stored the ratio 1.36, its second axis the
# larger, closed by a line; ezdxf takes such a ratio as it stands.
h2 = doc.modelspace().add_hatch(color=1)
ep = h2.paths.add_edge_path()
e = ep.add_ellipse((200, 30), major_axis=(25, 0), ratio=0.5, start_angle=20, end_angle=200)
e.ratio = 1.36
arc = e.construction_tool()
ep.add_line(arc.end_point, arc.start_point)
tags = ezdxf.lldxf.tagwriter.TagCollector(dxfversion=doc.dxfversion)
h.export_dxf(tags)
h2.export_dxf(tags)
small("hatch_edges.dxf", "".join("%3d\n%s\n" % (t.code, t.value) for t in tags.tags if t.code != 330))

# A line from (nan, nan), a line to (inf, -inf), a good line and a circle of radius nan.
def line(handle, start, end):
    return ("  0\nLINE\n  5\n%s\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n"
            " 10\n%s\n 20\n%s\n 30\n0.0\n 11\n%s\n 21\n%s\n 31\n0.0\n" % ((handle,) + start + end))
small("nan_coordinates.dxf",
      line("2A", ("nan", "nan"), ("10.0", "10.0")) + line("2B", ("0.0", "0.0"), ("inf", "-inf")) +
      line("2C", ("0.0", "0.0"), ("100.0", "50.0")) +
      "  0\nCIRCLE\n  5\n2D\n100\nAcDbEntity\n  8\n0\n100\nAcDbCircle\n"
      " 10\n50.0\n 20\n25.0\n 30\n0.0\n 40\nnan\n")


# Texts as programs that name no code page write them: a laser job's R12 note in UTF-8 ("Ø" before
# "18"), and a Shift-JIS survey file whose note holds the same two bytes and whose layer name ends
# in a byte that is no character; neither header has $DWGCODEPAGE.
def r12(text_bytes, layer_bytes):
    lines = [b"0", b"SECTION", b"2", b"HEADER", b"9", b"$ACADVER", b"1", b"AC1009", b"0", b"ENDSEC",
             b"0", b"SECTION", b"2", b"ENTITIES",
             b"0", b"CIRCLE", b"8", layer_bytes, b"10", b"80.0", b"20", b"80.0", b"40", b"9.0",
             b"0", b"TEXT", b"8", layer_bytes, b"10", b"0.0", b"20", b"0.0", b"40", b"5.0", b"1", text_bytes,
             b"0", b"ENDSEC", b"0", b"EOF"]
    return b"\r\n".join(lines) + b"\r\n"


with open(os.path.join(out, "laser_note_utf8.dxf"), "wb") as f:
    f.write(r12("4x\u00d818 on 160 PCD".encode("utf-8"), b"PLATE"))
with open(os.path.join(out, "survey_stray_bytes.dxf"), "wb") as f:
    f.write(r12("境界杭 4x".encode("cp932") + b"\xc3\x98" + b"18", "杭".encode("cp932") + b"\xfd"))
