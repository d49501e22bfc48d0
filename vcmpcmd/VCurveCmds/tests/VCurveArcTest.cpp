// The arc constructions: the worked examples of the arc by radius and of the arc parallel, and
// an independent check on random chords and radii that both ends lie on the circle of radius
// |r|, the mid lies on the arc, and the arc is short or long and turns the way asked.

#include "VCurveArc.h"

#include "VGDist.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

void ExpectPt(const VPt& a, double x, double y, double tol = 1e-9)
{
    EXPECT_NEAR(a.x, x, tol);
    EXPECT_NEAR(a.y, y, tol);
}

// The circle through three points, computed here from the perpendicular bisectors.
bool Circle(const VPt& a, const VPt& b, const VPt& c, VPt* centre, double* r)
{
    const double d = 2.0 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
    if (std::fabs(d) < 1e-12) return false;
    const double a2 = a.x * a.x + a.y * a.y, b2 = b.x * b.x + b.y * b.y, c2 = c.x * c.x + c.y * c.y;
    centre->x = (a2 * (b.y - c.y) + b2 * (c.y - a.y) + c2 * (a.y - b.y)) / d;
    centre->y = (a2 * (c.x - b.x) + b2 * (a.x - c.x) + c2 * (b.x - a.x)) / d;
    *r = std::hypot(a.x - centre->x, a.y - centre->y);
    return true;
}

// The counter-clockwise sweep from angle a to angle b, in [0, 2pi).
double Ccw(double a, double b)
{
    double s = std::fmod(b - a, 2.0 * M_PI);
    return s < 0 ? s + 2.0 * M_PI : s;
}

} // namespace

TEST(CurveArc, ArcByRadiusExamples)
{
    const double s3 = std::sqrt(3.0);
    struct Row {
        VPt s, e;
        double r;
        int large;
        double mx, my;
    } rows[] = {
        {{0, 0}, {2, 0}, 2, 0, 1, s3 - 2},  // short, counter-clockwise: centre (1, sqrt 3)
        {{0, 0}, {2, 0}, -2, 0, 1, 2 - s3}, // reversed
        {{0, 0}, {2, 0}, 2, 1, 1, -2 - s3}, // large: centre (1, -sqrt 3)
        {{0, 0}, {10, 0}, 5, 0, 5, -5},     // a half circle
        {{0, 0}, {10, 0}, -5, 0, 5, 5},
    };
    for (const Row& r : rows) {
        VArc arc;
        ASSERT_EQ(VCurveArcBySER(r.s, r.e, r.r, r.large, &arc), 1) << r.r;
        ExpectPt(arc.mid, r.mx, r.my);
        ExpectPt(arc.start, r.s.x, r.s.y);
        ExpectPt(arc.end, r.e.x, r.e.y);
    }
    VArc arc;
    EXPECT_EQ(VCurveArcBySER({0, 0}, {10, 0}, 4.9, 0, &arc), 0);
    ExpectPt(arc.mid, 5, 0);
    EXPECT_EQ(VCurveArcBySER({0, 0}, {10, 0}, 0.0, 0, &arc), 0);
    EXPECT_EQ(VCurveArcBySER({3, 3}, {3, 3}, 2.0, 0, &arc), 0);
}

// Random chords and radii under a fixed seed: the ends on the circle of radius |r|, the mid on
// the arc between them, the sweep below or above a half turn as asked, the turn by the sign.
TEST(CurveArc, ArcByRadiusHoldsOnRandomChords)
{
    std::mt19937 gen(20261217);
    std::uniform_real_distribution<double> coord(-1000.0, 1000.0);
    std::uniform_real_distribution<double> factor(0.5001, 20.0);
    for (int i = 0; i < 2000; ++i) {
        const VPt s{coord(gen), coord(gen)}, e{coord(gen), coord(gen)};
        const double d = VGGetDist(s, e);
        if (d < 1e-3) continue;
        const double r = d * factor(gen) * (i % 2 ? -1.0 : 1.0);
        const int large = (i / 2) % 2;
        VArc arc;
        ASSERT_EQ(VCurveArcBySER(s, e, r, large, &arc), 1);
        VPt c;
        double R;
        ASSERT_TRUE(Circle(arc.start, arc.mid, arc.end, &c, &R)) << i;
        const double tol = 1e-7 * std::max(1.0, std::fabs(r));
        EXPECT_NEAR(R, std::fabs(r), tol) << i;
        EXPECT_NEAR(VGGetDist(c, s), std::fabs(r), tol) << i;
        EXPECT_NEAR(VGGetDist(c, e), std::fabs(r), tol) << i;
        const double as = std::atan2(s.y - c.y, s.x - c.x);
        const double am = std::atan2(arc.mid.y - c.y, arc.mid.x - c.x);
        const double ae = std::atan2(e.y - c.y, e.x - c.x);
        // Counter-clockwise for a positive radius: the mid lies within the sweep from the start.
        const double sweep = r > 0 ? Ccw(as, ae) : Ccw(ae, as);
        const double toMid = r > 0 ? Ccw(as, am) : Ccw(am, as);
        EXPECT_LT(toMid, sweep + 1e-9) << i;
        EXPECT_NEAR(toMid, sweep / 2.0, 1e-6) << i;
        if (large)
            EXPECT_GE(sweep, M_PI - 1e-9) << i;
        else
            EXPECT_LE(sweep, M_PI + 1e-9) << i;
    }
}

TEST(CurveArc, ParallelExamples)
{
    const VArc src({0, 0}, {5, -5}, {10, 0});
    VArc out;
    ASSERT_EQ(VCurveArcParallel(src, 2.0, &out), 1);
    ExpectPt(out.start, -2, 0);
    ExpectPt(out.mid, 5, -7);
    ExpectPt(out.end, 12, 0);
    ASSERT_EQ(VCurveArcParallel(src, -2.0, &out), 1);
    ExpectPt(out.start, 2, 0);
    ExpectPt(out.mid, 5, -3);
    ExpectPt(out.end, 8, 0);

    const double s3 = std::sqrt(3.0), s13 = std::sqrt(13.0);
    const VArc small({0, 0}, {1, s3 - 2}, {2, 0});
    ASSERT_EQ(VCurveArcParallel(small, 2.0, &out), 1);
    ExpectPt(out.start, 1 - s13, 0);
    ExpectPt(out.mid, 1, s3 - 4);
    ExpectPt(out.end, 1 + s13, 0);
}

// An inward distance that leaves no positive radius, or a circle clear of the chord line, gives
// no arc.
TEST(CurveArc, ParallelRefusesNoCrossingAndNonPositiveRadius)
{
    const VArc src({0, 0}, {5, -5}, {10, 0});
    VArc out;
    EXPECT_EQ(VCurveArcParallel(src, -5.0, &out), 0);
    EXPECT_EQ(VCurveArcParallel(src, -7.0, &out), 0);
    const double s3 = std::sqrt(3.0);
    const VArc small({0, 0}, {1, s3 - 2}, {2, 0});
    // Radius 2 about (1, sqrt 3): inward by 0.5 the circle no longer reaches the chord line.
    EXPECT_EQ(VCurveArcParallel(small, -0.5, &out), 0);
}

TEST(CurveArc, SectorHasTheArcOnItsMiddleSegment)
{
    const VArc arc({0, 0}, {5, -5}, {10, 0});
    const VPoly p = VCurveSector(arc);
    ASSERT_EQ(p.GetPtNum(), 3);
    EXPECT_EQ(p.closed, 1);
    ExpectPt(*p.Pt(0), 5, 0);
    ExpectPt(*p.Pt(1), 0, 0);
    ExpectPt(*p.Pt(2), 10, 0);
    EXPECT_FALSE(p.IsArc(0));
    EXPECT_TRUE(p.IsArc(1));
    EXPECT_FALSE(p.IsArc(2));
}
