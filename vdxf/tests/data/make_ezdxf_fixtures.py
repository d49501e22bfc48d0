#!/usr/bin/python3
# Writes the fixtures ezdxf_r2000.dxf and ezdxf_r12.dxf with ezdxf (Debian's python3-ezdxf), so
# that files of another writer (LF line ends, Shift-JIS through $DWGCODEPAGE) stay tested.
# Usage: make_ezdxf_fixtures.py [folder]
import os
import sys

import ezdxf

out = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))


def common(doc, msp):
    doc.layers.add("境界", color=1)
    doc.layers.add("LINE", color=3)
    blk = doc.blocks.new(name="杭")
    blk.add_circle((0, 0), 0.5)
    msp.add_line((10, 20), (110.5, 70.25), dxfattribs={"layer": "境界"})
    msp.add_circle((80, 40), 5, dxfattribs={"layer": "LINE"})
    msp.add_arc((50, 50), 12.5, 30, 120)
    msp.add_point((1.5, 2.5))
    msp.add_text("測点 No.1", dxfattribs={"height": 2.5, "insert": (5, 5), "layer": "LINE"})
    msp.add_solid([(0, 0), (10, 0), (0, 10), (10, 10)])
    msp.add_blockref("杭", (150, 150))
    poly = msp.add_polyline2d([(0, 200), (100, 200), (100, 250)], close=True)
    poly.vertices[1].dxf.bulge = 0.5


r2000 = ezdxf.new("R2000")
r2000.encoding = "cp932"
msp = r2000.modelspace()
common(r2000, msp)
msp.add_lwpolyline([(200, 200, 0.25), (300, 200), (300, 250)], format="xyb")
msp.add_ellipse((200, 100), major_axis=(30, 0), ratio=0.5)
msp.add_spline(fit_points=[(300, 0), (310, 10), (320, 0), (330, 10)])
msp.add_mtext("長い文字列" * 60 + "\\P二行目", dxfattribs={"char_height": 2.5, "insert": (5, 30)})
hatch = msp.add_hatch(color=2)
hatch.paths.add_polyline_path([(400, 400), (500, 400), (500, 500), (400, 500)], is_closed=True)
hatch.paths.add_polyline_path([(420, 420), (480, 420), (480, 480), (420, 480)], is_closed=True)
edges = msp.add_hatch(color=3)
path = edges.paths.add_edge_path()
path.add_line((600, 600), (610, 600))
path.add_arc((610, 605), 5, -90, 90)
path.add_line((610, 610), (600, 610))
path.add_line((600, 610), (600, 600))
r2000.saveas(os.path.join(out, "ezdxf_r2000.dxf"))

r12 = ezdxf.new("R12")
r12.encoding = "cp932"
common(r12, r12.modelspace())
r12.saveas(os.path.join(out, "ezdxf_r12.dxf"))
