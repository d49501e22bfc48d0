#include "VCalcAffine.h"
#include "VCalcHelmert.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

const double kPi = 3.141592653589793;

// Solves the n × n system m·x = r by Gaussian elimination with partial pivoting.
template <class T> std::vector<T> Solve(std::vector<std::vector<T>> m, std::vector<T> r)
{
    const size_t n = r.size();
    for (size_t k = 0; k < n; ++k) {
        size_t p = k;
        for (size_t i = k + 1; i < n; ++i)
            if (std::fabs(m[i][k]) > std::fabs(m[p][k])) p = i;
        std::swap(m[k], m[p]);
        std::swap(r[k], r[p]);
        for (size_t i = k + 1; i < n; ++i) {
            const T f = m[i][k] / m[k][k];
            for (size_t j = k; j < n; ++j) m[i][j] -= f * m[k][j];
            r[i] -= f * r[k];
        }
    }
    std::vector<T> x(n);
    for (size_t k = n; k-- > 0;) {
        T s = r[k];
        for (size_t j = k + 1; j < n; ++j) s -= m[k][j] * x[j];
        x[k] = s / m[k][k];
    }
    return x;
}

struct Pair {
    double x, y, x2, y2;
};

// Six pairs near a survey site: a rotation, a shear, a shift and a few millimetres of noise.
const Pair kPairs[] = {
    {-10234.512, 23456.781, -10100.104, 23510.339}, {-10120.334, 23601.229, -9985.027, 23655.903},
    {-10301.906, 23750.118, -10166.299, 23804.201}, {-9980.441, 23499.870, -9846.712, 23553.618},
    {-10050.000, 23800.000, -9914.812, 23854.470},  {-10400.250, 23550.555, -10265.433, 23604.771},
};

} // namespace

TEST(VCalcAffine, AgreesWithNormalEquations)
{
    VCalcAffine f;
    ASSERT_EQ(f.Init(0), 1);
    for (const Pair& p : kPairs) EXPECT_EQ(f.AddRec(p.x, p.y, p.x2, p.y2), 1);
    ASSERT_EQ(f.CalcPrm(), 1);
    // Each target coordinate fitted on (x, y, 1) by its own normal equations.
    std::vector<std::vector<double>> m(3, std::vector<double>(3, 0));
    std::vector<double> rx(3, 0), ry(3, 0);
    for (const Pair& p : kPairs) {
        const double row[3] = {p.x, p.y, 1};
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) m[i][j] += row[i] * row[j];
            rx[i] += row[i] * p.x2;
            ry[i] += row[i] * p.y2;
        }
    }
    const std::vector<double> sx = Solve(m, rx), sy = Solve(m, ry);
    EXPECT_NEAR(f.a, sx[0], 1e-9);
    EXPECT_NEAR(f.b, sx[1], 1e-9);
    EXPECT_NEAR(f.c, sy[0], 1e-9);
    EXPECT_NEAR(f.d, sy[1], 1e-9);
    for (const Pair& p : kPairs) {
        double x2, y2;
        EXPECT_EQ(f.CalcAffine(p.x, p.y, &x2, &y2), 1);
        EXPECT_NEAR(x2, sx[0] * p.x + sx[1] * p.y + sx[2], 1e-6);
        EXPECT_NEAR(y2, sy[0] * p.x + sy[1] * p.y + sy[2], 1e-6);
    }
    EXPECT_EQ(f.CalcAffine(1, 2, nullptr, nullptr), 1);
}

TEST(VCalcAffine, DegenerateInputFails)
{
    VCalcAffine f;
    EXPECT_EQ(f.CalcPrm(), 0);
    double x2 = 5, y2 = 5;
    f.CalcAffine(10, 20, &x2, &y2); // before any fit everything maps to (0, 0)
    EXPECT_EQ(x2, 0);
    EXPECT_EQ(y2, 0);
    // Three points on one line: neither Suu nor Svv is zero, but the system is.
    f.AddRec(0, 0, 1, 1);
    f.AddRec(1, 1, 2, 2);
    f.AddRec(2, 2, 3, 3);
    EXPECT_EQ(f.CalcPrm(), 0);
    // All on x = 0.
    f.Init(3);
    f.AddRec(0, 0, 0, 0);
    f.AddRec(0, 1, 0, 1);
    EXPECT_EQ(f.CalcPrm(), 0);
    // A point that is not a number gives no fit.
    f.Init(0);
    f.AddRec(0, 0, 0, 0);
    f.AddRec(1, 0, 1, 0);
    f.AddRec(0, 1, 0, 1);
    f.AddRec(std::nan(""), 1, 0, 1);
    EXPECT_EQ(f.CalcPrm(), 0);
    f.DelRec(3);
    ASSERT_EQ(f.CalcPrm(), 1);
    EXPECT_NEAR(f.a, 1, 1e-12);
    EXPECT_NEAR(f.d, 1, 1e-12);
    EXPECT_NEAR(f.x0, 0, 1e-12);
}

TEST(VCalcAffine, RecordList)
{
    VCalcAffine f;
    f.Init(0);
    for (int i = 0; i < 12; ++i) f.AddRec(VCalcAffineRec{double(i), 0, 0, 0});
    EXPECT_EQ(f.GetRecNum(), 12);
    EXPECT_EQ(f.DelRec(0), 1);
    EXPECT_EQ(f.GetRec(0)->x, 1);
    EXPECT_EQ(f.GetRec(10)->x, 11);
    EXPECT_EQ(f.GetRec(11), nullptr);
    EXPECT_EQ(f.GetRec(-1), nullptr);
    EXPECT_EQ(f.DelRec(11), 0);
    EXPECT_EQ(f.DelRec(-1), 0);
    f.Rec(0)->x = 42;
    EXPECT_EQ(f.GetRec(0)->x, 42);
    f.a = 3;
    EXPECT_EQ(f.ClearRec(), 1);
    EXPECT_EQ(f.GetRecNum(), 0);
    EXPECT_EQ(f.a, 3); // ClearRec keeps the parameters
    f.Init(-4);        // a negative capacity reserves nothing
    EXPECT_EQ(f.a, 0);
    EXPECT_EQ(f.GetRecNum(), 0);
}

TEST(VCalcHelmert, AgreesWithNormalEquations)
{
    VCalcHelmert h;
    for (const Pair& p : kPairs) h.AddRec(p.x, p.y, p.x2, p.y2, 1);
    ASSERT_EQ(h.CalcPrm(), 1);
    // x′ = A·x − B·y + tx, y′ = B·x + A·y + ty by its own normal equations.
    std::vector<std::vector<double>> m(4, std::vector<double>(4, 0));
    std::vector<double> r(4, 0);
    for (const Pair& p : kPairs) {
        const double rowX[4] = {p.x, -p.y, 1, 0}, rowY[4] = {p.y, p.x, 0, 1};
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) m[i][j] += rowX[i] * rowX[j] + rowY[i] * rowY[j];
            r[i] += rowX[i] * p.x2 + rowY[i] * p.y2;
        }
    }
    const std::vector<double> s = Solve(m, r);
    EXPECT_NEAR(h.m_A, s[0], 1e-9);
    EXPECT_NEAR(h.m_B, s[1], 1e-9);
    EXPECT_NEAR(h.m_Ratio, std::hypot(s[0], s[1]), 1e-9);
    EXPECT_NEAR(h.m_Angle, std::atan2(s[1], s[0]), 1e-9);
    double sumX = 0, sumY = 0;
    for (const Pair& p : kPairs) {
        double x2, y2;
        h.CalcHelmert(p.x, p.y, &x2, &y2);
        EXPECT_NEAR(x2, s[0] * p.x - s[1] * p.y + s[2], 1e-6);
        EXPECT_NEAR(y2, s[1] * p.x + s[0] * p.y + s[3], 1e-6);
        sumX += (x2 - p.x2) * (x2 - p.x2);
        sumY += (y2 - p.y2) * (y2 - p.y2);
    }
    const double n = sizeof kPairs / sizeof kPairs[0];
    EXPECT_NEAR(h.m_RmsX, std::sqrt(sumX / ((n - 1) * n)), 1e-9);
    EXPECT_NEAR(h.m_RmsY, std::sqrt(sumY / ((n - 1) * n)), 1e-9);
}

TEST(VCalcHelmert, WeightedCentroidsMapOntoEachOther)
{
    VCalcHelmert h;
    double w = 1;
    for (const Pair& p : kPairs) h.AddRec(VCalcHelmertRec{p.x, p.y, p.x2, p.y2, w++});
    ASSERT_EQ(h.CalcPrm(), 1);
    double sw = 0, sx = 0;
    w = 1;
    for (const Pair& p : kPairs) sw += w, sx += w++ * p.x;
    EXPECT_NEAR(h.m_SrcCentX, sx / sw, 1e-9);
    double x2, y2;
    h.CalcHelmert(h.m_SrcCentX, h.m_SrcCentY, &x2, &y2);
    EXPECT_NEAR(x2, h.m_DstCentX, 1e-9);
    EXPECT_NEAR(y2, h.m_DstCentY, 1e-9);
}

TEST(VCalcHelmert, RotationScaleAndFixedScale)
{
    VCalcHelmert h;
    h.AddRec(0, 0, 10, 10, 1);
    h.AddRec(1, 0, 10, 12, 1); // turned by 90° and doubled
    ASSERT_EQ(h.CalcPrm(), 1);
    EXPECT_NEAR(h.m_Angle, kPi / 2, 1e-12);
    EXPECT_NEAR(h.m_Ratio, 2, 1e-12);
    EXPECT_NEAR(h.m_RmsX, 0, 1e-12);
    EXPECT_NEAR(h.m_RmsY, 0, 1e-12);
    h.m_IsFixRatio = 1;
    ASSERT_EQ(h.CalcPrm(), 1);
    EXPECT_NEAR(h.m_Ratio, 2, 1e-12); // the fitted scale is still reported
    double x2, y2;
    h.CalcHelmert(1, 0, &x2, &y2);
    EXPECT_NEAR(x2, 10, 1e-12);
    EXPECT_NEAR(y2, 11.5, 1e-12); // from the centroid (0.5, 0) one unit, turned, not scaled
    // Turned by 180° about the centroid: A = −1 reports scale 1 and angle π.
    VCalcHelmert t;
    t.AddRec(0, 0, 2, 0, 1);
    t.AddRec(2, 0, 0, 0, 1);
    t.AddRec(1, 1, 1, -1, 1);
    ASSERT_EQ(t.CalcPrm(), 1);
    EXPECT_NEAR(t.m_A, -1, 1e-12);
    EXPECT_NEAR(t.m_B, 0, 1e-12);
    EXPECT_NEAR(t.m_Ratio, 1, 1e-12);
    EXPECT_NEAR(t.m_Angle, kPi, 1e-12);
}

TEST(VCalcHelmert, OnePairIsAShift)
{
    VCalcHelmert h;
    h.AddRec(100, 200, 110, 190, 1);
    ASSERT_EQ(h.CalcPrm(), 1);
    EXPECT_EQ(h.m_Angle, 0);
    double x2, y2;
    h.CalcHelmert(101, 203, &x2, &y2);
    EXPECT_EQ(x2, 111);
    EXPECT_EQ(y2, 193);
}

TEST(VCalcHelmert, RefusedInputStoresNothing)
{
    VCalcHelmert h;
    EXPECT_EQ(h.CalcPrm(), 0);
    double x2 = 5, y2 = 5;
    h.CalcHelmert(3, 4, &x2, &y2); // before any fit: the target centroid (0, 0)
    EXPECT_EQ(x2, 0);
    EXPECT_EQ(y2, 0);
    // A negative weight is refused, and so are weights adding up to nothing and non-finite input.
    const struct {
        double w1, w2, x;
    } rows[] = {{1, -1, 1}, {0, 0, 1}, {1, std::nan(""), 1}, {1, 1, HUGE_VAL}};
    for (const auto& r : rows) {
        h.Init(0);
        h.AddRec(0, 0, 5, 5, r.w1);
        h.AddRec(r.x, 0, 6, 5, r.w2);
        EXPECT_EQ(h.CalcPrm(), 0) << r.w1 << " " << r.w2 << " " << r.x;
        EXPECT_EQ(h.m_SrcCentX, 0);
        EXPECT_EQ(h.m_DstCentX, 0);
        EXPECT_EQ(h.m_A, 0);
        EXPECT_FALSE(std::isnan(h.m_RmsX));
    }
    // Zero weight on one pair is allowed.
    h.Init(0);
    h.AddRec(0, 0, 5, 5, 1);
    h.AddRec(1, 0, 6, 5, 0);
    h.AddRec(0, 1, 5, 6, 1);
    EXPECT_EQ(h.CalcPrm(), 1);
    EXPECT_EQ(h.m_FixRatio, 1);
    EXPECT_EQ(h.m_IsFixRatio, 0);
}

TEST(VCalcHelmert, CoincidentSources)
{
    VCalcHelmert h;
    h.AddRec(5, 5, 1, 1, 1);
    h.AddRec(5, 5, 3, 3, 1);
    ASSERT_EQ(h.CalcPrm(), 1);
    double x2, y2;
    h.CalcHelmert(100, 100, &x2, &y2); // everything to the target centroid
    EXPECT_EQ(x2, 2);
    EXPECT_EQ(y2, 2);
    h.m_IsFixRatio = 1;
    h.m_FixRatio = 1;
    ASSERT_EQ(h.CalcPrm(), 1);
    h.CalcHelmert(6, 5, &x2, &y2); // a shift with the fixed scale and the stored angle 0
    EXPECT_EQ(x2, 3);
    EXPECT_EQ(y2, 2);
    EXPECT_EQ(h.Init(2), 1);
    EXPECT_EQ(h.m_IsFixRatio, 1); // Init keeps the flag
    EXPECT_EQ(h.GetRecNum(), 0);
}

namespace {

// Weighted least squares in long double over coordinates taken from a local origin: each row is a
// design row and its observation, each with its weight.
struct FitRow {
    std::vector<long double> a;
    long double obs, w;
};

std::vector<long double> LeastSquares(const std::vector<FitRow>& rows)
{
    const size_t n = rows.front().a.size();
    std::vector<std::vector<long double>> m(n, std::vector<long double>(n, 0));
    std::vector<long double> r(n, 0);
    for (const FitRow& row : rows)
        for (size_t i = 0; i < n; ++i) {
            for (size_t j = 0; j < n; ++j) m[i][j] += row.w * row.a[i] * row.a[j];
            r[i] += row.w * row.a[i] * row.obs;
        }
    return Solve(m, r);
}

struct WPair {
    double x, y, x2, y2, w;
};

// A survey site some 37 km from the origin, its pairs turned by up to a radian, scaled and moved
// by up to 40 km, with a centimetre of noise; a near-line set keeps its points within 1 mm to 1 m
// of one line.
std::vector<WPair> SitePairs(std::mt19937& rng, int n, bool nearLine)
{
    std::uniform_real_distribution<double> unit(-1, 1);
    const double ox = -37012.5 + 100 * unit(rng), oy = 20411.25 + 100 * unit(rng), th = unit(rng);
    const double sc = 1 + 1e-3 * unit(rng), tx = 40000 * unit(rng), ty = 40000 * unit(rng);
    const double off = std::pow(10.0, -3 + 1.5 * (1 + unit(rng)));
    std::vector<WPair> out;
    for (int i = 0; i < n; ++i) {
        const double t = 400 * unit(rng);
        const double u = nearLine ? t : 400 * unit(rng), v = nearLine ? 0.3 * t + off * unit(rng) : 400 * unit(rng);
        const double x = ox + u, y = oy + v;
        out.push_back({x, y, sc * (std::cos(th) * x - std::sin(th) * y) + tx + 0.01 * unit(rng),
                       sc * (std::sin(th) * x + std::cos(th) * y) + ty + 0.01 * unit(rng), 1});
    }
    return out;
}

} // namespace

// Random weights, zeros among them: the transformed points are those of a weighted least-squares
// fit; a pair of weight 0 takes no part at all.
TEST(VCalcHelmert, RandomWeightsGiveTheWeightedLeastSquaresFit)
{
    std::mt19937 rng(5904);
    std::uniform_int_distribution<int> count(3, 10), weight(0, 5);
    double worst = 0;
    for (int k = 0; k < 200; ++k) {
        SCOPED_TRACE(k);
        std::vector<WPair> pairs = SitePairs(rng, k == 0 ? 6 : count(rng), false);
        int positive = 0;
        for (size_t i = 0; i < pairs.size(); ++i) {
            pairs[i].w = k == 0 ? (i == 1 || i == 3 ? 1 : 0) : weight(rng);
            positive += pairs[i].w > 0;
        }
        if (positive < 2) pairs[0].w = pairs[1].w = 2;
        VCalcHelmert h;
        for (const WPair& p : pairs) h.AddRec(p.x, p.y, p.x2, p.y2, p.w);
        ASSERT_EQ(h.CalcPrm(), 1);
        // x' = A x - B y + tx, y' = B x + A y + ty about the first source.
        const WPair& o = pairs[0];
        std::vector<FitRow> rows;
        for (const WPair& p : pairs) {
            const long double u = p.x - o.x, v = p.y - o.y;
            rows.push_back({{u, -v, 1, 0}, static_cast<long double>(p.x2) - o.x2, p.w});
            rows.push_back({{v, u, 0, 1}, static_cast<long double>(p.y2) - o.y2, p.w});
        }
        const std::vector<long double> s = LeastSquares(rows);
        for (const WPair& p : pairs) {
            const long double u = p.x - o.x, v = p.y - o.y;
            double x2 = 0, y2 = 0;
            h.CalcHelmert(p.x, p.y, &x2, &y2);
            worst = std::max(worst, std::fabs(static_cast<double>(o.x2 + (s[0] * u - s[1] * v + s[2]) - x2)));
            worst = std::max(worst, std::fabs(static_cast<double>(o.y2 + (s[1] * u + s[0] * v + s[3]) - y2)));
        }
    }
    EXPECT_LT(worst, 1e-6);
}

// Sets 37 km from the origin, some within a metre or less of one line: the affine fit gives the
// points of the least-squares fit.
TEST(VCalcAffine, FarAndNearlyCollinearSetsGiveTheLeastSquaresFit)
{
    std::mt19937 rng(5905);
    std::uniform_int_distribution<int> count(3, 8);
    double worst = 0;
    for (int k = 0; k < 200; ++k) {
        SCOPED_TRACE(k);
        const std::vector<WPair> pairs = SitePairs(rng, count(rng), k % 2 == 1);
        VCalcAffine f;
        for (const WPair& p : pairs) f.AddRec(p.x, p.y, p.x2, p.y2);
        if (!f.CalcPrm()) continue;
        const WPair& o = pairs[0];
        std::vector<FitRow> rx, ry;
        for (const WPair& p : pairs) {
            const long double u = p.x - o.x, v = p.y - o.y;
            rx.push_back({{u, v, 1}, static_cast<long double>(p.x2) - o.x2, 1});
            ry.push_back({{u, v, 1}, static_cast<long double>(p.y2) - o.y2, 1});
        }
        const std::vector<long double> sx = LeastSquares(rx), sy = LeastSquares(ry);
        for (const WPair& p : pairs) {
            const long double u = p.x - o.x, v = p.y - o.y;
            double x2 = 0, y2 = 0;
            f.CalcAffine(p.x, p.y, &x2, &y2);
            worst = std::max(worst, std::fabs(static_cast<double>(o.x2 + (sx[0] * u + sx[1] * v + sx[2]) - x2)));
            worst = std::max(worst, std::fabs(static_cast<double>(o.y2 + (sy[0] * u + sy[1] * v + sy[2]) - y2)));
        }
    }
    EXPECT_LT(worst, 1e-6);
}
