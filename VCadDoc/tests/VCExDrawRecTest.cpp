// Rubber bands of records: drawn once they change the picture, drawn again at the same place they
// restore it byte for byte, for lines, arcs, texts (with and without a frame) and images; deleted
// records and records under a user-to-paper matrix; the preview draws in the records' colours.

#include "VCadDrawTestUtil.h"

#include "VArc.h"
#include "VCExDrawRec.h"
#include "VCImage.h"
#include "VCMat.h"
#include "VGdbUndo.h"
#include "VLine.h"
#include "VRectAng.h"
#include "VString.h"
#include "VTextCodec.h"
#include "VUndoJob.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rendertest;

namespace {

constexpr int kW = 240;
constexpr int kH = 180;

VString* Text(const char* s, double h, int sou = 0)
{
    auto* t = new VString;
    t->text = s;
    t->p1 = VPt{30, 60};
    t->p2 = VPt{90, 60};
    t->prm.height = h;
    t->prm.width = h;
    t->prm.sou = sou;
    return t;
}

QImage Gradient(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.setPixelColor(x, y, QColor((x * 37) % 256, (y * 53) % 256, (x + y) % 256));
    return img;
}

class RubberRec : public ::testing::Test {
protected:
    // Outlives the page, whose records it may hold.
    VGdbUndo undo;
    Page page;
    VMatrix pc = PaperToImage(2.0, kH);
    QImage base;

    void SetUp() override
    {
        page.Add(new VLine(5, 5, 110, 85), 1);
        page.Add(new VArc(VPt{10, 40}, VPt{60, 80}, VPt{110, 40}), 2);
        base = RenderImage(page.draw, page.grp, pc, kW, kH);
    }
    // Draws the band n times on a copy of the drawing.
    QImage Band(const VGdbRec* rec, int times, const VGMatrix* up = nullptr)
    {
        QImage img = base.copy();
        VPainterDC dc(&img);
        for (int i = 0; i < times; ++i) VCExDrawVCRecRubber(&page.draw, &dc, up, &pc, rec);
        dc.End();
        return img;
    }
};

} // namespace

TEST_F(RubberRec, TwiceRestoresEveryByteForEachKind)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("band.png");
    ASSERT_TRUE(Gradient(40, 30).save(file, "PNG"));
    auto image = std::make_unique<VCImage>();
    ASSERT_TRUE(image->ReadImage(VFromQString(file)));
    image->SetVShape(new VRectAng(VPt{20, 20}, VPt{70, 55}, 0.0));
    VCElmAttr a;
    a.font = 1;
    std::unique_ptr<VCElm> recs[] = {
        std::unique_ptr<VCElm>(VCElmClone(new VLine(0, 0, 100, 70), &a)),
        std::unique_ptr<VCElm>(VCElmClone(new VArc(VPt{20, 10}, VPt{55, 60}, VPt{100, 20}), &a)),
        std::unique_ptr<VCElm>(VCElmClone(Text("測量ABC", 8.0), &a)),
        std::unique_ptr<VCElm>(VCElmClone(Text("枠付き", 8.0, 1), &a)),
        std::move(image),
    };
    for (const auto& rec : recs) {
        const QImage once = Band(rec.get(), 1);
        EXPECT_NE(once, base) << rec->GetVShape()->GetID();
        const QImage twice = Band(rec.get(), 2);
        EXPECT_EQ(twice, base) << rec->GetVShape()->GetID();
    }
}

// The band of a group draws its live children only; a record under undo draws nothing.
TEST_F(RubberRec, DeletedRecordsDrawNothing)
{
    VCGrp* grp = VCGrpClone();
    page.root->AddData(grp);
    VCElm* kept = page.Add(new VLine(0, 0, 100, 0), Page::Attr(3), grp);
    VCElm* gone = page.Add(new VLine(0, 50, 100, 50), Page::Attr(3), grp);
    (void)kept;
    page.root->SetUndo(&undo, 1);
    VUndoJob job(&undo, "del");
    grp->DelData(gone);
    job.End();
    const QImage withGroup = Band(grp, 1);
    QImage keptOnly = base.copy();
    {
        VPainterDC dc(&keptOnly);
        VCExDrawVCRecRubber(&page.draw, &dc, nullptr, &pc, kept);
        dc.End();
    }
    EXPECT_EQ(withGroup, keptOnly);
    EXPECT_EQ(Band(gone, 1), base);
}

// A given user-to-paper matrix takes the record's shape to paper first; twice still restores.
TEST_F(RubberRec, UserToPaperMatrixMovesTheBand)
{
    const VCElmAttr a;
    std::unique_ptr<VCElm> line(VCElmClone(new VLine(0, 0, 40, 0), &a));
    VGMatrix up;
    up.Move(30, 30);
    const QImage moved = Band(line.get(), 1, &up);
    EXPECT_NE(moved, Band(line.get(), 1));
    EXPECT_EQ(Band(line.get(), 2, &up), base);
}

// The preview draws a record in its own colour with the copy pen.
TEST_F(RubberRec, PreviewDrawsInOwnColour)
{
    const VCElmAttr a = Page::Attr(1);
    std::unique_ptr<VCElm> line(VCElmClone(new VLine(0, 20, 110, 20), &a));
    QImage img(kW, kH, QImage::Format_RGB32);
    img.fill(Qt::white);
    VPainterDC dc(&img);
    VCExDrawVCRec(&page.draw, &dc, &pc, line.get());
    dc.End();
    const VPt at = VPt{55, 20} * pc;
    EXPECT_EQ(Pixel(img, static_cast<int>(at.x), static_cast<int>(at.y)), kColors[1]);
}
