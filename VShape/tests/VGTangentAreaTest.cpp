// Tangent points, areas, rectangle conversions and the face test.

#include "VArc.h"
#include "VBezier.h"
#include "VCircle.h"
#include "VGMenseki.h"
#include "VGTangent.h"
#include "VGeom.h"
#include "VLine.h"
#include "VPoly.h"
#include "VPtBuff.h"
#include "VRect.h"
#include "VRectAng.h"
#include "VSpline.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

void ExpectPt(const VPt& p, double x, double y)
{
    EXPECT_NEAR(p.x, x, 1e-12);
    EXPECT_NEAR(p.y, y, 1e-12);
}

// A 2 by 2 square run counter-clockwise; segment 0 is the bottom side, which the tests bend with
// SetHalf.
VPoly Square2()
{
    VPoly p;
    p.AddPt(0, 0);
    p.AddPt(2, 0);
    p.AddPt(2, 2);
    p.AddPt(0, 2);
    p.closed = 1;
    return p;
}

} // namespace

TEST(VGTangent, CircleAndArc)
{
    const VCircle c(0, 0, 1);
    VPt t[2];
    ASSERT_EQ(VGTangent(c, VPt{2, 0}, t), 2);
    // The radius to the touching point makes an angle with cosine r / d = 1 / 2, so x = 0.5 and y
    // = -sqrt(0.75) or +sqrt(0.75), the lower one first.
    ExpectPt(t[0], 0.5, -std::sqrt(0.75));
    ExpectPt(t[1], 0.5, std::sqrt(0.75));
    VPt untouched[2] = {{7, 7}, {7, 7}};
    EXPECT_EQ(VGTangent(c, VPt{0.5, 0}, untouched), 0);
    ExpectPt(untouched[0], 7, 7);
    ASSERT_EQ(VGTangent(c, VPt{1, 0}, t), 1);
    // From a point on the circle the one result is not the touching point itself but another point
    // of the tangent line, straight below (1, 0).
    ExpectPt(t[0], 1, -1);

    const VArc upper(1.0, 0.0, 0.0, 1.0, -1.0, 0.0);
    // Of the circle's two touching points only the one on the arc's own run is kept, so the upper
    // half gives the second and the lower half the first.
    ASSERT_EQ(VGTangent(upper, VPt{2, 0}, t), 1);
    ExpectPt(t[0], 0.5, std::sqrt(0.75));
    EXPECT_EQ(VGTangent(upper, VPt{1, 0}, t), 0);
    // From pi to 0 counter-clockwise passes 3 pi / 2, which makes this the lower half.
    const VArcAng lower(VPt{0, 0}, 1.0, VGetPi(), 0.0, 1);
    ASSERT_EQ(VGTangent(lower, VPt{2, 0}, t), 1);
    ExpectPt(t[0], 0.5, -std::sqrt(0.75));
    const VCir3Pt c3(VPt{0, 0}, 1.0);
    EXPECT_EQ(VGTangent(c3, VPt{2, 0}, t), 2);
    const VCir3Pt line(VPt{0, 0}, VPt{1, 0}, VPt{2, 0});
    EXPECT_EQ(VGTangent(line, VPt{5, 5}, t), 0);
}

TEST(VGMenseki, Elements)
{
    // The corners are given in reverse order, and the area must still be positive.
    EXPECT_DOUBLE_EQ(VGMenseki(VRect(10, 4, 0, 0)), 40.0);
    EXPECT_NEAR(VGMenseki(VRectAng(VPt{1, 1}, 3.0, 2.0, 0.7)), 6.0, 1e-9);
    EXPECT_NEAR(VGMenseki(VCircle(0, 0, 2)), VGetPi(4.0), 1e-12);
    EXPECT_NEAR(VGMenseki(VCir3Pt(VPt{0, 0}, 2.0)), VGetPi(4.0), 1e-9);
    EXPECT_NEAR(VGMenseki(VArc(2.0, 0.0, 0.0, 2.0, -2.0, 0.0)), VGetPi(2.0), 1e-12);
    const double s = std::sqrt(0.5);
    // The area of an arc is the part between arc and chord: a quarter sector, pi / 4, less the
    // triangle of 1 / 2.
    EXPECT_NEAR(VGMenseki(VArc(1.0, 0.0, s, s, 0.0, 1.0)), VGetPi() / 4 - 0.5, 1e-12);
    // This arc passes (-1, 0) and covers three quarters of a turn, so the triangle is added to the
    // sector instead.
    EXPECT_NEAR(VGMenseki(VArc(1.0, 0.0, -1.0, 0.0, 0.0, -1.0)), 3 * VGetPi() / 4 + 0.5, 1e-12);
    // Three points with equal start and end mean a full circle, while equal angles in the next
    // check mean no arc at all.
    EXPECT_NEAR(VGMenseki(VArc(1.0, 0.0, -1.0, 0.0, 1.0, 0.0)), VGetPi(), 1e-12);
    EXPECT_EQ(VGMenseki(VArcAng(VPt{0, 0}, 1.0, 1.0, 1.0, 1)), 0.0);
    EXPECT_NEAR(VGMenseki(VArcAng(VPt{0, 0}, 1.0, 0.0, VGetPi(0.5), 1)), VGetPi() / 4 - 0.5, 1e-12);
    EXPECT_NEAR(VGMenseki(VArcAng(VPt{0, 0}, 1.0, 0.0, VGetPi(0.5), 0)), 3 * VGetPi() / 4 + 0.5, 1e-12);
    EXPECT_EQ(VGMenseki(VArc(0.0, 0.0, 1.0, 0.0, 2.0, 0.0)), 0.0);
}

// The chord area is negative for a counter-clockwise run; arcs bulging out enlarge it.
TEST(VGMenseki, Polylines)
{
    VPoly p = Square2();
    EXPECT_DOUBLE_EQ(VGMenseki(p, 0), -4.0);
    p.Turn();
    EXPECT_DOUBLE_EQ(VGMenseki(p, 0), 4.0);
    VPoly out = Square2();
    out.SetHalf(0, 1.0, -1.0);
    // The half circle of radius 1 adds pi / 2 to the size of the area; with 1 as second argument
    // the arcs are ignored and the chord area of 4 remains.
    EXPECT_NEAR(VGMenseki(out, 0), -(4 + VGetPi(0.5)), 1e-12);
    EXPECT_DOUBLE_EQ(VGMenseki(out, 1), -4.0);
    VPoly in = Square2();
    in.SetHalf(0, 1.0, 1.0);
    EXPECT_NEAR(VGMenseki(in, 0), -(4 - VGetPi(0.5)), 1e-12);
    EXPECT_DOUBLE_EQ(VGMenseki(in, 1), -4.0);

    // Run clockwise, the same outline keeps the magnitudes: an outward arc still enlarges it.
    VPoly cwOut;
    for (const VPt& q : {VPt{0, 0}, VPt{0, 2}, VPt{2, 2}, VPt{2, 0}}) cwOut.AddPt(q);
    cwOut.closed = 1;
    EXPECT_DOUBLE_EQ(VGMenseki(cwOut, 0), 4.0);
    // In this order the bottom side is the closing segment, number 3, from (2, 0) back to (0, 0).
    cwOut.SetHalf(3, 1.0, -1.0);
    EXPECT_NEAR(VGMenseki(cwOut, 0), 4 + VGetPi(0.5), 1e-12);
    cwOut.SetHalf(3, 1.0, 1.0);
    EXPECT_NEAR(VGMenseki(cwOut, 0), 4 - VGetPi(0.5), 1e-12);
    // An arc of three quarters of a turn around its chord polygon: the unit disk less its first
    // quadrant, whichever way it runs.
    VPoly cap;
    cap.AddPt(1, 0);
    cap.AddPt(0, 0);
    cap.AddPt(0, 1);
    cap.closed = 1;
    // The chord triangle runs clockwise and counts +1/2, while the arc runs counter-clockwise and
    // counts -(3 pi / 4 + 1/2). The sum is -3 pi / 4, so the sign of the result is not that of the
    // triangle.
    cap.SetHalf(2, -1.0, 0.0);
    EXPECT_NEAR(VGMenseki(cap, 0), -VGetPi(0.75), 1e-12);
    cap.Turn();
    EXPECT_NEAR(VGMenseki(cap, 0), VGetPi(0.75), 1e-12);

    VPoly two;
    two.AddPt(0, 0);
    two.AddPt(2, 0);
    two.SetHalf(0, 1.0, -1.0);
    // Two open vertices enclose no chord area, so the arc alone decides both size and sign.
    EXPECT_NEAR(VGMenseki(two, 0), -VGetPi(0.5), 1e-12);
    two.SetHalf(0, 1.0, 1.0);
    EXPECT_NEAR(VGMenseki(two, 0), VGetPi(0.5), 1e-12);

    VPtBuff pts;
    pts.Add(new VPt{0, 0});
    pts.Add(new VPt{1, 0});
    // Fewer than three points enclose nothing, and a null buffer also gives 0.
    EXPECT_EQ(VGMenseki(&pts), 0.0);
    pts.Add(new VPt{1, 1});
    pts.Add(new VPt{0, 1});
    EXPECT_DOUBLE_EQ(VGMenseki(&pts), -1.0);
    EXPECT_EQ(VGMenseki(static_cast<const VPtBuff*>(nullptr)), 0.0);
}

TEST(VGRectConv, RoundTrip)
{
    // Coordinates go to the nearest integer, halves away from zero: 2.5 becomes 3, -1.5 becomes -2
    // and 3.49 becomes 3. The sides are ordered as well, with the larger y as top.
    const RECT r = VRectToRECT(VRect(2.5, -1.5, -0.4, 3.49));
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 3);
    EXPECT_EQ(r.right, 3);
    EXPECT_EQ(r.bottom, -2);
    const VRect v = RECTToVRect(r);
    EXPECT_EQ(v.x1, 0.0);
    EXPECT_EQ(v.y1, -2.0);
    EXPECT_EQ(v.x2, 3.0);
    EXPECT_EQ(v.y2, 3.0);
    // Converting a double outside the integer range, or a NaN, is undefined in C++, so such values
    // need handling before the cast. Only the signs of left and right are checked here.
    const RECT huge = VRectToRECT(VRect(-1e300, 0, 1e300, std::nan("")));
    EXPECT_LE(huge.left, 0);
    EXPECT_GE(huge.right, 0);
}

TEST(VGIsVShapeFace, Kinds)
{
    VPoly p;
    p.AddPt(0, 0);
    p.AddPt(1, 0);
    p.AddPt(1, 1);
    EXPECT_EQ(VGIsVShapeFace(&p), 0);
    p.closed = 1;
    EXPECT_EQ(VGIsVShapeFace(&p), 1);
    const VLine l(0, 0, 1, 1);
    EXPECT_EQ(VGIsVShapeFace(&l), 0);
    const VCircle c(0, 0, 1);
    EXPECT_EQ(VGIsVShapeFace(&c), 1);
    VSpline s;
    EXPECT_EQ(VGIsVShapeFace(&s), 0);
    VBezier b;
    // The closed flag alone makes this curve a face, although it has no points yet.
    b.closed = 1;
    EXPECT_EQ(VGIsVShapeFace(&b), 1);
}
