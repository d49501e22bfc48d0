// The line intersections against independent computations: the examples a surveyor checks by
// hand, then seeded random cases over every direction, near-parallel and touching ones included,
// checked against Cramer's rule for two lines and the quadratic of the line substituted into the
// circle. A case the command leaves unsolved must be one the test's own solution also rejects.

#include "CrossLine2Data.h"
#include "CrossLineData.h"
#include "CrossTestUtil.h"
#include "VGeom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace crosstest;

namespace {

CrossLinePtRec Pt(double x, double y, const char* name = "")
{
    CrossLinePtRec r;
    r.x = x;
    r.y = y;
    r.name = name;
    return r;
}

CrossLinePtRec Dir(double x, double y, double angle, BYTE flag)
{
    CrossLinePtRec r = Pt(x, y);
    r.angle = angle;
    r.flags = flag;
    return r;
}

// Cramer's rule on a1 + t d1 = a2 + s d2; false when the lines are parallel within eps of the
// cross product of the unit directions.
bool Cramer(VPt a1, VPt d1, VPt a2, VPt d2, VPt* out, double* sinAngle)
{
    const double n1 = std::hypot(d1.x, d1.y), n2 = std::hypot(d2.x, d2.y);
    const double det = d1.x * (-d2.y) - d1.y * (-d2.x);
    *sinAngle = det / (n1 * n2);
    if (n1 == 0 || n2 == 0 || det == 0) return false;
    const double bx = a2.x - a1.x, by = a2.y - a1.y;
    const double t = (bx * (-d2.y) - by * (-d2.x)) / det;
    *out = VPt{a1.x + t * d1.x, a1.y + t * d1.y};
    return true;
}

// Distance of p from the line through a along d.
double Off(VPt p, VPt a, VPt d) { return std::fabs((p.x - a.x) * d.y - (p.y - a.y) * d.x) / std::hypot(d.x, d.y); }

} // namespace

// Two lines: the worked example, equal directions, a line whose IP is its base point, and base
// points on the intersection.
TEST(CrossLineCalc, LineLineExamples)
{
    struct Case {
        CrossLinePtRec rows[4];
        int found;
        VPt x;
        double d1, d2, angle2;
    } const cases[] = {
        {{Pt(0, 0), Dir(0, 0, 0, CROSS_FLAG_ANGLE), Pt(5, 5), Pt(5, -5)}, 1, {5, 0}, 5, 5, kPi / 2},
        {{Pt(0, 0), Dir(0, 0, 1.2, CROSS_FLAG_ANGLE), Pt(0, 0), Dir(3, 4, 1.2, CROSS_FLAG_ANGLE)}, 0, {}, 0, 0, 1.2},
        {{Pt(10, 10), Pt(0, 0), Pt(2, 2), Pt(2, 2)}, 0, {}, 0, 0, 0},
        {{Pt(1, 1), Pt(0, 0), Pt(0, 9), Pt(0, 0)}, 1, {0, 0}, 0, 0, kPi / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        CrossLLData e;
        for (int i = 0; i < 4; ++i) e.rows[i] = c.rows[i];
        e.rows[CROSSLL_ROW_CROSS].x = 77; // an intersection not found keeps what the row held
        EXPECT_EQ(e.Compute(), c.found);
        EXPECT_EQ(e.IsFound(CROSSLL_ROW_CROSS), c.found == 1);
        EXPECT_EQ(e.IsFound(CROSSLL_ROW_LINE1), c.found == 1);
        EXPECT_NEAR(e.rows[CROSSLL_ROW_LINE2].angle, c.angle2, 1e-12);
        if (!c.found) {
            EXPECT_EQ(e.rows[CROSSLL_ROW_CROSS].x, 77);
            continue;
        }
        EXPECT_NEAR(e.rows[CROSSLL_ROW_CROSS].x, c.x.x, 1e-12);
        EXPECT_NEAR(e.rows[CROSSLL_ROW_CROSS].y, c.x.y, 1e-12);
        EXPECT_NEAR(e.rows[CROSSLL_ROW_LINE1].value, c.d1, 1e-12);
        EXPECT_NEAR(e.rows[CROSSLL_ROW_LINE2].value, c.d2, 1e-12);
    }
}

// Random pairs of lines over every direction, a fifth of them within a few microradians of
// parallel: the command finds exactly the intersections Cramer's rule finds (the 10-unit rule
// makes its zero test 100 |sin| against 1e-6), and each lies on both lines.
TEST(CrossLineCalc, RandomLinesAgreeWithCramer)
{
    std::mt19937 rng(70);
    std::uniform_real_distribution<double> pos(-2000, 2000), ang(0, 2 * kPi), tiny(-5e-8, 5e-8);
    int found = 0, parallel = 0;
    for (int i = 0; i < 4000; ++i) {
        const double a1 = ang(rng);
        const double a2 = i % 5 == 0 ? a1 + (i % 2 ? kPi : 0.0) + tiny(rng) : ang(rng);
        CrossLLData e;
        e.rows[CROSSLL_ROW_LINE1] = Dir(pos(rng), pos(rng), a1, CROSS_FLAG_ANGLE);
        // Line 2 by two points half the time, its IP anywhere along its direction.
        const VPt b2{pos(rng), pos(rng)};
        const double len = 1 + std::fabs(pos(rng));
        if (i % 2) {
            e.rows[CROSSLL_ROW_LINE2] = Pt(b2.x, b2.y);
            e.rows[CROSSLL_ROW_IP2] = Pt(b2.x + len * std::cos(a2), b2.y + len * std::sin(a2));
        } else {
            e.rows[CROSSLL_ROW_LINE2] = Dir(b2.x, b2.y, a2, CROSS_FLAG_ANGLE);
        }
        const CrossLinePtRec l1 = e.rows[CROSSLL_ROW_LINE1];
        const VPt d1{std::cos(a1), std::sin(a1)};
        const VPt d2{e.rows[CROSSLL_ROW_IP2].x - b2.x, e.rows[CROSSLL_ROW_IP2].y - b2.y};
        const VPt dd2 = i % 2 ? d2 : VPt{std::cos(a2), std::sin(a2)};
        VPt want;
        double s = 0;
        const bool ok = Cramer(VPt{l1.x, l1.y}, d1, b2, dd2, &want, &s);
        const int n = e.Compute();
        // The command's zero test on its own points: 10 units on line 1, len or 10 on line 2.
        const double scale = 10.0 * (i % 2 ? len : 10.0);
        if (!ok || scale * std::fabs(s) <= 1e-6) {
            EXPECT_EQ(n, 0) << i;
            ++parallel;
            continue;
        }
        ASSERT_EQ(n, 1) << i;
        ++found;
        const CrossLinePtRec& x = e.rows[CROSSLL_ROW_CROSS];
        const VPt got{x.x, x.y};
        // Near parallel the intersection runs far off: the rounding of the 10-unit points turns
        // the direction by about 1e-14, which moves it by that over sin.
        const double tol = 1e-9 + 1e-12 * std::hypot(want.x, want.y) / std::fabs(s);
        EXPECT_NEAR(got.x, want.x, tol) << i;
        EXPECT_NEAR(got.y, want.y, tol) << i;
        EXPECT_LT(Off(got, VPt{l1.x, l1.y}, d1), tol) << i;
        const double dist1 = std::hypot(got.x - l1.x, got.y - l1.y), dist2 = std::hypot(got.x - b2.x, got.y - b2.y);
        EXPECT_NEAR(e.rows[CROSSLL_ROW_LINE1].value, dist1, 1e-9 + 1e-14 * dist1) << i;
        EXPECT_NEAR(e.rows[CROSSLL_ROW_LINE2].value, dist2, 1e-9 + 1e-14 * dist2) << i;
        if (i % 2) {
            EXPECT_NEAR(e.rows[CROSSLL_ROW_LINE2].angle, VGetAngle2Pi(a2), 1e-9) << i;
        }
    }
    EXPECT_GT(found, 2500);
    EXPECT_GT(parallel, 50);
}

// A circle and a line: the example of the issue in the order of the ordering rule, a base point
// inside the circle, a touching line, radius 0 on the line, a miss and a line without length.
TEST(CrossLineCalc, CircleLineExamples)
{
    struct Case {
        CrossLinePtRec circle, ip, base;
        int found;
        VPt p1, p2;
        double d1, d2;
    } const cases[] = {
        {Pt(0, 0), Pt(0, 0), Dir(-10, 3, 0, CROSS_FLAG_ANGLE), 2, {4, 3}, {-4, 3}, 14, 6},
        {Pt(0, 0), Pt(0, 10), Pt(0, 0), 2, {0, 5}, {0, -5}, 5, 5},
        {Pt(0, 0), Pt(10, 5), Pt(-10, 5), 1, {0, 5}, {}, 10, 0},
        {Pt(3, 0), Pt(10, 0), Pt(0, 0), 1, {3, 0}, {}, 3, 0},
        {Pt(0, 0), Pt(10, 6), Pt(-10, 6), 0, {}, {}, 0, 0},
        {Pt(0, 0), Pt(1, 1), Pt(1, 1), 0, {}, {}, 0, 0},
    };
    const double radii[] = {5, 5, 5, 0, 5, 5};
    for (const Case& c : cases) {
        const size_t k = static_cast<size_t>(&c - cases);
        SCOPED_TRACE(k);
        CrossLCData e;
        e.rows[CROSSLC_ROW_CIRCLE] = c.circle;
        e.rows[CROSSLC_ROW_CIRCLE].value = radii[k];
        e.rows[CROSSLC_ROW_IP] = c.ip;
        e.rows[CROSSLC_ROW_LINE] = c.base;
        e.rows[CROSSLC_ROW_P2].x = 77;
        EXPECT_EQ(e.Compute(), c.found);
        EXPECT_EQ(e.IsFound(CROSSLC_ROW_P1), c.found >= 1);
        EXPECT_EQ(e.IsFound(CROSSLC_ROW_P2), c.found == 2);
        if (c.found >= 1) {
            EXPECT_NEAR(e.rows[CROSSLC_ROW_P1].x, c.p1.x, 1e-9);
            EXPECT_NEAR(e.rows[CROSSLC_ROW_P1].y, c.p1.y, 1e-9);
            EXPECT_NEAR(e.rows[CROSSLC_ROW_P1].value, c.d1, 1e-9);
        }
        if (c.found == 2) {
            EXPECT_NEAR(e.rows[CROSSLC_ROW_P2].x, c.p2.x, 1e-9);
            EXPECT_NEAR(e.rows[CROSSLC_ROW_P2].y, c.p2.y, 1e-9);
            EXPECT_NEAR(e.rows[CROSSLC_ROW_P2].value, c.d2, 1e-9);
        } else {
            EXPECT_EQ(e.rows[CROSSLC_ROW_P2].x, 77);
        }
    }
}

// Random circles and lines over every direction, a quarter of them touching: the roots of
// |a + t u - c|^2 = r^2 (u the unit direction) give the intersections, the larger t first; a line
// the command leaves without one has no real root beyond the tolerance.
TEST(CrossLineCalc, RandomCircleLinesAgreeWithSubstitution)
{
    std::mt19937 rng(242);
    std::uniform_real_distribution<double> pos(-1000, 1000), ang(0, 2 * kPi), rad(0.5, 800), unit(0, 1);
    int two = 0, none = 0, touch = 0;
    for (int i = 0; i < 4000; ++i) {
        const VPt c{pos(rng), pos(rng)};
        const double r = rad(rng);
        const double a = ang(rng);
        const VPt u{std::cos(a), std::sin(a)};
        // The line passes the centre at a chosen offset: inside, outside, or (every fourth) at r.
        const double off = i % 4 == 0 ? r : r * 2 * unit(rng);
        const double along = pos(rng);
        const VPt base{c.x - off * u.y + along * u.x, c.y + off * u.x + along * u.y};
        CrossLCData e;
        e.rows[CROSSLC_ROW_CIRCLE] = Pt(c.x, c.y);
        e.rows[CROSSLC_ROW_CIRCLE].value = r;
        e.rows[CROSSLC_ROW_LINE] = Dir(base.x, base.y, a, CROSS_FLAG_ANGLE);
        const int n = e.Compute();
        // t^2 + 2 b t + k = 0.
        const double b = u.x * (base.x - c.x) + u.y * (base.y - c.y);
        const double k = (base.x - c.x) * (base.x - c.x) + (base.y - c.y) * (base.y - c.y) - r * r;
        const double disc = b * b - k;
        // The command's test: r^2 l^2 - (cross)^2 against 1e-6 with l = 10, on its 10-unit point,
        // whose rounding makes the test uncertain within band; there a touching line may give
        // no point, its foot, or two points beside the foot.
        const double m = 100.0 * disc;
        const double reach = r + std::hypot(base.x - c.x, base.y - c.y);
        const double band = 1e-6 + 1e-12 * 100.0 * reach * reach;
        if (m < -band) {
            EXPECT_EQ(n, 0) << i;
            ++none;
            continue;
        }
        if (m <= band) {
            ++touch;
            EXPECT_LE(n, 2) << i;
            const VPt foot{base.x - b * u.x, base.y - b * u.y};
            for (int p = 0; p < n; ++p) {
                const CrossLinePtRec& q = e.rows[CROSSLC_ROW_P1 + p];
                EXPECT_LT(std::hypot(q.x - foot.x, q.y - foot.y), std::sqrt(2 * band) / 10 + 1e-6) << i;
            }
            continue;
        }
        ASSERT_EQ(n, 2) << i;
        ++two;
        const double t1 = -b + std::sqrt(disc), t2 = -b - std::sqrt(disc);
        const double tol = 1e-9 * 2000 / std::max(std::sqrt(disc), 1e-3);
        const CrossLinePtRec& p1 = e.rows[CROSSLC_ROW_P1];
        const CrossLinePtRec& p2 = e.rows[CROSSLC_ROW_P2];
        EXPECT_NEAR(p1.x, base.x + t1 * u.x, tol) << i;
        EXPECT_NEAR(p1.y, base.y + t1 * u.y, tol) << i;
        EXPECT_NEAR(p2.x, base.x + t2 * u.x, tol) << i;
        EXPECT_NEAR(p2.y, base.y + t2 * u.y, tol) << i;
        EXPECT_NEAR(p1.value, std::fabs(t1), tol) << i;
        EXPECT_NEAR(p2.value, std::fabs(t2), tol) << i;
        EXPECT_NEAR(std::hypot(p1.x - c.x, p1.y - c.y), r, tol) << i;
    }
    EXPECT_GT(two, 1000);
    EXPECT_GT(none, 500);
    EXPECT_GT(touch, 500);
}

// The chained lines: the worked example, a parallel line, a line without length, a group cut
// after its 直線 row (its 交点 row appended) and a lone IP row at the end; every group meets the
// base line where two single calculations put it.
TEST(CrossLineCalc, ChainedLinesAsSingleCalculations)
{
    CrossLL2Data e;
    e.base[1] = Dir(0, 0, 0, CROSS2_FLAG_ANGLE);
    *e.rows.Get(0) = Pt(5, 5);
    *e.rows.Get(1) = Pt(5, -5, "L1");
    *e.rows.Get(3) = Pt(0, 0);
    *e.rows.Get(4) = Dir(0, 3, 0, CROSS2_FLAG_ANGLE);
    *e.rows.Get(6) = Pt(2, 2);
    *e.rows.Get(7) = Pt(2, 2);
    *e.rows.Get(9) = Pt(0, 0);
    *e.rows.Get(10) = Dir(10, -4, 2.0, CROSS2_FLAG_ANGLE);
    *e.rows.Get(12) = Pt(1, 1);
    EXPECT_EQ(e.Compute(), 2);
    EXPECT_TRUE(e.IsCalc());
    EXPECT_EQ(e.rows.Size(), 13);
    EXPECT_NEAR(e.rows.At(2)->x, 5, 1e-12);
    EXPECT_NEAR(e.rows.At(2)->y, 0, 1e-12);
    EXPECT_NEAR(e.rows.At(2)->value, 5, 1e-12);
    EXPECT_NEAR(e.rows.At(1)->angle, kPi / 2, 1e-12);
    EXPECT_TRUE(e.IsRowCalc(0) && e.IsRowCalc(1) && e.IsSolved(2));
    EXPECT_FALSE(e.IsRowCalc(4) || e.IsRowCalc(5));
    EXPECT_FALSE(e.IsRowCalc(8));
    EXPECT_EQ(e.UndefinedLines(), 1);
    CrossLLData single;
    single.rows[CROSSLL_ROW_LINE1] = e.base[1];
    single.rows[CROSSLL_ROW_LINE1].flags = CROSS_FLAG_ANGLE;
    single.rows[CROSSLL_ROW_LINE2] = *e.rows.At(10);
    single.rows[CROSSLL_ROW_LINE2].flags = CROSS_FLAG_ANGLE;
    ASSERT_EQ(single.Compute(), 1);
    EXPECT_NEAR(e.rows.At(11)->x, single.rows[CROSSLL_ROW_CROSS].x, 1e-12);
    EXPECT_NEAR(e.rows.At(11)->value, single.rows[CROSSLL_ROW_LINE2].value, 1e-12);
    EXPECT_EQ(e.rows.At(12)->flags & CROSS2_FLAG_CALC, 0);

    // A base line without length meets nothing.
    e.base[1].flags = 0;
    e.base[0] = e.base[1];
    EXPECT_FALSE(e.IsBaseDefined());
    EXPECT_EQ(e.Compute(), 0);
}

// The chained circle and lines: each group meets the circle as the single calculation does (with
// the radius taken as its size); a line without length, or a group left empty at (0, 0), gives
// nothing and is counted; no result row gets a non-finite point.
TEST(CrossLineCalc, ChainedCircleLinesAsSingleCalculations)
{
    std::mt19937 rng(260);
    std::uniform_real_distribution<double> pos(-100, 100), ang(0, 2 * kPi), rad(1, 80);
    CrossLC2Data e;
    e.circle = Pt(3, -2);
    e.circle.value = -40;
    for (int g = 0; g < 200; ++g) {
        *e.rows.Get(4 * g) = Pt(pos(rng), pos(rng));
        *e.rows.Get(4 * g + 1) = g % 3 ? Pt(pos(rng), pos(rng)) : Dir(pos(rng), pos(rng), ang(rng), CROSS2_FLAG_ANGLE);
    }
    e.rows.Get(4 * 200 + 1); // an empty group: both at (0, 0)
    e.Compute();
    EXPECT_EQ(e.rows.Size(), 4 * 201);
    EXPECT_EQ(e.UndefinedLines(), 1);
    for (int g = 0; g <= 200; ++g) {
        SCOPED_TRACE(g);
        CrossLCData s;
        s.rows[CROSSLC_ROW_CIRCLE] = e.circle;
        s.rows[CROSSLC_ROW_CIRCLE].value = 40;
        s.rows[CROSSLC_ROW_IP] = *e.rows.At(4 * g);
        s.rows[CROSSLC_ROW_LINE] = *e.rows.At(4 * g + 1);
        s.rows[CROSSLC_ROW_LINE].flags = e.IsByDir(g) ? CROSS_FLAG_ANGLE : 0;
        const int n = s.Compute();
        EXPECT_EQ(e.IsRowCalc(4 * g + 1), n > 0);
        for (int k = 0; k < 2; ++k) {
            const CrossLinePtRec& r = *e.rows.At(4 * g + 2 + k);
            ASSERT_EQ(e.IsSolved(4 * g + 2 + k), k < n);
            if (k >= n) continue;
            EXPECT_TRUE(std::isfinite(r.x) && std::isfinite(r.y));
            EXPECT_NEAR(r.x, s.rows[CROSSLC_ROW_P1 + k].x, 1e-9);
            EXPECT_NEAR(r.y, s.rows[CROSSLC_ROW_P1 + k].y, 1e-9);
            EXPECT_NEAR(r.value, s.rows[CROSSLC_ROW_P1 + k].value, 1e-9);
        }
    }
}

// A crossing whose distance from the base point no double holds is not found, in the single and
// the chained circle-and-line calculations, rather than found with an infinite distance.
TEST(CrossLineCalc, ResultsBeyondTheNumberRangeAreNotFound)
{
    // A base point at the origin and the other figure 1e200 away: squaring the distance overflows.
    const double far = -1e200;
    {
        CrossLCData e;
        e.rows[CROSSLC_ROW_CIRCLE] = Pt(far, 0);
        e.rows[CROSSLC_ROW_CIRCLE].value = 5;
        e.rows[CROSSLC_ROW_LINE] = Dir(-10, 3, 0, CROSS_FLAG_ANGLE);
        EXPECT_EQ(e.Compute(), 0);
        EXPECT_FALSE(e.IsFound(CROSSLC_ROW_P1) || e.IsFound(CROSSLC_ROW_P2));
    }
    {
        CrossLC2Data e;
        e.circle = Pt(far, 0);
        e.circle.value = 5;
        *e.rows.Get(1) = Dir(-10, 3, 0, CROSS2_FLAG_ANGLE);
        e.rows.Get(3);
        EXPECT_EQ(e.Compute(), 0);
        EXPECT_FALSE(e.IsSolved(2) || e.IsSolved(3));
    }
}

// What a stored crossing row held in its unused distance (here not a number) is not carried into
// the found crossing of two lines.
TEST(CrossLineCalc, FoundLineCrossingHoldsNoStoredDistance)
{
    CrossLLData e;
    e.rows[CROSSLL_ROW_LINE1] = Dir(0, 0, 0, CROSS_FLAG_ANGLE);
    e.rows[CROSSLL_ROW_IP2] = Pt(5, 5);
    e.rows[CROSSLL_ROW_LINE2] = Pt(5, -5);
    e.rows[CROSSLL_ROW_CROSS].value = std::nan("");
    ASSERT_EQ(e.Compute(), 1);
    ASSERT_TRUE(e.IsFound(CROSSLL_ROW_CROSS));
    for (int i = 0; i < CROSSLINE_ROWS; ++i)
        if (e.IsFound(i)) {
            EXPECT_TRUE(std::isfinite(e.rows[i].value)) << i;
        }
}
