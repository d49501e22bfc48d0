#include "VCadOverlap.h"
#include "VArc.h"
#include "VCadDrawTestUtil.h"
#include "VLine.h"
#include "VPoly.h"
#include "VRecordDC.h"
#include "VRect.h"
#include "VString.h"

#include <gtest/gtest.h>

#include <set>

using namespace rendertest;

namespace {

// The start points of the shapes one pass drew in the overlap colour.
std::set<std::pair<int, int>> Found(Page& pg)
{
    VRecordDC dc(400, 300);
    pg.draw.SetDrawMode(VCD_DRAW_ELMOVERLAP);
    pg.draw.Begin(&dc, VMatrix());
    pg.draw.Draw(pg.root.get());
    pg.draw.End();
    pg.draw.SetDrawMode(VCD_DRAW_NORMAL);
    const double orange = pg.draw.GetColor(VCD_COLID_OVERLAP);
    double pen = -1;
    std::set<std::pair<int, int>> found;
    for (const VDCCall& c : dc.Calls()) {
        if (c.name == "SelectPen") pen = c.args[2];
        if (pen != orange) continue;
        if (c.name == "MoveTo") found.insert({static_cast<int>(c.args[0]), static_cast<int>(c.args[1])});
        if (c.name == "Polyline" && !c.points.empty()) found.insert({c.points[0].x, c.points[0].y});
    }
    return found;
}

VPoly* Poly(std::initializer_list<VPt> pts, bool closed = false)
{
    auto* p = new VPoly;
    for (const VPt& q : pts) p->AddPt(q);
    p->closed = closed ? 1 : 0;
    return p;
}

} // namespace

// Lines touching end to end are fine; an overlap by a length finds the one checked first only.
TEST(VCadOverlap, CollinearLines)
{
    Page pg;
    pg.Add(new VLine(0, 0, 10, 0));
    pg.Add(new VLine(10, 0, 20, 0));
    EXPECT_TRUE(Found(pg).empty());
    Page pg2;
    pg2.Add(new VLine(0, 0, 10, 0));
    pg2.Add(new VLine(5, 0, 15, 0));
    pg2.Add(new VLine(0, 3, 10, 3));
    EXPECT_EQ(Found(pg2), (std::set<std::pair<int, int>>{{0, 0}}));
}

// Shapes against shapes: rectangle edges, polylines, arcs on arcs and on arc segments.
TEST(VCadOverlap, ShapeTable)
{
    struct Case {
        const char* what;
        VShape* candidate;
        VShape* checked;
        int expect;
    };
    VPoly* arcPoly = Poly({{10, 0}, {-10, 0}});
    arcPoly->SetHalf(0, VPt{0, 10});
    const Case cases[] = {
        {"line on rectangle edge", new VRect(0, 0, 10, 10), new VLine(2, 10, 8, 10), 1},
        {"line near rectangle", new VRect(0, 0, 10, 10), new VLine(2, 11, 8, 11), 0},
        {"polyline on line", new VLine(0, 0, 10, 0), Poly({{-5, 5}, {0, 0}, {5, 0}}), 1},
        {"arc in arc", new VArc(VPt{10, 0}, VPt{0, 10}, VPt{-10, 0}),
         new VArc(VPt{7.0710678118654755, 7.0710678118654755}, VPt{0, 10},
                  VPt{-7.0710678118654755, 7.0710678118654755}),
         1},
        {"arc same ends", new VArc(VPt{10, 0}, VPt{0, 10}, VPt{-10, 0}), new VArc(VPt{10, 0}, VPt{0, -10}, VPt{-10, 0}),
         0},
        {"other radius", new VArc(VPt{10, 0}, VPt{0, 10}, VPt{-10, 0}), new VArc(VPt{5, 0}, VPt{0, 5}, VPt{-5, 0}), 0},
        {"arc by angles on arc segment", arcPoly, new VArcAng(VPt{0, 0}, 10.0, 0.5, 1.5, 1), 1},
    };
    for (const Case& c : cases) {
        Page pg;
        pg.Add(c.candidate);
        VCElm* r = pg.Add(c.checked);
        pg.draw.SetDrawMode(VCD_DRAW_ELMOVERLAP);
        EXPECT_EQ(IsElmOverlap(r, nullptr, &pg.draw), c.expect) << c.what;
    }
}

// Polylines of 50 points are neither checked nor candidates; 49 are both. Hidden records are no
// candidates unless they are reference elements.
TEST(VCadOverlap, LimitsAndHiddenCandidates)
{
    for (int n : {49, 50}) {
        Page pg;
        auto* p = new VPoly;
        for (int i = 0; i < n; ++i) p->AddPt(i, (i % 2) * 0.0);
        VCElm* poly = pg.Add(p);
        VCElm* line = pg.Add(new VLine(1, 0, 3, 0));
        pg.draw.SetDrawMode(VCD_DRAW_ELMOVERLAP);
        EXPECT_EQ(IsElmOverlap(poly, nullptr, &pg.draw), n < 50 ? 1 : 0) << n;
        EXPECT_EQ(IsElmOverlap(line, nullptr, &pg.draw), n < 50 ? 1 : 0) << n;
    }
    Page pg;
    VCElm* hidden = pg.Add(new VLine(0, 0, 10, 0));
    VCElm* r = pg.Add(new VLine(0, 0, 10, 0));
    hidden->SetFlag(VCDRAW_REC_HIDE1, 1);
    pg.draw.SetDrawMode(VCD_DRAW_ELMOVERLAP);
    EXPECT_EQ(IsElmOverlap(r, nullptr, &pg.draw), 0);
    hidden->SetFlag(VCDRAW_REC_REFER, 1);
    EXPECT_EQ(IsElmOverlap(r, nullptr, &pg.draw), 1);
}

// The answers live for one pass: after the drawing changes, the next pass checks anew. Old
// cache bits a file may carry are never believed.
TEST(VCadOverlap, CacheFollowsTheDrawing)
{
    Page pg;
    pg.Add(new VLine(0, 0, 10, 0));
    VCElm* b = pg.Add(new VLine(0, 5, 10, 5));
    b->SetFlag(0x30000000, 1);
    EXPECT_TRUE(Found(pg).empty());
    b->SetVShape(new VLine(2, 0, 8, 0));
    EXPECT_EQ(Found(pg), (std::set<std::pair<int, int>>{{0, 0}}));
    EXPECT_EQ(b->GetFlag(0) & 0x30000000u, 0x30000000u); // the record itself is left as it was
}

// Texts are checked against the drawing: an element crossing or inside the text's box.
TEST(VCadOverlap, TextsOverTheDrawing)
{
    Page pg;
    auto* s = new VString;
    s->text = "ABCD";
    s->p1 = VPt{0, 0};
    s->p2 = VPt{10, 0};
    VCElm* t = pg.Add(s);
    VCElm* far = pg.Add(new VLine(0, 100, 10, 100));
    pg.draw.SetDrawMode(VCD_DRAW_STROVERLAP);
    EXPECT_EQ(IsStrOverlap(t, &pg.draw, nullptr), 0);
    far->SetVShape(new VLine(-5, 3, 50, 3));
    EXPECT_EQ(IsStrOverlap(t, &pg.draw, nullptr), 1);
    // Lines are not texts: the text check does not look at them.
    EXPECT_EQ(IsStrOverlap(far, &pg.draw, nullptr), 0);
}
