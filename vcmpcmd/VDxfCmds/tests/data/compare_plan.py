# Compares a DXF file with the file written back from it, entity by entity in world coordinates:
# inserts and dimensions exploded, visible attributes as texts, layer "0" of a block taking the
# insert's layer, colours and line types as they take effect. Prints one line per difference
# and "entities N written M" at the end: N compared, M in the written model space.
# Usage: compare_plan.py ORIGINAL WRITTEN
import math
import sys

import ezdxf
import numpy
from ezdxf import path as ezpath
from ezdxf import recover
from ezdxf.math import Vec3

TOL = 0.01
orig = ezdxf.readfile(sys.argv[1])
back, auditor = recover.readfile(sys.argv[2])
problems = []
for e in auditor.errors:
    problems.append("recover error: %s" % e.message)
for f in auditor.fixes:
    problems.append("recover fix: %s" % f.message)


def layer_of(doc, name):
    return doc.layers.get(name) if doc.layers.has_entry(name) else None


def effective(doc, e, insert=None):
    """Layer, colour and line type as they take effect, with the rules of blocks."""
    layer = e.dxf.layer
    if insert is not None and layer == "0":
        layer = insert[0]
    lay = layer_of(doc, layer)
    color = e.dxf.get("color", 256)
    if color == 256:
        color = abs(lay.dxf.color) if lay else 7
    elif color == 0:
        color = insert[1] if insert else 7
    lt = e.dxf.get("linetype", "BYLAYER")
    if lt.upper() == "BYLAYER":
        lt = lay.dxf.linetype if lay else "CONTINUOUS"
    elif lt.upper() == "BYBLOCK":
        lt = insert[2] if insert else "CONTINUOUS"
    if lt.upper() in ("SOLIDLINE",):
        lt = "CONTINUOUS"
    return layer, color, lt.upper()


def points_of(e):
    return [Vec3(v) for v in ezpath.make_path(e).flattening(0.003)]


def mtext_lines(e):
    """The lines of an MTEXT with the point each hangs on and its column."""
    text = e.plain_text(split=True)
    n = len(text)
    h = e.dxf.char_height
    lead = h * 5.0 / 3.0 * e.dxf.get("line_spacing_factor", 1.0)
    att = e.dxf.get("attachment_point", 1)
    col, row = (att - 1) % 3, (att - 1) // 3
    total = h + (n - 1) * lead
    top = {0: 0.0, 1: total / 2, 2: total}[row]
    ocs = e.ocs()
    ins = Vec3(e.dxf.insert)
    d = Vec3(e.dxf.text_direction) if e.dxf.hasattr("text_direction") else Vec3.from_deg_angle(e.dxf.get("rotation", 0))
    d = d.normalize()
    u = d.orthogonal()
    out = []
    if n == 1:
        # One line hangs on the point as the attachment says.
        return [(text[0], ocs.to_wcs(ins), ocs.to_wcs(d) - ocs.to_wcs(Vec3()), ocs.to_wcs(u) - ocs.to_wcs(Vec3()),
                 col, {0: 3, 1: 2, 2: 0}[row], h)]
    for i, line in enumerate(text):
        at = ins + u * (top - h - i * lead)
        out.append((line, ocs.to_wcs(at), ocs.to_wcs(d) - ocs.to_wcs(Vec3()), ocs.to_wcs(u) - ocs.to_wcs(Vec3()),
                    col, 0, h))
    return out


def text_of(e):
    """A TEXT or ATTRIB: where it hangs and how, seen from above, glyphs' own frame."""
    ocs = e.ocs()
    h, v = e.dxf.get("halign", 0), e.dxf.get("valign", 0)
    if h == 4:
        h, v = 1, 2
    if v == 1:
        v = 0
    fit = h in (3, 5)
    at = e.dxf.insert if (h == 0 and v == 0) or fit else e.dxf.align_point
    rot = e.dxf.get("rotation", 0)
    o = ocs.to_wcs(Vec3())
    d = ocs.to_wcs(Vec3.from_deg_angle(rot)) - o
    u = ocs.to_wcs(Vec3.from_deg_angle(rot + 90)) - o
    gen = e.dxf.get("text_generation_flag", 0)
    if gen & 2:
        d = -d
    if gen & 4:
        u = -u
    first = ocs.to_wcs(Vec3(at))
    second = ocs.to_wcs(Vec3(e.dxf.align_point)) if fit else None
    return e.dxf.text, first, d, u, "fit" if fit else h, 0 if fit else v, e.dxf.height, second


def describe(doc, e, insert, out):
    t = e.dxftype()
    if t == "INSERT":
        own = effective(doc, e, insert)
        for a in e.attribs:
            if not a.is_invisible:
                out.append(("TEXT", (e.dxf.layer,) + effective(doc, a)[1:], text_of(a)))
        for v in e.virtual_entities():
            describe(doc, v, own, out)
        return
    if t == "DIMENSION":
        own = effective(doc, e, insert)
        for v in e.virtual_entities():
            describe(doc, v, own, out)
        return
    if t in ("ATTDEF",):
        return
    attrs = effective(doc, e, insert)
    if t in ("TEXT", "ATTRIB"):
        out.append(("TEXT", attrs, text_of(e)))
    elif t == "MTEXT":
        for line in mtext_lines(e):
            out.append(("MLINE", attrs, line))
    elif t == "HATCH":
        paths = [[Vec3(v) for v in p.flattening(0.002)] for p in ezpath.from_hatch(e)]
        lines = []
        if not e.dxf.solid_fill and e.pattern:
            for line in e.pattern.lines:
                a = math.radians(line.angle)
                off = Vec3(line.offset)
                lines.append((line.angle % 180, abs(-off.x * math.sin(a) + off.y * math.cos(a))))
        out.append(("HATCH", attrs[:2], (paths, e.dxf.solid_fill, sorted(lines))))
    elif t == "SOLID":
        pts = [Vec3(e.dxf.get(k)) for k in ("vtx0", "vtx1", "vtx3", "vtx2")]
        out.append(("HATCH", attrs[:2], ([pts + [pts[0]]], 1, [])))
    elif t == "SPLINE" and e.control_point_count() == 0:
        out.append(("FIT", attrs, [Vec3(p) for p in e.fit_points]))
    elif t == "SPLINE":
        out.append(("CURVE", attrs, points_of(e), [Vec3(p) for p in e.fit_points]))
    elif t == "POINT":
        out.append(("POINT", attrs, Vec3(e.dxf.location)))
    elif t in ("LINE", "CIRCLE", "ARC", "ELLIPSE", "SPLINE", "LWPOLYLINE", "POLYLINE"):
        closed = t == "CIRCLE" or (t == "ELLIPSE" and abs(e.dxf.end_param - e.dxf.start_param - 2 * math.pi) < 1e-9)
        out.append(("CURVE", attrs, points_of(e)))
    else:
        problems.append("not compared: %s" % t)


def far(a, b):
    """The largest distance from a point of a to the polyline b."""
    q = numpy.array([tuple(p) for p in a], dtype=float)
    b = numpy.array([tuple(p) for p in b], dtype=float)
    if len(b) == 1:
        return float(numpy.linalg.norm(q - b[0], axis=1).max())
    p, d = b[:-1], b[1:] - b[:-1]
    l2 = numpy.maximum((d * d).sum(axis=1), 1e-300)
    worst = 0.0
    for i in range(0, len(q), 256):
        c = q[i:i + 256, None, :]
        t = numpy.clip(((c - p) * d).sum(axis=2) / l2, 0.0, 1.0)
        dist = numpy.linalg.norm(c - (p + d * t[:, :, None]), axis=2).min(axis=1)
        worst = max(worst, float(dist.max()))
    return worst


def box(a):
    return (min(p.x for p in a), min(p.y for p in a), max(p.x for p in a), max(p.y for p in a))


def same_pts(a, b):
    if not a or not b:
        return False
    if any(abs(u - v) > TOL for u, v in zip(box(a), box(b))):
        return False
    return far(a, b) < TOL and far(b, a) < TOL


def close(a, b):
    return a.isclose(b, abs_tol=TOL)


def same(x, y):
    kind, attrs, g = x[:3]
    kind2, attrs2, g2 = y[:3]
    if attrs != attrs2:
        return False
    if kind == "FIT" and kind2 == "CURVE" and len(y) > 3:
        # Points a curve is fitted through: each program fits its own way, the points stay.
        return len(g) == len(y[3]) and all(close(p, q) for p, q in zip(g, y[3]))
    if kind in ("TEXT", "MLINE"):
        if kind2 not in ("TEXT",):
            return False
        text, at, d, u, h, v, height = g[:7]
        t2, at2, d2, u2, h2, v2, height2, second2 = g2
        if text != t2 or abs(height - height2) > TOL or h != h2 or v != v2:
            return False
        if not close(at, at2):
            return False
        if kind == "TEXT" and h == "fit":
            return close(g[7], second2)
        return close(d.normalize(), d2.normalize()) and close(u.normalize(), u2.normalize())
    if kind != kind2:
        return False
    if kind == "HATCH":
        paths, solid, lines = g
        paths2, solid2, lines2 = g2
        if solid != solid2 or len(paths) != len(paths2) or len(lines) != len(lines2):
            return False
        for (a, s), (a2, s2) in zip(lines, lines2):
            if abs(a - a2) > 1e-6 or abs(s - s2) > TOL:
                return False
        return all(same_pts(p, q) for p, q in zip(paths, paths2))
    if kind == "POINT":
        return close(g, g2)
    if kind == "FIT":
        return len(g) == len(g2) and all(close(p, q) for p, q in zip(g, g2))
    return same_pts(g, g2)


want, got = [], []
for e in orig.modelspace():
    describe(orig, e, None, want)
for e in back.modelspace():
    describe(back, e, None, got)
# A face of the file comes back as its fill and, where its outline is drawn, that outline too.
faces = [g for g in want if g[0] == "HATCH" and g[2][1]]
free = list(got)
for w in want:
    for i, g in enumerate(free):
        if same(w, g):
            del free[i]
            break
    else:
        problems.append("lost or changed: %s %s %s" % (w[0], w[1], str(w[2])[:300]))
for g in free:
    outline = g[0] == "CURVE" and any(same_pts(g[2], f[2][0][0]) for f in faces)
    if not outline:
        problems.append("added: %s %s %s" % (g[0], g[1], str(g[2])[:300]))
for p in problems:
    print(p)
print("entities", len(want), "written", len(back.modelspace()))
