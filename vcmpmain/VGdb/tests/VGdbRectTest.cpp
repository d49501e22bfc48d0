/*
 * Pins the integer box that keeps coordinates in thousandths of a paper unit. Boxes are filled
 * through Set, which replaces the sides, or Add, which extends them, and the sides are then
 * compared as integers. The early tests cover the empty state, growth and overlap with small
 * numbers. The later ones go to far coordinates and compare VGdbRectDtoL, the conversion from
 * double, with a plain model of it.
 */
#include "VGdbRect.h"

#include "VPt.h"
#include "VRect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {
struct Box {
    VGdbCoord l, b, r, t;
};

// The ASSERT leaves only this helper, so an empty box fails once without its sides being compared,
// and the calling test goes on.
void ExpectBox(const VGdbRect& g, Box e)
{
    ASSERT_TRUE(g.IsDataOk());
    EXPECT_EQ(g.left, e.l);
    EXPECT_EQ(g.bottom, e.b);
    EXPECT_EQ(g.right, e.r);
    EXPECT_EQ(g.top, e.t);
}
} // namespace

TEST(VGdbRect, NewBoxIsEmptyAndContainsNothing)
{
    VGdbRect g;
    VGdbCoord l = 5;
    EXPECT_FALSE(g.IsDataOk());
    EXPECT_EQ(g.Get(&l, nullptr, nullptr, nullptr), 0);
    // The 5 is a sentinel: a Get that returns 0 must not touch the caller's variable.
    EXPECT_EQ(l, 5);
    EXPECT_EQ(g.IsOK(0, 0), 0);
    EXPECT_EQ(g.IsOK(VPt{0, 0}), 0);
}

TEST(VGdbRect, FirstPointGrowsByOneUnitThenPointsExtendIt)
{
    VGdbRect g;
    g.Add(1000, 2000);
    ExpectBox(g, {999, 1999, 1001, 2001});
    g.Add(1500, 2500);
    // Only the first point gets the one-unit margin; the second moves right and top to exactly
    // 1500 and 2500.
    ExpectBox(g, {999, 1999, 1500, 2500});
}

TEST(VGdbRect, DoublePointsTruncateTowardZero)
{
    VGdbRect g;
    // 1000.9 units cut to 1000 and -1000.9 to -1000, then each grows by one. Rounding down would
    // give -1001 and a bottom of -1002.
    g.Add(VPt{1.0009, -1.0009});
    ExpectBox(g, {999, -1001, 1001, -999});
}

TEST(VGdbRect, RectangleIsNormalisedAndConverted)
{
    VGdbRect g;
    g.Set(VRect(5, 5, 1, 1));
    ExpectBox(g, {1000, 1000, 5000, 5000});
    VRect r;
    ASSERT_EQ(g.Get(&r), 1);
    EXPECT_DOUBLE_EQ(r.x1, 1.0);
    EXPECT_DOUBLE_EQ(r.y2, 5.0);
}

TEST(VGdbRect, OverlapIncludesSharedEdgesAndNeedsTwoFilledBoxes)
{
    VGdbRect a, b, empty;
    a.Set(0, 0, 10, 10);
    b.Set(10, 0, 20, 10);
    EXPECT_EQ(a.IsOK(b), 1);
    // Set must drop the old sides: if it extended them, left would stay 10 and still touch a.
    b.Set(11, 0, 20, 10);
    EXPECT_EQ(a.IsOK(b), 0);
    EXPECT_EQ(a.IsOK(empty), 0);
    EXPECT_EQ(empty.IsOK(a), 0);
    // The mark in the first side makes the passed box count as empty, whatever the other three
    // hold.
    EXPECT_EQ(a.IsOK(VGdbRect::kEmpty, 0, 0, 0), 0);
}

TEST(VGdbRect, AddingBoxesUnitesAndSkipsEmptyOnes)
{
    VGdbRect a, b, empty;
    a.Add(empty);
    EXPECT_FALSE(a.IsDataOk());
    b.Set(-5, -5, 0, 0);
    a.Add(b);
    ExpectBox(a, {-5, -5, 0, 0});
    // The corners come swapped; as 1000..3000 by 2000..4000 they move only right and top.
    a.Add(VRect(3, 4, 1, 2));
    ExpectBox(a, {-5, -5, 3000, 4000});
}

// Sides past the old 32-bit range (2,147,483.647 paper units, 2,147 km at 1:1000) are exact, and
// only coordinates past any the program takes saturate, never turning into the empty mark.
TEST(VGdbRect, FarCoordinatesAreExactAndOnlyAbsurdOnesSaturate)
{
    const double limit = static_cast<double>(VGDBRECT_LIMIT) * 0.001;
    struct Case {
        double v;
        VGdbCoord want;
    };
    const Case cases[] = {{2147483.5, 2147483500},   {2147484.0, 2147484000},     {-2147484.25, -2147484250},
                          {3.0e6, 3000000000},       {3.9e9, 3900000000000},      {1e300, VGDBRECT_LIMIT},
                          {-1e300, -VGDBRECT_LIMIT}, {limit * 2, VGDBRECT_LIMIT}, {-0.0009, 0}};
    for (const Case& c : cases) EXPECT_EQ(VGdbRectDtoL(c.v), c.want) << c.v;
    VGdbRect g;
    g.Add(VPt{5.0e6, -5.0e6});
    ExpectBox(g, {4999999999, -5000000001, 5000000001, -4999999999});
    // Two boxes 3,000 km out meet only where they do.
    VGdbRect a, b;
    a.Set(VRect(3.0e6, 1.0e6, 3.0e6 + 10, 1.0e6 + 10));
    b.Set(VRect(3.0e6 + 10, 1.0e6, 3.0e6 + 20, 1.0e6 + 10));
    EXPECT_EQ(a.IsOK(b), 1);
    // A gap of 0.001 is one stored unit, enough to part the boxes: 3,000,010,001 against
    // 3,000,010,000.
    b.Set(VRect(3.0e6 + 10.001, 1.0e6, 3.0e6 + 20, 1.0e6 + 10));
    EXPECT_EQ(a.IsOK(b), 0);
    EXPECT_EQ(a.IsOK(VPt{3.0e6 + 5, 1.0e6 + 5}), 1);
    EXPECT_EQ(a.IsOK(VPt{2147483.0, 1.0e6 + 5}), 0) << "the old saturation edge is no longer in every far box";
    // A first point at the limit grows inside the sides' range.
    VGdbRect edge;
    edge.Add(VGDBRECT_LIMIT, -VGDBRECT_LIMIT);
    // Sides may pass the limit by one unit, so the empty mark must lie outside that wider range.
    ExpectBox(edge, {VGDBRECT_LIMIT - 1, -VGDBRECT_LIMIT - 1, VGDBRECT_LIMIT + 1, -VGDBRECT_LIMIT + 1});
}

// Storing a coordinate in thousandths cuts toward zero and saturates: the same units as the whole
// part taken first and clamped after, over seeded values of every size and the limits' neighbours.
TEST(VGdbRect, ThousandthsMatchTheWholePartClampedOverSeededValues)
{
    const double hi = static_cast<double>(VGDBRECT_LIMIT);
    const auto reference = [hi](double v) -> VGdbCoord {
        // NaN fails both comparisons below and would reach the cast, which is undefined for it, as
        // for values out of range.
        if (std::isnan(v)) return 0;
        const double t = std::trunc(v / 0.001);
        if (t >= hi) return VGDBRECT_LIMIT;
        if (t <= -hi) return -VGDBRECT_LIMIT;
        return static_cast<VGdbCoord>(t);
    };
    std::mt19937_64 rng(1219);
    std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
    std::uniform_int_distribution<int> exponent(-8, 17);
    const double edge = hi * 0.001;
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.001,
                                  -0.001,
                                  0.0005,
                                  -0.0005,
                                  2147483.646,
                                  2147483.6465,
                                  2147483.647,
                                  2147483.648,
                                  -2147483.648,
                                  -2147483.6485,
                                  -2147483.649,
                                  edge,
                                  -edge,
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN(),
                                  std::numeric_limits<double>::denorm_min()};
    for (double e : {2147483.647, -2147483.648, 1.0, -1.0, 1.0e7, -1.0e7})
        for (int k = -4; k <= 4; ++k) values.push_back(std::nextafter(e, k < 0 ? -1e300 : 1e300) + k * 1e-10);
    for (double e : {edge, -edge}) {
        double below = e, above = e;
        // Each step starts from the previous neighbour, giving four doubles towards zero; e * 2
        // below points away from zero for either sign.
        for (int k = 0; k < 4; ++k) values.push_back(below = std::nextafter(below, 0.0));
        for (int k = 0; k < 4; ++k) values.push_back(above = std::nextafter(above, e * 2));
    }
    for (int i = 0; i < 100000; ++i) values.push_back(mantissa(rng) * std::pow(10.0, exponent(rng)));
    // ASSERT stops at the first mismatch instead of reporting thousands.
    for (double v : values) ASSERT_EQ(VGdbRectDtoL(v), reference(v)) << v;
}
