// A drawing moved thousands of kilometres off the paper is the same drawing: drawn through a view
// moved with it, it gives the same pixels (the far lines kept out and the one running in from the
// paper drawn as far as it shows); a pick, a snap and a search of an area find the same records
// and points moved by the same step; its extent and the clipboard's picture and records follow.
// Each step lies past the old 32-bit edge of the boxes (2,147,483 paper units).

#include "VCadDocTestUtil.h"
#include "VCadDrawTestUtil.h"

#include "CDC.h"
#include "VCBuff.h"
#include "VCExClipBord.h"
#include "VCExMetaConv.h"
#include "VCExMetaWrite.h"
#include "VCadDocRect.h"
#include "VCadSnapRes.h"
#include "VCadSrch.h"
#include "VCircle.h"
#include "VGBounds.h"
#include "VLine.h"
#include "VPoint.h"
#include "VPoly.h"
#include "VString.h"
#include "VTestWindows.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace rendertest;

namespace {

constexpr int kW = 320, kH = 240;
// Pixels per paper unit of the view.
constexpr double kScale = 4.0;

// The site near the origin: a frame, a bulged polyline, a circle, a point, a text; one line runs
// in from far off the view and one far line lies wholly outside it.
std::vector<std::unique_ptr<VShape>> Site()
{
    std::vector<std::unique_ptr<VShape>> s;
    s.emplace_back(new VLine(10.3, 10.3, 70.3, 10.3));
    s.emplace_back(new VLine(70.3, 10.3, 70.3, 50.3));
    s.emplace_back(new VLine(10.3, 10.3, 60.1, 47.9));
    auto* poly = new VPoly;
    poly->AddPt(15.2, 30.1);
    poly->AddPt(35.7, 30.1);
    poly->AddPt(35.7, 44.6);
    poly->SetHalf(0, 8.0, 1);
    s.emplace_back(poly);
    s.emplace_back(new VCircle(50.2, 25.1, 6.35));
    s.emplace_back(new VPoint(VPt{40.1, 15.1}));
    auto* text = new VString;
    text->text = "No.1";
    text->p1 = VPt{20.2, 50.1};
    text->p2 = text->p1;
    text->prm.height = 4;
    text->prm.width = 4;
    s.emplace_back(text);
    s.emplace_back(new VLine(45.1, 20.2, -30000.0, -90000.0));
    s.emplace_back(new VLine(5000.0, 10.0, 5100.0, 10.0));
    return s;
}

struct FarPage : Page {
    std::vector<VCElm*> elms;
    explicit FarPage(const VPt& d)
    {
        VMatrix move;
        move.Move(d.x, d.y);
        BYTE colour = 1;
        for (const auto& s : Site()) {
            VShape* c = s->Clone();
            c->Matrix(move);
            elms.push_back(Add(c, static_cast<BYTE>(colour)));
            colour = static_cast<BYTE>(colour % 7 + 1);
        }
    }
};

// The view of the site moved by d: paper to pixels, y up.
VMatrix View(const VPt& d)
{
    VMatrix m;
    m.Move(-d.x, -d.y);
    m.Scale(kScale, -kScale);
    m.Move(0, kH);
    return m;
}

QImage Render(FarPage& p, const VPt& d)
{
    QImage img(kW, kH, QImage::Format_RGB32);
    img.fill(Qt::white);
    VPainterDC dc(&img);
    const VMatrix pc = View(d);
    p.draw.Begin(&dc, pc);
    p.draw.SetArea(VRect(VPt{0, kH} * ~pc, VPt{kW, 0} * ~pc));
    p.draw.Draw(p.root.get());
    p.draw.End();
    dc.End();
    return img;
}

// Every inked pixel of a has its colour in b within a pixel, and every one of b in a: a curve's
// chords may round to the neighbouring pixel where their ends differ in the last bit.
bool SameWithinAPixel(const QImage& a, const QImage& b)
{
    if (a.size() != b.size()) return false;
    const auto near = [](const QImage& from, const QImage& to) {
        for (int y = 0; y < from.height(); ++y)
            for (int x = 0; x < from.width(); ++x) {
                const QRgb c = from.pixel(x, y);
                if (c == qRgb(255, 255, 255) || to.pixel(x, y) == c) continue;
                bool found = false;
                for (int dy = -1; dy <= 1 && !found; ++dy)
                    for (int dx = -1; dx <= 1 && !found; ++dx)
                        found = to.valid(x + dx, y + dy) && to.pixel(x + dx, y + dy) == c;
                if (!found) return false;
            }
        return true;
    };
    return near(a, b) && near(b, a);
}

int Index(const FarPage& p, const VGdbRec* r)
{
    for (size_t i = 0; i < p.elms.size(); ++i)
        if (p.elms[i] == r) return static_cast<int>(i);
    return -1;
}

const VPt kSteps[] = {{3.0e6, 1.0e6}, {5.0e5, 3.9e6}, {-3.2e6, -4.06e6}, {1.0e7, 1.0e7}, {-1.0e7, 2147484.0}};

} // namespace

TEST(VCadFarDrawing, DrawnTheSameAsAtTheOrigin)
{
    FarPage near(VPt{0, 0});
    const QImage want = Render(near, VPt{0, 0});
    int inked = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) inked += want.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
    ASSERT_GT(inked, 500) << "the site is drawn, the line running in among it";
    for (const VPt& d : kSteps) {
        FarPage far(d);
        const QImage got = Render(far, d);
        const bool same = SameWithinAPixel(got, want);
        EXPECT_TRUE(same) << d.x << " " << d.y;
        if (!same) got.save(VTestShotPath("VCadFarDrawing_differs"));
    }
}

TEST(VCadFarDrawing, PicksSnapsAndAreasFindTheSameRecordsAndPoints)
{
    FarPage near(VPt{0, 0});
    // Kinds that never tie: a centre is offered at the distance to its outline, which ties with a
    // point on the outline and is then decided by the last bit.
    VCadSrch srch;
    srch.SetSnapType(VCSNAP_END | VCSNAP_CROSS | VCSNAP_CENTER, 0);
    srch.SetPosAreaSize(5);
    // Inside and crossing the area.
    srch.SetSrchFlag(0x0003, 0);
    const VPt picks[] = {{70.2, 10.5}, {10.5, 10.6}, {52.0, 31.0}, {45.3, 20.4},
                         {35.6, 44.4}, {40.1, 15.2}, {40.3, 10.4}};
    const VRect area(30, 5, 75, 35);
    int snapped = 0;
    for (const VPt& d : kSteps) {
        SCOPED_TRACE(testing::Message() << d.x << " " << d.y);
        FarPage far(d);
        const VMatrix v0 = View(VPt{0, 0}), vd = View(d);
        for (const VPt& at : picks) {
            const VPt moved{at.x + d.x, at.y + d.y};
            SCOPED_TRACE(testing::Message() << "at " << at.x << " " << at.y);
            EXPECT_EQ(Index(far, srch.Srch(vd, far.root.get(), &moved)),
                      Index(near, srch.Srch(v0, near.root.get(), &at)));
            VPt p0, u0, pd, ud;
            VCadSnapRes r0, rd;
            const int s0 = srch.Snap(v0, near.root.get(), at, nullptr, nullptr, &p0, &u0, &r0);
            const int sd = srch.Snap(vd, far.root.get(), moved, nullptr, nullptr, &pd, &ud, &rd);
            ASSERT_EQ(sd, s0);
            // Nothing found leaves the outputs as they were.
            if (!s0) continue;
            ++snapped;
            EXPECT_EQ(rd.kind, r0.kind);
            EXPECT_NEAR(pd.x - d.x, p0.x, 1e-6);
            EXPECT_NEAR(pd.y - d.y, p0.y, 1e-6);
        }
        VRect movedArea = area;
        movedArea.x1 += d.x, movedArea.x2 += d.x, movedArea.y1 += d.y, movedArea.y2 += d.y;
        VCBuff in0, ind;
        srch.Srch(v0, near.root.get(), &area, &in0);
        srch.Srch(vd, far.root.get(), &movedArea, &ind);
        ASSERT_EQ(ind.GetNum(), in0.GetNum());
        ASSERT_GT(in0.GetNum(), 0);
        for (int i = 0; i < in0.GetNum(); ++i) EXPECT_EQ(Index(far, ind.Get(i)), Index(near, in0.Get(i)));

        VRect e0, ed;
        ASSERT_TRUE(VCadDocGetRect(near.root.get(), &e0, nullptr, nullptr));
        ASSERT_TRUE(VCadDocGetRect(far.root.get(), &ed, nullptr, nullptr));
        EXPECT_NEAR(ed.x1 - d.x, e0.x1, 0.002);
        EXPECT_NEAR(ed.y2 - d.y, e0.y2, 0.002);
        EXPECT_NEAR(ed.GetDx(), e0.GetDx(), 0.004);
    }
    EXPECT_EQ(snapped, 6 * 5) << "every point but the one off the lines snaps";
}

// The picture and the metafile a copy puts on the clipboard are measured from the selection's
// own box: the far site gives the near one's picture, its metafile read back gives the near one's
// lines (to the metafile's hundredth of a unit), and the records pasted come back where they were.
TEST(VCadFarDrawing, TheClipboardTakesTheFarSiteAsTheNearOne)
{
    const auto lines = [](const QByteArray& emf, const VGdbAttr* attr) {
        VCBuff out;
        std::vector<VRect> v;
        if (!VCExMetaToRecords(reinterpret_cast<const BYTE*>(emf.constData()), static_cast<std::size_t>(emf.size()),
                               attr, 0, &out))
            return v;
        for (int i = 0; i < out.GetNum(); ++i) {
            VRect r;
            if (auto* e = dynamic_cast<const VCElm*>(out.Get(i)); e && VShapeToVRect(e->GetVShape(), &r))
                v.push_back(r);
        }
        out.Clear(1);
        return v;
    };
    FarPage near(VPt{0, 0});
    VCBuff sel0;
    for (size_t i = 0; i < 7; ++i) sel0.Add(near.elms[i]);
    const std::vector<VRect> meta0 = lines(VCExRecordsToMeta(&near.draw, &sel0, CString("x")), &near.attr);
    ASSERT_GE(meta0.size(), 7u);
    ASSERT_EQ(VCExSetClipBordBmp(&near.draw, &sel0), 1);
    const QImage pic0 = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    for (const VPt& d : kSteps) {
        SCOPED_TRACE(testing::Message() << d.x << " " << d.y);
        FarPage far(d);
        VCBuff sel;
        for (size_t i = 0; i < 7; ++i) sel.Add(far.elms[i]);
        const std::vector<VRect> meta = lines(VCExRecordsToMeta(&far.draw, &sel, CString("x")), &far.attr);
        ASSERT_EQ(meta.size(), meta0.size());
        for (size_t i = 0; i < meta.size(); ++i) {
            EXPECT_NEAR(meta[i].x1, meta0[i].x1, 0.011) << i;
            EXPECT_NEAR(meta[i].y1, meta0[i].y1, 0.011) << i;
            EXPECT_NEAR(meta[i].x2, meta0[i].x2, 0.011) << i;
            EXPECT_NEAR(meta[i].y2, meta0[i].y2, 0.011) << i;
        }
        ASSERT_EQ(VCExSetClipBordBmp(&far.draw, &sel), 1);
        EXPECT_TRUE(
            SameWithinAPixel(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), pic0));
        ASSERT_EQ(VCExSetClipBordMeta(&far.draw, &sel), 1);
        VCBuff back;
        ASSERT_EQ(VCExGetClipBord(&far.attr, 0, &back), 1);
        ASSERT_EQ(back.GetNum(), 7);
        const auto* line = dynamic_cast<const VLine*>(static_cast<const VCElm*>(back.Get(0))->GetVShape());
        ASSERT_TRUE(line);
        EXPECT_NEAR(line->start.x, 10.3 + d.x, 1e-6);
        EXPECT_NEAR(line->start.y, 10.3 + d.y, 1e-6);
        back.Clear(1);
    }
    QGuiApplication::clipboard()->clear();
}
