/*
 * Checks the points a curve is divided into for drawing, for quadratic (mode 0) and cubic (mode 1)
 * curves, open and closed. The helpers build a curve, have it divided and copy the division out;
 * tests then compare counts and chosen points. Tolerance 0 makes the counts predictable, so most
 * of the span rules are tested with it. The later tests cover records and the division going stale
 * when the control points change.
 */
#include "VShapeTestUtil.h"

#include "VBezier.h"
#include "VPoly.h"
#include "VPtBuff.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

VBezier Curve(std::initializer_list<VPt> pts, BYTE mode, BYTE closed = 0, double tol = 1.0)
{
    VBezier b;
    b.mode = mode;
    b.closed = closed;
    b.tolerance = tol;
    for (const VPt& p : pts) b.AddPt(p, 0);
    // Has to come last: the division is made from the mode, closing, tolerance and points set
    // above, and does not follow later changes by itself.
    b.ResetDivPt();
    return b;
}

// Returns copies, since the tests often pass a temporary curve whose buffer is gone by the time
// they look at the points.
std::vector<VPt> Div(const VBezier& b)
{
    std::vector<VPt> v;
    for (int i = 0; i < b.DivPtBuff()->GetNum(); ++i) v.push_back(*b.DivPtBuff()->Get(i));
    return v;
}

void ExpectPt(const VPt& p, double x, double y)
{
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
}

const VPt P0{0, 0}, P1{10, 20}, P2{30, 20}, P3{40, 0}, P4{60, -20}, P5{80, 0}, P6{90, 30};

} // namespace

TEST(VBezier, TooFewPoints)
{
    EXPECT_TRUE(Div(Curve({P0, P1}, 0)).empty());
    EXPECT_TRUE(Div(Curve({P0}, 1)).empty());
    // Cubic with two or three points, or closed with two: the control points themselves.
    EXPECT_EQ(Div(Curve({P0, P1, P2}, 1)).size(), 3u);
    EXPECT_EQ(Div(Curve({P0, P1}, 1, 1)).size(), 2u);
}

TEST(VBezier, StraightSpans)
{
    const std::vector<VPt> q = Div(Curve({{0, 0}, {5, 0}, {10, 0}}, 0));
    ASSERT_EQ(q.size(), 4u); // P0, the two midpoints, P2
    ExpectPt(q[1], 2.5, 0);
    ExpectPt(q[2], 7.5, 0);
    const std::vector<VPt> c = Div(Curve({{0, 0}, {3, 0}, {6, 0}, {9, 0}}, 1));
    ASSERT_EQ(c.size(), 3u);
    ExpectPt(c[1], 4.5, 0);
}

TEST(VBezier, ToleranceZeroTakesFortySteps)
{
    const std::vector<VPt> c = Div(Curve({P0, P1, P2, P3}, 1, 0, 0.0));
    // Forty steps on either side of t = 0.5 make 2 * 40 + 1 points, so index 40 is the middle of
    // the curve, here (20, 15).
    EXPECT_EQ(c.size(), 81u);
    ExpectPt(c.front(), 0, 0);
    ExpectPt(c.back(), 40, 0);
    // The curve point at t = 0.5.
    ExpectPt(c[40], (0 + 3 * 10 + 3 * 30 + 40) / 8.0, (0 + 3 * 20 + 3 * 20 + 0) / 8.0);
}

TEST(VBezier, QuadraticOpenRunsThroughMidpoints)
{
    const std::vector<VPt> q = Div(Curve({P0, P1, P2, P3}, 0, 0, 0.0));
    // P0, span 0 (41 rows), span 1 (41 rows), P3; the midpoint of P1 P2 appears twice.
    ASSERT_EQ(q.size(), 1u + 41 + 41 + 1);
    ExpectPt(q[0], 0, 0);
    ExpectPt(q[1], 5, 10);
    ExpectPt(q[41], 20, 20);
    ExpectPt(q[42], 20, 20);
    ExpectPt(q[82], 35, 10);
    ExpectPt(q[83], 40, 0);

    // Closed, the curve starts and ends at the midpoint of P0 P1 instead of at P0.
    const std::vector<VPt> c = Div(Curve({P0, P1, P2, P3}, 0, 1, 0.0));
    ExpectPt(c.front(), 5, 10);
    ExpectPt(c[1], 7.5, 15);
    ExpectPt(c.back(), 5, 10);
}

TEST(VBezier, CubicSpanCounts)
{
    auto ends = [](const std::vector<VPt>& v) { return v.size(); };
    // Open: one span, then the leftover points.
    const std::vector<VPt> five = Div(Curve({P0, P1, P2, P3, P4}, 1, 0, 0.0));
    // A span takes four points and the next one starts on its last, so the fifth point is left
    // over and added as it is. Seven points make two full spans, with P3 in the division twice.
    EXPECT_EQ(ends(five), 81u + 1);
    ExpectPt(five.back(), 60, -20);
    EXPECT_EQ(Div(Curve({P0, P1, P2, P3, P4, P5}, 1, 0, 0.0)).size(), 81u + 2);
    EXPECT_EQ(Div(Curve({P0, P1, P2, P3, P4, P5, P6}, 1, 0, 0.0)).size(), 81u + 81u);
    // Closed: the last span wraps to P0, or P0 is appended.
    const std::vector<VPt> c3 = Div(Curve({P0, P1, P2}, 1, 1, 0.0));
    ExpectPt(c3.back(), 0, 0);
    EXPECT_EQ(c3.size(), 81u);
    const std::vector<VPt> c4 = Div(Curve({P0, P1, P2, P3}, 1, 1, 0.0));
    // Four points fill one span, so P0 is appended: 81 + 1. With five, P4 and then P0 follow: 81 +
    // 2. Six leave P3, P4, P5 for a second span that ends on P0.
    EXPECT_EQ(c4.size(), 82u);
    ExpectPt(c4.back(), 0, 0);
    const std::vector<VPt> c5 = Div(Curve({P0, P1, P2, P3, P4}, 1, 1, 0.0));
    EXPECT_EQ(c5.size(), 83u);
    ExpectPt(c5[81], 60, -20);
    EXPECT_EQ(Div(Curve({P0, P1, P2, P3, P4, P5}, 1, 1, 0.0)).size(), 81u + 81u);
}

// A larger tolerance keeps fewer steps; tables follow the tolerance asked for.
TEST(VBezier, ToleranceChoosesSteps)
{
    const size_t fine = Div(Curve({P0, P1, P2, P3}, 1, 0, 0.01)).size();
    const size_t coarse = Div(Curve({P0, P1, P2, P3}, 1, 0, 30.0)).size();
    EXPECT_GT(fine, coarse);
    // Asked again after the coarse curve on purpose: steps kept from tolerance 30 would change
    // this count.
    EXPECT_EQ(Div(Curve({P0, P1, P2, P3}, 1, 0, 0.01)).size(), fine);
}

TEST(VBezier, RecordRebuildsDivision)
{
    VBezier b = Curve({P0, P1, P2, P3}, 0, 1, 0.5);
    VTestBytes want;
    want.u8(1).u8(0).u8(1).f64(0.5).i32(4).pt(0, 0).pt(10, 20).pt(30, 20).pt(40, 0);
    ASSERT_EQ(VTestRecord(b), want.b);
    // The header is 1 + 1 + 1 + 8 + 4 = 15 bytes and the points 4 * 16, markers not counted. The
    // division is not stored; reading makes it anew.
    EXPECT_EQ(b.DataSize(), 15u + 64u);
    auto r = VTestReadRecord<VBezier>(want.b);
    ASSERT_TRUE(r);
    EXPECT_EQ(*r == b, 1);
    EXPECT_EQ(r->mode, 0);
    EXPECT_EQ(r->tolerance, 0.5);
    EXPECT_EQ(Div(*r).size(), Div(b).size());

    std::vector<BYTE> bad = want.b;
    bad[0] = 2;
    CMemFile f = VTestFileOf(bad);
    VBezier x = b;
    // A failed read empties the curve, points and division alike, rather than leaving what it held
    // before.
    EXPECT_EQ(x.Read(&f), 0);
    EXPECT_EQ(x.GetPtNum(), 0);
    EXPECT_EQ(x.DivPtBuff()->GetNum(), 0);

    VTestBytes huge;
    // The count promises fifty million points where one follows; the read has to fail.
    huge.u8(1).u8(1).u8(0).f64(1).i32(50000000).pt(0, 0);
    EXPECT_FALSE(VTestReadRecord<VBezier>(huge.b));
    std::vector<BYTE> cut(want.b.begin(), want.b.end() - 5);
    EXPECT_FALSE(VTestReadRecord<VBezier>(cut));
}

TEST(VBezier, TurnLeavesDivisionUntilRebuilt)
{
    VBezier b = Curve({P0, P1, P2, P3}, 1);
    const std::vector<VPt> before = Div(b);
    // Turn reverses the control points but leaves the division running the old way until
    // ResetDivPt.
    b.Turn();
    ExpectPt(*b.Pt(0), 40, 0);
    const std::vector<VPt> after = Div(b);
    ASSERT_EQ(after.size(), before.size());
    ExpectPt(after.front(), 0, 0);
    b.ResetDivPt();
    ExpectPt(*b.DivPtBuff()->Get(0), 40, 0);

    VBezier copy(b);
    EXPECT_EQ(copy == b, 1);
    EXPECT_EQ(Div(copy).size(), Div(b).size());
}
