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
