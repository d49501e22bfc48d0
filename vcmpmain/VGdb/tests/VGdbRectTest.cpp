#include "VGdbRect.h"

#include "VPt.h"
#include "VRect.h"

#include <gtest/gtest.h>

namespace {
struct Box {
    std::int32_t l, b, r, t;
};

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
    std::int32_t l = 5;
    EXPECT_FALSE(g.IsDataOk());
    EXPECT_EQ(g.Get(&l, nullptr, nullptr, nullptr), 0);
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
    ExpectBox(g, {999, 1999, 1500, 2500});
}

TEST(VGdbRect, DoublePointsTruncateTowardZero)
{
    VGdbRect g;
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
    b.Set(11, 0, 20, 10);
    EXPECT_EQ(a.IsOK(b), 0);
    EXPECT_EQ(a.IsOK(empty), 0);
    EXPECT_EQ(empty.IsOK(a), 0);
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
    a.Add(VRect(3, 4, 1, 2));
    ExpectBox(a, {-5, -5, 3000, 4000});
}

// Coordinates past the int32 range saturate instead of wrapping, and never turn into the empty mark.
TEST(VGdbRect, HugeCoordinatesSaturate)
{
    struct Case {
        double v;
        std::int32_t want;
    };
    const Case cases[] = {
        {3.0e9, 2147483646}, {-3.0e9, -2147483647 - 1}, {2147483.647, 2147483646}, {1e300, 2147483646}, {-0.0009, 0}};
    for (const Case& c : cases) EXPECT_EQ(VGdbRectDtoL(c.v), c.want) << c.v;
    VGdbRect g;
    g.Add(VPt{5.0e6, -5.0e6});
    ASSERT_TRUE(g.IsDataOk());
    EXPECT_EQ(g.right, 2147483646);
    EXPECT_EQ(g.bottom, -2147483647 - 1);
}
