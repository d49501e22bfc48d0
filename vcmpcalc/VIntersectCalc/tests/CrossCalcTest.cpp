// The intersection computations against independent ones: the examples a surveyor checks by hand,
// and seeded random cases where every found point must lie on both figures and agree with a
// bisection written here; cases without an intersection fail and store nothing.

#include "CrossCalc.h"
#include "CrossCC2Data.h"
#include "CrossCCData.h"
#include "CrossCloData.h"
#include "CrossTestUtil.h"
#include "VGeom.h"

#include <gtest/gtest.h>

#include <random>

using namespace crosstest;

// Two circles: crossing (in the order the rows take them), touching from outside and inside, and
// one inside the other.
TEST(CrossCalc, CircleCircleExamples)
{
    struct Case {
        double x2, r1, r2;
        int found;
        VPt p1, p2;
    } const cases[] = {
        {6, 5, 5, 2, {3, -4}, {3, 4}},
        {10, 5, 5, 1, {5, 0}, {}},
        {5, 10, 5, 1, {10, 0}, {}},
        {2, 10, 5, 0, {}, {}},
        // Touching within the tolerance although d comes out a little above R + s.
        {10 + 1e-12, 5, 5, 1, {5, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x2);
        CrossCCData e;
        e.rows[0] = Circle("C1", 0, 0, c.r1);
        e.rows[1] = Circle("C2", c.x2, 0, c.r2);
        e.rows[3].X = 77; // a result row not found keeps what it held, unmarked
        EXPECT_EQ(e.Compute(), c.found);
        EXPECT_EQ(e.IsFound(2), c.found >= 1);
        EXPECT_EQ(e.IsFound(3), c.found == 2);
        if (c.found >= 1) {
            EXPECT_NEAR(e.rows[2].X, c.p1.x, 1e-9);
            EXPECT_NEAR(e.rows[2].Y, c.p1.y, 1e-9);
        }
        if (c.found == 2) {
            EXPECT_NEAR(e.rows[3].X, c.p2.x, 1e-9);
            EXPECT_NEAR(e.rows[3].Y, c.p2.y, 1e-9);
        } else {
            EXPECT_EQ(e.rows[3].X, 77);
        }
    }
}

// Random circle pairs: every found point lies on both circles; pairs found apart or nested by
// their centre distance give none.
TEST(CrossCalc, RandomCirclePairsMeetOnBoth)
{
    std::mt19937 rng(46);
    std::uniform_real_distribution<double> pos(-500, 500), rad(1, 300);
    int crossed = 0, none = 0;
    for (int i = 0; i < 500; ++i) {
        const VPt c1{pos(rng), pos(rng)}, c2{pos(rng), pos(rng)};
        const double r1 = rad(rng), r2 = rad(rng);
        const VCrossCCResult r = VCrossCircles(c1, r1, c2, r2);
        const double d = std::hypot(c2.x - c1.x, c2.y - c1.y);
        const bool expect = d < r1 + r2 - 1e-6 && d > std::fabs(r1 - r2) + 1e-6;
        if (d > r1 + r2 + 1e-6 || d < std::fabs(r1 - r2) - 1e-6) {
            EXPECT_EQ(r.count, 0);
            ++none;
        }
        if (expect) {
            ASSERT_EQ(r.count, 2) << i;
            ++crossed;
        }
        for (int k = 0; k < r.count; ++k) {
            EXPECT_NEAR(std::hypot(r.p[k].x - c1.x, r.p[k].y - c1.y), r1, 1e-6);
            EXPECT_NEAR(std::hypot(r.p[k].x - c2.x, r.p[k].y - c2.y), r2, 1e-6);
        }
    }
    EXPECT_GT(crossed, 50);
    EXPECT_GT(none, 50);
}

// The point model against the Fresnel integrals, for both turn sides and any start direction.
TEST(CrossCalc, ClothoidPointIsTheFresnelIntegral)
{
    VCrossCloModel m;
    m.A = 100;
    const VPt p = m.At(100);
    EXPECT_NEAR(p.x, 97.528769, 1e-6);
    EXPECT_NEAR(p.y, 16.371405, 1e-6);
    const VPt q = FresnelPoint(VPt{0, 0}, 100, 0, 1, 100);
    EXPECT_NEAR(p.x, q.x, 1e-6);
    EXPECT_NEAR(p.y, q.y, 1e-6);

    std::mt19937 rng(7);
    std::uniform_real_distribution<double> a(40, 400), frac(0, 1.2), ang(0, 2 * kPi), pos(-1000, 1000);
    for (int i = 0; i < 100; ++i) {
        m.start = VPt{pos(rng), pos(rng)};
        m.A = a(rng);
        m.alpha = ang(rng);
        m.sign = i % 2 ? 1.0 : -1.0;
        const double L = frac(rng) * m.A;
        const VPt s = m.At(L), f = FresnelPoint(m.start, m.A, m.alpha, m.sign, L);
        EXPECT_NEAR(s.x, f.x, 1e-6) << i;
        EXPECT_NEAR(s.y, f.y, 1e-6) << i;
    }
}

namespace {

// A clothoid with a typed start direction and a line given by its direction.
struct CloLine : CrossCloLData {
    CloLine(double A, double alpha, bool left, const VPt& q, double beta)
    {
        rows[CROSSCLOL_ROW_CLO].value = A;
        rows[CROSSCLOL_ROW_CLO].angle = alpha;
        rows[CROSSCLOL_ROW_CLO].flags = CROSSCLO_FLAG_ANGLE;
        rows[CROSSCLOL_ROW_LINE].x = q.x;
        rows[CROSSCLOL_ROW_LINE].y = q.y;
        rows[CROSSCLOL_ROW_LINE].angle = beta;
        rows[CROSSCLOL_ROW_LINE].flags = CROSSCLO_FLAG_ANGLE;
        if (left) flags |= CROSSCLO_FLAG_LEFT;
    }
};

struct CloCircle : CrossCloCData {
    CloCircle(double A, double alpha, bool left, const VPt& c, double R)
    {
        rows[CROSSCLOC_ROW_CLO].value = A;
        rows[CROSSCLOC_ROW_CLO].angle = alpha;
        rows[CROSSCLOC_ROW_CLO].flags = CROSSCLO_FLAG_ANGLE;
        rows[CROSSCLOC_ROW_CIRCLE].x = c.x;
        rows[CROSSCLOC_ROW_CIRCLE].y = c.y;
        rows[CROSSCLOC_ROW_CIRCLE].value = R;
        if (left) flags |= CROSSCLO_FLAG_LEFT;
    }
};

double Side(const VPt& p, const VPt& q, double beta)
{
    return (p.y - q.y) * std::cos(beta) - (p.x - q.x) * std::sin(beta);
}

} // namespace

// The examples: the line through (97.528769, 0) at 90 degrees meets the clothoid A 100 at 100 m of
// curve, 16.371 m from its base point; the circle about the start through that point at 100 m.
TEST(CrossCalc, ClothoidExamples)
{
    CloLine l(100, 0, false, VPt{97.528769, 0}, kPi / 2);
    // The direction from the IP, as the grid gives it: IP due north of the start.
    l.rows[CROSSCLOL_ROW_CLO].flags = 0;
    l.rows[CROSSCLOL_ROW_IP1].x = 50;
    ASSERT_EQ(l.Compute(), 1);
    EXPECT_NEAR(l.rows[CROSSCLOL_ROW_CLO].angle, 0.0, 1e-12);
    EXPECT_NEAR(l.curveLength, 100.0, 5e-4);
    EXPECT_NEAR(l.rows[CROSSCLOL_ROW_LINE].value, 16.371405, 5e-4);
    EXPECT_NEAR(l.rows[CROSSCLOL_ROW_CROSS].x, 97.528769, 1e-6);
    EXPECT_NEAR(l.rows[CROSSCLOL_ROW_CROSS].y, 16.371405, 1e-4);
    EXPECT_TRUE(l.IsFound() && l.IsCalc());

    CloCircle c(100, 0, false, VPt{0, 0}, 98.893294);
    ASSERT_EQ(c.Compute(), 1);
    EXPECT_NEAR(c.curveLength, 100.0, 5e-5);
    EXPECT_NEAR(c.rows[CROSSCLOC_ROW_CROSS].x, 97.528769, 1e-4);

    // Turning left mirrors the curve about its start tangent.
    CloLine m(100, 0, true, VPt{97.528769, 0}, kPi / 2);
    ASSERT_EQ(m.Compute(), 1);
    EXPECT_NEAR(m.rows[CROSSCLOL_ROW_CROSS].y, -16.371405, 1e-4);
}

// Random clothoid-line cases: a line through a point of the curve at an angle to it. What is found
// lies on the line and on the curve (the Fresnel integral) and is the first crossing a bisection
// finds; a line behind the start, parallel to the start tangent on the outer side, fails and
// stores nothing.
TEST(CrossCalc, RandomClothoidLinesAgreeWithBisection)
{
    std::mt19937 rng(2046);
    std::uniform_real_distribution<double> a(60, 300), frac(0.2, 1.1), ang(0, 2 * kPi), cross(0.6, 2.5);
    int found = 0;
    for (int i = 0; i < 200; ++i) {
        SCOPED_TRACE(i);
        const double A = a(rng), alpha = ang(rng);
        const bool left = i % 2;
        const double sign = left ? -1 : 1;
        const double Lt = frac(rng) * A;
        const VPt on = FresnelPoint(VPt{0, 0}, A, alpha, sign, Lt);
        // The tangent there turns by Lt^2 / (2 A^2); the line crosses it at an angle.
        const double tangent = alpha + sign * Lt * Lt / (2 * A * A);
        const double beta = VGetAngle2Pi(tangent + cross(rng));
        CloLine e(A, alpha, left, on, beta);
        if (!e.Compute()) continue;
        ++found;
        const VPt x{e.rows[CROSSCLOL_ROW_CROSS].x, e.rows[CROSSCLOL_ROW_CROSS].y};
        EXPECT_NEAR(Side(x, on, beta), 0.0, 1e-6);
        const VPt f = FresnelPoint(VPt{0, 0}, A, alpha, sign, e.curveLength);
        EXPECT_NEAR(x.x, f.x, 1e-6);
        EXPECT_NEAR(x.y, f.y, 1e-6);
        const double root = FirstRoot(
            [&](double l) {
                return Side(FresnelPoint(VPt{0, 0}, A, alpha, sign, l), on, beta);
            },
            2.5 * A, A / 50);
        EXPECT_NEAR(e.curveLength, root, 1e-5);
        EXPECT_NEAR(e.rows[CROSSCLOL_ROW_LINE].value, std::hypot(x.x - on.x, x.y - on.y), 1e-9);
    }
    EXPECT_GT(found, 150);

    for (int i = 0; i < 20; ++i) {
        const double A = a(rng), alpha = ang(rng);
        const bool left = i % 2;
        const double sign = left ? -1 : 1;
        // Parallel to the start tangent, 30 m to the side away from the bend.
        const VPt q{-30 * sign * -std::sin(alpha), -30 * sign * std::cos(alpha)};
        CloLine e(A, alpha, left, q, alpha);
        e.rows[CROSSCLOL_ROW_CROSS].name = "P";
        EXPECT_EQ(e.Compute(), 0) << i;
        EXPECT_FALSE(e.IsFound());
        EXPECT_EQ(e.rows[CROSSCLOL_ROW_CROSS].x, 0.0);
        EXPECT_EQ(e.rows[CROSSCLOL_ROW_CROSS].y, 0.0);
        EXPECT_EQ(e.rows[CROSSCLOL_ROW_LINE].value, 0.0);
        EXPECT_TRUE(std::isfinite(e.curveLength));
    }
}

// Random clothoid-circle cases: a circle through a point of the curve, the start outside it. What
// is found lies on the circle and on the curve and is a root a bisection confirms; a circle out of
// reach fails after its bound and stores nothing.
TEST(CrossCalc, RandomClothoidCirclesAgreeWithBisection)
{
    std::mt19937 rng(4646);
    std::uniform_real_distribution<double> a(60, 300), frac(0.3, 1.1), ang(0, 2 * kPi), rad(5, 60);
    int found = 0;
    for (int i = 0; i < 200; ++i) {
        SCOPED_TRACE(i);
        const double A = a(rng), alpha = ang(rng);
        const bool left = i % 2;
        const double sign = left ? -1 : 1;
        const double Lt = frac(rng) * A, R = rad(rng), dir = ang(rng);
        const VPt on = FresnelPoint(VPt{0, 0}, A, alpha, sign, Lt);
        const VPt c{on.x + R * std::cos(dir), on.y + R * std::sin(dir)};
        if (std::hypot(c.x, c.y) <= R * 1.05) continue;
        CloCircle e(A, alpha, left, c, R);
        if (!e.Compute()) continue;
        ++found;
        const VPt x{e.rows[CROSSCLOC_ROW_CROSS].x, e.rows[CROSSCLOC_ROW_CROSS].y};
        EXPECT_NEAR(std::hypot(x.x - c.x, x.y - c.y), R, 1e-6);
        const VPt f = FresnelPoint(VPt{0, 0}, A, alpha, sign, e.curveLength);
        EXPECT_NEAR(x.x, f.x, 1e-6);
        EXPECT_NEAR(x.y, f.y, 1e-6);
        auto g = [&](double l) {
            const VPt p = FresnelPoint(VPt{0, 0}, A, alpha, sign, l);
            return std::hypot(p.x - c.x, p.y - c.y) - R;
        };
        const double L = e.curveLength;
        ASSERT_LT(g(L - 0.01) * g(L + 0.01), 0.0);
        EXPECT_NEAR(Bisect(g, L - 0.01, L + 0.01), L, 1e-6);
    }
    EXPECT_GT(found, 100);

    CloCircle far(100, 0, false, VPt{5000, 5000}, 10);
    EXPECT_EQ(far.Compute(), 0);
    EXPECT_FALSE(far.IsFound());
    EXPECT_TRUE(far.IsCalc());
    EXPECT_EQ(far.rows[CROSSCLOC_ROW_CROSS].x, 0.0);
    EXPECT_LE(far.curveLength, 250.0 + 1e-9);
    EXPECT_GE(far.curveLength, 0.0);
}

namespace {

// Parameters from 20 to 2000, evenly in their logarithm.
double LogUniform(std::mt19937& rng, double lo, double hi)
{
    return lo * std::pow(hi / lo, std::uniform_real_distribution<double>(0, 1)(rng));
}

// A clothoid of the random tables: any parameter from 20 to 2000, any start direction, either side.
struct RandomClo {
    double A, alpha;
    bool left;
    double sign() const { return left ? -1 : 1; }
};

RandomClo DrawClo(std::mt19937& rng)
{
    const double A = LogUniform(rng, 20, 2000);
    const double alpha = std::uniform_real_distribution<double>(0, 2 * kPi)(rng);
    return RandomClo{A, alpha, std::uniform_real_distribution<double>(0, 1)(rng) < 0.5};
}

// What a random table found wrong: a crossing the scan sees and the command reported none, or a
// reported point off either figure or behind an earlier crossing.
struct Tally {
    int cases = 0, found = 0, missed = 0, misplaced = 0;
};

::testing::AssertionResult NoneWrong(const Tally& t)
{
    if (t.missed == 0 && t.misplaced == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << t.missed << " missed and " << t.misplaced << " misplaced of " << t.cases
                                         << " (" << t.found << " found)";
}

// Judges one computed case against the traced curve and its dense scan; gap is the signed
// distance of a point from the other figure.
void Judge(const CloTrace& trace, const std::function<double(const VPt&)>& gap, const VCrossCloData& e, const VPt& x,
           Tally* t)
{
    ++t->cases;
    const double first = trace.FirstCrossing(gap);
    if (!e.IsFound()) {
        if (first >= 0) {
            ++t->missed;
            ADD_FAILURE() << "missed the crossing at L = " << first;
        }
        return;
    }
    ++t->found;
    const VPt on = trace.At(e.curveLength);
    const bool onBoth = std::fabs(gap(x)) <= 1e-6 && std::hypot(x.x - on.x, x.y - on.y) <= 1e-6;
    const bool isFirst = first < 0 || first >= e.curveLength - 1e-6;
    if (!onBoth || !isFirst) {
        ++t->misplaced;
        ADD_FAILURE() << "L = " << e.curveLength << " off the figure by " << gap(x) << ", off the curve by "
                      << std::hypot(x.x - on.x, x.y - on.y) << ", first crossing at " << first;
    }
}

const double kDeg = kPi / 180;

} // namespace

// Lines through a point of the curve anywhere up to the searched length, crossing it at 1 to 179
// degrees, and lines placed at random about the curve: every crossing the scan sees is found, and
// it is the first one, on both figures.
TEST(CrossCalc, ClothoidLineTablesMissNoCrossing)
{
    std::mt19937 rng(5901);
    std::uniform_real_distribution<double> unit(0, 1), ang(0, 2 * kPi);
    Tally through, placed;
    for (int i = 0; i < 1000; ++i) {
        SCOPED_TRACE(i);
        const RandomClo k = DrawClo(rng);
        const double lmax = 2.5 * k.A;
        const CloTrace trace(VPt{0, 0}, k.A, k.alpha, k.sign(), lmax, k.A / 1000);
        VPt q;
        double beta;
        if (i % 2 == 0) {
            const double Lt = (0.001 + 0.998 * unit(rng)) * lmax;
            q = trace.At(Lt);
            beta = VGetAngle2Pi(trace.Dir(Lt) + (1 + 178 * unit(rng)) * kDeg);
        } else {
            const double Lq = unit(rng) * lmax, off = (unit(rng) - 0.5) * k.A, phi = trace.Dir(Lq);
            const VPt p = trace.At(Lq);
            q = VPt{p.x - off * std::sin(phi), p.y + off * std::cos(phi)};
            beta = ang(rng);
        }
        CloLine e(k.A, k.alpha, k.left, q, beta);
        e.Compute();
        const VPt x{e.rows[CROSSCLOL_ROW_CROSS].x, e.rows[CROSSCLOL_ROW_CROSS].y};
        Judge(
            trace, [&](const VPt& p) { return Side(p, q, beta); }, e, x, i % 2 == 0 ? &through : &placed);
    }
    EXPECT_TRUE(NoneWrong(through)) << "lines through the curve";
    EXPECT_TRUE(NoneWrong(placed)) << "lines placed about the curve";
    EXPECT_EQ(through.found, through.cases);
    EXPECT_GT(placed.found, 100);
    EXPECT_LT(placed.found, placed.cases);
}

// Circles through a point of the curve (the start inside or outside), and circles placed touching
// the curve on either side: every crossing the scan sees is found first and on both figures; a
// touching circle is met on both or reported as none.
TEST(CrossCalc, ClothoidCircleTablesMissNoCrossing)
{
    std::mt19937 rng(5902);
    std::uniform_real_distribution<double> unit(0, 1), ang(0, 2 * kPi);
    Tally through, touching;
    for (int i = 0; i < 800; ++i) {
        SCOPED_TRACE(i);
        const bool touch = i % 2 == 1;
        const RandomClo k = DrawClo(rng);
        const double R = touch ? 20 + 280 * unit(rng) : LogUniform(rng, 5, 500);
        const double lmax = 2.5 * k.A, Lt = (0.001 + 0.998 * unit(rng)) * lmax;
        const CloTrace trace(VPt{0, 0}, k.A, k.alpha, k.sign(), lmax, std::min(k.A / 1000, R / 200));
        const VPt p = trace.At(Lt);
        double psi = ang(rng);
        if (touch) psi = trace.Dir(Lt) + (unit(rng) < 0.5 ? 0.5 : -0.5) * kPi;
        const VPt c{p.x + R * std::cos(psi), p.y + R * std::sin(psi)};
        CloCircle e(k.A, k.alpha, k.left, c, R);
        e.Compute();
        const VPt x{e.rows[CROSSCLOC_ROW_CROSS].x, e.rows[CROSSCLOC_ROW_CROSS].y};
        Judge(
            trace, [&](const VPt& q) { return std::hypot(q.x - c.x, q.y - c.y) - R; }, e, x,
            touch ? &touching : &through);
    }
    EXPECT_TRUE(NoneWrong(through)) << "circles through the curve";
    EXPECT_TRUE(NoneWrong(touching)) << "circles touching the curve";
    EXPECT_EQ(through.found, through.cases);
}

// Circles that the stepping of old got wrong, A 100 from (0, 0) at direction 0 turning right: one
// that misses the curve by 0.17 mm, one whose crossing lies far beyond a near touch, and one
// about a start just inside its rim.
TEST(CrossCalc, ClothoidCircleNearTouchAndRimCases)
{
    const struct {
        VPt c;
        double R;
        double L; // -1: no meeting
    } cases[] = {
        {{56.156, -47.529}, 50, -1},
        {{45.325, 102.706}, 100, 157.5725},
        {{-260, 0}, 300, 40.024},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.R);
        CloCircle e(100, 0, false, k.c, k.R);
        EXPECT_EQ(e.Compute(), k.L >= 0 ? 1 : 0);
        if (k.L < 0) continue;
        EXPECT_NEAR(e.curveLength, k.L, 5e-4);
        const VPt x{e.rows[CROSSCLOC_ROW_CROSS].x, e.rows[CROSSCLOC_ROW_CROSS].y};
        EXPECT_NEAR(std::hypot(x.x - k.c.x, x.y - k.c.y), k.R, 1e-6);
    }
    // A start on the rim is where the curve leaves the circle: the meeting is the next one.
    const VPt p = FresnelPoint(VPt{0, 0}, 100, 0, 1, 120);
    CloCircle rim(100, 0, false, VPt{p.x / 2, p.y / 2}, std::hypot(p.x, p.y) / 2);
    ASSERT_EQ(rim.Compute(), 1);
    EXPECT_NEAR(rim.curveLength, 120, 1e-6);
}

// A parameter that is not a positive number gives no intersection, and never NaN.
TEST(CrossCalc, BadParameterFindsNothing)
{
    for (double A : {0.0, -100.0, std::nan("")}) {
        CloLine l(A, 0, false, VPt{50, 0}, kPi / 2);
        EXPECT_EQ(l.Compute(), 0);
        EXPECT_TRUE(std::isfinite(l.curveLength));
        CloCircle c(A, 0, false, VPt{0, 0}, 50);
        EXPECT_EQ(c.Compute(), 0);
        EXPECT_TRUE(std::isfinite(c.curveLength));
    }
}

// Chained circles against one base circle: crossing, touching, apart; missing result rows are made;
// a negative base radius counts as its size.
TEST(CrossCalc, ChainedCircles)
{
    CrossCC2Data e;
    e.base = Circle("B", 0, 0, -5);
    *e.rows.Get(0) = Circle("C1", 6, 0, 5);
    *e.rows.Get(3) = Circle("C2", 10, 0, 5);
    *e.rows.Get(6) = Circle("C3", 50, 0, 5);
    EXPECT_EQ(e.rows.Size(), 7);
    EXPECT_EQ(e.Compute(), 3);
    EXPECT_EQ(e.rows.Size(), 9);
    EXPECT_TRUE(e.IsCalc());
    EXPECT_TRUE(e.IsRowCalc(0) && e.IsRowCalc(1) && e.IsRowCalc(2));
    EXPECT_NEAR(e.rows.At(1)->Y, -4, 1e-9);
    EXPECT_NEAR(e.rows.At(2)->Y, 4, 1e-9);
    EXPECT_TRUE(e.IsRowCalc(3) && e.IsRowCalc(4) && !e.IsRowCalc(5));
    EXPECT_NEAR(e.rows.At(4)->X, 5, 1e-9);
    EXPECT_FALSE(e.IsRowCalc(6) || e.IsRowCalc(7) || e.IsRowCalc(8));
}
