#include "VClo.h"

#include "VDocMgr.h"
#include "VGeom.h"
#include "VPoly.h"

#include <gtest/gtest.h>

#include <cmath>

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
    EXPECT_STREQ(VCloCreateSokuten2(nullptr, 20.0, 45.5), "2");
    // 0.3 / 0.1 is slightly below 3 in binary; the guard still names station 3.
    EXPECT_STREQ(VCloCreateSokuten2(nullptr, 0.1, 0.3), "3");

    const struct {
        const char* in;
        const char* out;
    } shortForms[] = {{"3+0", "3"}, {"3+0.000", "3"}, {"3+", "3"}, {"3+5.5", "3+5.5"}, {"12", "12"}};
    for (const auto& row : shortForms)
        EXPECT_STREQ(VCloCreateQSokuten(row.in), row.out) << row.in;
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
