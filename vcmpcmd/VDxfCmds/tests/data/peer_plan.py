# A plan as another program writes it, in the DXF version given: every entity kind the import
# maps, on Japanese layers with colours and line types. Usage: peer_plan.py VERSION OUT.dxf
import math
import sys

import ezdxf
from ezdxf.enums import TextEntityAlignment

ver, out = sys.argv[1], sys.argv[2]
r12 = ver == "R12"
doc = ezdxf.new(ver, setup=True)
# Japanese names as the Japanese code page has them, where the version has no UTF-8.
if ver in ("R12", "R2000", "R2004"):
    doc.encoding = "cp932"
doc.layers.add("境界", color=1, linetype="DASHED")
doc.layers.add("道路", color=3, linetype="CENTER")
doc.layers.add("測点", color=5, linetype="CONTINUOUS")
msp = doc.modelspace()
MIRROR = {"extrusion": (0, 0, -1)}

msp.add_line((10, 10, 1.5), (60, 20, 2.5), dxfattribs={"layer": "境界"})
msp.add_line((10, 30), (60, 30), dxfattribs={"layer": "道路", "color": 6})
msp.add_circle((100, 50, 2.0), 10, dxfattribs={"layer": "道路"})
msp.add_arc((150, 50), 12, 20, 160, dxfattribs={"layer": "境界"})
msp.add_arc((180, 50), 8, 30, 120, dxfattribs={"layer": "境界", **MIRROR})
msp.add_polyline2d([(60, 100), (90, 110), (80, 140)], dxfattribs={"layer": "道路"})
msp.add_polyline3d([(100, 100, 1), (130, 110, 2.5), (120, 140, 4)], dxfattribs={"layer": "測点"})
if not r12:
    msp.add_lwpolyline([(10, 100, 0, 0, 0.5), (40, 100, 0, 0, 0), (40, 130, 0, 0, -0.3), (10, 130, 0, 0, 0)],
                       format="xyseb", close=True, dxfattribs={"layer": "境界"})

# TEXT in every alignment, Japanese, some turned; one mirrored.
y = 160
for i, align in enumerate(TextEntityAlignment):
    t = msp.add_text("境界杭 No.%d" % i, dxfattribs={"layer": "測点", "height": 2.5,
                                                   "rotation": 30 if i % 3 == 1 else 0})
    p = (10 + 40 * (i % 5), y + 10 * (i // 5))
    if align in (TextEntityAlignment.ALIGNED, TextEntityAlignment.FIT):
        t.set_placement(p, (p[0] + 30, p[1] + 5), align=align)
    else:
        t.set_placement(p, align=align)
msp.add_text("鏡文字", dxfattribs={"layer": "測点", "height": 2, "insert": (-12, 3), "rotation": 30, **MIRROR})

if not r12:
    for k in range(1, 10):
        msp.add_mtext("一行目\\P二行目の文字", dxfattribs={
            "layer": "測点", "char_height": 2.5, "attachment_point": k, "insert": (250 + 45 * ((k - 1) % 3), 150 + 20 * ((k - 1) // 3)),
            "width": 40, "line_spacing_factor": 1.5 if k % 2 else 1.0})

# A block of point marks on layer "0", placed with attributes, one invisible.
blk = doc.blocks.new("杭")
blk.add_circle((0, 0), 1)
blk.add_line((-1.5, 0), (1.5, 0), dxfattribs={"color": 2})
for name, at in (("BP.1", (200, 200)), ("No.5 境界杭", (220, 205))):
    ins = msp.add_blockref("杭", at, dxfattribs={"layer": "測点", "rotation": 30})
    ins.add_attrib("点名", name, (at[0] + 2, at[1]), dxfattribs={"height": 2, "layer": "測点"})
    ins.add_attrib("標高", "12.50", (at[0] + 2, at[1] - 3), dxfattribs={"height": 2, "layer": "測点", "flags": 1})

if not r12:
    for scale, x in ((0.5, 300), (1.0, 350)):
        h = msp.add_hatch(color=2, dxfattribs={"layer": "境界"})
        h.set_pattern_fill("ANSI31", scale=scale)
        h.paths.add_polyline_path([(x, 10), (x + 40, 10), (x + 40, 40), (x, 40)], is_closed=True)
    msp.add_open_spline([(10, 250), (20, 280), (40, 230), (60, 290), (80, 250), (100, 270)], degree=3,
                        dxfattribs={"layer": "道路"})
    msp.add_spline([(120, 250), (140, 270), (160, 245), (180, 265)], dxfattribs={"layer": "道路"})
    msp.add_ellipse((250, 50), major_axis=(20, 5), ratio=0.5, dxfattribs={"layer": "境界"})
    msp.add_ellipse((300, 80), major_axis=(20, 5), ratio=0.5, start_param=0, end_param=math.pi,
                    dxfattribs={"layer": "境界"})
    msp.add_ellipse((350, 80), major_axis=(0, 15), ratio=0.4, start_param=math.pi, end_param=2 * math.pi,
                    dxfattribs={"layer": "境界"})
    msp.add_ellipse((300, 120), major_axis=(12, 12), ratio=0.6, start_param=0.3, end_param=2.0,
                    dxfattribs={"layer": "境界", **MIRROR})
    dim = msp.add_linear_dim(base=(300, 260), p1=(280, 250), p2=(330, 250), dxfattribs={"layer": "道路"})
    dim.render()
doc.saveas(out)
