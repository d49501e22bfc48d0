#include "VCalcAffine.h"
#include "VCalcHelmert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

const double kPi = 3.141592653589793;

// Solves the n × n system m·x = r by Gaussian elimination with partial pivoting.
std::vector<double> Solve(std::vector<std::vector<double>> m, std::vector<double> r)
{
    const size_t n = r.size();
    for (size_t k = 0; k < n; ++k) {
        size_t p = k;
        for (size_t i = k + 1; i < n; ++i)
            if (std::fabs(m[i][k]) > std::fabs(m[p][k])) p = i;
        std::swap(m[k], m[p]);
        std::swap(r[k], r[p]);
        for (size_t i = k + 1; i < n; ++i) {
            const double f = m[i][k] / m[k][k];
            for (size_t j = k; j < n; ++j) m[i][j] -= f * m[k][j];
            r[i] -= f * r[k];
        }
    }
    std::vector<double> x(n);
    for (size_t k = n; k-- > 0;) {
        double s = r[k];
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
    f.Init(-4);         // a negative capacity reserves nothing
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
    const struct { double w1, w2, x; } rows[] = {{1, -1, 1}, {0, 0, 1}, {1, std::nan(""), 1}, {1, 1, HUGE_VAL}};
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
