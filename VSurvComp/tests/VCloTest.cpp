#include "VClo.h"

#include "VDocMgr.h"
#include "VGeom.h"
#include "VPoly.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A document whose distances are shown with three decimals.
class ThreeDecimals : public VDocMgr {
public:
    CString DRndText(const double& v, int) override
    {
        CString s;
        s.Format("%.3f", v);
        return s;
    }
};

} // namespace

TEST(VCloTest, StationTextsOfTheExamples)
{
    ThreeDecimals doc;
    EXPECT_STREQ(VCloCreateSokuten(&doc, 20.0, 45.5), "2+5.5");
    EXPECT_STREQ(VCloCreateSokuten(&doc, 20.0, 40.0), "2+0");
    // The chainage is rounded to its shown digits before it is split: never "2+20".
    EXPECT_STREQ(VCloCreateSokuten(&doc, 20.0, 59.9996), "3+0");
    EXPECT_STREQ(VCloCreateSokuten(&doc, 20.0, 59.9994), "2+19.999");
    EXPECT_STREQ(VCloCreateSokuten(nullptr, 20.0, 59.9996), "3+0");
    VDocMgr plain;
    EXPECT_STREQ(VCloCreateSokuten(&plain, 20.0, 79.99951), "4+0");
    EXPECT_STREQ(VCloCreateSokuten2(nullptr, 20.0, 45.5), "2");
    // 0.3 / 0.1 is slightly below 3 in binary; the guard still names station 3.
    EXPECT_STREQ(VCloCreateSokuten2(nullptr, 0.1, 0.3), "3");
    // Beyond the station numbers (a zero interval, a damaged stored distance): the nearest one.
    EXPECT_STREQ(VCloCreateSokuten2(nullptr, 0.0, 5.0), "2147483647");
    EXPECT_STREQ(VCloCreateSokuten2(nullptr, 1.0, -1e300), "-2147483648");
    EXPECT_STREQ(VCloCreateSokuten2(nullptr, 0.0, 0.0), "0");

    const struct {
        const char* in;
        const char* out;
    } shortForms[] = {{"3+0", "3"}, {"3+0.000", "3"}, {"3+", "3"}, {"3+5.5", "3+5.5"}, {"12", "12"}};
    for (const auto& row : shortForms) EXPECT_STREQ(VCloCreateQSokuten(row.in), row.out) << row.in;
}

TEST(VCloTest, StationTextToDistance)
{
    const struct {
        const char* text;
        double n, plus, distance;
    } rows[] = {{"12+3.5", 12, 3.5, 243.5}, {"7", 7, 0, 140}, {"", 0, 0, 0}, {"2.5+1", 2.5, 1, 51}};
    for (const auto& row : rows) {
        double n = -1, plus = -1;
        EXPECT_DOUBLE_EQ(VCloKyoriL(20.0, row.text, &n, &plus), row.distance) << row.text;
        EXPECT_DOUBLE_EQ(n, row.n);
        EXPECT_DOUBLE_EQ(plus, row.plus);
    }
    EXPECT_DOUBLE_EQ(VCloKyoriL(20.0, "1+1", nullptr, nullptr), 21.0);
}

TEST(VCloTest, ClothoidSeries)
{
    EXPECT_DOUBLE_EQ(VCloX(100.0, 0.0), 0.0);
    EXPECT_DOUBLE_EQ(VCloY(100.0, 0.0), 0.0);
    EXPECT_NEAR(VCloX(100.0, 0.125), 49.922, 5e-4);
    EXPECT_NEAR(VCloY(100.0, 0.125), 2.081, 5e-4);
}

namespace {

// The clothoid's own coordinates at arc length L: the integrals of cos and sin of s^2 / (2 A^2)
// from 0 to L, five Gauss-Legendre points a panel, panels short enough that the tangent turns by
// at most 0.05 rad over one.
void CloIntegrate(double A, double L, double* x, double* y)
{
    static const long double node[5] = {-0.9061798459386640L, -0.5384693101056831L, 0.0L, 0.5384693101056831L,
                                        0.9061798459386640L};
    static const long double weight[5] = {0.2369268850561891L, 0.4786286704993665L, 0.5688888888888889L,
                                          0.4786286704993665L, 0.2369268850561891L};
    const int panels = 16 + static_cast<int>(L * L / (A * A) / 0.05);
    const long double h = static_cast<long double>(L) / panels;
    long double sx = 0, sy = 0;
    for (int k = 0; k < panels; ++k)
        for (int i = 0; i < 5; ++i) {
            const long double s = h * (k + 0.5L * (1 + node[i]));
            const long double t = s * s / (2.0L * A * A);
            sx += weight[i] * cosl(t);
            sy += weight[i] * sinl(t);
        }
    *x = static_cast<double>(sx * h / 2);
    *y = static_cast<double>(sy * h / 2);
}

} // namespace

// Every point up to the intersections' search limit of 2.5 A, and on to the long clothoids a route
// may hold, agrees with the integration to 1e-9 m or 1e-12 of its length; where six terms of the
// series already hold, the value is theirs.
TEST(VCloTest, ClothoidPointsAgreeWithIntegrationAtEveryLength)
{
    std::vector<double> lengths;
    for (int k = 1; k <= 50; ++k) lengths.push_back(0.05 * k);
    for (double f : {2.75, 2.8284, 2.85, 3.0, 4.0, 6.0, 10.0}) lengths.push_back(f);
    for (double A : {20.0, 100.0, 345.6, 2000.0}) {
        for (double f : lengths) {
            const double L = f * A, tau = L * L / A / A * 0.5;
            double x = 0, y = 0;
            CloIntegrate(A, L, &x, &y);
            const double tol = std::max(1e-9, 1e-12 * L);
            EXPECT_NEAR(VCloX(A, tau), x, tol) << A << " " << f;
            EXPECT_NEAR(VCloY(A, tau), y, tol) << A << " " << f;
            if (f > 1.0) continue;
            const double c = A * std::sqrt(2 * tau), t2 = tau * tau;
            const double six = c * (1 - t2 / 10 + t2 * t2 / 216 - std::pow(tau, 6) / 9360 + std::pow(tau, 8) / 685440 -
                                    std::pow(tau, 10) / 76204800);
            EXPECT_NEAR(VCloX(A, tau), six, 1e-12 * L) << A << " " << f;
        }
    }
    EXPECT_TRUE(std::isnan(VCloX(100, -1)));
    EXPECT_TRUE(std::isnan(VCloY(100, HUGE_VAL)));
}

TEST(VCloTest, BearingOfAPointSeenFromTheClothoid)
{
    // A point straight ahead on the tangent at L = 50 is at 0 degrees relative to it.
    const double tau = 0.125;
    double x0 = VCloX(100, tau), y0 = VCloY(100, tau);
    double px = x0 + 10 * std::cos(tau), py = y0 + 10 * std::sin(tau);
    double x = 0, y = 0, dist = 0;
    const double a = VCloKaku(100, 50, 1, px, py, x, y, dist);
    EXPECT_NEAR(std::fmod(a + 180.0, 360.0) - 180.0, 0.0, 1e-9);
    EXPECT_NEAR(dist, 10.0, 1e-9);
    EXPECT_NEAR(x, x0, 1e-12);
    // Mirrored: y flips and the point mirrored across the axis keeps the bearing.
    double qy = -py;
    const double b = VCloKaku(100, 50, -1, px, qy, x, y, dist);
    EXPECT_NEAR(y, -y0, 1e-12);
    EXPECT_NEAR(std::fmod(b + 180.0, 360.0) - 180.0, 0.0, 1e-9);
}

TEST(VCloTest, PolylineAlongTheClothoid)
{
    VPoly p;
    VCloLine(100, 1, 50, 0, 0, 0, 20, &p);
    ASSERT_EQ(p.GetPtNum(), 3);
    EXPECT_NEAR(p.Pt(1)->x, VCloX(100, 25.0 * 25 / 100 / 100 / 2), 1e-12);
    EXPECT_NEAR(p.Pt(2)->x, VCloX(100, 0.125), 1e-12);
    EXPECT_NEAR(p.Pt(2)->y, VCloY(100, 0.125), 1e-12);

    VPoly q;
    VCloLine(100, -1, 50, VGetPi() / 2, 10, 20, 60, &q);
    ASSERT_EQ(q.GetPtNum(), 2);
    // Turned to +Y and mirrored: the clothoid's y goes to -X.
    EXPECT_NEAR(q.Pt(1)->x, 10 + VCloY(100, 0.125), 1e-9);
    EXPECT_NEAR(q.Pt(1)->y, 20 + VCloX(100, 0.125), 1e-9);

    for (double pitch : {-1.0, 0.0}) {
        VPoly r;
        VCloLine(100, 1, 50, 0, 0, 0, pitch, &r);
        EXPECT_EQ(r.GetPtNum(), 1) << pitch;
    }
}

TEST(VCloTest, EndOfACircularArc)
{
    const double pi = VGetPi();
    double x = 0, y = 0;
    EXPECT_NEAR(VCloEnC(0, 0, 100 * pi / 2, 100, 0, 1, &x, &y), pi / 2, 1e-12);
    EXPECT_NEAR(x, 100, 1e-9);
    EXPECT_NEAR(y, 100, 1e-9);
    EXPECT_NEAR(VCloEnC(0, 0, 100 * pi / 2, 100, 0, -1, &x, &y), 3 * pi / 2, 1e-12);
    EXPECT_NEAR(x, 100, 1e-9);
    EXPECT_NEAR(y, -100, 1e-9);
}
