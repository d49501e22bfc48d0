// The fits of the affine and Helmert transforms: the worked examples, an independent
// least-squares solution from the normal equations on random over-determined sets, and the
// sets that give no transform.

#include "VCalcAffine.h"
#include "VCalcHelmert.h"
#include "ZCoordTestData.h"
#include "ZMatData.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>

using namespace zcoordtest;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Solves the n x n system a x = b by Gaussian elimination with partial pivoting.
template <size_t N> std::array<double, N> Solve(std::array<std::array<double, N>, N> a, std::array<double, N> b)
{
    for (size_t c = 0; c < N; ++c) {
        size_t p = c;
        for (size_t r = c + 1; r < N; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[p][c])) p = r;
        std::swap(a[c], a[p]);
        std::swap(b[c], b[p]);
        for (size_t r = c + 1; r < N; ++r) {
            const double f = a[r][c] / a[c][c];
            for (size_t k = c; k < N; ++k) a[r][k] -= f * a[c][k];
            b[r] -= f * b[c];
        }
    }
    std::array<double, N> x{};
    for (size_t i = N; i-- > 0;) {
        double s = b[i];
        for (size_t k = i + 1; k < N; ++k) s -= a[i][k] * x[k];
        x[i] = s / a[i][i];
    }
    return x;
}

struct Pair {
    double x, y, x2, y2;
};

std::vector<Pair> RandomPairs(std::mt19937& rng, int n)
{
    std::uniform_real_distribution<double> pos(-500, 500), noise(-0.05, 0.05), turn(0, 2 * kPi), scale(0.9, 1.1);
    const double t = turn(rng), s = scale(rng), tx = pos(rng) * 10, ty = pos(rng) * 10;
    std::vector<Pair> out;
    for (int i = 0; i < n; ++i) {
        const double x = pos(rng), y = pos(rng);
        out.push_back({x, y, s * (std::cos(t) * x - std::sin(t) * y) + tx + noise(rng) + 0.001 * y,
                       s * (std::sin(t) * x + std::cos(t) * y) + ty + noise(rng)});
    }
    return out;
}

} // namespace

TEST(ZCoordFit, AffineExample)
{
    ZAffineData e;
    AffineExample(e);
    VCalcAffine fit;
    ASSERT_EQ(e.Fit(&fit), 1);
    EXPECT_NEAR(fit.a, 1.0, 1e-12);
    EXPECT_NEAR(fit.b, -0.1, 1e-12);
    EXPECT_NEAR(fit.c, 0.1, 1e-12);
    EXPECT_NEAR(fit.d, 1.0, 1e-12);
    EXPECT_NEAR(fit.x0, 10.0, 1e-9);
    EXPECT_NEAR(fit.y0, 20.0, 1e-9);
    CString why;
    ASSERT_EQ(e.Compute(&why), 1);
    EXPECT_TRUE(e.IsCalc());
    const ZPtPairRec* p = e.m_PtList.Get(0);
    EXPECT_EQ(p->flags, 0x11);
    EXPECT_NEAR(p->X[1], 55.0, 1e-9);
    EXPECT_NEAR(p->Y[1], 75.0, 1e-9);
}

TEST(ZCoordFit, HelmertExample)
{
    ZHelmertData e;
    HelmertExample(e);
    ASSERT_EQ(e.Compute(nullptr), 1);
    EXPECT_NEAR(e.m_A, 0.8, 1e-12);
    EXPECT_NEAR(e.m_B, 0.6, 1e-12);
    const double seconds = 36 * 3600 + 52 * 60 + 11.63;
    EXPECT_NEAR(e.m_Angle * 180 / kPi * 3600, seconds, 0.005);
    EXPECT_NEAR(e.m_Ratio, 1.0, 1e-12);
    EXPECT_EQ(e.RatioText(e.m_Ratio), CString("1.000000"));
    EXPECT_NEAR(e.m_RmsX, 0.0, 1e-9);
    EXPECT_NEAR(e.m_RmsY, 0.0, 1e-9);
    EXPECT_NEAR(e.m_PtList.Get(0)->X[1], 1040.0, 1e-9);
    EXPECT_NEAR(e.m_PtList.Get(0)->Y[1], 2030.0, 1e-9);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(e.Pair(i)->EL, 0.0, 1e-9);
        EXPECT_EQ(e.Pair(i)->flags & ZPTPAIR_NORES, 0);
    }
}

// On over-determined sets with equal weights both fits are the least-squares solutions of their
// normal equations, residuals included.
TEST(ZCoordFit, BothFitsAreTheNormalEquationsSolution)
{
    std::mt19937 rng(20261217);
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE(round);
        const std::vector<Pair> pairs = RandomPairs(rng, 4 + round % 7);
        ZAffineData a;
        ZHelmertData h;
        for (const Pair& p : pairs) {
            AddPair(a.m_PairList, "", p.x, p.y, "", p.x2, p.y2);
            AddPair(h.m_PairList, "", p.x, p.y, "", p.x2, p.y2);
        }
        AddPt(a.m_PtList, "", 123.0, -45.0);
        AddPt(h.m_PtList, "", 123.0, -45.0);

        // Affine: x' = a X + b Y + x0 and y' = c X + d Y + y0, each from its 3 x 3 equations.
        std::array<std::array<double, 3>, 3> n{};
        std::array<double, 3> bx{}, by{};
        for (const Pair& p : pairs) {
            const double row[3] = {p.x, p.y, 1.0};
            for (int i = 0; i < 3; ++i) {
                for (int k = 0; k < 3; ++k) n[i][k] += row[i] * row[k];
                bx[i] += row[i] * p.x2;
                by[i] += row[i] * p.y2;
            }
        }
        const auto px = Solve(n, bx), py = Solve(n, by);
        VCalcAffine fit;
        ASSERT_EQ(a.Fit(&fit), 1);
        EXPECT_NEAR(fit.a, px[0], 1e-9);
        EXPECT_NEAR(fit.b, px[1], 1e-9);
        EXPECT_NEAR(fit.x0, px[2], 1e-7);
        EXPECT_NEAR(fit.c, py[0], 1e-9);
        EXPECT_NEAR(fit.d, py[1], 1e-9);
        EXPECT_NEAR(fit.y0, py[2], 1e-7);
        ASSERT_EQ(a.Compute(nullptr), 1);
        EXPECT_NEAR(a.m_PtList.Get(0)->X[1], px[0] * 123 + px[1] * -45 + px[2], 1e-9);

        // Helmert: x' = p X - q Y + tx, y' = q X + p Y + ty, from its 4 x 4 equations.
        std::array<std::array<double, 4>, 4> m{};
        std::array<double, 4> v{};
        for (const Pair& p : pairs) {
            const double rx[4] = {p.x, -p.y, 1, 0}, ry[4] = {p.y, p.x, 0, 1};
            for (int i = 0; i < 4; ++i) {
                for (int k = 0; k < 4; ++k) m[i][k] += rx[i] * rx[k] + ry[i] * ry[k];
                v[i] += rx[i] * p.x2 + ry[i] * p.y2;
            }
        }
        const auto s = Solve(m, v);
        ASSERT_EQ(h.Compute(nullptr), 1);
        EXPECT_NEAR(h.m_A, s[0], 1e-9);
        EXPECT_NEAR(h.m_B, s[1], 1e-9);
        EXPECT_NEAR(h.m_Ratio, std::hypot(s[0], s[1]), 1e-9);
        double sx = 0, sy = 0;
        for (size_t i = 0; i < pairs.size(); ++i) {
            const Pair& p = pairs[i];
            const double ex = s[0] * p.x - s[1] * p.y + s[2] - p.x2;
            const double ey = s[1] * p.x + s[0] * p.y + s[3] - p.y2;
            EXPECT_NEAR(h.Pair(static_cast<int>(i))->EX, ex, 1e-9);
            EXPECT_NEAR(h.Pair(static_cast<int>(i))->EY, ey, 1e-9);
            EXPECT_NEAR(h.Pair(static_cast<int>(i))->EL, std::hypot(ex, ey), 1e-9);
            sx += ex * ex;
            sy += ey * ey;
        }
        const double dof = static_cast<double>(pairs.size() - 1) * static_cast<double>(pairs.size());
        EXPECT_NEAR(h.m_RmsX, std::sqrt(sx / dof), 1e-9);
        EXPECT_NEAR(h.m_RmsY, std::sqrt(sy / dof), 1e-9);
        EXPECT_NEAR(h.m_PtList.Get(0)->X[1], s[0] * 123 - s[1] * -45 + s[2], 1e-9);
        EXPECT_NEAR(h.m_PtList.Get(0)->Y[1], s[1] * 123 + s[0] * -45 + s[3], 1e-9);
    }
}

// One common point is a pure shift at the scale of 1, whether the ratio is fixed or not, also
// beside common points of weight 0, which take no part.
TEST(ZCoordFit, HelmertOneCommonPointIsAShift)
{
    const struct {
        int fixed, unweighed;
    } cases[] = {{0, 0}, {1, 0}, {0, 2}, {1, 2}};
    for (const auto& c : cases) {
        const int fixed = c.fixed, unweighed = c.unweighed;
        SCOPED_TRACE(fixed * 10 + unweighed);
        ZHelmertData e;
        e.m_IsFixRatio = fixed;
        for (int i = 0; i < unweighed; ++i)
            static_cast<ZPtPairWRec*>(AddPair(e.m_PairList, "", 40.0 * i, 7, "", -300, 90.0 * i))->weight = 0;
        AddPair(e.m_PairList, "A", 10, 20, "B", 110, 220);
        AddPt(e.m_PtList, "P", 15, 25, "Q");
        ASSERT_EQ(e.Compute(nullptr), 1);
        EXPECT_EQ(e.RatioText(e.ShownRatio()), CString("1.000000"));
        EXPECT_EQ(e.m_Angle, 0.0);
        EXPECT_NEAR(e.m_PtList.Get(0)->X[1], 115.0, 1e-12);
        EXPECT_NEAR(e.m_PtList.Get(0)->Y[1], 225.0, 1e-12);
        EXPECT_NEAR(e.Pair(unweighed)->EL, 0.0, 1e-12);
    }
}

// Sets that give no transform leave the calculation not computed and the earlier results
// untouched, saying why where there is something to say.
TEST(ZCoordFit, SetsWithoutATransform)
{
    struct Case {
        const char* what;
        std::vector<Pair> pairs;
        std::vector<int> weights;
        const char* message; // a part of it; null for none
    } const cases[] = {
        {"no common point", {}, {}, nullptr},
        {"coincident sources", {{5, 5, 0, 0}, {5, 5, 10, 10}, {5, 5, 3, 4}}, {1, 1, 1}, "同じ位置"},
        {"coincident weighed sources", {{5, 5, 0, 0}, {5, 5, 10, 10}, {9, 2, 3, 4}}, {1, 1, 0}, "同じ位置"},
        {"negative weight", {{0, 0, 0, 0}, {10, 0, 10, 0}}, {1, -1}, "負"},
        {"weights of 0", {{0, 0, 0, 0}, {10, 0, 10, 0}}, {0, 0}, "合計が0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZHelmertData e;
        for (size_t i = 0; i < c.pairs.size(); ++i) {
            const Pair& p = c.pairs[i];
            static_cast<ZPtPairWRec*>(AddPair(e.m_PairList, "", p.x, p.y, "", p.x2, p.y2))->weight = c.weights[i];
        }
        if (c.pairs.empty()) e.m_PairList.Add(); // a row without input
        ZPtPairRec* pt = AddPt(e.m_PtList, "P", 1, 1, "Q", 0x11);
        pt->X[1] = 77;
        e.m_CalcFlag = 1;
        CString why;
        EXPECT_EQ(e.Compute(&why), 0);
        EXPECT_FALSE(e.IsCalc());
        EXPECT_EQ(pt->X[1], 77.0);
        if (c.message)
            EXPECT_GE(why.Find(c.message), 0) << why.GetString();
        else
            EXPECT_TRUE(why.IsEmpty());
    }
    // Affine: collinear common points fit nothing; an empty grid says nothing.
    ZAffineData a;
    a.m_PairList.Add();
    CString why;
    EXPECT_EQ(a.Compute(&why), 0);
    EXPECT_TRUE(why.IsEmpty());
    AddPair(a.m_PairList, "", 0, 0, "", 0, 0);
    AddPair(a.m_PairList, "", 1, 1, "", 1, 1);
    AddPair(a.m_PairList, "", 2, 2, "", 2, 2);
    EXPECT_EQ(a.Compute(&why), 0);
    EXPECT_FALSE(why.IsEmpty());
}

// A 計算 that fits nothing leaves no point marked computed, whatever the stored rows said; one
// that fits marks no point whose target came out as no finite number (a stored source beyond
// any survey, or not a number at all).
TEST(ZCoordFit, OnlyFiniteTargetsOfThisComputationCount)
{
    const BYTE stale = ZPTPAIR_GIVEN | ZPTPAIR_CALC;
    {
        ZAffineData e;
        AddPt(e.m_PtList, "P", 1, 1, "Q", stale);
        CString why;
        EXPECT_EQ(e.Compute(&why), 0);
        EXPECT_FALSE(e.m_PtList.Get(0)->IsCalc());
        AddPair(e.m_PairList, "A1", 0, 0, "B1", 1, 1);
        AddPair(e.m_PairList, "A2", 1, 1, "B2", 2, 2); // on one line: no fit
        e.m_PtList.Get(0)->flags = stale;
        EXPECT_EQ(e.Compute(&why), 0);
        EXPECT_FALSE(e.m_PtList.Get(0)->IsCalc());
    }
    {
        ZHelmertData e;
        AddPt(e.m_PtList, "P", 1, 1, "Q", stale);
        CString why;
        EXPECT_EQ(e.Compute(&why), 0);
        EXPECT_FALSE(e.m_PtList.Get(0)->IsCalc());
        AddPair(e.m_PairList, "A1", 3, 3, "B1", 1, 1);
        AddPair(e.m_PairList, "A2", 3, 3, "B2", 2, 2); // sources on one spot: no fit
        e.m_PtList.Get(0)->flags = stale;
        EXPECT_EQ(e.Compute(&why), 0);
        EXPECT_FALSE(why.IsEmpty());
        EXPECT_FALSE(e.m_PtList.Get(0)->IsCalc());
    }
    ZAffineData a;
    AffineExample(a);
    AddPt(a.m_PtList, "BIG", 1.7e308, 1.7e308, "Q2");
    AddPt(a.m_PtList, "NAN", std::nan(""), 0, "Q3", stale);
    CString why;
    ASSERT_EQ(a.Compute(&why), 1);
    EXPECT_TRUE(a.m_PtList.Get(0)->IsCalc());
    EXPECT_FALSE(a.m_PtList.Get(1)->IsCalc());
    EXPECT_FALSE(a.m_PtList.Get(2)->IsCalc());
    ZMat1Data m;
    m.m_Angle = 0.5;
    AddPt(m.m_PtList, "BIG", 1.7e308, 1.7e308, "Q");
    AddPt(m.m_PtList, "P", 1, 2, "Q2");
    ASSERT_EQ(m.Compute(&why), 1);
    EXPECT_FALSE(m.m_PtList.Get(0)->IsCalc());
    EXPECT_TRUE(m.m_PtList.Get(1)->IsCalc());
}
