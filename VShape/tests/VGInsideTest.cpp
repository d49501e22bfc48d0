// Inside tests of points and elements against rectangles, circles and outlines.

#include "VGInside.h"
#include "VArc.h"
#include "VBezier.h"
#include "VCircle.h"
#include "VEllipse.h"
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

namespace {

VPoly Square(int closed = 1)
{
    VPoly p;
    p.AddPt(0, 0);
    p.AddPt(10, 0);
    p.AddPt(10, 10);
    p.AddPt(0, 10);
    p.closed = static_cast<BYTE>(closed);
    return p;
}

int PtIn(double x, double y, const VPoly& a)
{
    const VPt p{x, y};
    return VGAreaIn(&p, &a);
}

} // namespace

// Crossing parity counts the outline itself as inside, whatever the closed byte of a straight outline.
TEST(VGAreaIn, PointInSquare)
{
    struct Row {
        double x, y;
        int in;
    } rows[] = {{5, 5, 1}, {15, 5, 0}, {10, 5, 1}, {0, 0, 1}, {5, -1, 0}, {-1e-7, 5, 1}, {10 + 2e-6, 3, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.x << "," << r.y);
        EXPECT_EQ(PtIn(r.x, r.y, Square(1)), r.in);
        EXPECT_EQ(PtIn(r.x, r.y, Square(0)), r.in);
        VPtBuff pts;
        for (int i = 0; i < 4; ++i) pts.Add(new VPt(*Square().Pt(i)));
        const VPt p{r.x, r.y};
        EXPECT_EQ(VGAreaIn(&p, &pts), r.in);
    }
    VPtBuff two;
    two.Add(new VPt{0, 0});
    two.Add(new VPt{10, 10});
    const VPt p{5, 5};
    EXPECT_EQ(VGAreaIn(&p, &two), 0);
}

// An arc segment bulges the outline; the ray ignores segments above its far end.
TEST(VGAreaIn, PointInArcOutlineAndRay)
{
    VPoly p = Square();
    p.SetHalf(1, 15.0, 5.0);
    EXPECT_EQ(PtIn(13, 5, p), 1);
    EXPECT_EQ(PtIn(16, 5, p), 0);
    EXPECT_EQ(PtIn(5, 5, p), 1);

    // A vertex straight above the point, and an arc the ray would touch, are not miscounted.
    VPoly house = Square();
    house.InsPt(3, VPt{5, 15});
    EXPECT_EQ(PtIn(5, 5, house), 1);
    EXPECT_EQ(PtIn(5, -5, house), 0);
    EXPECT_EQ(PtIn(15, -5, p), 0);
    EXPECT_EQ(PtIn(14.9, 5, p), 1);

    VPoly high;
    high.AddPt(-10, 2e7);
    high.AddPt(10, 2e7);
    high.AddPt(10, 3e7);
    high.AddPt(-10, 3e7);
    high.closed = 1;
    EXPECT_EQ(PtIn(0, 0, high), 0);
}

TEST(VGAreaIn, PointInRectCircleAndCurves)
{
    const VRect r(10, 10, 0, 0);
    const VPt in{10, 3}, out{11, 3};
    EXPECT_EQ(VGAreaIn(&in, &r), 1);
    EXPECT_EQ(VGAreaIn(&out, &r), 0);
    const VCircle c(0, 0, 5);
    const VPt on{3, 4}, beyond{4, 4};
    EXPECT_EQ(VGAreaIn(&on, &c), 1);
    EXPECT_EQ(VGAreaIn(&beyond, &c), 0);
    const VEllipse e(VPt{0, 0}, 10.0, 5.0, 0.0);
    const VPt e1{9, 0}, e2{0, 6};
    EXPECT_EQ(VGAreaIn(&e1, &e), 1);
    EXPECT_EQ(VGAreaIn(&e2, &e), 0);
}

// Lines, circles and polylines against the square outline.
TEST(VGAreaIn, ElementsInSquare)
{
    const VPoly sq = Square();
    EXPECT_EQ(VGAreaIn(VTestOf(VLine(2, 2, 8, 8)), &sq), 1);
    EXPECT_EQ(VGAreaIn(VTestOf(VLine(2, 2, 12, 12)), &sq), 0);
    EXPECT_EQ(VGAreaIn(VTestOf(VLine(0, 0, 10, 0)), &sq), 1);
    const VCircle small(5, 5, 2), big(5, 5, 6), huge(5, 5, 20);
    EXPECT_EQ(VGAreaIn(&small, &sq), 1);
    EXPECT_EQ(VGAreaIn(&big, &sq), 0);
    // The enclosing circle meets no edge; a point of the circle, not its centre, decides.
    EXPECT_EQ(VGAreaIn(&huge, &sq), 0);
    const VCircle touching(5, 5, 5);
    EXPECT_EQ(VGAreaIn(&touching, &sq), 1);
    const VCircle outsideTouch(15, 5, 5);
    EXPECT_EQ(VGAreaIn(&outsideTouch, &sq), 0);

    VPoly arcs;
    arcs.AddPt(2, 2);
    arcs.AddPt(8, 2);
    arcs.AddPt(8, 8);
    arcs.SetHalf(0, 5.0, 1.0);
    EXPECT_EQ(VGAreaIn(&arcs, &sq), 1);
    arcs.SetHalf(0, 5.0, -3.0);
    EXPECT_EQ(VGAreaIn(&arcs, &sq), 0);

    const VPoint pt(5, 5);
    EXPECT_EQ(VGAreaIn(&pt, &sq), 1);
    const VArc arc(2.0, 5.0, 5.0, 8.0, 8.0, 5.0);
    EXPECT_EQ(VGAreaIn(&arc, &sq), 1);
    const VArc outArc(2.0, 5.0, 5.0, 12.0, 8.0, 5.0);
    EXPECT_EQ(VGAreaIn(&outArc, &sq), 0);
}

// Elements in a rectangle go by their points or their bounds; a tilted ellipse by its box.
TEST(VGAreaIn, ElementsInRect)
{
    const VRect r(0, 0, 10, 10);
    EXPECT_EQ(VGAreaIn(VTestOf(VLine(1, 1, 9, 9)), &r), 1);
    const VRect inner(9, 9, 1, 1);
    EXPECT_EQ(VGAreaIn(&inner, &r), 1);
    VPoly p;
    p.AddPt(1, 5);
    p.AddPt(9, 5);
    p.SetHalf(0, 5.0, 9.0);
    EXPECT_EQ(VGAreaIn(&p, &r), 1);
    p.SetHalf(0, 5.0, 11.0);
    EXPECT_EQ(VGAreaIn(&p, &r), 0);
    EXPECT_EQ(VGAreaIn(VTestOf(VPoly()), &r), 0);
    // Semi-axes 4.9 and 3 tilted by 45 degrees: the curve fits, its circumscribed box does not.
    const VEllipse tilted(VPt{5, 5}, 4.9, 3.0, VGetPi(0.25));
    EXPECT_EQ(VGAreaIn(&tilted, &r), 0);
    const VEllipse level(VPt{5, 5}, 4.9, 3.0, 0.0);
    EXPECT_EQ(VGAreaIn(&level, &r), 1);
}

TEST(VGAreaIn, ElementsInCircle)
{
    const VCircle c(0, 0, 10);
    EXPECT_EQ(VGAreaIn(VTestOf(VLine(-5, 0, 5, 0)), &c), 1);
    EXPECT_EQ(VGAreaIn(VTestOf(VLine(-5, 0, 15, 0)), &c), 0);
    const VCircle in(2, 0, 8), out(3, 0, 8);
    EXPECT_EQ(VGAreaIn(&in, &c), 1);
    EXPECT_EQ(VGAreaIn(&out, &c), 0);
    // An arc whose ends are within but which bulges out of the circle.
    const VArc bulge(-5.0, 8.0, 0.0, 12.0, 5.0, 8.0);
    EXPECT_EQ(VGAreaIn(&bulge, &c), 0);
    const VArc inside(-5.0, 5.0, 0.0, 7.0, 5.0, 5.0);
    EXPECT_EQ(VGAreaIn(&inside, &c), 1);
    const VRect r(-5, -5, 5, 5);
    EXPECT_EQ(VGAreaIn(&r, &c), 1);
}

// A chain counts by its pieces; an empty chain is inside nothing.
TEST(VGAreaIn, Mix)
{
    const VCircle c(0, 0, 10);
    VMix v;
    v.AddElm(new VLine(-5, 5, 0, 0), 0);
    v.AddElm(new VLine(0, 0, 5, 5), 1);
    EXPECT_EQ(VGAreaIn(&v, &c), 1);
    v.AddElm(new VLine(5, 5, 20, 5), 1);
    EXPECT_EQ(VGAreaIn(&v, &c), 0);
    const VMix empty;
    EXPECT_EQ(VGAreaIn(&empty, &c), 0);
    const VPoly sq = Square();
    EXPECT_EQ(VGAreaIn(&empty, &sq), 0);
}

// An element against a Bezier area is tested by the curve's outline, not by its control polygon.
TEST(VGAreaIn, BezierArea)
{
    VBezier b;
    b.closed = 1;
    b.AddPt(VPt{0, 0}, 0);
    b.AddPt(VPt{10, 0}, 0);
    b.AddPt(VPt{10, 10}, 0);
    b.AddPt(VPt{0, 10}, 0);
    VPtBuff* div = b.divPtBuff();
    div->Add(new VPt{4, 4});
    div->Add(new VPt{6, 4});
    div->Add(new VPt{6, 6});
    div->Add(new VPt{4, 6});
    const VPt centre{5, 5}, corner{1, 1};
    EXPECT_EQ(VGAreaIn(&centre, &b), 1);
    EXPECT_EQ(VGAreaIn(&corner, &b), 0);
    EXPECT_EQ(VGAreaIn(VTestOf(VLine(4.5, 5, 5.5, 5)), &b), 1);
    EXPECT_EQ(VGAreaIn(VTestOf(VLine(1, 1, 2, 2)), &b), 0);
    EXPECT_EQ(b.PtBuff()->GetNum(), 4);
    EXPECT_EQ(b.DivPtBuff()->GetNum(), 4);
}

// A spline area is the polyline of its control and division points.
TEST(VGAreaIn, SplineArea)
{
    VSpline s;
    s.closed = 1;
    s.AddPt(VPt{0, 0}, 0);
    s.AddPt(VPt{10, 0}, 0);
    s.AddPt(VPt{5, 10}, 0);
    s.divPtBuff(0)->Add(new VPt{5, -3});
    const VPt below{5, -1}, outside{5, -4};
    EXPECT_EQ(VGAreaIn(&below, &s), 1);
    EXPECT_EQ(VGAreaIn(&outside, &s), 0);
    EXPECT_EQ(s.DivPtBuff(0)->GetNum(), 1);
}
