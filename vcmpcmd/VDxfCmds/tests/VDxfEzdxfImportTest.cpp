// Files as ezdxf writes them, R12 and R2000 with LF line ends, imported into the records the
// drawing should hold: blocks, nested inserts, arrays, hatches with an island, MTEXT.

#include "VDxfCmdsTestUtil.h"

#include "VCElm.h"
#include "VLine.h"
#include "VPoly.h"
#include "VString.h"

#include <gtest/gtest.h>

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

// Cutting a sound edge path into the drawing's pieces is the conversion's own doing: what is left
// after the spline and the ellipse is no damage of the file, while a path of two points still is.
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
        EXPECT_EQ(kinds[VShapeIDSpline], 1);
        EXPECT_EQ(kinds[VShapeIDEllipse], 1);
        EXPECT_EQ(im.conv.Damaged().Count("囲む範囲のないハッチング境界 (2点以下)"), path == flat ? 1 : 0)
            << path.toStdString();
    }
}
