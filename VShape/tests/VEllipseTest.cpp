/*
 * Checks tilted ellipses and elliptical arcs against plain ellipse geometry, so a wrong
 * constructor, outline or transform shows up as a point off the curve. The drawn outlines and the
 * transformed ellipses go through OffCurve, which needs nothing from the classes but centre,
 * semi-axes and tilt. Transform tests take the arc's end points first, map them as bare points,
 * and compare them with the ends of the mapped arc. The last test fixes the record bytes and which
 * leading bytes the readers accept.
 */
#include "VShapeTestUtil.h"

#include "VEllipse.h"
#include "VGMatrix.h"
#include "VGeom.h"
#include "VPoly.h"
#include "VPtBuff.h"
#include "VRect.h"
#include "VRectAng.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace {
const double kPi = 3.141592653589793;

void ExpectPt(const VPt& p, double x, double y, double tol = 1e-9)
{
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
}

// How far a point lies off the ellipse of semi-axes a, b and tilt t about c, as a ratio.
double OffCurve(const VPt& p, const VPt& c, double a, double b, double t)
{
    // Turning the offset back by t lines the axes up with u and v, where points on the curve give
    // u²/a² + v²/b² = 1. The result is a ratio of squares, not a distance: a point 1% too far out
    // along an axis gives 1.01² - 1, about 0.02.
    const double dx = p.x - c.x, dy = p.y - c.y;
    const double u = dx * std::cos(t) + dy * std::sin(t), v = -dx * std::sin(t) + dy * std::cos(t);
    return std::fabs(u * u / (a * a) + v * v / (b * b) - 1);
}
} // namespace

TEST(VEllipse, AxesFromCentre)
{
    const VPt c{3, 4};
    const VEllipse e(c, 10, 5, 0);
    // The corners span the box before tilting: 3 - 10 = -7 and 4 - 5 = -1, up to 13 and 9. The
    // radii read back below must not change with the tilt.
    ExpectPt(e.corner1, -7, -1);
    ExpectPt(e.corner2, 13, 9);
    EXPECT_NEAR(e.GetR1(), 10, 1e-12);
    EXPECT_NEAR(e.GetR2(), 5, 1e-12);
    const VEllipse t(c, 10, 5, kPi / 2);
    EXPECT_NEAR(t.GetR1(), 10, 1e-9);
    EXPECT_NEAR(t.GetR2(), 5, 1e-9);
    EXPECT_NEAR(t.tilt, kPi / 2, 1e-12);
    ExpectPt(t.GetCenter(), 3, 4);
}

TEST(VEllipse, OutlineStartsAtTheSecondAxis)
{
    const VPt c{3, 4};
    const VEllipse e(c, 10, 5, 0.3);
    VPtBuff pts;
    // A pitch of 123 is longer than the whole outline, about 48, yet the outline must still have
    // more than 20 points.
    ASSERT_EQ(e.GetPolyPitch(&pts, 123.0), 1);
    ASSERT_GT(pts.GetNum(), 20);
    const VPt first = *pts.Get(0), last = *pts.Get(pts.GetNum() - 1);
    ExpectPt(first, last.x, last.y);
    // The outline begins a quarter turn past the first axis, at the centre plus 5 · (-sin 0.3, cos
    // 0.3), and its last point repeats the first.
    ExpectPt(first, 3 - 5 * std::sin(0.3), 4 + 5 * std::cos(0.3));
    for (int i = 0; i < pts.GetNum(); ++i) EXPECT_LT(OffCurve(*pts.Get(i), c, 10, 5, 0.3), 1e-9);

    // A zero semi-axis makes the outline fail with 0. A VPoly passed in is emptied even so: the
    // point added beforehand is gone.
    VEllipse flat(c, 10, 0, 0);
    VPtBuff none;
    EXPECT_EQ(flat.GetPolyPitch(&none, 1.0), 0);
    EXPECT_EQ(none.GetNum(), 0);
    VPoly poly;
    poly.AddPt(1, 1);
    EXPECT_EQ(flat.GetPolyPitch(&poly, 1.0), 0);
    EXPECT_EQ(poly.GetPtNum(), 0);
}

TEST(VEllipseArc, WholeEllipseAndDirections)
{
    const VEllipseArc whole(VRect(0, 0, 20, 10));
    EXPECT_EQ(whole.sa, 0.0);
    EXPECT_EQ(whole.dir, 1);
    EXPECT_EQ(whole.pitch, 1.0);
    VPtBuff pts;
    ASSERT_EQ(whole.GetPolyPitch(&pts, 1.0), 1);
    ExpectPt(*pts.Get(0), 20, 5);
    ExpectPt(*pts.Get(pts.GetNum() - 1), 20, 5);

    // Counter-clockwise from 0 to pi/2, and clockwise the other way round, are the same arc.
    const VPt c{0, 0};
    // Equality ignores the direction, while GetStart and the order of the outline points follow
    // it: with dir 0 the arc starts at (0, 5).
    const VEllipseArc ccw(c, 10, 5, 0.0, kPi / 2, 1, 0.0);
    const VEllipseArc cw(c, 10, 5, kPi / 2, 0.0, 0, 0.0);
    EXPECT_EQ(ccw == cw, 1);
    ExpectPt(ccw.GetStart(), 10, 0);
    ExpectPt(ccw.GetEnd(), 0, 5);
    ExpectPt(cw.GetStart(), 0, 5);
    VPtBuff back;
    ASSERT_EQ(cw.GetPolyPitch(&back, 1.0), 1);
    ExpectPt(*back.Get(0), 0, 5);
    ExpectPt(*back.Get(back.GetNum() - 1), 10, 0);
    // The start point lies on the ray at the start angle.
    const VEllipseArc ray(c, 10, 5, kPi / 4, kPi, 1, 0.0);
    // Arc angles are measured as seen from the centre and are not the ellipse's parameter. At pi/4
    // the start is about (4.47, 4.47), since 20/100 + 20/25 = 1; the parameter pi/4 would give
    // (7.07, 3.54), which lies at about 27 degrees.
    const VPt s = ray.GetStart();
    EXPECT_NEAR(std::atan2(s.y, s.x), kPi / 4, 1e-9);
    EXPECT_LT(OffCurve(s, c, 10, 5, 0), 1e-12);
}

// A mirror keeps the arc on the same points of its image and turns its direction.
TEST(VEllipseArc, TransformsKeepTheEnds)
{
    const VEllipseArc a(VPt{5, 5}, 10, 4, 0.3, 2.0, 1, 0.4);
    const VPt s = a.GetStart(), e = a.GetEnd();
    VMatrix m;
    m.MirrorX(0);
    m.Move(3, 1);
    VEllipseArc t = a * m;
    VPt ws = s, we = e;
    m.ConvXY(&ws.x, &ws.y);
    m.ConvXY(&we.x, &we.y);
    ExpectPt(t.GetStart(), ws.x, ws.y, 1e-9);
    ExpectPt(t.GetEnd(), we.x, we.y, 1e-9);
    EXPECT_EQ(t.dir, 0);

    VGMatrix g;
    g.swapXY = 1;
    VEllipseArc u = a;
    u.MatrixUP(g);
    // The swap exchanges x and y, so the start must come out as (s.y, s.x); MatrixPU with the same
    // matrix then has to restore an equal arc.
    ExpectPt(u.GetStart(), s.y, s.x, 1e-9);
    u.MatrixPU(g);
    EXPECT_EQ(u == a, 1);
}

// Any affine map, shears and unequal scales across a tilted ellipse included: the image of every
// point of the ellipse lies on the ellipse taken through the map, and an arc keeps its ends and
// its middle on the image. Seeded random ellipses and maps; the ellipse's points by its own
// parameter form, not the class's.
TEST(VEllipse, EveryAffineMapGivesTheImageEllipse)
{
    std::mt19937 rng(125);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    for (int round = 0; round < 300; ++round) {
        const VPt c{50 * u(rng), 50 * u(rng)};
        const double a = 1 + 20 * std::fabs(u(rng)), b = 1 + 20 * std::fabs(u(rng)), t = kPi * u(rng);
        VMatrix m(3 * u(rng), 3 * u(rng), 3 * u(rng), 3 * u(rng), 100 * u(rng), 100 * u(rng));
        // A determinant near zero squeezes the image almost to a line, and OffCurve divides by the
        // squares of its semi-axes.
        if (std::fabs(m.m11 * m.m22 - m.m12 * m.m21) < 0.05) continue;
        // Every third round that gets here uses a 2:1 stretch combined with a turn by the
        // ellipse's own angle. Its determinant is 2, so it needs no second check against flat
        // maps.
        if (round % 3 == 0)
            m = VMatrix(2, 0, 0, 1, 0, 0) * VMatrix(std::cos(t), -std::sin(t), std::sin(t), std::cos(t), 0, 0);
        const VEllipse e = VEllipse(c, a, b, t) * m;
        const VPt ec = e.GetCenter();
        const double ea = e.GetR1(), eb = e.GetR2(), et = e.tilt;
        double worst = 0;
        for (int k = 0; k < 36; ++k) {
            const double s = 2 * kPi * k / 36;
            VPt p{c.x + a * std::cos(s) * std::cos(t) - b * std::sin(s) * std::sin(t),
                  c.y + a * std::cos(s) * std::sin(t) + b * std::sin(s) * std::cos(t)};
            m.ConvXY(&p.x, &p.y);
            worst = std::max(worst, OffCurve(p, ec, ea, eb, et));
        }
        EXPECT_LT(worst, 1e-9) << "round " << round;

        const double sa = 0.3 + u(rng), sweep = 1 + 2 * std::fabs(u(rng));
        // The two points lie one unit from the centre, in general not on the ellipse, so the
        // expected ends are read from the arc and not from them. The sweep stays between 1 and 3
        // radians, less than half a turn.
        const VEllipseArc arc(c, a, b, VPt{c.x + std::cos(sa), c.y + std::sin(sa)},
                              VPt{c.x + std::cos(sa + sweep), c.y + std::sin(sa + sweep)}, 1, t);
        VPt ws = arc.GetStart(), we = arc.GetEnd();
        m.ConvXY(&ws.x, &ws.y);
        m.ConvXY(&we.x, &we.y);
        const VEllipseArc ta = arc * m;
        ExpectPt(ta.GetStart(), ws.x, ws.y, 1e-7);
        ExpectPt(ta.GetEnd(), we.x, we.y, 1e-7);
        EXPECT_LT(OffCurve(ta.GetStart(), ta.GetCenter(), ta.GetR1(), ta.GetR2(), ta.tilt), 1e-9) << round;
        // A mirroring map turns the arc's direction.
        EXPECT_EQ(ta.dir, m.m11 * m.m22 - m.m12 * m.m21 > 0 ? 1 : 0) << round;
    }
}

TEST(VEllipse, AssignmentKeepsOrSetsThePitch)
{
    VEllipseArc a;
    a.pitch = 7;
    // Assigning a rectangle replaces the shape but keeps the pitch of 7, whereas constructing from
    // a rectangle sets it to 1.
    a = VRect(0, 0, 4, 2);
    EXPECT_EQ(a.pitch, 7.0);
    EXPECT_EQ(VEllipseArc(VRect(0, 0, 4, 2)).pitch, 1.0);
    VEllipse e(0, 0, 4, 2, 0);
    e.InflateRect(1, 1, 1, 1);
    EXPECT_NEAR(e.GetR1(), 3, 1e-12);
    EXPECT_NEAR(e.GetR2(), 2, 1e-12);
    // Exchanged corners and a tilt of one full turn describe the same ellipse, so they must
    // compare equal.
    EXPECT_EQ(VEllipse(0, 0, 4, 2, 0) == VEllipse(4, 2, 0, 0, 2 * kPi), 1);
}

TEST(VEllipse, Records)
{
    VEllipse e(1, 2, 3, 4, 0.5);
    e.pitch = 2;
    VTestBytes ew;
    // The 51 bytes are a leading byte, two points of 17 bytes and two doubles. DataSize reports
    // two fewer.
    ew.u8(1).pt(1, 2).pt(3, 4).f64(0.5).f64(2);
    ASSERT_EQ(VTestRecord(e), ew.b);
    EXPECT_EQ(ew.b.size(), 51u);
    EXPECT_EQ(e.DataSize(), 49u);

    VEllipseArc a(1, 2, 3, 4, 0.25, 1.5, 0, 0.5);
    VTestBytes aw;
    // The tilt is stored ahead of the two angles, although the constructor takes it last.
    aw.u8(2).pt(1, 2).pt(3, 4).f64(0.5).f64(0.25).f64(1.5).u8(0).f64(1);
    ASSERT_EQ(VTestRecord(a), aw.b);
    EXPECT_EQ(aw.b.size(), 68u);
    EXPECT_EQ(a.DataSize(), 66u);
    auto r = VTestReadRecord<VEllipseArc>(aw.b);
    ASSERT_TRUE(r);
    EXPECT_EQ(*r == a, 1);
    // The arc reader accepts leading bytes 1 and 2 and refuses 3, while the ellipse reader refuses
    // 2.
    aw.b[0] = 1;
    EXPECT_TRUE(VTestReadRecord<VEllipseArc>(aw.b));
    aw.b[0] = 3;
    EXPECT_FALSE(VTestReadRecord<VEllipseArc>(aw.b));
    ew.b[0] = 2;
    EXPECT_FALSE(VTestReadRecord<VEllipse>(ew.b));
}
