// Splitting elements at a point.

#include "VArc.h"
#include "VCircle.h"
#include "VEllipse.h"
#include "VGBounds.h"
#include "VGBuff.h"
#include "VGCut.h"
#include "VGeom.h"
#include "VLine.h"
#include "VMix.h"
#include "VPoint.h"
#include "VPoly.h"
#include "VPtBuff.h"
#include "VRect.h"
#include "VShapeTestUtil.h"
#include "VSpline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

namespace {

VPoly Poly(std::initializer_list<VPt> pts, int closed = 0)
{
    VPoly p;
    for (const VPt& q : pts) p.AddPt(q);
    p.closed = static_cast<BYTE>(closed);
    return p;
}

void ExpectPoly(const VShape* e, std::initializer_list<VPt> pts)
{
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->GetID(), VShapeIDPoly);
    const VPoly* p = static_cast<const VPoly*>(e);
    EXPECT_EQ(p->closed, 0);
    ASSERT_EQ(p->GetPtNum(), static_cast<int>(pts.size()));
    int i = 0;
    for (const VPt& q : pts) {
        EXPECT_NEAR(p->Pt(i)->x, q.x, 1e-9) << "vertex " << i;
        EXPECT_NEAR(p->Pt(i)->y, q.y, 1e-9) << "vertex " << i;
        ++i;
    }
}

} // namespace

TEST(VGCutPt, LineAndCircle)
{
    const VLine l(0, 0, 10, 0);
    VGBuff out;
    EXPECT_EQ(VGCut(&l, VPt{4, 0}, 0, &out), 1);
    ASSERT_EQ(out.GetNum(), 2);
    EXPECT_EQ(*static_cast<const VLine*>(out.Get(0)), VLine(0, 0, 4, 0));
    EXPECT_EQ(*static_cast<const VLine*>(out.Get(1)), VLine(4, 0, 10, 0));
    VGBuff none;
    EXPECT_EQ(VGCut(&l, VPt{0, 0}, 0, &none), 0);
    EXPECT_EQ(VGCut(&l, VPt{10, 0}, 0, &none), 0);

    const VCircle c(0, 0, 5);
    VGBuff arcs;
    EXPECT_EQ(VGCut(&c, VPt{5, 0}, 0, &arcs), 1);
    ASSERT_EQ(arcs.GetNum(), 1);
    const VArc& a = *static_cast<const VArc*>(arcs.Get(0));
    EXPECT_EQ(a.start, (VPt{5, 0}));
    EXPECT_EQ(a.end, (VPt{5, 0}));
    EXPECT_NEAR(a.mid.x, -5, 1e-9);
    EXPECT_NEAR(a.mid.y, 0, 1e-9);
    EXPECT_NEAR(VGGetLength(&a), VGetPi(10.0), 1e-9);
    EXPECT_EQ(none.GetNum(), 0);
}

TEST(VGCutPt, Arc)
{
    const VArc a(5.0, 0.0, 0.0, 5.0, -5.0, 0.0);
    VGBuff out;
    EXPECT_EQ(VGCut(&a, VPt{0, 5}, 0, &out), 1);
    ASSERT_EQ(out.GetNum(), 2);
    EXPECT_NEAR(VGGetLength(out.Get(0)), VGetPi(2.5), 1e-9);
    EXPECT_NEAR(VGGetLength(out.Get(1)), VGetPi(2.5), 1e-9);
    EXPECT_EQ(static_cast<const VArc*>(out.Get(0))->end, (VPt{0, 5}));
    VGBuff none;
    EXPECT_EQ(VGCut(&a, VPt{-5, 0}, 0, &none), 0);
}

// Open polylines split in two; closed ones open at the point into one polyline.
TEST(VGCutPt, Polylines)
{
    const VPoly open = Poly({{0, 0}, {10, 0}, {10, 10}});
    VGBuff out;
    EXPECT_EQ(VGCut(&open, VPt{10, 5}, 0, &out), 1);
    ASSERT_EQ(out.GetNum(), 2);
    ExpectPoly(out.Get(0), {{0, 0}, {10, 0}, {10, 5}});
    ExpectPoly(out.Get(1), {{10, 5}, {10, 10}});

    const VPoly sq = Poly({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 1);
    VGBuff one;
    EXPECT_EQ(VGCut(&sq, VPt{5, 0}, 0, &one), 1);
    ASSERT_EQ(one.GetNum(), 1);
    ExpectPoly(one.Get(0), {{5, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}, {5, 0}});

    // At a middle vertex the split point is not doubled; at a vertex of a closed outline it opens there.
    VGBuff atVertex;
    EXPECT_EQ(VGCut(&open, VPt{10, 0}, 0, &atVertex), 1);
    ASSERT_EQ(atVertex.GetNum(), 2);
    ExpectPoly(atVertex.Get(0), {{0, 0}, {10, 0}});
    ExpectPoly(atVertex.Get(1), {{10, 0}, {10, 10}});
    VGBuff opened;
    EXPECT_EQ(VGCut(&sq, VPt{0, 0}, 0, &opened), 1);
    ExpectPoly(opened.Get(0), {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
}

// A point on no segment, or at an open polyline's end, splits nothing.
TEST(VGCutPt, PolylineNotSplit)
{
    const VPoly open = Poly({{0, 0}, {10, 0}, {10, 10}});
    VGBuff out;
    EXPECT_EQ(VGCut(&open, VPt{5, 5}, 0, &out), 0);
    EXPECT_EQ(VGCut(&open, VPt{0, 0}, 0, &out), 0);
    EXPECT_EQ(VGCut(&open, VPt{10, 10}, 0, &out), 0);
    EXPECT_EQ(VGCut(VTestOf(VPoly()), VPt{0, 0}, 0, &out), 0);
    // A closed outline is not opened at a point off it.
    const VPoly sq = Poly({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 1);
    EXPECT_EQ(VGCut(&sq, VPt{5, 5}, 0, &out), 0);
    EXPECT_EQ(VGCut(&sq, VPt{5, 5}, VSHAPECUT_POLYLINE, &out), 0);
    EXPECT_EQ(out.GetNum(), 0);
}

// An arc segment cut at a point on it stays an arc on both sides.
TEST(VGCutPt, PolylineArcSegment)
{
    VPoly p = Poly({{0, 0}, {10, 0}, {10, -5}});
    p.SetHalf(0, 5.0, 5.0);
    const VPt at{5 - 5 * std::cos(VGetPi(0.25)), 5 * std::sin(VGetPi(0.25))};
    VGBuff out;
    EXPECT_EQ(VGCut(&p, at, 0, &out), 1);
    ASSERT_EQ(out.GetNum(), 2);
    const VPoly& a = *static_cast<const VPoly*>(out.Get(0));
    const VPoly& b = *static_cast<const VPoly*>(out.Get(1));
    ASSERT_TRUE(a.IsArc(0));
    ASSERT_TRUE(b.IsArc(0));
    EXPECT_FALSE(b.IsArc(1));
    EXPECT_NEAR(VGGetLength(&a), VGetPi(1.25), 1e-9);
    EXPECT_NEAR(VGGetLength(&b), VGetPi(3.75) + 5.0, 1e-9);
    // The second piece's arc runs from the point to the arc's end through the middle of that part.
    const double ang = VGetAngle(5, 0, b.Half(0)->x, b.Half(0)->y);
    EXPECT_NEAR(ang, VGetPi(0.375), 1e-9);
}

TEST(VGCutPt, Splines)
{
    VSpline s;
    s.AddPt(VPt{0, 0}, 0);
    s.AddPt(VPt{10, 0}, 0);
    s.AddPt(VPt{20, 0}, 0);
    VGBuff out;
    EXPECT_EQ(VGCut(&s, VPt{15, 0}, 0, &out), 1);
    ASSERT_EQ(out.GetNum(), 2);
    const VSpline& a = *static_cast<const VSpline*>(out.Get(0));
    const VSpline& b = *static_cast<const VSpline*>(out.Get(1));
    ASSERT_EQ(a.GetPtNum(), 3);
    EXPECT_EQ(*a.Pt(2), (VPt{15, 0}));
    ASSERT_EQ(b.GetPtNum(), 2);
    EXPECT_EQ(*b.Pt(0), (VPt{15, 0}));
    VGBuff none;
    EXPECT_EQ(VGCut(&s, VPt{5, 5}, 0, &none), 0);
    EXPECT_EQ(none.GetNum(), 0);

    // A closed spline opens at the point, also on its closing span.
    VSpline c(s);
    c.closed = 1;
    VGBuff opened;
    EXPECT_EQ(VGCut(&c, VPt{10, 0}, 0, &opened), 1);
    ASSERT_EQ(opened.GetNum(), 1);
    const VSpline& o = *static_cast<const VSpline*>(opened.Get(0));
    EXPECT_EQ(o.closed, 0);
    ASSERT_EQ(o.GetPtNum(), 4);
    EXPECT_EQ(*o.Pt(0), (VPt{10, 0}));
    EXPECT_EQ(*o.Pt(1), (VPt{20, 0}));
    EXPECT_EQ(*o.Pt(3), (VPt{10, 0}));
    VSpline tri;
    tri.closed = 1;
    tri.AddPt(VPt{0, 0}, 0);
    tri.AddPt(VPt{10, 0}, 0);
    tri.AddPt(VPt{10, 10}, 0);
    VGBuff closing;
    EXPECT_EQ(VGCut(&tri, VPt{5, 5}, 0, &closing), 1);
    ASSERT_EQ(closing.GetNum(), 1);
    const VSpline& k = *static_cast<const VSpline*>(closing.Get(0));
    ASSERT_EQ(k.GetPtNum(), 5);
    EXPECT_EQ(*k.Pt(0), (VPt{5, 5}));
    EXPECT_EQ(*k.Pt(1), (VPt{0, 0}));
    EXPECT_EQ(*k.Pt(4), (VPt{5, 5}));

    // Through its polyline the spline comes back as polylines.
    VGBuff polys;
    EXPECT_EQ(VGCut(&s, VPt{15, 0}, VSHAPECUT_POLYLINE, &polys), 1);
    EXPECT_EQ(polys.Get(0)->GetID(), VShapeIDPoly);
}

TEST(VGCutPt, Ellipses)
{
    const VEllipse e(VPt{0, 0}, 10.0, 5.0, 0.0);
    VGBuff out;
    EXPECT_EQ(VGCut(&e, VPt{10, 0}, 0, &out), 1);
    ASSERT_EQ(out.GetNum(), 1);
    const VEllipseArc& a = *static_cast<const VEllipseArc*>(out.Get(0));
    EXPECT_EQ(a.sa, a.ea);
    EXPECT_EQ(a.dir, 1);

    const VEllipseArc arc(VPt{0, 0}, 10.0, 5.0, 0.0, VGetPi(), 1, 0.0);
    VGBuff two;
    EXPECT_EQ(VGCut(&arc, VPt{0, 5}, 0, &two), 1);
    ASSERT_EQ(two.GetNum(), 2);
    EXPECT_NEAR(VGGetLength(two.Get(0)) + VGGetLength(two.Get(1)), VGGetLength(&arc), 1e-2);
    VGBuff end;
    EXPECT_EQ(VGCut(&arc, VPt{10, 0}, 0, &end), 1);
    EXPECT_EQ(end.GetNum(), 1);
}

// The member that the point lies on is split; the chain runs on through the split point.
TEST(VGCutPt, Mix)
{
    VMix m;
    m.AddElm(new VLine(0, 0, 10, 0), 0);
    m.AddElm(new VLine(10, 0, 10, 10), 1);
    VGBuff out;
    EXPECT_EQ(VGCut(&m, VPt{10, 4}, 0, &out), 1);
    ASSERT_EQ(out.GetNum(), 1);
    const VMix& r = *static_cast<const VMix*>(out.Get(0));
    ASSERT_EQ(r.GetElmNum(), 3);
    EXPECT_EQ(*static_cast<const VLine*>(r.Elm(0)), VLine(0, 0, 10, 0));
    EXPECT_EQ(*static_cast<const VLine*>(r.Elm(1)), VLine(10, 0, 10, 4));
    EXPECT_EQ(*static_cast<const VLine*>(r.Elm(2)), VLine(10, 4, 10, 10));
    EXPECT_EQ(*r.Mode(0), 0);
    EXPECT_EQ(*r.Mode(1), 0);
    EXPECT_EQ(*r.Mode(2), 1);

    VGBuff first;
    EXPECT_EQ(VGCut(&m, VPt{3, 0}, 0, &first), 1);
    const VMix& f = *static_cast<const VMix*>(first.Get(0));
    ASSERT_EQ(f.GetElmNum(), 3);
    EXPECT_EQ(*f.Mode(1), 0);
    EXPECT_EQ(*f.Mode(2), 1);

    VGBuff none;
    EXPECT_EQ(VGCut(&m, VPt{5, 5}, 0, &none), 0);
    EXPECT_EQ(VGCut(&m, VPt{10, 0}, 0, &none), 0);
    EXPECT_EQ(none.GetNum(), 0);
}

TEST(VGCutPt, NeverSplit)
{
    VGBuff out;
    const VPoint p(1, 1);
    EXPECT_EQ(VGCut(&p, VPt{1, 1}, 0, &out), 0);
    const VRect r(0, 0, 10, 10);
    EXPECT_EQ(VGCut(&r, VPt{5, 0}, 0, &out), 1);
    ExpectPoly(out.Get(0), {{5, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}, {5, 0}});
}
