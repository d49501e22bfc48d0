// The feet on the three alignments: the worked examples, and random points of every direction and
// offset against independent computations written here: the projection on the line, the circle
// by its centre, and the clothoid traced by integrating its tangent (the Fresnel integrals) with
// its foot found by a dense scan and bisection of the tangential component.

#include "VertCalc.h"
#include "CrossTestUtil.h"
#include "VertData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using crosstest::kPi;

namespace {

double Deg(double d) { return d * kPi / 180.0; }

// The foot of p on the traced curve: the first change of sign, from the start on, of the
// component of p - C(L) along the tangent, in steps of step up to lmax; -1 for a point behind the
// start (beyond the angle tolerance) or without a change of sign.
double ScannedFoot(const crosstest::CloTrace& trace, const VPt& s, const VPt& p, double lmax, double step)
{
    auto g = [&](double L) {
        const VPt q = trace.At(L);
        const double a = trace.Dir(L);
        return (p.x - q.x) * std::cos(a) + (p.y - q.y) * std::sin(a);
    };
    const double r0 = std::hypot(p.x - s.x, p.y - s.y);
    if (g(0.0) < -std::sin(Deg(VVERT_ANGLE_TOL_DEG)) * r0) return -1.0;
    return crosstest::FirstRoot(g, lmax, step);
}

} // namespace

TEST(VertCalc, LineExamples)
{
    struct Case {
        double dirDeg, px, py, fx, fy, dist, offset;
    };
    const double h = 5.0 * std::sqrt(2.0);
    const Case cases[] = {
        {45, 10, 0, 5, 5, h, -h},       {45, 0, 10, 5, 5, h, h},       {90, 5, 20, 0, 20, 20, -5},
        {270, -5, -20, 0, -20, 20, -5}, {180, -30, 1, -30, 0, 30, -1}, {0, -4, 3, -4, 0, -4, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dirDeg);
        const VVertFoot f = VVertFootOnLine(VPt{0, 0}, Deg(c.dirDeg), VPt{c.px, c.py});
        ASSERT_TRUE(f.found);
        EXPECT_NEAR(f.foot.x, c.fx, 1e-9);
        EXPECT_NEAR(f.foot.y, c.fy, 1e-9);
        EXPECT_NEAR(f.dist, c.dist, 1e-9);
        EXPECT_NEAR(f.offset, c.offset, 1e-9);
    }
}

TEST(VertCalc, StationChainage)
{
    VertLData e;
    EXPECT_DOUBLE_EQ(e.Chainage("3+12.5"), 72.5);
    EXPECT_DOUBLE_EQ(e.Chainage("12"), 240.0);
    EXPECT_DOUBLE_EQ(e.Chainage(""), 0.0);
    EXPECT_EQ(VVertStationLabel("12+0"), CString("№12"));
    EXPECT_EQ(VVertStationLabel("12+5.5"), CString("№12+5.5"));
    EXPECT_TRUE(VVertStationLabel("").IsEmpty());
}

TEST(VertCalc, CircleExamples)
{
    const VPt o{0, 0};
    VVertFoot f = VVertFootOnCircle(o, 0.0, 100, 1, VPt{100, 100});
    ASSERT_TRUE(f.found);
    EXPECT_NEAR(f.foot.x, 100, 1e-9);
    EXPECT_NEAR(f.foot.y, 100, 1e-9);
    EXPECT_NEAR(f.offset, 0, 1e-9);
    EXPECT_NEAR(f.dist, 157.0796, 5e-5);
    f = VVertFootOnCircle(o, 0.0, 100, 1, VPt{0, 50});
    EXPECT_NEAR(f.offset, 50, 1e-9);
    EXPECT_NEAR(f.dist, 0, 1e-9);
    f = VVertFootOnCircle(o, 0.0, 100, -1, VPt{0, -50});
    EXPECT_NEAR(f.offset, -50, 1e-9);
    EXPECT_NEAR(f.dist, 0, 1e-9);
    // Just behind the start: nearly the whole circle along.
    f = VVertFootOnCircle(o, 0.0, 100, 1, VPt{-1, 0});
    EXPECT_GT(f.dist, 2 * kPi * 100 - 1.1);
    // The centre has no foot.
    EXPECT_FALSE(VVertFootOnCircle(o, 0.0, 100, 1, VPt{0, 100}).found);
}

// Every direction, both sides, offsets inside and outside: the foot lies on the circle on the
// ray from the centre through the point, and the distance walks there from the start.
TEST(VertCalc, CircleRandomAgainstCentre)
{
    std::mt19937 rng(73);
    std::uniform_real_distribution<double> U(0, 1);
    for (int i = 0; i < 2000; ++i) {
        const VPt s{U(rng) * 2000 - 1000, U(rng) * 2000 - 1000};
        const double dir = U(rng) * 2 * kPi, R = 1 + U(rng) * 999, side = U(rng) < 0.5 ? 1 : -1;
        const double t = U(rng) * 2 * kPi, r = U(rng) * 3 * R;
        const VPt c{s.x + R * std::cos(dir + side * kPi / 2), s.y + R * std::sin(dir + side * kPi / 2)};
        const VPt p{c.x + r * std::cos(t), c.y + r * std::sin(t)};
        const VVertFoot f = VVertFootOnCircle(s, dir, R, side, p);
        if (r < 1e-6) continue;
        ASSERT_TRUE(f.found);
        EXPECT_NEAR(std::hypot(f.foot.x - c.x, f.foot.y - c.y), R, 1e-7 * R);
        EXPECT_NEAR(f.offset, (R - r) * side, 1e-7 * R);
        const VPt back = VVertCircleAt(s, dir, R, side, f.dist);
        EXPECT_NEAR(back.x, f.foot.x, 1e-6 * R);
        EXPECT_NEAR(back.y, f.foot.y, 1e-6 * R);
        EXPECT_GE(f.dist, 0.0);
        EXPECT_LT(f.dist, 2 * kPi * R + 1e-9);
    }
}

TEST(VertCalc, ClothoidExamples)
{
    const VPt o{0, 0};
    VVertFoot f = VVertFootOnClothoid(o, 0.0, 100, 1, VPt{48.67518, 12.00299});
    ASSERT_TRUE(f.found);
    EXPECT_NEAR(f.dist, 50.0, 5e-5);
    EXPECT_NEAR(f.foot.x, 49.92193, 5e-6);
    EXPECT_NEAR(f.foot.y, 2.08101, 5e-6);
    EXPECT_NEAR(f.offset, 10.0, 5e-5);
    f = VVertFootOnClothoid(o, 0.0, 100, -1, VPt{48.67518, -12.00299});
    ASSERT_TRUE(f.found);
    EXPECT_NEAR(f.foot.y, -2.08101, 5e-6);
    EXPECT_NEAR(f.offset, -10.0, 5e-5);
    f = VVertFootOnClothoid(o, 0.0, 100, 1, VPt{0, 10});
    ASSERT_TRUE(f.found);
    EXPECT_EQ(f.dist, 0.0);
    EXPECT_NEAR(f.offset, 10.0, 1e-12);
    // Behind the start: none.
    EXPECT_FALSE(VVertFootOnClothoid(o, 0.0, 100, 1, VPt{-1, 5}).found);
    EXPECT_FALSE(VVertFootOnClothoid(o, 0.0, 0.0, 1, VPt{10, 5}).found);
    // On the curve itself: offset 0 at every length, the start included.
    for (double L : {0.0, 1e-3, 0.5, 10.0, 100.0, 199.9, 200.0}) {
        SCOPED_TRACE(L);
        const VPt on = VVertClothoidAt(VPt{10, 20}, 1.0, 100, 1, L);
        f = VVertFootOnClothoid(VPt{10, 20}, 1.0, 100, 1, on);
        ASSERT_TRUE(f.found);
        EXPECT_NEAR(f.dist, L, 1e-6);
        EXPECT_NEAR(f.offset, 0.0, 1e-9);
    }
}

// Random starts, directions, sides and parameters; points off the traced curve at lengths up to
// 2A and offsets -50 to 50 (0 and the ends included), against the scanned foot.
TEST(VertCalc, ClothoidRandomAgainstTracedCurve)
{
    std::mt19937 rng(2026);
    std::uniform_real_distribution<double> U(0, 1);
    int found = 0, compared = 0;
    for (int i = 0; i < 400; ++i) {
        const VPt s{U(rng) * 200 - 100, U(rng) * 200 - 100};
        const double dir = U(rng) * 2 * kPi, A = 60 + U(rng) * 240, side = U(rng) < 0.5 ? 1 : -1;
        double L0 = U(rng) * 2 * A;
        double off = U(rng) * 100 - 50;
        if (i % 10 == 0) off = 0;
        if (i % 10 == 1) L0 = U(rng) * 0.01;
        if (i % 10 == 2) L0 = 2 * A - U(rng) * 0.01;
        const double lmax = VVertClothoidSearchLength(A);
        const crosstest::CloTrace trace(s, A, dir, side, lmax, A / 200);
        const VPt c = trace.At(L0);
        const double phi = trace.Dir(L0);
        const VPt p{c.x - off * std::sin(phi), c.y + off * std::cos(phi)};
        const double expect = ScannedFoot(trace, s, p, lmax, 0.002 * A);
        const VVertFoot f = VVertFootOnClothoid(s, dir, A, side, p);
        SCOPED_TRACE(testing::Message() << "case " << i << " A " << A << " L0 " << L0 << " off " << off);
        ASSERT_EQ(f.found, expect >= 0.0);
        if (!f.found) continue;
        ++found;
        EXPECT_NEAR(f.dist, expect, 1e-6 * A);
        const VPt q = trace.At(f.dist);
        EXPECT_NEAR(f.foot.x, q.x, 1e-6 * A);
        EXPECT_NEAR(f.foot.y, q.y, 1e-6 * A);
        const double a = trace.Dir(f.dist);
        const double right = (p.y - q.y) * std::cos(a) - (p.x - q.x) * std::sin(a);
        EXPECT_NEAR(f.offset, right, 1e-6 * A);
        if (std::fabs(expect - L0) < 1e-6 * A) {
            ++compared;
            EXPECT_NEAR(f.offset, off, 1e-5 * A);
        }
    }
    EXPECT_GT(found, 200);
    EXPECT_GT(compared, 150);
}

// Points anywhere within three parameters of the start, behind it and on the inner side of the
// spiral included: a foot exactly where the traced curve's scan finds the first one, none where
// it finds none.
TEST(VertCalc, ClothoidRandomPointsAnywhere)
{
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> U(0, 1);
    int found = 0, none = 0;
    for (int i = 0; i < 300; ++i) {
        const VPt s{U(rng) * 200 - 100, U(rng) * 200 - 100};
        const double dir = U(rng) * 2 * kPi, A = 20 + U(rng) * 300, side = U(rng) < 0.5 ? 1 : -1;
        const VPt p{s.x + (U(rng) * 6 - 3) * A, s.y + (U(rng) * 6 - 3) * A};
        const double lmax = VVertClothoidSearchLength(A);
        const crosstest::CloTrace trace(s, A, dir, side, lmax, A / 200);
        const double expect = ScannedFoot(trace, s, p, lmax, 0.001 * A);
        const VVertFoot f = VVertFootOnClothoid(s, dir, A, side, p);
        SCOPED_TRACE(testing::Message() << "case " << i);
        ASSERT_EQ(f.found, expect >= 0.0);
        if (!f.found) {
            ++none;
            continue;
        }
        ++found;
        EXPECT_NEAR(f.dist, expect, 1e-6 * A);
    }
    EXPECT_GT(found, 100);
    EXPECT_GT(none, 50);
}

// 計算 on the elements: the ends of the curves, and the inputs that cannot be computed with stop
// with a message and leave nothing computed.
TEST(VertCalc, ComputeEndsAndRefusals)
{
    VertAData a;
    a.fix[VERT_FIX_START].flags = VERT_FIX_ANGLE;
    a.fix[VERT_FIX_START].station = "0+0";
    a.fix[VERT_FIX_END].station = "7+17.0796327";
    a.rows.resize(3);
    a.rows[0].x = 100, a.rows[0].y = 100, a.rows[0].flags = VERT_ROW_GIVEN;
    a.rows[1].x = 0, a.rows[1].y = 100, a.rows[1].flags = VERT_ROW_GIVEN, a.rows[1].name = "C";
    a.rows[2].flags = VERT_ROW_DONE;
    VVertOutcome out = a.Compute();
    EXPECT_EQ(out.ran, 1);
    EXPECT_TRUE(a.IsCalc());
    EXPECT_NEAR(a.fix[VERT_FIX_END].x, 100, 1e-6);
    EXPECT_NEAR(a.fix[VERT_FIX_END].y, 100, 1e-6);
    EXPECT_TRUE(a.rows[0].IsDone());
    EXPECT_EQ(a.rows[0].station, CString("7+17.08"));
    // The centre: a message naming the point, the row not computed; a row not given loses its bit.
    EXPECT_FALSE(a.rows[1].IsDone());
    EXPECT_NE(out.message.Find("C"), -1);
    EXPECT_FALSE(a.rows[2].IsDone());
    a.param = 0;
    out = a.Compute();
    EXPECT_EQ(out.ran, 0);
    EXPECT_FALSE(out.message.IsEmpty());
    EXPECT_FALSE(a.IsCalc());

    VertCData c;
    c.fix[VERT_FIX_START] = {0, "BC", 0, "0+0", 5, 6, 0.3, VERT_FIX_ANGLE};
    out = c.Compute();
    EXPECT_EQ(out.ran, 1);
    EXPECT_TRUE(c.IsEndShown());
    EXPECT_NEAR(c.fix[VERT_FIX_END].x, 5, 1e-12);
    EXPECT_NEAR(c.fix[VERT_FIX_END].angle, 0.3, 1e-12);
    c.param = 0;
    EXPECT_EQ(c.Compute().ran, 0);
    EXPECT_FALSE(c.IsEndShown());
    c.param = 100;
    c.interval = 0;
    out = c.Compute();
    EXPECT_EQ(out.ran, 0);
    EXPECT_FALSE(c.IsCalc());

    // The line takes its direction from the IP.
    VertLData l;
    l.fix[VERT_FIX_IP].x = 10, l.fix[VERT_FIX_IP].y = 10;
    l.rows.resize(1);
    l.rows[0].x = 10, l.rows[0].flags = VERT_ROW_GIVEN;
    l.fix[VERT_FIX_START].station = "1";
    EXPECT_EQ(l.Compute().ran, 1);
    EXPECT_NEAR(l.fix[VERT_FIX_START].angle, kPi / 4, 1e-12);
    EXPECT_NEAR(l.rows[0].offset, -std::sqrt(50.0), 1e-12);
    EXPECT_EQ(l.rows[0].station, CString("1+7.071"));
}
