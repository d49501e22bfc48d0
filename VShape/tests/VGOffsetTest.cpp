// Offsets of single elements, the bounded corner mode, per-segment distances, splines and Bezier
// curves, and new offset copies of any kind.

#include "VArc.h"
#include "VBezier.h"
#include "VCircle.h"
#include "VEllipse.h"
#include "VGParallel.h"
#include "VGeom.h"
#include "VLine.h"
#include "VMix.h"
#include "VPoint.h"
#include "VPoly.h"
#include "VPtBuff.h"
#include "VRect.h"
#include "VRectAng.h"
#include "VSpline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>

namespace {

VPoly Poly(std::initializer_list<VPt> pts, int closed = 0)
{
    VPoly p;
    for (const VPt& q : pts) p.AddPt(q);
    p.closed = static_cast<BYTE>(closed);
    return p;
}

// Only the vertices are compared, so half points and the closed byte need checks of their own. The
// ASSERT on the count keeps Pt(i) in range; when it fails it leaves this helper but not the
// calling test.
void ExpectPts(const VPoly& p, std::initializer_list<VPt> pts)
{
    ASSERT_EQ(p.GetPtNum(), static_cast<int>(pts.size()));
    int i = 0;
    for (const VPt& q : pts) {
        EXPECT_NEAR(p.Pt(i)->x, q.x, 1e-9) << "vertex " << i;
        EXPECT_NEAR(p.Pt(i)->y, q.y, 1e-9) << "vertex " << i;
        ++i;
    }
}

void ExpectPt(const VPt& p, double x, double y)
{
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
}

} // namespace

TEST(VGOffset, SingleElements)
{
    VLine l(0, 0, 10, 0), o;
    // A positive distance moves a line to the left of its direction, here towards +y. The second
    // call passes l as both source and target, so the result must not depend on fields already
    // overwritten.
    VGParallel(l, 1.0, &o);
    EXPECT_EQ(o, VLine(0, 1, 10, 1));
    VGParallel(l, -1.0, &l);
    EXPECT_EQ(l, VLine(0, -1, 10, -1));

    VCircle c(3, 4, 5), co;
    // The radius 5 - 7 = -2 comes out as 2, and the centre stays.
    VGParallel(c, -7.0, &co);
    EXPECT_NEAR(co.radius, 2.0, 1e-12);
    EXPECT_EQ(co.center, (VPt{3, 4}));
    VGParallel(c, -5.0, &co);
    EXPECT_NEAR(co.radius, 0.0, 1e-12);

    // Through more than its radius the arc turns over to the other side of its centre.
    const VArc a(5.0, 0.0, 0.0, 5.0, -5.0, 0.0);
    VArc ao;
    // Each point scales about the centre by (5 - 7) / 5 = -0.4, so (5, 0) goes to (-2, 0). At -5
    // the factor is 0 and the three points meet in the centre.
    VGParallel(a, -7.0, &ao);
    ExpectPt(ao.start, -2, 0);
    ExpectPt(ao.mid, 0, -2);
    ExpectPt(ao.end, 2, 0);
    VGParallel(a, -5.0, &ao);
    ExpectPt(ao.start, 0, 0);
    ExpectPt(ao.mid, 0, 0);
    ExpectPt(ao.end, 0, 0);

    const VArcAng aa(VPt{0, 0}, 5.0, 0.0, VGetPi(0.5), 1);
    VArcAng aao;
    VGParallel(aa, 1.0, &aao);
    EXPECT_NEAR(aao.radius, 6.0, 1e-9);
    EXPECT_NEAR(aao.sa, 0.0, 1e-9);
    EXPECT_NEAR(aao.ea, VGetPi(0.5), 1e-9);

    const VCir3Pt c3(VPt{0, 0}, 5.0);
    VCir3Pt c3o;
    VGParallel(c3, 2.0, &c3o);
    EXPECT_NEAR(c3o.GetR(), 7.0, 1e-9);

    // Rectangle pairs move by the order they are stored in and are not clamped.
    const VRect r(0, 0, 10, 4);
    VRect ro;
    // With -3 the y pair 0, 4 becomes 3, 1 and is left crossed. In rev the larger x is stored
    // first, so there it is x1 that grows, to 11.
    VGParallel(r, -3.0, &ro);
    EXPECT_DOUBLE_EQ(ro.x1, 3);
    EXPECT_DOUBLE_EQ(ro.y1, 3);
    EXPECT_DOUBLE_EQ(ro.x2, 7);
    EXPECT_DOUBLE_EQ(ro.y2, 1);
    const VRect rev(10, 4, 0, 0);
    VGParallel(rev, 1.0, &ro);
    EXPECT_DOUBLE_EQ(ro.x1, 11);
    EXPECT_DOUBLE_EQ(ro.x2, -1);

    const VEllipse e(VPt{0, 0}, 10.0, 5.0, 0.3);
    VEllipse eo;
    VGParallel(e, 2.0, &eo);
    EXPECT_NEAR(eo.GetR1(), 12.0, 1e-9);
    EXPECT_NEAR(eo.GetR2(), 7.0, 1e-9);
    EXPECT_NEAR(eo.tilt, 0.3, 1e-9);
    const VRectAng ra(VPt{0, 0}, 10.0, 4.0, 0.5);
    VRectAng rao;
    VGParallel(ra, 1.0, &rao);
    EXPECT_NEAR(rao.GetDx(), 12.0, 1e-9);
    EXPECT_NEAR(rao.GetDy(), 6.0, 1e-9);
}

// Straight polylines: sharp mitres at unbounded corners, bounded corners only where segments meet.
TEST(VGOffset, BoundedAndPerSegment)
{
    const VPoly p = Poly({{0, 0}, {10, 0}, {10, 10}});
    VPoly o;
    VGParallelF(p, -1.0, &o);
    ExpectPts(o, {{0, -1}, {11, 0}, {11, 10}});
    // On the inner side the offset segments y = 1 and x = 9 cross at (9, 1), so the corner stays
    // sharp.
    VGParallelF(p, 1.0, &o);
    ExpectPts(o, {{0, 1}, {9, 1}, {9, 10}});

    // Collinear segments have parallel offsets with no single crossing, so the middle vertex moves
    // straight across.
    const VPoly straight = Poly({{0, 0}, {5, 0}, {10, 0}});
    VGParallelF(straight, 1.0, &o);
    ExpectPts(o, {{0, 1}, {5, 1}, {10, 1}});

    // One distance per segment: the first moves to y = 1, the second to x = 10 - 2 = 8, and they
    // meet at (8, 1).
    const double d[] = {1.0, 2.0};
    VGParallelPoly(p, d, &o);
    ExpectPts(o, {{0, 1}, {8, 1}, {8, 10}});
    VGParallelPolyF(p, d, &o);
    ExpectPts(o, {{0, 1}, {8, 1}, {8, 10}});

    // Two vertices, closed, without arcs: only the first segment.
    const VPoly two = Poly({{0, 0}, {10, 0}}, 1);
    VGParallel(two, 1.0, &o);
    ExpectPts(o, {{0, 1}, {10, 1}});
}

// Polylines with arcs: arc segments move away from their centres.
TEST(VGOffset, ArcPolylines)
{
    VPoly o;
    VPoly one = Poly({{0, 0}, {10, 0}});
    // The segment becomes a half circle of radius 5 about (5, 0). Its offset has radius 6, so the
    // ends land at x = -1 and 11 and the half point at y = 6.
    one.SetHalf(0, 5.0, 5.0);
    VGParallel(one, 1.0, &o);
    ExpectPts(o, {{-1, 0}, {11, 0}});
    ASSERT_TRUE(o.IsArc(0));
    ExpectPt(*o.Half(0), 5, 6);

    // With an arc, a closed two-vertex polyline offsets both segments and joins them.
    VPoly lens = Poly({{0, 0}, {10, 0}}, 1);
    lens.SetHalf(0, 5.0, 5.0);
    VGParallel(lens, 1.0, &o);
    EXPECT_EQ(o.closed, 1);
    EXPECT_EQ(o.GetPtNum(), 2);
    EXPECT_TRUE(o.IsArc(0));
}

TEST(VGOffset, SplineAndBezier)
{
    VSpline s;
    s.AddPt(VPt{0, 0}, 0);
    s.AddPt(VPt{10, 0}, 0);
    s.AddPt(VPt{10, 10}, 0);
    s.ResetDivPt(-1);
    VSpline so;
    // The last argument decides whether the result gets division points: 0 leaves it without, 1
    // fills them in. The control points are offset in both cases, the corner going to (9, 1).
    VGParallel(s, 1.0, &so, 0);
    ASSERT_EQ(so.GetPtNum(), 3);
    ExpectPt(*so.Pt(1), 9, 1);
    for (int i = 0; i < so.GetPtNum(); ++i) EXPECT_EQ(so.GetDivPtNum(i), 0);
    VGParallel(s, 1.0, &s, 1);
    ExpectPt(*s.Pt(1), 9, 1);
    EXPECT_GT(s.GetDivPtNum(0), 0);

    VBezier b;
    b.mode = 0;
    b.AddPt(VPt{0, 0}, 0);
    b.AddPt(VPt{10, 0}, 0);
    b.AddPt(VPt{10, 10}, 0);
    VBezier bo;
    VGParallel(b, -1.0, &bo, 0);
    EXPECT_EQ(bo.mode, 0);
    ExpectPt(*bo.Pt(1), 11, -1);
    EXPECT_EQ(bo.DivPtBuff()->GetNum(), 0);
    VGParallel(b, -1.0, &bo, 1);
    EXPECT_GT(bo.DivPtBuff()->GetNum(), 0);
}

TEST(VGOffset, Elm)
{
    struct Row {
        std::unique_ptr<VShape> e;
        bool hasOffset;
    };
    Row rows[] = {{std::make_unique<VPoint>(1, 1), false},      {std::make_unique<VMix>(), false},
                  {std::make_unique<VLine>(0, 0, 10, 0), true}, {std::make_unique<VCircle>(0, 0, 5), true},
                  {std::make_unique<VRect>(0, 0, 2, 2), true},  {std::make_unique<VEllipse>(0, 0, 4, 2, 0.0), true}};
    for (const Row& r : rows) {
        // The result is a new object that the caller must delete, or null for the point and the
        // empty chain, hence the test of o below.
        std::unique_ptr<VShape> o(VGParallelElm(r.e.get(), 1.0));
        EXPECT_EQ(o != nullptr, r.hasOffset);
        if (o) {
            EXPECT_EQ(o->GetID(), r.e->GetID());
        }
    }
    const VCircle c(0, 0, 5);
    std::unique_ptr<VShape> co(VGParallelElm(&c, -7.0));
    EXPECT_NEAR(static_cast<const VCircle*>(co.get())->radius, 2.0, 1e-12);

    const VPoly p = Poly({{0, 0}, {10, 0}, {10, 10}});
    std::unique_ptr<VShape> f(VGParallelElmF(&p, -1.0));
    ExpectPts(*static_cast<const VPoly*>(f.get()), {{0, -1}, {11, 0}, {11, 10}});
    // Unlike the call above, this one extends the offset sides until y = -1 and x = 11 meet at
    // (11, -1).
    std::unique_ptr<VShape> u(VGParallelElm(&p, -1.0));
    ExpectPts(*static_cast<const VPoly*>(u.get()), {{0, -1}, {11, -1}, {11, 10}});
}
