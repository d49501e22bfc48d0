/*
 * Checks the two ways of holding an arc against each other: three points, and centre, radius, two
 * angles and a direction. Expected points are worked out from sines and cosines, so a wrong sweep
 * shows as a misplaced mid-point. Circles are compared with their three-point form in the same
 * way. The last test matches stored bytes with records put together by hand, then spoils a byte to
 * see the read refused.
 */
#include "VShapeTestUtil.h"

#include "VArc.h"
#include "VCircle.h"
#include "VGBounds.h"
#include "VGMatrix.h"
#include "VGeom.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
const double kPi = 3.141592653589793;

void ExpectPt(const VPt& p, double x, double y, double tol = 1e-9)
{
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
}
} // namespace

TEST(VArcAng, DefaultsAndFullCircle)
{
    const VArcAng def;
    EXPECT_EQ(def.IsTurnLeft(), 1);
    EXPECT_EQ(def.radius, 0.0);

    const VPt c{1, 2};
    const VArc flat(c, 3.0, 0.5, 0.5, 1);
    ExpectPt(flat.mid, flat.start.x, flat.start.y);
    ExpectPt(flat.end, flat.start.x, flat.start.y);

    // The numbers that gave a zero-length arc above give a full circle through VArcAng with ccw 1:
    // equal angles then mean a whole turn, and the mid-point lies opposite the start. With ccw 0
    // the mid-point stays on the start.
    const VArc full(VArcAng(c, 3.0, 0.5, 0.5, 1));
    EXPECT_EQ(full.IsCircle(), 1);
    ExpectPt(full.mid, c.x - 3 * std::cos(0.5), c.y - 3 * std::sin(0.5));
    const VArc none(VArcAng(c, 3.0, 0.5, 0.5, 0));
    EXPECT_EQ(none.IsCircle(), 0);
    ExpectPt(none.mid, none.start.x, none.start.y);

    // Start and end coincide, so the three points cannot tell which way the circle runs:
    // IsTurnLeft gives 0, while the conversion to VArcAng settles on ccw 1, the value that reads
    // as a whole turn.
    const VArc circle(VPt{5, 0}, VPt{-5, 0}, VPt{5, 0});
    EXPECT_NEAR(circle.GetInAngle(), 2 * kPi, 1e-12);
    EXPECT_EQ(circle.IsTurnLeft(), 0);
    const VArcAng back(circle);
    EXPECT_NEAR(back.sa, back.ea, 1e-12);
    EXPECT_EQ(back.ccw, 1);
    EXPECT_EQ(VArc(back).IsCircle(), 1);

    EXPECT_EQ(VArc(0.0, 0.0, 2.0, 0.0, 0.0, 0.0).IsCircle(), 1);
    EXPECT_EQ(VArc(0.0, 0.0, 0.0, 0.0, 0.0, 0.0).IsCircle(), 0);
    EXPECT_EQ(VArc(0.0, 0.0, 0.5, 0.5, 1.0, 0.0).IsCircle(), 0);
    EXPECT_EQ(VArcAng(VPt{}, 1, 1.0, 1.0, 1).IsCircle(), 1);
    EXPECT_EQ(VArcAng(VPt{}, 1, 1.0, 1.0, 0).IsCircle(), 0);
    // IsCircle goes by equal angles: 0 to 2 pi spans a turn too, yet is not counted.
    EXPECT_EQ(VArcAng(VPt{}, 1, 0.0, 2 * kPi, 1).IsCircle(), 0);
}

TEST(VArc, FromEndsRadiusAndSide)
{
    // Exactly a diameter apart: a half circle, a quarter turn from the start.
    const VArc left(VPt{0, 0}, VPt{10, 0}, 5.0, 1);
    // The centre is (5, 0) and the start lies at angle pi; a quarter turn to the left leads to 3
    // pi / 2, hence y = -5. The negative radius below takes the other side.
    ExpectPt(left.mid, 5, -5);
    EXPECT_EQ(left.IsTurnLeft(), 1);
    const VArc right(VPt{0, 0}, VPt{10, 0}, -5.0, 1);
    ExpectPt(right.mid, 5, 5);
    EXPECT_EQ(right.IsTurnLeft(), 0);
    // Radius 2 cannot span ends 10 apart; the mid-point then falls on the middle of the chord.
    const VArc far(VPt{0, 0}, VPt{10, 0}, 2.0, 1);
    ExpectPt(far.mid, 5, 0);
    const VArc small(VPt{0, 0}, VPt{10, 0}, 10.0, 0);
    EXPECT_NEAR(small.GetR(), 10, 1e-9);
    EXPECT_EQ(small.IsTurnLeft(), 1);
    EXPECT_NEAR(VGetDist(small.GetCenter().x, small.GetCenter().y, small.mid.x, small.mid.y), 10, 1e-9);
}

TEST(VArc, EqualityIgnoresTheWayRound)
{
    const VPt a{5, 0}, m{0, 5}, b{-5, 0};
    EXPECT_EQ(VArc(a, m, b) == VArc(b, m, a), 1);
    EXPECT_EQ(VArc(a, m, b) == VArc(a, VPt{0, -5}, b), 0);
    EXPECT_EQ(VArc(a, m, b) == VArcAng(VPt{}, 5, 0, kPi, 1), 1);
    EXPECT_EQ(VArcAng(VPt{}, 5, 0, kPi, 1) == VArcAng(VPt{}, 5, kPi, 0, 0), 1);
}

TEST(VArc, TrimAndExtend)
{
    VArc arc(VPt{5, 0}, VPt{0, 5}, VPt{-5, 0});
    const VArc orig = arc;
    arc.ChgStart(0.0);
    arc.ChgEnd(0.0);
    EXPECT_EQ(arc == orig, 1);
    // The argument is a length along the arc, not an angle: 5 pi / 4 at radius 5 is a turn of pi /
    // 4. A positive length trims, so the start moves to pi / 4 and the mid-point to 5 pi / 8; the
    // negative one below extends the arc back.
    arc.ChgStart(5 * kPi / 4);
    ExpectPt(arc.start, 5 * std::cos(kPi / 4), 5 * std::sin(kPi / 4));
    ExpectPt(arc.mid, 5 * std::cos(5 * kPi / 8), 5 * std::sin(5 * kPi / 8));
    arc.ChgStart(-5 * kPi / 4);
    ExpectPt(arc.start, 5, 0);
    ExpectPt(arc.mid, 0, 5);

    // Trimmed to the ray through a point inside the sweep; extended to one outside it.
    VArc t = orig;
    t.ChgEnd(VPt{0, 1});
    ExpectPt(t.end, 0, 5);
    VArc x = orig;
    x.ChgStart(VPt{1, -1});
    ExpectPt(x.start, 5 * std::cos(-kPi / 4), 5 * std::sin(-kPi / 4));
    // The start backs up to the ray at -pi / 4, so the sweep grows from pi to 5 pi / 4.
    EXPECT_NEAR(x.GetInAngle(), 5 * kPi / 4, 1e-9);
    EXPECT_EQ(x.IsTurnLeft(), 1);

    // A zero-length arc has nothing to move along.
    VArc dot(VPt{1, 1}, VPt{1, 1}, VPt{1, 1});
    dot.ChgStart(2.0);
    ExpectPt(dot.start, 1, 1);
}

TEST(VArcAng, SwapFlipsTheDirection)
{
    VGMatrix g;
    g.swapXY = 1;
    const VArcAng a(VPt{1, 2}, 3.0, 0.2, 1.4, 1);
    VArcAng b = a;
    // Swapping x and y mirrors the plane, which reverses the direction of turning; MatrixPU with
    // the same matrix undoes it.
    b.MatrixUP(g);
    EXPECT_EQ(b.ccw, 0);
    b.MatrixPU(g);
    EXPECT_EQ(b.ccw, 1);
    EXPECT_NEAR(b.sa, a.sa, 1e-9);
    EXPECT_NEAR(b.ea, a.ea, 1e-9);
    EXPECT_NEAR(b.radius, a.radius, 1e-9);
    EXPECT_EQ(b == a, 1);
}

TEST(VCircle, ThreePointForms)
{
    const VCir3Pt c(VPt{1, 2}, 3.0);
    ExpectPt(c.p1, -2, 2);
    ExpectPt(c.p2, 1, 5);
    ExpectPt(c.p3, 4, 2);
    const VCircle back(c);
    ExpectPt(back.center, 1, 2);
    EXPECT_NEAR(back.radius, 3, 1e-12);
    EXPECT_EQ(back == c, 1);

    // Collinear points have no circle: the centre (0, 0) and radius 0.
    const VCir3Pt line(VPt{0, 0}, VPt{1, 1}, VPt{2, 2});
    EXPECT_EQ(line.GetR(), 0.0);
    // Without a circle GetCenter leaves the caller's point untouched, so it must be set
    // beforehand.
    VPt out{7, 7};
    line.GetCenter(&out);
    ExpectPt(out, 7, 7);
    const VCircle fromLine(line);
    EXPECT_EQ(fromLine.radius, 0.0);
    ExpectPt(fromLine.center, 0, 0);
    // A three-point arc on one line takes the middle of its ends as centre.
    ExpectPt(VArc(VPt{0, 0}, VPt{1, 1}, VPt{2, 2}).GetCenter(), 1, 1);

    VGMatrix g;
    g.Scale(2.0);
    VCircle s(VPt{1, 0}, 3.0);
    s.MatrixUP(g);
    EXPECT_NEAR(s.radius, 6.0, 1e-12);
}

TEST(VArcs, Records)
{
    VTestBytes circle;
    circle.u8(1).pt(1, 2).f64(3);
    EXPECT_EQ(VTestRecord(VCircle(1, 2, 3)), circle.b);
    EXPECT_EQ(circle.b.size(), 26u);

    VTestBytes arc;
    arc.u8(1).pt(5, 0).pt(-5, 0).pt(0, 5); // start, end, mid-point
    // The constructor takes the mid-point second, but the record stores it last.
    const VArc a(VPt{5, 0}, VPt{0, 5}, VPt{-5, 0});
    EXPECT_EQ(VTestRecord(a), arc.b);
    EXPECT_EQ(arc.b.size(), 52u);
    auto ra = VTestReadRecord<VArc>(arc.b);
    ASSERT_TRUE(ra);
    ExpectPt(ra->mid, 0, 5, 0);

    VTestBytes ang;
    ang.u8(1).pt(1, 2).f64(3).f64(0.25).f64(1.5).u8(0);
    EXPECT_EQ(VTestRecord(VArcAng(VPt{1, 2}, 3, 0.25, 1.5, 0)), ang.b);
    EXPECT_EQ(ang.b.size(), 43u);
    EXPECT_EQ(VArcAng().DataSize(), 49u);
    EXPECT_EQ(VCircle().DataSize(), 25u);

    std::vector<BYTE> bad = arc.b;
    bad[0] = 2;
    EXPECT_FALSE(VTestReadRecord<VArc>(bad));
    bad = arc.b;
    // Byte 1, right after the version, is the marker that opens the first point.
    bad[1] = 0;
    EXPECT_FALSE(VTestReadRecord<VArc>(bad));
}
