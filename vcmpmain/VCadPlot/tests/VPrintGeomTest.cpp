// What the prints compute without a window: where a page's range lands and at what scale, the
// job's units, the calculation figure scaled and turned with its frame and north arrow, the
// report's overlay texts and its scale.

#include "VPlotTestPrinter.h"

#include "VArc.h"
#include "VCBuff.h"
#include "VCEx.h"
#include "VCmdCalcPrintOut.h"
#include "VPrintGeom.h"
#include "VPt.h"
#include "VStringPrm.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

VPt Map(const VMatrix& m, double x, double y)
{
    VPt p{x, y};
    p *= m;
    return p;
}

double Len(const VPt& a, const VPt& b) { return std::hypot(b.x - a.x, b.y - a.y); }

template <typename S> S* ShapeOf(VGdbRec* rec)
{
    auto* e = dynamic_cast<VCElm*>(rec);
    return e ? dynamic_cast<S*>(e->GetVShape()) : nullptr;
}

// Every element below rec, depth first.
void Elements(VGdbRec* rec, std::vector<VCElm*>* out)
{
    if (auto* e = dynamic_cast<VCElm*>(rec)) {
        out->push_back(e);
        return;
    }
    if (auto* t = dynamic_cast<VGdbTbl*>(rec))
        for (int i = 0; i < t->GetDataNum(); ++i) Elements(t->GetData(i), out);
}

} // namespace

// Auto scale fits the range into the printable area by its height, then its width, never above
// 1000; without it the two factors apply.
TEST(VPrintGeom, PageScaleFitsThePrintableArea)
{
    const VRect P(5, 5, 205, 292); // 200 x 287
    struct Case {
        double w, h;
        double factor;
    } const cases[] = {{400, 300, 0.5},  {1, 1, 200},     {0.2, 0.2, 1000},
                       {0.1, 0.1, 1000}, {100, 287, 1.0}, {200, 574, 0.5}};
    for (const Case& c : cases) {
        VPrintPageRec rec;
        rec.width = c.w;
        rec.height = c.h;
        rec.autoScale = 1;
        VMatrix m;
        VRect range;
        ASSERT_EQ(VPrintGetPageMatrix(rec, P, &m, &range), 1);
        // An independent fit: the smaller of the two ratios, capped.
        const double expect = std::min({P.GetDx() / c.w, P.GetDy() / c.h, 1000.0});
        EXPECT_NEAR(expect, c.factor, 1e-9) << c.w;
        EXPECT_NEAR(Len(Map(m, 0, 0), Map(m, 1, 0)), c.factor, 1e-9) << c.w << " x " << c.h;
        EXPECT_NEAR(Len(Map(m, 0, 0), Map(m, 0, 1)), c.factor, 1e-9) << c.w << " x " << c.h;
    }
    VPrintPageRec rec;
    rec.originX = 10;
    rec.originY = 20;
    rec.width = rec.height = 100;
    rec.outX = 30;
    rec.outY = 40;
    rec.scaleX = 2;
    rec.scaleY = 0.5;
    VMatrix m;
    VRect range;
    VPrintGetPageMatrix(rec, P, &m, &range);
    EXPECT_EQ(range, VRect(-10, -20, 90, 80));
    // The range's lower-left corner lands on the output origin.
    const VPt ll = Map(m, -10, -20);
    EXPECT_NEAR(ll.x, 30, 1e-9);
    EXPECT_NEAR(ll.y, 40, 1e-9);
    EXPECT_NEAR(Map(m, -9, -19).x - ll.x, 2.0, 1e-9);
    EXPECT_NEAR(Map(m, -9, -19).y - ll.y, 0.5, 1e-9);
    // 用紙中央: the range's centre on the printable area's centre, the output origin ignored.
    rec.centre = 1;
    VPrintGetPageMatrix(rec, P, &m, &range);
    const VPt c = Map(m, 40, 30);
    EXPECT_NEAR(c.x, 105, 1e-9);
    EXPECT_NEAR(c.y, 148.5, 1e-9);
}

// The job's units are 0.01 mm from the printable area's top left, y down.
TEST(VPrintGeom, JobUnitsAreHundredthsOfAMillimetreFromTheTopLeft)
{
    const VRect P(5, 5, 205, 292);
    const VMatrix m = VPrintJobMatrix(P, 28700);
    const VPt tl = Map(m, 5, 292), br = Map(m, 205, 5), mid = Map(m, 105, 148.5);
    EXPECT_NEAR(tl.x, 0, 1e-6);
    EXPECT_NEAR(tl.y, 0, 1e-6);
    EXPECT_NEAR(br.x, 20000, 1e-6);
    EXPECT_NEAR(br.y, 28700, 1e-6);
    EXPECT_NEAR(mid.y, 14350, 1e-6);
}

// Scale 1/500 draws one unit as 2 mm; a turn of 30 degrees turns the figure clockwise about its
// centre while texts keep their height and circle arcs their radius; containers marked 0x200
// keep their size.
TEST(VPrintGeom, FigureBlockScalesAndTurnsAboutTheFigureCentre)
{
    VCadPlotCalcPrm prm;
    VCElmAttr a;
    std::unique_ptr<VGdbRec> line(VCElmClone(new VLine(100, 100, 101, 100), &a));
    auto* text = new VString;
    text->text = "A1";
    text->p1 = text->p2 = VPt{101, 100};
    text->prm.height = text->prm.width = 3;
    std::unique_ptr<VGdbRec> label(VCElmClone(text, &a));
    std::unique_ptr<VGdbRec> arc(VCElmClone(new VArcAng(VPt{100, 100}, 0.5, 0, kPi, 1), &a));
    std::unique_ptr<VCParts> mark(VCPartsClone());
    mark->AddData(VCElmClone(new VLine(100, 99, 100, 101), &a));
    mark->SetFlag(0x200, 1);
    for (VGdbRec* r : {line.get(), label.get(), arc.get(), static_cast<VGdbRec*>(mark.get())}) prm.recs.Add(r, 0);

    const VRect bounds = VPrintNormalizeFigure(&prm.recs);
    EXPECT_NEAR(bounds.x1, 0, 1e-9);
    EXPECT_NEAR(bounds.y1, 0, 1e-9);
    const VPt c = bounds.GetCenter();

    prm.scale = 500;
    std::unique_ptr<VGdbRec> block(VPrintBuildFigureBlock(prm, bounds));
    std::vector<VCElm*> els;
    Elements(block.get(), &els);
    ASSERT_EQ(els.size(), 4u);
    const VLine* l = dynamic_cast<VLine*>(els[0]->GetVShape());
    ASSERT_NE(l, nullptr);
    EXPECT_NEAR(Len(l->start, l->end), 2.0, 1e-9);
    // The marked container keeps its size: its 2-unit line stays 2 units long.
    const VLine* ml = dynamic_cast<VLine*>(els[3]->GetVShape());
    EXPECT_NEAR(Len(ml->start, ml->end), 2.0, 1e-9);
    // The caller's records are left as they were normalised.
    EXPECT_NEAR(Len(ShapeOf<VLine>(line.get())->start, ShapeOf<VLine>(line.get())->end), 1.0, 1e-9);

    prm.scale = 1000;
    prm.rotation = 30 * kPi / 180;
    block.reset(VPrintBuildFigureBlock(prm, bounds));
    els.clear();
    Elements(block.get(), &els);
    l = dynamic_cast<VLine*>(els[0]->GetVShape());
    const double dir = std::atan2(l->end.y - l->start.y, l->end.x - l->start.x);
    EXPECT_NEAR(dir, -30 * kPi / 180, 1e-9);
    // About the centre: the centre stays, a point at distance r keeps r.
    const VLine* src = ShapeOf<VLine>(line.get());
    EXPECT_NEAR(Len(c, l->start), Len(c, src->start), 1e-9);
    const VString* t = dynamic_cast<VString*>(els[1]->GetVShape());
    EXPECT_EQ(t->prm.height, 3);
    EXPECT_EQ(t->prm.width, 3);
    const VArcAng* ar = dynamic_cast<VArcAng*>(els[2]->GetVShape());
    EXPECT_NEAR(ar->radius, 0.5, 1e-12);
    prm.recs.Clear(0);
}

// The frame's lines in their order, the title block's three rows, the north arrow turned with the
// figure, and no parts at all with both switched off.
TEST(VPrintGeom, FrameTitleBlockAndNorthArrow)
{
    VCadPlotCalcPrm prm;
    prm.scaleText = "1/500";
    prm.dateText = "26年12月17日";
    prm.rotation = 30 * kPi / 180;
    std::unique_ptr<VGdbRec> parts(VPrintBuildFrameParts(prm, 297, 210));
    ASSERT_TRUE(parts);
    std::vector<VCElm*> els;
    Elements(parts.get(), &els);
    // 4 frame lines, 5 title block lines, labels and values but no empty title, 4 arrow lines.
    ASSERT_EQ(els.size(), 4u + 5u + 5u + 4u);
    const VLine* first = dynamic_cast<VLine*>(els[0]->GetVShape());
    EXPECT_EQ(first->start, (VPt{10, 10}));
    EXPECT_EQ(first->end, (VPt{287, 10}));
    // The block's left line with pen 1, the row separators with pen 2.
    EXPECT_EQ(els[4]->GetElmAttr()->pen, 1);
    EXPECT_EQ(els[7]->GetElmAttr()->pen, 2);
    EXPECT_EQ(els[0]->GetElmAttr()->pen, 3);
    std::vector<std::string> texts;
    for (VCElm* e : els)
        if (auto* s = dynamic_cast<VString*>(e->GetVShape())) texts.emplace_back(s->text.GetString());
    EXPECT_EQ(texts, (std::vector<std::string>{"名　称", "縮　尺", "1/500", "年月日", "26年12月17日"}));
    // The arrow's shaft (0,-10)-(0,15) points north turned by -30 degrees.
    const VLine* shaft = dynamic_cast<VLine*>(els[14]->GetVShape());
    EXPECT_NEAR(std::atan2(shaft->end.y - shaft->start.y, shaft->end.x - shaft->start.x), 60 * kPi / 180, 1e-9);
    // Its centre is 20 mm in from the frame's right and top edges plus half its size.
    const VPt mid{(shaft->start.x + shaft->end.x) / 2, (shaft->start.y + shaft->end.y) / 2};
    VPt centre{297 - 20 - 10 - 5, 210 - 20 - 10 - 15};
    EXPECT_NEAR(Len(mid, centre), 2.5 * 1.5, 1e-9); // the shaft's middle is 2.5 units above its centre

    prm.IsZwkSw = 0;
    prm.IsHouiSw = 0;
    EXPECT_EQ(VPrintBuildFrameParts(prm, 297, 210), nullptr);
}

// The page number "1/3ﾍﾟｰｼﾞ" 10 mm from the right and 5 mm from the top with its top-right corner
// there; the date 10 mm from the left, top-left; offsets to the number and the count.
TEST(VPrintGeom, OverlayTextsSitAtTheirCorners)
{
    VCadPlotListJkn jkn;
    jkn.DTStr = "2026/12/17 09:00:00";
    EXPECT_EQ(VPrintPageText(jkn, 1, 3), CString("1/3ﾍﾟｰｼﾞ"));
    VCBuff out;
    VPrintBuildOverlay(jkn, 1, 3, 210, 297, &out);
    ASSERT_EQ(out.GetNum(), 2);
    const VString* page = ShapeOf<VString>(out.Get(0));
    EXPECT_EQ(page->p1, (VPt{200, 292}));
    EXPECT_EQ(VGGetVStrPosMode(&page->prm), 4);
    EXPECT_EQ(page->prm.height, 4.0);
    const VString* date = ShapeOf<VString>(out.Get(1));
    EXPECT_EQ(date->p1, (VPt{10, 292}));
    EXPECT_EQ(VGGetVStrPosMode(&date->prm), 6);
    out.Clear(1);

    struct Case {
        int plus, allPlus;
        BYTE flag;
        const char* text;
    } const cases[] = {{10, 0, 0x13, "11/3ﾍﾟｰｼﾞ"}, {0, 5, 0x13, "1/8ﾍﾟｰｼﾞ"}, {0, 0, 0x11, "1ﾍﾟｰｼﾞ"}};
    for (const Case& c : cases) {
        jkn.PGPlus = c.plus;
        jkn.AllPGPlus = c.allPlus;
        jkn.Flag = c.flag;
        EXPECT_EQ(VPrintPageText(jkn, 1, 3), CString(c.text));
    }
    // No date text, no date; a corner outside 0..3 leaves the number at the paper's origin.
    jkn.DTStr.Empty();
    jkn.PGPos = 7;
    VPrintBuildOverlay(jkn, 1, 3, 210, 297, &out);
    ASSERT_EQ(out.GetNum(), 1);
    EXPECT_EQ(ShapeOf<VString>(out.Get(0))->p1, (VPt{0, 0}));
    out.Clear(1);
}

// Auto scale on A4 upright with report margins 10 and 10 fits a 380 mm table: 0.5 on a centred
// page, which has the whole sheet, handed to the element as code 52; a page whose corner goes 10 mm
// in has 10 mm less; the user's scales go as code 51, a non-positive one as 1.0.
TEST(VPrintGeom, ReportScaleFitsTheWidestTable)
{
    VPlotTestDoc d(1);
    VPlotTestElm elm;
    elm.widths[0] = 180;
    elm.widths[1] = 200;
    elm.Init(&d.man, nullptr);
    VCadPlotListPlace place;
    VCBuff pages;
    ASSERT_EQ(VPrintLayoutReport(&elm, VPrintReportRoom(210, 297, place, 1), 1, place, &pages), 1);
    EXPECT_NEAR(elm.GetListFormColSize(0, 0), 90, 1e-9);
    EXPECT_NEAR(elm.GetListFormColSize(0, 1), 100, 1e-9);
    EXPECT_EQ(elm.modes, std::vector<int>{52});
    // The conditions' row height is back as it was.
    EXPECT_EQ(d.man.GetCalcPrintListJkn()->rowHeight, 4.0);
    ASSERT_GE(pages.GetNum(), 1);
    pages.Clear(1);
    ASSERT_EQ(place.Pos0x, 10.0);
    VPrintLayoutReport(&elm, VPrintReportRoom(210, 297, place, 0), 1, place, &pages);
    EXPECT_NEAR(elm.GetListFormColSize(0, 0) + elm.GetListFormColSize(0, 1), 210 - 10 - 20, 1e-9);
    pages.Clear(1);

    place.Sclx = -2;
    place.Scly = 2;
    VPrintLayoutReport(&elm, VPrintReportRoom(210, 297, place, 0), 0, place, &pages);
    EXPECT_NEAR(elm.GetListFormColSize(0, 0), 180, 1e-9);
    EXPECT_EQ(elm.modes, (std::vector<int>{52, 52, 51}));
    pages.Clear(1);
}
