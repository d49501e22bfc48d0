/*
 * Checks distances, perpendicular feet and nearest points against elements whose answers can be
 * worked out by hand. VGGetVert returns 0 when the element has no foot for the point, VGGetNear
 * falls back to an end in that case, and VGGetDist gives the length to the nearest point. One test
 * plays VGGetNear and VGGetDist against each other at pseudo-random points. VGDtoI, the rounding
 * to device integers, is tested apart from these.
 */
#include "VShapeTestUtil.h"

#include "VArc.h"
#include "VBezier.h"
#include "VCircle.h"
#include "VGDist.h"
#include "VLine.h"
#include "VMix.h"
#include "VPoint.h"
#include "VPoly.h"
#include "VPtBuff.h"
#include "VRect.h"
#include "VSpline.h"
#include "VString.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
const double kPi = 3.141592653589793;
const double kInf = std::numeric_limits<double>::infinity();
} // namespace

TEST(VGDist, SegmentForms)
{
    const VPt a{0, 0}, b{10, 0};
    // The foot counts as on the segment beyond a and up to b inclusive: at x = 0 the result is 0,
    // at x = 10 it is 1. The foot is written in both cases.
    struct Row {
        double x, y;
        int vert;
        double fx;
    } rows[] = {{5, 3, 1, 5}, {-1, 3, 0, -1}, {0, 3, 0, 0}, {10, 3, 1, 10}};
    for (const Row& r : rows) {
        double fx = 99, fy = 99;
        EXPECT_EQ(VGGetVert(a, b, r.x, r.y, &fx, &fy), r.vert) << r.x;
        EXPECT_EQ(fx, r.fx);
        EXPECT_EQ(fy, 0.0);
    }
    double fx, fy;
    // From x = -1 the nearest point is clamped to a at x = 0, while VGGetVertST accepts the foot
    // at -1 and returns 1.
    EXPECT_EQ(VGGetNear(a, b, -1, 3, &fx, &fy), 1);
    EXPECT_EQ(fx, 0.0);
    EXPECT_EQ(VGGetVertST(a, b, -1, 3, &fx, &fy), 1);
    EXPECT_EQ(fx, -1.0);
    // A segment without length still returns 1, with its single point as the foot.
    EXPECT_EQ(VGGetVert(a, a, 5, 5, &fx, &fy), 1);
    EXPECT_EQ(fx, 0.0);

    const VLine line(a, b);
    EXPECT_DOUBLE_EQ(VGGetDist(&line, -3, 4), 5.0);
    EXPECT_NEAR(VGGetDist(&line, 5, -2), 2.0, 1e-12);
    // The element form of a segment writes its foot even outside.
    fx = 99;
    EXPECT_EQ(VGGetVert(&line, -1, 3, &fx, &fy), 0);
    EXPECT_EQ(fx, -1.0);

    // Halves round away from zero; adding 0.5 and truncating would turn -2.5 into -2 instead of
    // -3.
    struct D {
        double v;
        int i;
    } rounds[] = {{2.5, 3}, {-2.5, -3}, {0, 0}, {0.5, 1}, {-0.5, -1}, {0.49, 0}};
    for (const D& d : rounds) EXPECT_EQ(VGDtoI(d.v), d.i) << d.v;
}

TEST(VGDist, DeviceConversionStopsAtTheDeviceLimit)
{
    const double inf = std::numeric_limits<double>::infinity();
    const int limit = static_cast<int>(VGD_DEVICE_LIMIT);
    // Converting a NaN or a double outside int's range to int is undefined in C++, so these must
    // be caught before the cast. The last row shows that rounding still works just below the
    // limit.
    struct D {
        double v;
        int i;
    } cases[] = {{1e300, limit},    {-1e300, -limit}, {inf, limit},   {-inf, -limit},
                 {std::nan(""), 0}, {3e9, limit},     {-3e9, -limit}, {VGD_DEVICE_LIMIT - 0.7, limit - 1}};
    for (const D& d : cases) {
        EXPECT_EQ(VGDtoI(d.v), d.i) << d.v;
        // Room for a pixel or two either side without leaving int.
        EXPECT_LT(VGDtoI(d.v), std::numeric_limits<int>::max() - 2);
        EXPECT_GT(VGDtoI(d.v), std::numeric_limits<int>::min() + 2);
    }
}

TEST(VGDist, CirclesAndArcs)
{
    const VCircle c(0, 0, 5);
    EXPECT_EQ(VGGetDist(&c, 0, 0), 5.0);
    EXPECT_NEAR(VGGetDist(&c, 3, 4), 0.0, 1e-15);
    EXPECT_NEAR(VGGetDist(&c, 6, 8), 5.0, 1e-12);
    VPt foot;
    ASSERT_EQ(VGGetVert(&c, VPt{0, 10}, &foot), 1);
    EXPECT_NEAR(foot.x, 0, 1e-12);
    EXPECT_NEAR(foot.y, 5, 1e-12);

    // The arc is the upper half circle. The ray from its centre towards (0, -10) misses it, so
    // VGGetVert returns 0 and leaves out at 9.
    const VArc arc(VPt{5, 0}, VPt{0, 5}, VPt{-5, 0});
    VPt out{9, 9};
    EXPECT_EQ(VGGetVert(&arc, VPt{0, -10}, &out), 0);
    EXPECT_EQ(out.x, 9.0);
    ASSERT_EQ(VGGetNear(&arc, VPt{0, -10}, &out), 1);
    EXPECT_NEAR(out.x, -5, 1e-12); // equal distances: the end
    EXPECT_NEAR(VGGetDist(&arc, 0, -10), std::hypot(5.0, 10.0), 1e-12);

    // The quarter runs from (5, 0) to (0, 5). Both query points lie at angles outside it, so the
    // nearer end is the answer.
    const VArcAng q(VPt{}, 5, 0, kPi / 2, 1);
    ASSERT_EQ(VGGetNear(&q, VPt{-10, -1}, &out), 1);
    EXPECT_NEAR(out.x, 0, 1e-12);
    EXPECT_NEAR(out.y, 5, 1e-12);
    ASSERT_EQ(VGGetNear(&q, VPt{10, -1}, &out), 1);
    EXPECT_NEAR(out.x, 5, 1e-12);
    EXPECT_NEAR(out.y, 0, 1e-12);
}

TEST(VGDist, PolylinesSplinesBeziers)
{
    // Without vertices there is nothing to measure, which shows as an infinite distance and a 0
    // from VGGetNear; a lone vertex is measured as a point.
    VPoly empty;
    VPt out;
    EXPECT_EQ(VGGetDist(&empty, 1, 1), kInf);
    EXPECT_EQ(VGGetNear(&empty, VPt{1, 1}, &out), 0);
    VPoly one;
    one.AddPt(3, 4);
    EXPECT_EQ(VGGetDist(&one, 0, 0), 5.0);

    // The rectangle's outline is 1 away from a point inside it.
    EXPECT_NEAR(VGGetDist(VTestOf(VRect(0, 0, 10, 10)), 5, 1), 1.0, 1e-12);

    VPoly p;
    p.AddPt(0, 0);
    p.AddPt(10, 0);
    p.AddPt(10, 10);
    // The half point turns the second segment into a half circle of radius 5 about (10, 5), so
    // (20, 5) is 10 - 5 = 5 away.
    p.SetHalf(1, VPt{15, 5});
    EXPECT_NEAR(VGGetDist(&p, 20, 5), 5.0, 1e-12);
    ASSERT_EQ(VGGetNear(&p, VPt{20, 5}, &out), 1);
    EXPECT_NEAR(out.x, 15, 1e-12);
    p.closed = 1;
    EXPECT_NEAR(VGGetDist(&p, 4, 5), std::sqrt(0.5), 1e-12); // to the closing chord
    ASSERT_EQ(VGGetVert(&p, VPt{4, 5}, &out), 1);

    VSpline s;
    for (VPt q : {VPt{0, 0}, VPt{10, 8}, VPt{20, -3}, VPt{30, 4}}) s.AddPt(q, 0);
    s.ResetDivPt(-1);
    ASSERT_GT(s.GetDivPtNum(1), 0);
    const VPt last = *s.DivPt(1, s.GetDivPtNum(1) - 1);
    EXPECT_NEAR(VGGetDist(&s, last.x, last.y), 0.0, 1e-12);

    // With division points the Bezier's control points do not attract the nearest point.
    VBezier b;
    for (VPt q : {VPt{0, 0}, VPt{10, 30}, VPt{30, 30}, VPt{40, 0}}) b.AddPt(q, 0);
    b.ResetDivPt();
    EXPECT_GT(VGGetDist(&b, 10, 30), 5.0);
    VBezier bare;
    for (VPt q : {VPt{0, 0}, VPt{10, 30}, VPt{30, 30}, VPt{40, 0}}) bare.AddPt(q, 0);
    EXPECT_NEAR(VGGetDist(&bare, 10, 30), 0.0, 1e-12);

    VShape base;
    EXPECT_EQ(VGGetDist(&base, 0, 0), kInf);
    EXPECT_EQ(VGGetVert(&base, VPt{}, &out), 0);
}

// Every nearest point lies on its element, and nothing lies closer than the distance says.
TEST(VGDist, NearestPointsLieOnTheElement)
{
    VPoly p;
    p.AddPt(0, 0);
    p.AddPt(10, 0);
    p.AddPt(14, 6);
    p.AddPt(3, 9);
    p.SetHalf(1, VPt{13, 2});
    p.closed = 1;
    const VArc a(VPt{5, 0}, VPt{0, 5}, VPt{-5, 0});
    const VShape* elms[] = {&p, &a};
    unsigned seed = 99;
    for (int i = 0; i < 200; ++i) {
        // The fixed seed gives the same points on each run, and unsigned overflow wraps by
        // definition. The shift drops the low bits, which repeat quickly in such a generator;
        // coordinates fall between -15 and 24.99.
        seed = seed * 1103515245u + 12345u;
        const double x = (seed >> 8) % 4000 / 100.0 - 15;
        seed = seed * 1103515245u + 12345u;
        const double y = (seed >> 8) % 4000 / 100.0 - 15;
        for (const VShape* e : elms) {
            VPt n;
            ASSERT_EQ(VGGetNear(e, VPt{x, y}, &n), 1);
            EXPECT_NEAR(VGGetDist(e, n.x, n.y), 0.0, 1e-9);
            EXPECT_NEAR(std::hypot(n.x - x, n.y - y), VGGetDist(e, x, y), 1e-9);
        }
    }
}

// A point inside a text's outline touches the text, but not a rectangle of the same outline.
TEST(VGDistTest, InsideATextOutlineIsDistanceZero)
{
    VString s;
    s.text = "abc";
    s.p2 = VPtCopy(100.0, 0.0);
    VPt c[4];
    ASSERT_EQ(s.Get4Pt(c), 1);
    const double mx = (c[0].x + c[2].x) / 2, my = (c[0].y + c[2].y) / 2;
    EXPECT_EQ(VGGetDist(&s, mx, my), 0.0);
    double x1 = c[0].x, y1 = c[0].y, x2 = c[0].x, y2 = c[0].y;
    for (const VPt& p : c) {
        x1 = std::fmin(x1, p.x);
        y1 = std::fmin(y1, p.y);
        x2 = std::fmax(x2, p.x);
        y2 = std::fmax(y2, p.y);
    }
    const VRect r(VPt{x1, y1}, VPt{x2, y2});
    EXPECT_GT(VGGetDist(&r, mx, my), 0.0);
}

// A chain measures its run of joined members as one polyline and stops at a touch.
TEST(VGDistTest, ChainTakesTheNearestOfItsRuns)
{
    VMix m;
    m.AddElm(new VLine(VPt{0, 0}, VPt{10, 0}), 0);
    m.AddElm(new VLine(VPt{10, 0}, VPt{10, 10}), 1);
    m.AddElm(new VCircle(VPt{30, 0}, 2.0), 0);
    // The joined lines are nearest to the first two points and the circle to the third, where 5 -
    // 2 = 3.
    EXPECT_NEAR(VGGetDist(&m, 5, 3), 3.0, 1e-12);
    EXPECT_NEAR(VGGetDist(&m, 13, 5), 3.0, 1e-12);
    EXPECT_NEAR(VGGetDist(&m, 30, 5), 3.0, 1e-12);
    VPt n;
    ASSERT_EQ(VGGetNear(&m, VPt{12, 4}, &n), 1);
    EXPECT_NEAR(n.x, 10.0, 1e-12);
    EXPECT_NEAR(n.y, 4.0, 1e-12);
}
