// Filled areas and splines of ezdxf's files, imported, exported and read back by ezdxf: what the
// peer draws of the export is what it drew of the file it came from. The fills are measured by
// their extents and areas, the curves point by point, both on ezdxf's own flattening.

#include "VDxfCmdsTestUtil.h"
#include "VDxfWriteConv.h"

#include "VArc.h"
#include "VBezier.h"
#include "VCCdb.h"
#include "VDxfSpline.h"
#include "VGBounds.h"
#include "VGeom.h"
#include "VLine.h"
#include "VPoly.h"
#include "VPtBuff.h"
#include "VRect.h"
#include "VSpline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

using namespace dxftest;

namespace {

// Writes the file of the cases (argv 2) or measures a file (argv 1 "measure"): a line per hatch,
// "hatch colour x0 y0 x1 y1 area" of each boundary, and per spline "spline colour x y x y ...".
const char* kPeer = u8R"(
import sys, ezdxf
from ezdxf import path
from ezdxf.math import ConstructionArc, Vec2
from ezdxf.entities.boundary_paths import BoundaryPathType, EdgeType
def make(fn):
    doc = ezdxf.new('R2010')
    msp = doc.modelspace()
    # A polyline path with a counter-clockwise and a clockwise bulge.
    h = msp.add_hatch(color=1)
    h.paths.add_polyline_path([(0, 0, 0), (50, 0, 0.5), (50, 40, 0), (0, 40, -0.3)], is_closed=True)
    # A whole ellipse, tilted.
    h = msp.add_hatch(color=2)
    h.paths.add_edge_path().add_ellipse((100, 20), major_axis=(30, 10), ratio=0.4)
    # Edges: a counter-clockwise arc out and a clockwise one in.
    h = msp.add_hatch(color=3)
    ep = h.paths.add_edge_path()
    ep.add_line((200, 0), (240, 0))
    ep.add_arc((240, 15), 15, -90, 90)
    ep.add_line((240, 30), (200, 30))
    ep.add_arc((200, 15), 15, 270, 90, ccw=False)
    # Elliptic arcs of both turns between angles off the axes, closed by lines to their ends.
    for colour, ccw, centre in ((4, True, (300, 0)), (5, False, (400, 0))):
        h = msp.add_hatch(color=colour)
        ep = h.paths.add_edge_path()
        e = ep.add_ellipse(centre, major_axis=(30, 12), ratio=0.5, start_angle=30, end_angle=250, ccw=ccw)
        arc = e.construction_tool()
        a, b = (arc.start_point, arc.end_point) if ccw else (arc.end_point, arc.start_point)
        ep.add_line(b, (centre[0], centre[1] - 40))
        ep.add_line((centre[0], centre[1] - 40), a)
    cps = [(0, 0, 0), (150, 300, 0), (300, -100, 0), (450, 250, 0), (600, 0, 0), (750, 400, 0), (900, 100, 0)]
    w = [1, 3, 0.5, 2, 1, 4, 1]
    up = lambda d: [(x, y + d, z) for x, y, z in cps]
    msp.add_rational_spline(up(1000), w, dxfattribs={'color': 1})
    s = msp.add_spline(dxfattribs={'color': 2})
    s.set_closed_rational(up(2000), w)
    msp.add_open_spline(up(3000), degree=4, dxfattribs={'color': 3})
    msp.add_open_spline(up(4000), degree=5, dxfattribs={'color': 4})
    msp.add_open_spline(up(5000), dxfattribs={'color': 5})
    doc.saveas(fn)
# Each edge by ezdxf's reading of it; the edges joined end to end within a micrometre, as the
# drawing's own reading joins them (ezdxf's own joining asks for 1e-12 and fails on decimals).
def edge_points(e):
    if e.type == EdgeType.LINE:
        return [Vec2(e.start), Vec2(e.end)]
    if e.type == EdgeType.ARC:
        return list(ConstructionArc(e.center, e.radius, e.start_angle, e.end_angle).flattening(0.0005))
    return [Vec2(q) for q in e.construction_tool().flattening(0.0005)]
def loop_of(p):
    if p.type == BoundaryPathType.POLYLINE:
        return [Vec2(q) for q in path.from_hatch_polyline_path(p).flattening(0.0005)]
    loop = []
    for e in p.edges:
        q = edge_points(e)
        if loop and not loop[-1].isclose(q[0], abs_tol=1e-6):
            if len(loop) == len(edge_points(p.edges[0])) and (loop[0].isclose(q[0], abs_tol=1e-6) or
                                                             loop[0].isclose(q[-1], abs_tol=1e-6)):
                loop.reverse()
            if loop[-1].isclose(q[-1], abs_tol=1e-6):
                q.reverse()
        loop += q
    return loop
def measure(fn):
    doc = ezdxf.readfile(fn)
    for e in doc.modelspace():
        if e.dxftype() == 'HATCH':
            for p in e.paths:
                v = loop_of(p)
                v.append(v[0])
                area = sum(v[i].x * v[i + 1].y - v[i + 1].x * v[i].y for i in range(len(v) - 1)) / 2
                xs, ys = [q.x for q in v], [q.y for q in v]
                print('hatch', e.dxf.color, min(xs), min(ys), max(xs), max(ys), abs(area))
        elif e.dxftype() == 'SPLINE':
            pts = list(e.construction_tool().flattening(0.0005, segments=64))
            print('spline', e.dxf.color, len(e.control_points), ' '.join('%.9f %.9f' % (q.x, q.y) for q in pts))
if sys.argv[1] == 'measure':
    measure(sys.argv[2])
elif sys.argv[1] == 'loops':
    for e in ezdxf.readfile(sys.argv[2]).modelspace().query('HATCH'):
        for p in e.paths:
            print('loop', e.dxf.pattern_name, ' '.join('%.9f %.9f' % (q.x, q.y) for q in loop_of(p)))
else:
    make(sys.argv[2])
)";

// What ezdxf, recovering and auditing, finds wrong in a file.
const char* kAudit = u8R"(
import sys, ezdxf
from ezdxf import recover
doc, auditor = recover.readfile(sys.argv[1])
print(len(auditor.errors), len(doc.audit().errors))
)";

struct Fill {
    double x0, y0, x1, y1, area;
};

struct Curve {
    int controls = 0;
    std::vector<VPt> pts;
};

// ezdxf's measure of a file, by colour.
struct Measured {
    std::multimap<int, Fill> fills;
    std::map<int, Curve> curves;
};

Measured Measure(const QString& path)
{
    Measured m;
    const VDxfToolRun r = Ezdxf(kPeer, {"measure", path});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    for (const QString& line : r.out.split('\n', Qt::SkipEmptyParts)) {
        const QStringList f = line.split(' ', Qt::SkipEmptyParts);
        if (f[0] == "hatch" && f.size() == 7)
            m.fills.insert(
                {f[1].toInt(), {f[2].toDouble(), f[3].toDouble(), f[4].toDouble(), f[5].toDouble(), f[6].toDouble()}});
        if (f[0] == "spline" && f.size() > 3) {
            Curve& c = m.curves[f[1].toInt()];
            c.controls = f[2].toInt();
            for (int i = 3; i + 1 < f.size(); i += 2) c.pts.push_back({f[i].toDouble(), f[i + 1].toDouble()});
        }
    }
    return m;
}

double SegDistance(const VPt& p, const VPt& a, const VPt& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
    const double t = l2 > 0 ? std::max(0.0, std::min(1.0, ((p.x - a.x) * dx + (p.y - a.y) * dy) / l2)) : 0.0;
    return std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y);
}

// The farthest a point of from lies from the polyline to, whose runs of 64 segments are passed
// over where their box lies farther than the nearest segment found.
double Farthest(const std::vector<VPt>& from, const std::vector<VPt>& to)
{
    struct Run {
        size_t first, last;
        double x0, y0, x1, y1;
    };
    std::vector<Run> runs;
    for (size_t i = 0; i + 1 < to.size(); i += 64) {
        Run r{i, std::min(i + 64, to.size() - 1), 1e300, 1e300, -1e300, -1e300};
        for (size_t k = r.first; k <= r.last; ++k)
            r.x0 = std::min(r.x0, to[k].x), r.y0 = std::min(r.y0, to[k].y), r.x1 = std::max(r.x1, to[k].x),
            r.y1 = std::max(r.y1, to[k].y);
        runs.push_back(r);
    }
    double worst = 0;
    for (const VPt& p : from) {
        double best = 1e300;
        for (const Run& r : runs) {
            if (std::hypot(std::max({r.x0 - p.x, p.x - r.x1, 0.0}), std::max({r.y0 - p.y, p.y - r.y1, 0.0})) > best)
                continue;
            for (size_t i = r.first; i < r.last; ++i) best = std::min(best, SegDistance(p, to[i], to[i + 1]));
        }
        worst = std::max(worst, best);
    }
    return worst;
}

// The drawing's curve itself, its cubic pieces sampled finely, rather than the chords the view draws.
std::vector<VPt> Sampled(const VBezier& b)
{
    std::vector<VPt> out;
    const int n = b.GetPtNum();
    const int spans = b.closed ? n / 3 : (n - 1) / 3;
    for (int s = 0; s < spans; ++s) {
        const VPt q[4] = {*b.Pt(3 * s), *b.Pt(3 * s + 1), *b.Pt(3 * s + 2), *b.Pt((3 * s + 3) % n)};
        // Steps of a tenth at most along the control polygon, so the chords lie well within the tolerance.
        const double polygon = VGetDist(q[0].x, q[0].y, q[1].x, q[1].y) + VGetDist(q[1].x, q[1].y, q[2].x, q[2].y) +
                               VGetDist(q[2].x, q[2].y, q[3].x, q[3].y);
        const int steps = std::max(16, static_cast<int>(std::ceil(polygon / 0.1)));
        for (int k = s ? 1 : 0; k <= steps; ++k) {
            const double t = static_cast<double>(k) / steps, u = 1 - t;
            out.push_back(q[0] * (u * u * u) + q[1] * (3 * t * u * u) + q[2] * (3 * t * t * u) + q[3] * (t * t * t));
        }
    }
    return out;
}

// The file imported, and the records exported again into a file of their own.
struct RoundTrip {
    VDxfObject in, out;
    Imported im;

    RoundTrip(const QString& from, const QString& to)
    {
        EXPECT_EQ(in.Read(Cp(from), nullptr), 1);
        im.Run(in);
        VCCdb root;
        root.AddData(im.grp.release());
        VDxfWriteConv conv(&im.attr, nullptr, &out, nullptr);
        EXPECT_EQ(conv.CreateDxfTables(VRect(0, 0, 420, 297), &root), 1);
        EXPECT_EQ(conv.ConvertRecords(), 1);
        EXPECT_EQ(out.Write(Cp(to), nullptr), 1);
    }
};

void ExpectCleanInPeers(const QString& path)
{
    const VDxfToolRun audit = Ezdxf(kAudit, {path});
    ASSERT_EQ(audit.code, 0) << audit.err.toStdString();
    EXPECT_EQ(audit.out.trimmed(), QStringLiteral("0 0")) << "ezdxf's recover and audit";
    const QString ogrinfo = VDxfGdalTool("ogrinfo");
    if (ogrinfo.isEmpty()) return;
    const VDxfToolRun o = VDxfRunTool(ogrinfo, {"-al", "-so", path});
    EXPECT_EQ(o.code, 0) << o.err.toStdString();
    EXPECT_FALSE(o.err.contains("ERROR")) << o.err.toStdString();
}

} // namespace

// Bulges of both turns, a whole ellipse, arc edges of both turns and elliptic arcs of both turns
// fill, after the import and the export, what they filled in the peer's file: the same extents
// and the same area as ezdxf draws them.
TEST(VDxfPeerCurves, FilledAreasComeBackAsThePeerDrewThem)
{
    if (!VDxfHaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
    QTemporaryDir dir;
    const QString in = dir.filePath("in.dxf"), out = dir.filePath("out.dxf");
    const VDxfToolRun made = Ezdxf(kPeer, {"make", in});
    ASSERT_EQ(made.code, 0) << made.err.toStdString();
    {
        RoundTrip trip(in, out);
    }
    const Measured was = Measure(in), now = Measure(out);
    ASSERT_EQ(was.fills.size(), 5u);
    // The bulges' case as the issue gives it: the fill covers (0, 0) to (60, 40).
    const Fill& bulges = was.fills.find(1)->second;
    EXPECT_NEAR(bulges.x1, 60, 1e-3);
    EXPECT_NEAR(bulges.y0, 0, 1e-3);
    ASSERT_EQ(now.fills.size(), was.fills.size());
    for (const auto& w : was.fills) {
        const auto it = now.fills.find(w.first);
        ASSERT_NE(it, now.fills.end()) << "colour " << w.first;
        const Fill &a = w.second, &b = it->second;
        // Elliptic arcs come in as chords a hundredth off the curve at most.
        const double tol = w.first >= 4 ? 0.011 : 1e-3;
        EXPECT_NEAR(b.x0, a.x0, tol) << "colour " << w.first;
        EXPECT_NEAR(b.y0, a.y0, tol) << "colour " << w.first;
        EXPECT_NEAR(b.x1, a.x1, tol) << "colour " << w.first;
        EXPECT_NEAR(b.y1, a.y1, tol) << "colour " << w.first;
        EXPECT_NEAR(b.area, a.area, a.area * (w.first >= 4 ? 1e-3 : 1e-4)) << "colour " << w.first;
    }
    ExpectCleanInPeers(out);
}

// Weighted splines, open and closed, and splines of degree 4, 5 and 3 by control points: the
// drawing shows each within a hundredth of ezdxf's curve, boxed as the curve is, and the export
// gives ezdxf the file's own curve again, with no more control points than the file had.
TEST(VDxfPeerCurves, SplinesComeBackWithTheirWeightsAndPoints)
{
    if (!VDxfHaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
    QTemporaryDir dir;
    const QString in = dir.filePath("in.dxf"), out = dir.filePath("out.dxf");
    const VDxfToolRun made = Ezdxf(kPeer, {"make", in});
    ASSERT_EQ(made.code, 0) << made.err.toStdString();
    const Measured was = Measure(in);
    ASSERT_EQ(was.curves.size(), 5u);
    {
        VDxfObject doc;
        ASSERT_EQ(doc.Read(Cp(in), nullptr), 1);
        Imported im;
        im.Run(doc);
        int curves = 0;
        for (const VCElm* e : im.Elms()) {
            if (e->GetVShape()->GetID() != VShapeIDBezier) continue;
            const std::vector<VPt> drawn = Sampled(*static_cast<const VBezier*>(e->GetVShape()));
            const int colour = e->GetElmAttr()->color;
            const Curve& peer = was.curves.at(colour);
            EXPECT_LT(Farthest(peer.pts, drawn), VDxfReadConv::kCurveTolerance * 1.1) << "colour " << colour;
            EXPECT_LT(Farthest(drawn, peer.pts), VDxfReadConv::kCurveTolerance * 1.1) << "colour " << colour;
            // Its box is the peer's curve's, so the view after the import fits the curve.
            VRect box;
            ASSERT_TRUE(VShapeToVRect(e->GetVShape(), &box));
            double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
            for (const VPt& q : peer.pts)
                x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
            for (const double d : {box.GetLeft() - x0, box.GetBottom() - y0, box.GetRight() - x1, box.GetTop() - y1})
                EXPECT_LT(std::fabs(d), VDxfReadConv::kCurveTolerance * 1.1) << "colour " << colour;
            ++curves;
        }
        EXPECT_EQ(curves, 5);
    }
    {
        RoundTrip trip(in, out);
    }
    const Measured now = Measure(out);
    ASSERT_EQ(now.curves.size(), was.curves.size());
    for (const auto& w : was.curves) {
        const Curve& back = now.curves.at(w.first);
        EXPECT_LE(back.controls, w.second.controls) << "colour " << w.first;
        EXPECT_LT(Farthest(w.second.pts, back.pts), 1e-6) << "colour " << w.first;
        EXPECT_LT(Farthest(back.pts, w.second.pts), 1e-6) << "colour " << w.first;
    }
    ExpectCleanInPeers(out);
}

namespace {

// Each boundary as ezdxf draws it, its points in order, with the hatch's pattern name.
struct PeerLoop {
    QString pattern;
    std::vector<VPt> pts;
};

std::vector<PeerLoop> PeerLoops(const QString& path)
{
    std::vector<PeerLoop> loops;
    const VDxfToolRun r = Ezdxf(kPeer, {"loops", path});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    for (const QString& line : r.out.split('\n', Qt::SkipEmptyParts)) {
        const QStringList f = line.split(' ', Qt::SkipEmptyParts);
        if (f.size() < 4 || f[0] != "loop") continue;
        PeerLoop l{f[1], {}};
        for (int i = 2; i + 1 < f.size(); i += 2) l.pts.push_back({f[i].toDouble(), f[i + 1].toDouble()});
        loops.push_back(l);
    }
    return loops;
}

// The drawing's outline itself: its arcs sampled every tenth of a degree, its lines as they are.
std::vector<VPt> Outline(const VPoly& p)
{
    std::vector<VPt> out{*p.Pt(0)};
    for (int k = 0; k < p.GetElmNum(); ++k) {
        if (p.IsRPoly() && p.IsArc(k)) {
            const VArcAng a(p.GetArc(k));
            double sweep = a.ccw ? a.ea - a.sa : a.sa - a.ea;
            while (sweep <= 0) sweep += 2 * M_PI;
            const int n = std::max(8, static_cast<int>(sweep / (M_PI / 1800)));
            for (int j = 1; j <= n; ++j) {
                const double t = a.sa + (a.ccw ? 1 : -1) * sweep * j / n;
                out.push_back({a.center.x + a.radius * std::cos(t), a.center.y + a.radius * std::sin(t)});
            }
        } else {
            out.push_back(p.GetLine(k).end);
        }
    }
    return out;
}

// The fill areas GDAL reads of a file's hatches.
std::vector<double> GdalAreas(const QString& ogrinfo, const QString& path)
{
    const VDxfToolRun g = VDxfRunTool(
        ogrinfo, {"-q", "-sql", "SELECT OGR_GEOM_AREA FROM entities WHERE SubClasses LIKE '%Hatch%'", path});
    EXPECT_EQ(g.code, 0) << g.err.toStdString();
    std::vector<double> areas;
    for (const QString& line : g.out.split('\n'))
        if (line.contains("OGR_GEOM_AREA")) areas.push_back(line.section('=', 1).trimmed().toDouble());
    return areas;
}

} // namespace

// A hatch bounded by a line, a clockwise arc bite, a clockwise half ellipse, a weighted cubic
// spline and a line back, and the elliptic arcs of both turns: each boundary comes in as one
// outline within the chord tolerance of the path ezdxf draws (both ways round), with the hatch's
// pattern, and goes out as a hatch that ezdxf and GDAL fill with the area they gave the file.
TEST(VDxfPeerCurves, EveryEdgeKindComesInAsThePeerDrawsItAndGoesOutFilled)
{
    if (!VDxfHaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
    QTemporaryDir dir;
    const QString made = dir.filePath("made.dxf");
    ASSERT_EQ(Ezdxf(kPeer, {"make", made}).code, 0);
    const QString ogrinfo = VDxfGdalTool("ogrinfo");
    for (const QString& in : {QStringLiteral(ALVANE_TEST_DATA "/read/hatch_edges.dxf"), made}) {
        SCOPED_TRACE(in.toStdString());
        std::vector<PeerLoop> peer = PeerLoops(in);
        ASSERT_FALSE(peer.empty());
        VDxfObject doc;
        ASSERT_EQ(doc.Read(Cp(in), nullptr), 1);
        Imported im;
        im.Run(doc);
        std::vector<const VPoly*> outlines;
        for (const VCElm* e : im.Elms())
            if (e->GetVShape()->GetID() == VShapeIDPoly) outlines.push_back(static_cast<const VPoly*>(e->GetVShape()));
        if (in == made) {
            // The file's polyline path, arcs and elliptic arcs; its whole ellipse is an ellipse.
            ASSERT_EQ(outlines.size(), 4u);
            peer.erase(peer.begin() + 1);
        } else {
            // One outline a boundary, and no spline beside it: the fixture's hatch of every edge
            // kind with its pattern, and the elliptic arc stored with the ratio 1.36.
            ASSERT_EQ(im.Elms().size(), 2u);
            ASSERT_EQ(peer.size(), 2u);
            EXPECT_EQ(peer[0].pattern, QStringLiteral("ANSI31"));
            ASSERT_TRUE(im.Elms()[0]->GetElmFace());
            EXPECT_EQ(im.Elms()[0]->GetElmFace()->type, 2);
            VRect box;
            ASSERT_TRUE(VShapeToVRect(outlines[0], &box));
            EXPECT_NEAR(box.GetLeft(), 0, 1e-9);
            EXPECT_NEAR(box.GetBottom(), 0, 1e-9);
            EXPECT_NEAR(box.GetRight(), 120, 1e-9);
            EXPECT_NEAR(box.GetTop(), 76.244, 0.01);
        }
        ASSERT_EQ(outlines.size(), peer.size());
        for (size_t i = 0; i < peer.size(); ++i) {
            ASSERT_EQ(outlines[i]->closed, 1);
            const std::vector<VPt> ours = Outline(*outlines[i]);
            // ezdxf's own chords lie within 0.0005 of its curves.
            EXPECT_LE(Farthest(peer[i].pts, ours), VDxfReadConv::kCurveTolerance + 0.0005) << "boundary " << i;
            EXPECT_LE(Farthest(ours, peer[i].pts), VDxfReadConv::kCurveTolerance + 0.0005) << "boundary " << i;
        }

        const QString out = dir.filePath("out.dxf");
        {
            RoundTrip trip(in, out);
        }
        const Measured was = Measure(in), now = Measure(out);
        ASSERT_EQ(now.fills.size(), was.fills.size());
        // Chords within the tolerance of a boundary move its area by less than the tolerance
        // times its length.
        std::vector<double> wasAreas, nowAreas;
        for (const auto& f : was.fills) wasAreas.push_back(f.second.area);
        for (const auto& f : now.fills) nowAreas.push_back(f.second.area);
        std::sort(wasAreas.begin(), wasAreas.end());
        std::sort(nowAreas.begin(), nowAreas.end());
        double length = 0;
        for (const PeerLoop& l : peer)
            for (size_t k = 0; k < l.pts.size(); ++k) {
                const VPt &a = l.pts[k], &b = l.pts[(k + 1) % l.pts.size()];
                length += std::hypot(b.x - a.x, b.y - a.y);
            }
        for (size_t i = 0; i < wasAreas.size(); ++i)
            EXPECT_NEAR(nowAreas[i], wasAreas[i], length * VDxfReadConv::kCurveTolerance);
        if (in != made) {
            EXPECT_EQ(PeerLoops(out).front().pattern, QStringLiteral("ANSI31"));
        }
        ExpectCleanInPeers(out);
        if (ogrinfo.isEmpty()) continue;
        std::vector<double> gdalWas = GdalAreas(ogrinfo, in), gdalNow = GdalAreas(ogrinfo, out);
        std::sort(gdalWas.begin(), gdalWas.end());
        std::sort(gdalNow.begin(), gdalNow.end());
        ASSERT_EQ(gdalNow.size(), gdalWas.size()) << "every hatch is a fill GDAL reads";
        // GDAL draws arcs and curves by coarser steps of its own, alike in both files.
        for (size_t i = 0; i < gdalWas.size(); ++i) {
            EXPECT_NEAR(gdalNow[i], gdalWas[i], gdalWas[i] * 2e-3);
            EXPECT_NEAR(gdalNow[i], wasAreas[i], wasAreas[i] * 2e-3);
        }
    }
}

// The drawing's own filled closed curves go out filled: a Bezier chain in the face colour with its
// outline, and a spline with a hatch pattern and no outline, each a HATCH of one spline edge that
// ezdxf and GDAL fill with the area the drawing's curve encloses.
TEST(VDxfPeerCurves, FilledClosedCurvesGoOutAsHatchesOfTheirCurve)
{
    if (!VDxfHaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
    QTemporaryDir dir;
    const QString out = dir.filePath("curves.dxf");
    VGdbAttr attr;
    VCCdb root;
    VCGrp* grp = VCGrpClone();
    root.AddData(grp);
    VCElmAttr solid;
    SetVCElmFaceFlag(&solid, 2);
    solid.faceColor = 3;
    auto* bz = new VBezier;
    for (const VPt& q : {VPt{0, 0}, VPt{40, -20}, VPt{80, 0}, VPt{80, 40}, VPt{80, 80}, VPt{0, 60}}) bz->AddPt(q, 0);
    bz->closed = 1;
    bz->ResetDivPt();
    grp->AddData(VCElmClone(bz, &solid));
    VCElmAttr patterned;
    patterned.flags = VCELMATTR_FRAME;
    auto* sp = new VSpline;
    for (const VPt& q : {VPt{200, 0}, VPt{260, 10}, VPt{250, 70}, VPt{190, 50}}) sp->AddPt(q, 1);
    sp->closed = 1;
    sp->ResetDivPt(-1);
    VCElm* pe = VCElmClone(sp, &patterned);
    VCElmFace face;
    face.type = 2;
    face.hatch = 25;
    pe->SetElmFace(VCElmFaceClone(&face));
    grp->AddData(pe);
    // What each curve encloses: the Bezier's pieces sampled from their Bernstein form, the spline's
    // division points, which the view draws.
    const auto area = [](const std::vector<VPt>& v) {
        double a = 0;
        for (size_t i = 0; i < v.size(); ++i) a += v[i].x * v[(i + 1) % v.size()].y - v[(i + 1) % v.size()].x * v[i].y;
        return std::fabs(a) / 2;
    };
    std::vector<VPt> drawn;
    for (int i = 0; i < sp->GetPtNum(); ++i) {
        drawn.push_back(*sp->Pt(i));
        for (int k = 0; k < sp->DivPtBuff(i)->GetNum(); ++k) drawn.push_back(*sp->DivPtBuff(i)->Get(k));
    }
    const double bezierArea = area(Sampled(*bz)), splineArea = area(drawn);
    {
        VDxfObject doc;
        VDxfWriteConv conv(&attr, nullptr, &doc, nullptr);
        ASSERT_EQ(conv.CreateDxfTables(VRect(0, 0, 420, 297), &root), 1);
        ASSERT_EQ(conv.ConvertRecords(), 1);
        ASSERT_EQ(doc.Write(Cp(out), nullptr), 1);
    }
    const VDxfToolRun kinds = Ezdxf("import sys, ezdxf\n"
                                    "msp = ezdxf.readfile(sys.argv[1]).modelspace()\n"
                                    "print(sorted(e.dxftype() for e in msp))\n"
                                    "print(sorted(h.dxf.pattern_name for h in msp.query('HATCH')))\n",
                                    {out});
    ASSERT_EQ(kinds.code, 0) << kinds.err.toStdString();
    EXPECT_EQ(kinds.out.split('\n')[0], QStringLiteral("['HATCH', 'HATCH', 'SPLINE']"));
    EXPECT_EQ(kinds.out.split('\n')[1].count("SOLID"), 1)
        << "the pattern goes out as a pattern: " << kinds.out.toStdString();
    const Measured m = Measure(out);
    ASSERT_EQ(m.fills.size(), 2u);
    ASSERT_EQ(m.fills.count(3), 1u) << "the Bezier's fill in its face colour";
    EXPECT_NEAR(m.fills.find(3)->second.area, bezierArea, bezierArea * 1e-4);
    for (const auto& f : m.fills) {
        if (f.first != 3) {
            EXPECT_NEAR(f.second.area, splineArea, splineArea * 2e-3);
        }
    }
    ExpectCleanInPeers(out);
    const QString ogrinfo = VDxfGdalTool("ogrinfo");
    if (ogrinfo.isEmpty()) GTEST_SKIP() << "GDAL's ogrinfo is not installed; the rest was checked";
    std::vector<double> gdal = GdalAreas(ogrinfo, out), want{bezierArea, splineArea};
    ASSERT_EQ(gdal.size(), 2u);
    std::sort(gdal.begin(), gdal.end());
    std::sort(want.begin(), want.end());
    for (size_t i = 0; i < 2; ++i) EXPECT_NEAR(gdal[i], want[i], want[i] * 2e-3);
}
