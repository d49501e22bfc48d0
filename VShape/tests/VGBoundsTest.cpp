/*
 * Checks the bounding box, the polyline form and the length computed for the different shapes.
 * Simple shapes have boxes and lengths that can be worked out by hand, while Bezier curves and
 * texts are tried with pseudo-random input against dense samples or outline corners. The functions
 * share one convention for shapes without a result: the form with an output argument returns 0,
 * and the form that returns a value gives an empty or zero one. Several Bezier results depend on
 * whether division points have been built yet, so the order of ResetDivPt and setting closed
 * matters.
 */
#include "VShapeTestUtil.h"

#include "VArc.h"
#include "VBezier.h"
#include "VCircle.h"
#include "VClothoid.h"
#include "VEllipse.h"
#include "VGBounds.h"
#include "VLine.h"
#include "VPoint.h"
#include "VPoly.h"
#include "VPtBuff.h"
#include "VRectAng.h"
#include "VSpline.h"
#include "VString.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {
const double kPi = 3.141592653589793;

void ExpectRect(const VRect& r, double x1, double y1, double x2, double y2, double tol = 1e-9)
{
    // The stored corners are compared without sorting them, so a box with the right extent but
    // exchanged corners fails.
    EXPECT_NEAR(r.x1, x1, tol);
    EXPECT_NEAR(r.y1, y1, tol);
    EXPECT_NEAR(r.x2, x2, tol);
    EXPECT_NEAR(r.y2, y2, tol);
}
} // namespace

TEST(VGBounds, Rectangles)
{
    VRect r;
    // The line runs from right to left, but its box comes out sorted, unlike that of the VRect
    // below.
    ASSERT_EQ(VShapeToVRect(VTestOf(VLine(10, 5, 0, 8)), &r), 1);
    ExpectRect(r, 0, 5, 10, 8);
    ASSERT_EQ(VShapeToVRect(VTestOf(VRect(10, 0, 0, 4)), &r), 1);
    ExpectRect(r, 10, 0, 0, 4); // stored order kept
    ASSERT_EQ(VShapeToVRect(VTestOf(VCircle(1, 2, 3)), &r), 1);
    ExpectRect(r, -2, -1, 4, 5);

    // A quarter arc and a half circle about the origin.
    const double q = 5 / std::sqrt(2.0);
    ASSERT_EQ(VShapeToVRect(VTestOf(VArc(VPt{5, 0}, VPt{q, q}, VPt{0, 5})), &r), 1);
    ExpectRect(r, 0, 0, 5, 5);
    ASSERT_EQ(VShapeToVRect(VTestOf(VArc(VPt{5, 0}, VPt{0, 5}, VPt{-5, 0})), &r), 1);
    ExpectRect(r, -5, 0, 5, 5);
    // Counter-clockwise from pi to 0 runs through the lower half, so y reaches -5 and does not
    // rise above 0.
    ASSERT_EQ(VShapeToVRect(VTestOf(VArcAng(VPt{}, 5, kPi, 0, 1)), &r), 1);
    ExpectRect(r, -5, -5, 5, 0);

    // The rectangle turns about its base corner, not its centre: the side of 10 points up and the
    // side of 5 points to negative x.
    ASSERT_EQ(VShapeToVRect(VTestOf(VRectAng(VPt{0, 0}, 10, 5, kPi / 2)), &r), 1);
    ExpectRect(r, -5, 0, 0, 10);
    // A tilted ellipse gets the box of its circumscribed rectangle.
    ASSERT_EQ(VShapeToVRect(VTestOf(VEllipse(VPt{0, 0}, 10, 5, kPi / 4)), &r), 1);
    // The half sides 10 and 5 turned by 45 degrees reach (10 + 5) / √2, about 10.6. The ellipse
    // itself reaches just 7.9, so this box is not the tightest one.
    const double h = 15 / std::sqrt(2.0);
    ExpectRect(r, -h, -h, h, h);

    // Failing calls must leave the caller's rectangle as it was, and the 9s would show any write.
    VRect untouched(9, 9, 9, 9);
    EXPECT_EQ(VShapeToVRect(VTestOf(VPoly()), &untouched), 0);
    EXPECT_EQ(VShapeToVRect(VTestOf(VSpline()), &untouched), 0);
    EXPECT_EQ(VShapeToVRect(VTestOf(VBezier()), &untouched), 0);
    VShape base;
    EXPECT_EQ(VShapeToVRect(&base, &untouched), 0);
    ExpectRect(untouched, 9, 9, 9, 9);
    ExpectRect(VShapeToVRect(&base), 0, 0, 0, 0);

    VPoly p;
    p.AddPt(0, 0);
    p.AddPt(10, 0);
    // The half point makes the segment an arc. Through (5, -5) it is a half circle of radius 5,
    // which pulls the box down to -5.
    p.SetHalf(0, VPt{5, -5});
    ASSERT_EQ(VShapeToVRect(&p, &r), 1);
    ExpectRect(r, 0, -5, 10, 0);

    // The box of a drawn clothoid holds all its points.
    const VClothoid c(0, 0, 0, 100, 0, 100, 0, 0);
    ASSERT_EQ(VShapeToVRect(&c, &r), 1);
    VPt e;
    c.GetEPos(&e);
    // The heading turns steadily from 0 to 100² / (2 · 100²) = 0.5 radians, so x and y both grow
    // along the way and the end point is the far corner.
    ExpectRect(r, 0, 0, e.x, e.y);
}

TEST(VGBounds, Polylines)
{
    VPoly zero;
    // A zero radius still succeeds and gives a single closed point, while the ellipse with a zero
    // semi-axis further down fails.
    ASSERT_EQ(VShapeToVPoly(VTestOf(VCircle(1, 1, 0)), &zero), 1);
    EXPECT_EQ(zero.GetPtNum(), 1);
    EXPECT_EQ(zero.closed, 1);
    EXPECT_EQ(zero.IsRPoly(), 0);

    VPoly circle;
    ASSERT_EQ(VShapeToVPoly(VTestOf(VCircle(0, 0, 5)), &circle), 1);
    // Two vertices are enough because both segments are half circles through their half points.
    // That is why the length is 10 pi and not the 20 of the two chords.
    ASSERT_EQ(circle.GetPtNum(), 2);
    EXPECT_EQ(circle.Pt(0)->x, 5.0);
    EXPECT_EQ(circle.Pt(1)->x, -5.0);
    EXPECT_EQ(circle.Half(0)->y, 5.0);
    EXPECT_EQ(circle.Half(1)->y, -5.0);
    EXPECT_NEAR(VGGetLength(&circle), 10 * kPi, 1e-12);
    EXPECT_NEAR(VGGetLength(VTestOf(VCircle(0, 0, 5))), 10 * kPi, 1e-12);

    VPoly rect;
    ASSERT_EQ(VShapeToVPoly(VTestOf(VRect(10, 2, 0, 8)), &rect), 1);
    // The outline starts at the lower left corner, whichever corner the rectangle stores first.
    EXPECT_EQ(rect.Pt(0)->x, 0.0);
    EXPECT_EQ(rect.Pt(0)->y, 2.0);
    EXPECT_EQ(rect.closed, 1);

    VPoly ra;
    ASSERT_EQ(VShapeToVPoly(VTestOf(VRectAng(VPt{1, 1}, 4, 2, kPi / 2)), &ra), 1);
    ASSERT_EQ(ra.GetPtNum(), 4);
    // From (1, 1) the side of 4 runs up to (1, 5), then the side of 2 runs left to x = -1.
    EXPECT_NEAR(ra.Pt(0)->x, 1, 1e-12);
    EXPECT_NEAR(ra.Pt(1)->y, 5, 1e-12);
    EXPECT_NEAR(ra.Pt(2)->x, -1, 1e-12);

    VPoly none;
    EXPECT_EQ(VShapeToVPoly(VTestOf(VPoly()), &none), 0);
    EXPECT_EQ(VShapeToVPoly(VTestOf(VEllipse(0, 0, 0, 5, 0)), &none), 0);
    EXPECT_EQ(VShapeToVPoly(VTestOf(VPoly())).GetPtNum(), 0);

    VBezier b;
    b.AddPt(0, 0, 0);
    b.AddPt(4, 0, 0);
    b.closed = 1;
    VPoly bp;
    ASSERT_EQ(VShapeToVPoly(&b, &bp), 1);
    EXPECT_EQ(bp.GetPtNum(), 2); // the control points while there are no division points
    EXPECT_EQ(bp.closed, 1);
}

// A Bezier curve's box is the curve's, not its control polygon's: the arch of (0, 0), (0, 100),
// (100, 100), (100, 0) rises to 75; random chains of cubic pieces have the box of their points
// sampled densely from the Bernstein form, and hold every division point the curve is drawn by.
TEST(VGBounds, ABezierCurvesBoxIsTheCurves)
{
    VBezier arch;
    for (VPt q : {VPt{0, 0}, VPt{0, 100}, VPt{100, 100}, VPt{100, 0}}) arch.AddPt(q, 0);
    arch.ResetDivPt();
    VRect box;
    ASSERT_EQ(VShapeToVRect(&arch, &box), 1);
    // The height along the arch is 300 · t · (1 - t), which peaks at 75 for t = 1/2, well below
    // the control points at 100.
    EXPECT_NEAR(box.GetTop(), 75, 1e-9);
    EXPECT_NEAR(box.GetBottom(), 0, 1e-12);
    EXPECT_NEAR(box.GetLeft(), 0, 1e-12);
    EXPECT_NEAR(box.GetRight(), 100, 1e-12);
    unsigned seed = 136;
    // Unsigned arithmetic wraps without error, and dropping the low 8 bits of a 32-bit value
    // leaves 24, so the quotient lies in [0, 1). The fixed seed repeats the same numbers in each
    // run.
    const auto next = [&seed] { return static_cast<double>((seed = seed * 1664525u + 1013904223u) >> 8) / (1 << 24); };
    for (int round = 0; round < 50; ++round) {
        VBezier b;
        const int pieces = 1 + round % 5;
        // Neighbouring pieces share an end point, so n pieces take 3n + 1 control points: 4 for
        // one piece, 16 for five.
        for (int i = 0; i <= 3 * pieces; ++i) b.AddPt(next() * 1000 - 500, next() * 1000 - 500, 0);
        // The division points must be built here, or the loop at the end of the round would have
        // none to check.
        b.ResetDivPt();
        double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
        for (int k = 0; k < pieces; ++k)
            for (int j = 0; j <= 2000; ++j) {
                const double t = j / 2000.0, u = 1 - t;
                const VPt q = *b.Pt(3 * k) * (u * u * u) + *b.Pt(3 * k + 1) * (3 * t * u * u) +
                              *b.Pt(3 * k + 2) * (3 * t * t * u) + *b.Pt(3 * k + 3) * (t * t * t);
                x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
            }
        ASSERT_EQ(VShapeToVRect(&b, &box), 1);
        // The samples miss a turning point by at most a step's second-order term.
        for (const double d : {box.GetLeft() - x0, box.GetBottom() - y0, box.GetRight() - x1, box.GetTop() - y1})
            EXPECT_LT(std::fabs(d), 1e-3) << "round " << round;
        for (int i = 0; i < b.DivPtBuff()->GetNum(); ++i) {
            const VPt* q = b.DivPtBuff()->Get(i);
            EXPECT_TRUE(q->x >= box.GetLeft() - 1e-9 && q->x <= box.GetRight() + 1e-9 &&
                        q->y >= box.GetBottom() - 1e-9 && q->y <= box.GetTop() + 1e-9)
                << "round " << round;
        }
    }
}

TEST(VGBounds, Lengths)
{
    VPoly p;
    p.AddPt(0, 0);
    p.AddPt(10, 0);
    p.AddPt(10, 10);
    p.AddPt(0, 10);
    p.SetHalf(1, VPt{15, 5});
    // The second side is a half circle across a chord of 10, so it counts 5 pi. Closing the
    // polyline adds the missing side of 10.
    EXPECT_NEAR(VGGetLength(&p), 10 + 5 * kPi + 10, 1e-9);
    p.closed = 1;
    EXPECT_NEAR(VGGetLength(&p), 30 + 5 * kPi, 1e-9);

    EXPECT_NEAR(VGGetLength(VTestOf(VEllipse(VPt{}, 1, 1, 0))), 2 * kPi, 1e-12);
    EXPECT_EQ(VGGetLength(VTestOf(VEllipse(VPt{}, 1, 0, 0))), 0.0);
    EXPECT_EQ(VGGetLength(VTestOf(VRect(0, 0, -3, 4))), 14.0);
    EXPECT_NEAR(VGGetLength(VTestOf(VRectAng(VPt{}, 3, 4, 1.0))), 14.0, 1e-12);
    // Equal start and end points mean a whole circle, not an arc of length zero.
    EXPECT_NEAR(VGGetLength(VTestOf(VArc(VPt{5, 0}, VPt{-5, 0}, VPt{5, 0}))), 10 * kPi, 1e-12);
    EXPECT_NEAR(VGGetLength(VTestOf(VArcAng(VPt{}, 2, 0, kPi / 2, 1))), kPi, 1e-12);
    EXPECT_EQ(VGGetLength(VTestOf(VClothoid(0, 0, 30, 10, 0, 100, 0, 0))), 20.0);
    EXPECT_EQ(VGGetLength(VTestOf(VPoint(1, 1))), 0.0);

    VBezier b;
    for (VPt q : {VPt{0, 0}, VPt{3, 0}, VPt{3, 4}}) b.AddPt(q, 0);
    b.closed = 1;
    EXPECT_EQ(VGGetLength(&b), 12.0); // the closed control polygon
    // The curve has to be open while its division points are built and closed afterwards. The
    // length then follows those points, 3 + 4 = 7, whereas the closed control polygon above adds 5
    // to reach 12.
    b.closed = 0;
    b.ResetDivPt(); // three open cubic points: copies of the control points
    b.closed = 1;
    EXPECT_EQ(VGGetLength(&b), 7.0); // no closing segment along division points

    VSpline s;
    for (VPt q : {VPt{0, 0}, VPt{3, 0}, VPt{3, 4}}) s.AddPt(q, 0);
    EXPECT_EQ(VGGetLength(&s), 7.0);
    s.closed = 1;
    EXPECT_EQ(VGGetLength(&s), 12.0);
}

// A text's bounds are the smallest box about the four corners of its outline, turned or not, in
// every alignment; each coordinate is one of the corners' to the bit.
TEST(VGBounds, TextsAreBoundedByTheirOutlineCorners)
{
    unsigned seed = 2024;
    const auto next = [&seed] { return (seed = seed * 1664525u + 1013904223u) >> 8; };
    // The values run from -1000 to about 1062. Dividing by 97 leaves long binary fractions, on
    // which a difference in rounding can show.
    const auto coord = [&] { return static_cast<double>(next() % 200000) / 97.0 - 1000.0; };
    const char* texts[] = {"A", "No.12", "abc\r\nde", "\x88\x9f\x88\xa0"};
    for (int i = 0; i < 400; ++i) {
        VString s;
        s.text = texts[i % 4];
        s.p1 = VPt{coord(), coord()};
        // Every fifth text has coinciding end points, so its line gives no direction. As 4 and 5
        // have no common factor, all four texts meet this case.
        s.p2 = i % 5 == 0 ? s.p1 : VPt{coord(), coord()};
        // The remainder is taken before the division, so the height lies between 0.5 and about 6.1
        // and never reaches zero.
        s.prm.height = 0.5 + next() % 40 / 7.0;
        s.prm.width = 0.5 + next() % 40 / 9.0;
        s.prm.hAlign = static_cast<int>(next() % 3);
        s.prm.vAlign = static_cast<int>(next() % 3);
        VPt pts[4];
        ASSERT_EQ(s.Get4Pt(pts), 1) << i;
        double l = pts[0].x, b = pts[0].y, r = pts[0].x, t = pts[0].y;
        for (const VPt& p : pts) {
            l = std::min(l, p.x), b = std::min(b, p.y);
            r = std::max(r, p.x), t = std::max(t, p.y);
        }
        VRect box;
        ASSERT_EQ(VShapeToVRect(&s, &box), 1) << i;
        // There is no tolerance: the bounds must be picked from the corner values, as a recomputed
        // one could differ in its last bit.
        EXPECT_EQ(box.x1, l) << i;
        EXPECT_EQ(box.y1, b) << i;
        EXPECT_EQ(box.x2, r) << i;
        EXPECT_EQ(box.y2, t) << i;
    }
}
