#include "VQuickAngle.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>

// The quick angles stay within a few units of the last place of the library's, over the whole
// turn, at the octants' edges and for the tiniest of arguments.
TEST(VQuickAngleTest, AtanAndCosSinStayWithinAFewUnitsOfTheLibrarys)
{
    std::mt19937 rng(31415);
    std::uniform_real_distribution<double> turn(-3.14159265358979, 3.14159265358979), small(-0.8, 0.8), unit(0, 1);
    const double edges[] = {0, 1e-300, 1e-17, 1e-9, 0.41421356237309504, 0.414213562373095, 0.5, 1 - 1e-16, 1};
    double worstAtan = 0, worstCos = 0, worstSin = 0;
    for (int i = 0; i < 200000; ++i) {
        const double a = i < 9 ? std::atan(edges[i]) : turn(rng);
        const double len = std::exp((unit(rng) - 0.5) * 40);
        const double x = len * std::cos(a), y = len * std::sin(a);
        worstAtan = std::max(worstAtan, std::fabs(VQuickAtan2(y, x) - std::atan2(y, x)));
        if (i < 9) {
            EXPECT_NEAR(VQuickAtan01(edges[i]), std::atan(edges[i]), 4e-16) << edges[i];
        }
        const double t = small(rng) * (i % 7 == 0 ? 1e-6 : 1);
        double c, s;
        VQuickCosSin(t, &c, &s);
        worstCos = std::max(worstCos, std::fabs(c - std::cos(t)));
        worstSin = std::max(worstSin, std::fabs(s - std::sin(t)) / std::max(std::fabs(t), 1e-300));
    }
    EXPECT_LT(worstAtan, 2e-15);
    EXPECT_LT(worstCos, 4e-16);
    EXPECT_LT(worstSin, 4e-16);
    EXPECT_EQ(VQuickAtan2(0.0, -1.0), std::atan2(0.0, -1.0));
    EXPECT_EQ(VQuickAtan2(1.0, 0.0), std::atan2(1.0, 0.0));
}
