// Files as ezdxf writes them, R12 to R2010 with LF line ends, imported into the records the
// drawing should hold: blocks, nested inserts, arrays, hatches with an island, MTEXT, true
// colours, hatch paths the import cuts, stretched blocks, and splines, which go out again as
// ezdxf and GDAL read them.

#include "VDxfCmdsTestUtil.h"

#include "VCCdb.h"
#include "VCElm.h"
#include "VDxfSpline.h"
#include "VDxfWriteConv.h"
#include "VGBounds.h"
#include "VLine.h"
#include "VPoly.h"
#include "VRect.h"
#include "VString.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

using namespace dxftest;

namespace {

const char* kScript = u8R"(
import sys, ezdxf
ver, path = sys.argv[1], sys.argv[2]
doc = ezdxf.new(ver)
doc.layers.add('測量', color=3)
inner = doc.blocks.new('内')
inner.add_line((0, 0), (1, 0))
outer = doc.blocks.new('外')
outer.add_blockref('内', (10, 0))
outer.add_line((0, 0), (0, 1))
msp = doc.modelspace()
msp.add_blockref('外', (100, 100), dxfattribs={'layer': '測量'})
grid = msp.add_blockref('内', (0, 50))
grid.grid(size=(2, 3), spacing=(5, 7))
msp.add_text('境界杭', dxfattribs={'height': 2.5, 'layer': '測量'}).set_placement((1, 2))
if ver != 'R12':
    h = msp.add_hatch(color=1)
    h.paths.add_polyline_path([(0, 0), (40, 0), (40, 40), (0, 40)], is_closed=True)
    h.paths.add_polyline_path([(10, 10), (20, 10), (20, 20), (10, 20)], is_closed=True)
    msp.add_mtext('一行目\\P二行目', dxfattribs={'char_height': 3, 'attachment_point': 5}).set_location((60, 60))
doc.saveas(path)
)";

} // namespace

TEST(VDxfEzdxfImport, FilesOfEzdxfImportWhole)
{
    if (!VDxfHaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
    QTemporaryDir dir;
    for (const char* ver : {"R12", "R2000"}) {
        const QString path = dir.filePath(QString(ver) + ".dxf");
        const VDxfToolRun r = Ezdxf(kScript, {ver, path});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        VDxfObject doc;
        ASSERT_EQ(doc.Read(Cp(path), nullptr), 1) << ver;
        Imported im;
        im.Run(doc);
        ASSERT_FALSE(im.conv.IsRefused()) << ver;
        std::map<int, int> kinds;
        std::vector<const VCElm*> elms = im.Elms();
        for (const VCElm* e : elms) ++kinds[e->GetVShape()->GetID()];
        // The nested insert gives both lines of 外 in one parts record; the grid six lines.
        const bool r12 = std::string(ver) == "R12";
        EXPECT_EQ(kinds[VShapeIDLine], 2 + 6) << ver;
        EXPECT_EQ(kinds[VShapeIDString], r12 ? 1 : 2) << ver;
        EXPECT_EQ(kinds[VShapeIDPoly], r12 ? 0 : 2) << ver << ": the hatch's loop and its island";
        bool nested = false, text = false, mtext = false;
        for (const VCElm* e : elms) {
            const VShape* s = e->GetVShape();
            if (s->GetID() == VShapeIDLine) {
                const auto* l = static_cast<const VLine*>(s);
                nested |= std::fabs(l->start.x - 110) < 1e-9 && std::fabs(l->start.y - 100) < 1e-9;
            }
            if (s->GetID() == VShapeIDString) {
                const auto* t = static_cast<const VString*>(s);
                if (t->text == CString("境界杭")) {
                    text = true;
                    EXPECT_EQ(im.attr.GetLayer(e->GetLayerNo(0))->name, CString("測量"));
                    EXPECT_DOUBLE_EQ(t->prm.height, 2.5);
                }
                if (t->text == CString("一行目\n二行目") || t->text == CString("一行目\r\n二行目")) {
                    mtext = true;
                    EXPECT_EQ(VGGetVStrPosMode(&t->prm), 8);
                }
            }
            if (s->GetID() == VShapeIDPoly) {
                // A solid fill: a face in the hatch's colour, no outline.
                EXPECT_EQ(GetVCElmFaceMode(e), 2);
                EXPECT_TRUE(e->GetElmAttr()->flags & VCELMATTR_FRAME);
                EXPECT_TRUE(static_cast<const VPoly*>(s)->closed);
            }
        }
        EXPECT_TRUE(nested) << ver << ": 内 placed at (10, 0) of 外 at (100, 100)";
        EXPECT_TRUE(text) << ver;
        EXPECT_EQ(mtext, !r12) << ver;
    }
}

namespace {

// Lines on a red layer that give only a true colour: blue, white, black and seeded random ones;
// prints each line's nearest colour of the drawing's palette of 256, built here by the palette's
// own rule of hues and shades, the paper colour 255 left out.
const char* kTrueColours = u8R"(
import sys, random, ezdxf
base = [(0, 0, 0), (255, 0, 0), (255, 255, 0), (0, 255, 0), (0, 255, 255), (0, 0, 255), (255, 0, 255),
        (255, 255, 255), (128, 128, 128), (192, 192, 192)]
hues = [(4, 0, 0), (4, 1, 0), (4, 2, 0), (4, 3, 0), (4, 4, 0), (3, 4, 0), (2, 4, 0), (1, 4, 0),
        (0, 4, 0), (0, 4, 1), (0, 4, 2), (0, 4, 3), (0, 4, 4), (0, 3, 4), (0, 2, 4), (0, 1, 4),
        (0, 0, 4), (1, 0, 4), (2, 0, 4), (3, 0, 4), (4, 0, 4), (4, 0, 3), (4, 0, 2), (4, 0, 1)]
bright = [255, 255, 204, 204, 153, 153, 127, 127, 76, 76]
palette = list(base)
for i in range(10, 250):
    h, s = (i - 10) // 10, i % 10
    palette.append(tuple(bright[s] * v // 4 if s % 2 == 0 else bright[s] * (4 + v) // 8 for v in hues[h]))
palette += [(g, g, g) for g in (51, 91, 132, 173, 214)]
doc = ezdxf.new('R2010')
doc.layers.add('赤', color=1)
msp = doc.modelspace()
random.seed(125)
colours = [0x0000FF, 0xFFFFFF, 0x000000, 0xFAFAFA] + [random.randrange(1 << 24) for _ in range(60)]
near = []
for i, c in enumerate(colours):
    line = msp.add_line((0, i), (10, i), dxfattribs={'layer': '赤'})
    line.dxf.true_color = c
    rgb = (c >> 16, (c >> 8) & 255, c & 255)
    d = [sum((p[k] - rgb[k]) ** 2 for k in range(3)) for p in palette]
    near.append(d.index(min(d)))
doc.saveas(sys.argv[1])
print(' '.join(map(str, near)))
)";

} // namespace

// A colour that an ezdxf file gives only as a true colour is the nearest of the drawing's 256,
// not the layer's.
TEST(VDxfEzdxfImport, TrueColoursWithoutAnIndexAreTheNearestColour)
{
    if (!VDxfHaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
    QTemporaryDir dir;
    const QString path = dir.filePath("colours.dxf");
    const VDxfToolRun r = Ezdxf(kTrueColours, {path});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QStringList near = r.out.trimmed().split(' ');
    VDxfObject doc;
    ASSERT_EQ(doc.Read(Cp(path), nullptr), 1);
    Imported im;
    im.Run(doc);
    const std::vector<const VCElm*> elms = im.Elms();
    ASSERT_EQ(elms.size(), static_cast<size_t>(near.size()));
    for (size_t i = 0; i < elms.size(); ++i)
        EXPECT_EQ(elms[i]->GetElmAttr()->color, near[static_cast<int>(i)].toInt()) << "line " << i;
    EXPECT_EQ(elms[0]->GetElmAttr()->color, 5) << "blue";
    EXPECT_EQ(elms[1]->GetElmAttr()->color, 7) << "white";
    EXPECT_EQ(elms[2]->GetElmAttr()->color, 0) << "black";
}

namespace {

// A sound hatch whose one edge path runs line, arc, spline, elliptic arc, line, and a hatch whose
// polyline path has two points; prints what ezdxf's audit found.
const char* kHatchPaths = u8R"(
import sys, ezdxf
from ezdxf import recover
doc = ezdxf.new('R2010')
msp = doc.modelspace()
h = msp.add_hatch(color=2)
ep = h.paths.add_edge_path()
ep.add_line((0, 0), (20, 0))
ep.add_arc((20, 5), radius=5, start_angle=-90, end_angle=90)
ep.add_spline(control_points=[(20, 10), (20, 13), (14, 15), (10, 15)], knot_values=[0, 0, 0, 0, 1, 1, 1, 1])
ep.add_ellipse((10, 10), major_axis=(10, 0), ratio=0.5, start_angle=90, end_angle=180)
ep.add_line((0, 10), (0, 0))
doc.saveas(sys.argv[1])
flat = msp.add_hatch(color=3)
flat.paths.add_polyline_path([(50, 0), (60, 0)], is_closed=True)
doc.saveas(sys.argv[2])
_, auditor = recover.readfile(sys.argv[1])
print(len(auditor.errors))
)";

} // namespace

// A sound edge path of a line, an arc, a spline, an elliptic arc and a line is one outline, the
// spline's curve in it, and no damage of the file, while a path of two points still is.
TEST(VDxfEzdxfImport, APathTheImportCutsIsNoDamageOfTheFile)
{
    if (!VDxfHaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
    QTemporaryDir dir;
    const QString sound = dir.filePath("sound.dxf"), flat = dir.filePath("flat.dxf");
    const VDxfToolRun r = Ezdxf(kHatchPaths, {sound, flat});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    ASSERT_EQ(r.out.trimmed(), QStringLiteral("0")) << "ezdxf finds the hatch sound";
    for (const QString& path : {sound, flat}) {
        VDxfObject doc;
        ASSERT_EQ(doc.Read(Cp(path), nullptr), 1);
        Imported im;
        im.Run(doc);
        std::map<int, int> kinds;
        for (const VCElm* e : im.Elms()) ++kinds[e->GetVShape()->GetID()];
        EXPECT_EQ(kinds[VShapeIDSpline], 0);
        EXPECT_EQ(kinds[VShapeIDPoly], 1);
        EXPECT_EQ(kinds[VShapeIDEllipse], 0) << "a quarter of an ellipse is no whole one";
        EXPECT_EQ(im.conv.Damaged().Count("囲む範囲のないハッチング境界 (2点以下)"), path == flat ? 1 : 0)
            << path.toStdString();
    }
}

namespace {

// A block of a circle, an arc and a half-round polyline placed stretched 2 x 1; mirrored, turned
// and squeezed; and inside another block turned and scaled, that block itself stretched and
// turned. Prints the points of every entity ezdxf makes of the inserts, one entity a line: the
// virtual entities of a top-level insert, and for the nested one each entity's path taken
// through the product of both inserts' matrices (ezdxf's virtual entities stand for a nested
// insert by an insert of its own, which cannot hold the shear of the two together).
const char* kStretched = u8R"(
import sys, ezdxf
from ezdxf import path
doc = ezdxf.new('R2010')
a = doc.blocks.new('丸')
a.add_circle((0, 0), 20)
a.add_arc((30, 0), 10, 0, 90)
a.add_lwpolyline([(0, -30, 0, 0, 1), (20, -30)], format='xyseb')
b = doc.blocks.new('組')
inner = b.add_blockref('丸', (5, 5), dxfattribs={'rotation': 30, 'xscale': 1.5, 'yscale': 1.5})
msp = doc.modelspace()
msp.add_blockref('丸', (100, 0), dxfattribs={'xscale': 2, 'yscale': 1})
msp.add_blockref('丸', (0, 200), dxfattribs={'xscale': -2, 'yscale': 0.5, 'rotation': 30})
outer = msp.add_blockref('組', (300, 300), dxfattribs={'xscale': 1, 'yscale': 3, 'rotation': 45})
doc.saveas(sys.argv[1])
def show(p):
    print(' '.join('%.9f %.9f' % (v.x, v.y) for v in p.flattening(0.001)))
for ins in msp.query('INSERT'):
    if ins is outer:
        m = inner.matrix44() @ outer.matrix44()
        for e in a:
            for piece in (e.virtual_entities() if e.dxftype() == 'LWPOLYLINE' else [e]):
                show(path.make_path(piece, segments=32).transform(m))
    else:
        for e in ins.virtual_entities():
            show(path.make_path(e, segments=32))
)";

using Polyline = std::vector<VPt>;

// A polyline with its box, so that a point far from the box skips its segments.
struct Boxed {
    Polyline pts;
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
};

std::vector<Boxed> Boxes(const std::vector<Polyline>& lines)
{
    std::vector<Boxed> out;
    for (const Polyline& l : lines) {
        Boxed b{l};
        for (const VPt& q : l)
            b.x0 = std::min(b.x0, q.x), b.y0 = std::min(b.y0, q.y), b.x1 = std::max(b.x1, q.x),
            b.y1 = std::max(b.y1, q.y);
        out.push_back(b);
    }
    return out;
}

double DistanceTo(const VPt& p, const std::vector<Boxed>& lines)
{
    double best = 1e300;
    for (const Boxed& l : lines) {
        if (std::hypot(std::max({l.x0 - p.x, p.x - l.x1, 0.0}), std::max({l.y0 - p.y, p.y - l.y1, 0.0})) > best)
            continue;
        for (size_t i = 0; i + 1 < l.pts.size(); ++i) {
            const VPt a = l.pts[i], d{l.pts[i + 1].x - a.x, l.pts[i + 1].y - a.y};
            const double len2 = d.x * d.x + d.y * d.y;
            double t = len2 > 0 ? ((p.x - a.x) * d.x + (p.y - a.y) * d.y) / len2 : 0.0;
            t = std::max(0.0, std::min(1.0, t));
            best = std::min(best, std::hypot(p.x - a.x - t * d.x, p.y - a.y - t * d.y));
        }
    }
    return best;
}

// The farthest any point of from lies from the lines of to.
double Farthest(const std::vector<Polyline>& from, const std::vector<Polyline>& to)
{
    const std::vector<Boxed> boxes = Boxes(to);
    double worst = 0;
    for (const Polyline& l : from)
        for (const VPt& p : l) worst = std::max(worst, DistanceTo(p, boxes));
    return worst;
}

} // namespace

// Circles and arcs of a block placed with unequal scales, mirrored, turned and nested, are the
// ellipses and elliptic arcs ezdxf makes of them, and a polyline's arc follows its ellipse.
TEST(VDxfEzdxfImport, StretchedBlocksDrawTheirCirclesAsEllipses)
{
    if (!VDxfHaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
    QTemporaryDir dir;
    const QString path = dir.filePath("stretched.dxf");
    const VDxfToolRun r = Ezdxf(kStretched, {path});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    std::vector<Polyline> peer;
    for (const QString& line : r.out.split('\n', Qt::SkipEmptyParts)) {
        const QStringList f = line.split(' ');
        Polyline pts;
        for (int i = 0; i + 1 < f.size(); i += 2) pts.push_back({f[i].toDouble(), f[i + 1].toDouble()});
        peer.push_back(pts);
    }
    ASSERT_EQ(peer.size(), 9u);
    VDxfObject doc;
    ASSERT_EQ(doc.Read(Cp(path), nullptr), 1);
    Imported im;
    im.Run(doc);
    std::map<int, int> kinds;
    std::vector<Polyline> ours;
    for (const VCElm* e : im.Elms()) {
        ++kinds[e->GetVShape()->GetID()];
        VPoly p;
        ASSERT_TRUE(VShapeToVPoly(e->GetVShape(), &p));
        Polyline pts;
        for (int i = 0; i < p.GetPtNum(); ++i) pts.push_back(*p.Pt(i));
        if (p.closed && !pts.empty()) pts.push_back(pts.front());
        ours.push_back(pts);
    }
    EXPECT_EQ(kinds[VShapeIDEllipse], 3);
    EXPECT_EQ(kinds[VShapeIDEllipseArc], 3);
    EXPECT_EQ(kinds[VShapeIDPoly], 3);
    // The polyline's arc is chords within the stretched block's tolerance of it.
    EXPECT_LT(Farthest(peer, ours), VDxfReadConv::kCurveTolerance * 1.1) << "ezdxf's points lie on the import's shapes";
    EXPECT_LT(Farthest(ours, peer), 0.001) << "and the import's points on ezdxf's";
}

namespace {

// A peer's splines of 22 points: by control points, by fit points, and weighted.
const char* kSplines = u8R"(
import sys, math, ezdxf
doc = ezdxf.new('R2010')
msp = doc.modelspace()
pts = [(i * 240.0, 200.0 * math.sin(i * 0.7)) for i in range(22)]
msp.add_open_spline(pts)
msp.add_spline([(x, y + 1000) for x, y in pts])
msp.add_rational_spline([(x, y + 2000) for x, y in pts], [1 + 0.5 * (i % 3) for i in range(22)])
doc.saveas(sys.argv[1])
)";

// What ezdxf's recover and audit, and GDAL's ogrinfo, find in a file.
const char* kRecover = u8R"(
import sys, ezdxf
from ezdxf import recover
doc, auditor = recover.readfile(sys.argv[1])
audit = doc.audit()
print(len(auditor.errors), len(audit.errors), len(doc.modelspace().query('SPLINE')))
)";

} // namespace

// A peer's spline of 22 points goes out with a few times its points, and the export reads without
// an error in ezdxf and GDAL.
TEST(VDxfEzdxfImport, APeersSplineGoesOutAsSmallAsItCameIn)
{
    if (!VDxfHaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
    QTemporaryDir dir;
    const QString in = dir.filePath("splines.dxf"), outPath = dir.filePath("back.dxf");
    const VDxfToolRun made = Ezdxf(kSplines, {in});
    ASSERT_EQ(made.code, 0) << made.err.toStdString();
    VDxfObject doc;
    ASSERT_EQ(doc.Read(Cp(in), nullptr), 1);
    Imported im;
    im.Run(doc);
    ASSERT_EQ(im.Elms().size(), 3u);
    VCCdb root;
    root.AddData(im.grp.release());
    VDxfObject out;
    VDxfWriteConv conv(&im.attr, nullptr, &out, nullptr);
    ASSERT_EQ(conv.CreateDxfTables(VRect(0, 0, 420, 297), &root), 1);
    ASSERT_EQ(conv.ConvertRecords(), 1);
    int splines = 0;
    for (VDxfRec* r = out.TopData(); r; r = out.NextData(r)) {
        if (r->GetID() != VDXF_SPLINE) continue;
        const auto* s = static_cast<const VDxfSpline*>(r);
        ++splines;
        EXPECT_LE(s->PtCnt() + s->FPtCnt(), 4 * 22) << "spline " << splines;
    }
    EXPECT_EQ(splines, 3);
    ASSERT_EQ(out.Write(Cp(outPath), nullptr), 1);
    const VDxfToolRun audit = Ezdxf(kRecover, {outPath});
    ASSERT_EQ(audit.code, 0) << audit.err.toStdString();
    EXPECT_EQ(audit.out.trimmed(), QStringLiteral("0 0 3"));
    const QString ogrinfo = VDxfGdalTool("ogrinfo");
    if (ogrinfo.isEmpty()) return;
    const VDxfToolRun o = VDxfRunTool(ogrinfo, {"-al", "-so", outPath});
    EXPECT_EQ(o.code, 0) << o.err.toStdString();
    EXPECT_TRUE(o.out.contains("Feature Count: 3")) << o.out.toStdString();
    EXPECT_FALSE(o.err.contains("ERROR")) << o.err.toStdString();
}
