// The frame's drawings of figure parts: what each kind of part becomes on the drawing and in
// print, which condition group it takes, the axis exchange, the item switches and the texts'
// placing.

#include "VCalcFigDraw.h"
#include "VCElm.h"
#include "VCalcFigRecords.h"
#include "VCircle.h"
#include "VClothoid.h"
#include "VLine.h"
#include "VPoly.h"
#include "VString.h"
#include "VSurvCompDocFixture.h"
#include "plugin/VSurvCompTestCalc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

struct FigDoc : VSurvCompDoc {
    VSurvCompTestCalc e;
    VCmdCalcPrintElmJkn* jkn = nullptr;
    FigDoc()
    {
        EXPECT_EQ(e.Init(&man, nullptr), 1);
        jkn = man.GetCalcPrintElmJkn(e.GetID());
        vcalcfigtest::Distinguish(jkn);
        jkn->plot.size = 4.0;
        VCmdSetCalcPrintElmJknSw(VCMDCALCPRINT_ALL, 1, jkn);
    }
};

// One part of every kind, each on its own row.
VCalcFig EveryKind()
{
    VCalcFig f;
    f.Point("P1", VPt{10, 20}, 0);
    f.Line(VPt{10, 20}, VPt{30, 25}, VCMDCALCPRINT_LINE2, 1);
    f.Circle(VPt{5, 6}, 7, VCMDCALCPRINT_LINE1, 2);
    f.Shape(VCALCFIG_CLOTHOID, new VClothoid(0, 0, 1.0, 40.0, 0.3, 60.0, 0.0, 0), VCMDCALCPRINT_LINE1, 3);
    auto* poly = new VPoly;
    poly->AddPt(VPt{0, 0});
    poly->AddPt(VPt{3, 4});
    f.Shape(VCALCFIG_POLY, poly, VCMDCALCPRINT_LINE1, 4);
    f.Dist(12.3456, VPt{0, 0}, VPt{0, 10}, 5);
    f.Dir(0.5, VPt{0, 0}, VPt{0, 10}, 6);
    f.Angle(1.25, VPt{0, 0}, VPt{0.1, 0}, 7);
    f.Text("地番", VPt{1, 2}, VCMDCALCPRINT_OTHER, {8, 0.0, 0.0, 0, false}, 8).typeNo = 111;
    return f;
}

const VCElm* Elm(const VGdbRec* r) { return dynamic_cast<const VCElm*>(r); }
template <class T> const T* ShapeOf(const VGdbRec* r)
{
    const VCElm* e = Elm(r);
    return e ? dynamic_cast<const T*>(e->GetVShape()) : nullptr;
}

} // namespace

// On the drawing every part becomes one record tagged with its row, with its group's attribute
// and layer: the point a point record, the texts written with the document's rounding.
TEST(VCalcFigDraw, WorkFigureMakesOneTaggedRecordPerPart)
{
    FigDoc d;
    std::unique_ptr<VCParts> work(VCadCreateCalcWork(d.e.GetID()));
    ASSERT_EQ(VCalcFigSetWork(&d.e, work.get(), EveryKind()), 1);
    ASSERT_EQ(work->GetDataNum(), 9);
    struct Row {
        int type, layer;
        BYTE color;
    };
    const Row rows[9] = {{VCALC_TYPE_ZAHYO, 0, 0},
                         {107, 32, 12},
                         {107, 31, 11},
                         {107, 31, 11},
                         {107, 31, 11},
                         {103, d.jkn->dist.layer, d.jkn->dist.attr.color},
                         {104, d.jkn->dirAng.layer, d.jkn->dirAng.attr.color},
                         {105, d.jkn->innAng.layer, d.jkn->innAng.attr.color},
                         {111, d.jkn->other.layer, d.jkn->other.attr.color}};
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        const VGdbRec* r = work->GetData(i);
        EXPECT_EQ(VSurvCompElmGetNo(r), i);
        EXPECT_EQ(r->TypeNo(), rows[i].type);
        EXPECT_EQ(r->MatNo(), d.e.GetMatNo());
        // A point record keeps its layer and attribute on the element inside it.
        if (i == 0) continue;
        EXPECT_EQ(r->LayerNo(), rows[i].layer);
        EXPECT_EQ(Elm(r)->ElmAttr()->color, rows[i].color);
    }
    EXPECT_EQ(work->GetData(0)->GetName(), CString("P1"));
    const VString* dist = ShapeOf<VString>(work->GetData(5));
    ASSERT_TRUE(dist);
    EXPECT_EQ(dist->text, d.man.DRndText(12.3456, 0));
    EXPECT_DOUBLE_EQ(dist->prm.height, d.jkn->dist.size);
    EXPECT_DOUBLE_EQ(dist->prm.baseGap, 0.1);
    EXPECT_EQ(dist->prm.flag, VSTRF_READABLE);
    EXPECT_EQ(ShapeOf<VString>(work->GetData(6))->text, d.man.ARndText(0.5, 0));
    // An observed angle takes the direction texts' size and clears its point by that size.
    const VString* angle = ShapeOf<VString>(work->GetData(7));
    ASSERT_TRUE(angle);
    EXPECT_EQ(angle->text, d.man.ARndText(1.25, 0));
    EXPECT_DOUBLE_EQ(angle->prm.height, d.jkn->dirAng.size);
    EXPECT_DOUBLE_EQ(angle->prm.shift, d.jkn->dirAng.size + 0.1);
    EXPECT_EQ(ShapeOf<VString>(work->GetData(8))->text, CString("地番"));

    // Drawing again replaces the figure.
    ASSERT_EQ(VCalcFigSetWork(&d.e, work.get(), EveryKind()), 1);
    EXPECT_EQ(work->GetDataNum(), 9);
    EXPECT_EQ(VCalcFigSetWork(&d.e, nullptr, EveryKind()), 0);
}

// In print the survey axes are exchanged unless mode bit 0 keeps them; a point becomes its mark
// and its name half the document's mark plus half a millimetre off, nothing is tagged, and the
// angle clears the mark instead of its own size.
TEST(VCalcFigDraw, PrintedFigureExchangesAxesAndPlacesMarksAndNames)
{
    FigDoc d;
    for (BYTE mode : {BYTE(0), BYTE(1)}) {
        SCOPED_TRACE(mode);
        const bool swap = mode == 0;
        VCmdCalcPrintElmJkn given = *d.jkn;
        given.plot.size = 10.0; // the marks' size; the names keep their gap off the document's
        std::unique_ptr<VGdbRec> fig(VCalcFigCreatePrint(&d.e, &given, mode, EveryKind()));
        auto* t = dynamic_cast<VGdbTbl*>(fig.get());
        ASSERT_TRUE(t);
        ASSERT_EQ(t->GetDataNum(), 10);
        for (int i = 0; i < t->GetDataNum(); ++i) EXPECT_LT(VSurvCompElmGetNo(t->GetData(i)), 0);
        const VGdbRec* mark = t->GetData(0);
        EXPECT_EQ(mark->TypeNo(), VCMDCALCPRINT_PLOT_TYPE);
        EXPECT_EQ(mark->LayerNo(), 33);
        const VString* name = ShapeOf<VString>(t->GetData(1));
        ASSERT_TRUE(name);
        EXPECT_EQ(t->GetData(1)->TypeNo(), 101);
        EXPECT_EQ(t->GetData(1)->LayerNo(), 33);
        EXPECT_EQ(name->text, CString("P1"));
        EXPECT_EQ(name->p1.x, swap ? 20 : 10);
        EXPECT_EQ(name->p1.y, swap ? 10 : 20);
        EXPECT_DOUBLE_EQ(name->prm.baseGap, 4.0 / 2 + 0.5);
        EXPECT_DOUBLE_EQ(name->prm.height, given.pt.size);
        const VLine* line = ShapeOf<VLine>(t->GetData(2));
        ASSERT_TRUE(line);
        EXPECT_EQ(line->end.x, swap ? 25 : 30);
        EXPECT_EQ(line->end.y, swap ? 30 : 25);
        const VCircle* circle = ShapeOf<VCircle>(t->GetData(3));
        ASSERT_TRUE(circle);
        EXPECT_EQ(circle->center.x, swap ? 6 : 5);
        EXPECT_EQ(circle->radius, 7);
        const VString* dir = ShapeOf<VString>(t->GetData(7));
        ASSERT_TRUE(dir);
        EXPECT_EQ(dir->text, d.man.ARndText2(0.5, 0));
        const VString* angle = ShapeOf<VString>(t->GetData(8));
        ASSERT_TRUE(angle);
        EXPECT_DOUBLE_EQ(angle->prm.shift, 4.0 / 2 + 0.1);
        EXPECT_EQ(angle->p2.x, swap ? 0 : 0.1);
    }
}

// Each item switch takes away exactly the parts that answer to it; a point without its print mark
// keeps its name.
TEST(VCalcFigDraw, ItemSwitchesTakeAwayTheirParts)
{
    FigDoc d;
    struct Case {
        int item;
        int left;
    } cases[] = {{VCMDCALCPRINT_PLOT, 9},   {VCMDCALCPRINT_PTNAME, 9}, {VCMDCALCPRINT_LINE1, 7},
                 {VCMDCALCPRINT_LINE2, 9},  {VCMDCALCPRINT_DIST, 9},   {VCMDCALCPRINT_DIRANG, 9},
                 {VCMDCALCPRINT_INNANG, 9}, {VCMDCALCPRINT_OTHER, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        VCmdCalcPrintElmJkn j = *d.jkn;
        VCmdSetCalcPrintElmJknSw(VCMDCALCPRINT_ALLON, 0, &j);
        VCmdSetCalcPrintElmJknSw(c.item, 0, &j);
        std::unique_ptr<VGdbRec> fig(VCalcFigCreatePrint(&d.e, &j, 1, EveryKind()));
        EXPECT_EQ(static_cast<VGdbTbl*>(fig.get())->GetDataNum(), c.left);
    }
    VCalcFig f;
    f.Point("K1", VPt{1, 1}).printMark = false;
    std::unique_ptr<VGdbRec> fig(VCalcFigCreatePrint(&d.e, nullptr, 0, f));
    auto* t = static_cast<VGdbTbl*>(fig.get());
    ASSERT_EQ(t->GetDataNum(), 1);
    EXPECT_EQ(t->GetData(0)->TypeNo(), 101);
}

// Without a document the figures are drawn with the default conditions and fixed decimals.
TEST(VCalcFigDraw, WithoutADocumentTheDefaultsDraw)
{
    VSurvCompTestCalc e;
    VCalcFig f;
    f.Point("A", VPt{1, 2}, 0);
    f.Dist(1.5, VPt{0, 0}, VPt{1, 0});
    std::unique_ptr<VCParts> work(VCadCreateCalcWork(e.GetID()));
    ASSERT_EQ(VCalcFigSetWork(&e, work.get(), f), 1);
    ASSERT_EQ(work->GetDataNum(), 2);
    EXPECT_EQ(ShapeOf<VString>(work->GetData(1))->text, CString("1.500"));
    std::unique_ptr<VGdbRec> fig(VCalcFigCreatePrint(&e, nullptr, 0, f));
    ASSERT_TRUE(fig);
    EXPECT_EQ(static_cast<VGdbTbl*>(fig.get())->GetDataNum(), 3);
}
