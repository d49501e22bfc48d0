"""Writes DXF files as other programs write them, with ezdxf, and prints as JSON what ezdxf
reads from them: world coordinates, layers, colours and plain texts. The DXF tests read the
same files and compare. Usage: make_exchange_fixtures.py <folder>"""
import json
import math
import re
import sys

import ezdxf
from ezdxf.math import Vec3

out = sys.argv[1]
MIRROR = {"extrusion": (0, 0, -1)}


def unescape(text):
    # The \U+XXXX escape stands for its character; this ezdxf leaves it in the text.
    return re.sub(r"\\U\+([0-9A-Fa-f]{4})", lambda m: chr(int(m.group(1), 16)), text)


def xyz(v):
    return [v.x, v.y, v.z]


def describe(e):
    d = {"type": e.dxftype(), "layer": e.dxf.layer, "color": e.dxf.get("color", 256)}
    t = e.dxftype()
    if t in ("ARC", "CIRCLE"):
        d["center"] = xyz(e.ocs().to_wcs(e.dxf.center))
        d["radius"] = e.dxf.radius
        if t == "ARC":
            d["start"] = xyz(e.start_point)
            d["end"] = xyz(e.end_point)
    elif t == "LWPOLYLINE":
        d["points"] = [xyz(p) for p in e.vertices_in_wcs()]
    elif t == "POLYLINE":
        ocs = e.ocs()
        elev = e.dxf.elevation.z
        d["points"] = [xyz(ocs.to_wcs(Vec3(v.dxf.location.x, v.dxf.location.y, elev))) for v in e.vertices]
    elif t in ("TEXT", "ATTRIB", "ATTDEF"):
        d["insert"] = xyz(e.ocs().to_wcs(e.dxf.insert))
        d["text"] = unescape(e.plain_text())
    elif t == "MTEXT":
        d["insert"] = xyz(e.dxf.insert)
        d["text"] = unescape(e.plain_text())
    elif t == "INSERT":
        d["insert"] = xyz(e.ocs().to_wcs(e.dxf.insert))
        d["lines"] = [[xyz(v.dxf.start), xyz(v.dxf.end)] for v in e.virtual_entities() if v.dxftype() == "LINE"]
        d["attribs"] = [[a.dxf.tag, unescape(a.dxf.text), xyz(a.ocs().to_wcs(a.dxf.insert))] for a in e.attribs]
    elif t == "ELLIPSE":
        d["start"] = xyz(e.start_point)
        d["end"] = xyz(e.end_point)
    elif t == "POINT":
        d["location"] = xyz(e.dxf.location)
    elif t == "3DFACE":
        d["points"] = [xyz(e.dxf.get(k)) for k in ("vtx0", "vtx1", "vtx2", "vtx3")]
    elif t in ("XLINE", "RAY"):
        d["start"] = xyz(e.dxf.start)
        d["unit"] = xyz(e.dxf.unit_vector)
    elif t == "HATCH":
        ocs = e.ocs()
        elev = e.dxf.elevation.z

        def w(x, y):
            return xyz(ocs.to_wcs(Vec3(x, y, elev)))

        paths = []
        for p in e.paths:
            if type(p).__name__ == "PolylinePath":
                paths.append({"poly": [w(v[0], v[1]) for v in p.vertices]})
                continue
            edges = []
            for ed in p.edges:
                if ed.EDGE_TYPE == "LineEdge":
                    edges.append({"line": [w(ed.start.x, ed.start.y), w(ed.end.x, ed.end.y)]})
                elif ed.EDGE_TYPE == "ArcEdge":
                    # ezdxf holds the angles counter-clockwise whatever the edge's turn.
                    c, r = ed.center, ed.radius
                    at = lambda deg: w(c.x + r * math.cos(math.radians(deg)), c.y + r * math.sin(math.radians(deg)))
                    a, b = ed.start_angle, ed.end_angle
                    edges.append({"center": w(c.x, c.y), "ends": [at(a), at(b)], "mid": at((a + b) / 2)})
                elif ed.EDGE_TYPE == "EllipseEdge":
                    # In ezdxf's ccw form; the midpoint tells the side the edge runs on.
                    ce = ed.construction_tool()
                    m = math.radians((ed.start_angle + ed.end_angle) / 2)
                    mid = math.atan2(math.sin(m) / ed.ratio, math.cos(m))
                    pts = list(ce.vertices([ce.start_param, ce.end_param, mid]))
                    edges.append({"ellipse": [w(p.x, p.y) for p in pts]})
            paths.append({"edges": edges})
        d["paths"] = paths
    elif t == "LINE":
        d["start"] = xyz(e.dxf.start)
        d["end"] = xyz(e.dxf.end)
    return d


def new(version):
    doc = ezdxf.new(version)
    if version != "R2018":
        doc.encoding = "cp932"
        doc.header["$DWGCODEPAGE"] = "ANSI_932"
    return doc


files = {}

# A drawing of AutoCAD 2018: UTF-8 texts, Japanese layers, colours by layer.
doc = new("R2018")
doc.layers.add("測点", color=3)
doc.layers.add("境界線", color=1)
msp = doc.modelspace()
msp.add_line((0, 0), (10.5, 20.25), dxfattribs={"layer": "境界線"})
msp.add_text("測点 No.1", dxfattribs={"layer": "測点", "height": 2.5, "insert": (1, 2)})
msp.add_mtext("一行目\\P二行目", dxfattribs={"layer": "測点", "insert": (3, 4)})
msp.add_line((1, 1), (2, 2), dxfattribs={"layer": "境界線", "color": 5})
files["r2018.dxf"] = doc

# Mirrored entities: what a CAD writes after mirroring, extrusion (0, 0, -1).
doc = new("R2000")
doc.layers.add("鏡")
blk = doc.blocks.new("杭")
blk.add_line((0, 0), (10, 5))
msp = doc.modelspace()
a = {"layer": "鏡", **MIRROR}
msp.add_arc((10, 5), 3, 20, 110, dxfattribs=a)
msp.add_circle((-7, 4, 2), 2.5, dxfattribs=a)
msp.add_lwpolyline([(1, 1, 0, 0, 0.5), (5, 1, 0, 0, 0), (5, 4)], format="xyseb", dxfattribs={**a, "elevation": 3})
msp.add_polyline2d([(2, 2), (6, 3), (4, 7)], dxfattribs=a)
msp.add_text("鏡文字", dxfattribs={**a, "insert": (12, 3), "rotation": 30, "height": 2})
msp.add_blockref("杭", (20, 10), dxfattribs={**a, "rotation": 30, "xscale": 2, "yscale": 1.5})
msp.add_ellipse((5, 5), major_axis=(4, 1), ratio=0.5, start_param=0.3, end_param=2.0, dxfattribs=a)
msp.add_point((8, 9, 1), dxfattribs=a)
h = msp.add_hatch(color=2, dxfattribs=a)
h.paths.add_polyline_path([(0, 0, 0), (10, 0, 0.5), (10, 10, 0), (0, 10, 0)], is_closed=True)
ep = h.paths.add_edge_path()
ep.add_line((20, 0), (30, 0))
ep.add_arc((30, 5), 5, -90, 90, ccw=True)
ep.add_arc((20, 5), 5, 100, 200, ccw=False)
ep.add_ellipse((40, 5), major_axis=(4, 1), ratio=0.5, start_angle=10, end_angle=120, ccw=True)
ep.add_ellipse((50, 5), major_axis=(0, 3), ratio=0.4, start_angle=30, end_angle=200, ccw=False)
files["mirrored.dxf"] = doc

# Inserts with attributes, the attribute definitions in the block.
doc = new("R2000")
blk = doc.blocks.new("測点記号")
blk.add_circle((0, 0), 1)
blk.add_attdef("点名", (1.5, 0), dxfattribs={"height": 1.2, "prompt": "点名は"})
msp = doc.modelspace()
ins = msp.add_blockref("測点記号", (100, 200), dxfattribs={"rotation": 90})
ins.add_attrib("点名", "No.12", (101, 201), dxfattribs={"height": 1.2})
ins.add_attrib("標高", "25.300", (101, 199), dxfattribs={"height": 1.2})
msp.add_line((0, 0), (1, 1))
files["attribs.dxf"] = doc

# Special characters, an escape and the entities a plane drawing may drop.
doc = new("R2000")
msp = doc.modelspace()
msp.add_text("%%c10 径 \\U+2460", dxfattribs={"insert": (0, 0)})
msp.add_mtext("丸数字 と {\\fMS Gothic;書体}\\P%%d", dxfattribs={"insert": (0, 5)})
msp.add_3dface([(0, 0, 0), (10, 0, 1), (10, 10, 2), (0, 10, 3)])
msp.add_xline((1, 2), (1, 1))
msp.add_ray((3, 4), (0, -1))
files["texts.dxf"] = doc

result = {}
for name, d in files.items():
    path = out + "/" + name
    d.saveas(path)
    back = ezdxf.readfile(path)
    result[name] = {
        "layers": [[l.dxf.name, l.dxf.color] for l in back.layers],
        "entities": [describe(e) for e in back.modelspace()],
    }
print(json.dumps(result, ensure_ascii=False))
