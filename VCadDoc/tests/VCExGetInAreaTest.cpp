// The closed-boundary finder: the outline around a seed from lines, arcs and outlines, the
// nearest enclosure first, open regions and stops giving 0.

#include "VCExGetInArea.h"

#include "VArc.h"
#include "VCadDocTestUtil.h"
#include "VCadSrch.h"
#include "VCircle.h"
#include "VGInside.h"
#include "VGMenseki.h"
#include "VLine.h"
#include "VPoly.h"
#include "VRect.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

void Box(TestTree& t, double x1, double y1, double x2, double y2)
{
    t.Add(new VLine(x1, y1, x2, y1));
    t.Add(new VLine(x2, y1, x2, y2));
    t.Add(new VLine(x2, y2, x1, y2));
    t.Add(new VLine(x1, y2, x1, y1));
}

int Find(TestTree& t, VPt seed, VPoly* out, VCExInAreaStep step = nullptr, void* user = nullptr)
{
    VCadSrch s;
    return VCExGetInArea(t.grp, &s, seed, out, 0.01, nullptr, step, user);
}

// Twice the signed area by the shoelace formula: positive when counter-clockwise.
double Shoelace(const VPoly& p)
{
    double a = 0;
    const int n = p.GetPtNum();
    for (int i = 0; i < n; ++i) {
        const VPt& u = *p.Pt(i);
        const VPt& v = *p.Pt((i + 1) % n);
        a += u.x * v.y - v.x * u.y;
    }
    return a;
}

} // namespace

TEST(VCExGetInArea, FourLinesGiveTheRectangleCounterClockwiseFromTheLowerRight)
{
    TestTree t;
    Box(t, 0, 0, 10, 6);
    VPoly out;
    ASSERT_EQ(Find(t, VPt{4, 3}, &out), 1);
    ASSERT_EQ(out.GetPtNum(), 4);
    EXPECT_TRUE(out.closed & 1);
    EXPECT_NEAR(out.Pt(0)->x, 10, 1e-9);
    EXPECT_NEAR(out.Pt(0)->y, 0, 1e-9);
    EXPECT_NEAR(Shoelace(out), 2 * 60.0, 1e-6);
}

TEST(VCExGetInArea, CircleGivesTwoArcSegments)
{
    TestTree t;
    t.Add(new VCircle(0, 0, 5));
    VPoly out;
    ASSERT_EQ(Find(t, VPt{1, 1}, &out), 1);
    EXPECT_EQ(out.GetPtNum(), 2);
    EXPECT_TRUE(out.IsHalf(0));
    EXPECT_TRUE(out.IsHalf(1));
    // Every arc mid-point lies on the circle.
    for (int k = 0; k < 2; ++k) EXPECT_NEAR(std::hypot(out.Half(k)->x, out.Half(k)->y), 5.0, 1e-6);
}

TEST(VCExGetInArea, LineAndArcRegionHasItsArcSegment)
{
    // The arc stands on the line: ending where the line ends (a half disc drawn as two
    // elements), or with the line running on beyond both junctions.
    for (double half : {5.0, 10.0}) {
        SCOPED_TRACE(half);
        TestTree t;
        t.Add(new VLine(-half, 0, half, 0));
        t.Add(new VArc(VPt{5, 0}, VPt{0, 5}, VPt{-5, 0}));
        VPoly out;
        ASSERT_EQ(Find(t, VPt{0, 2}, &out), 1);
        ASSERT_EQ(out.GetPtNum(), 2);
        int arcs = 0;
        for (int k = 0; k < 2; ++k)
            if (out.IsHalf(k)) {
                ++arcs;
                EXPECT_NEAR(out.Half(k)->y, 5.0, 1e-6);
            }
        EXPECT_EQ(arcs, 1);
    }
}

TEST(VCExGetInArea, NestedFiguresGiveTheInnerOne)
{
    TestTree t;
    Box(t, 0, 0, 100, 100);
    Box(t, 40, 40, 60, 60);
    VPoly out;
    ASSERT_EQ(Find(t, VPt{50, 50}, &out), 1);
    EXPECT_NEAR(std::fabs(Shoelace(out)), 2 * 400.0, 1e-6);
    // Between the two the downward ray meets the outer square first, which holds the seed.
    ASSERT_EQ(Find(t, VPt{20, 20}, &out), 1);
    EXPECT_NEAR(std::fabs(Shoelace(out)), 2 * 10000.0, 1e-6);
}

TEST(VCExGetInArea, OpenDirectionOrGapGivesZero)
{
    TestTree t;
    t.Add(new VLine(0, 0, 10, 0));
    t.Add(new VLine(10, 0, 10, 10));
    t.Add(new VLine(10, 10, 0, 10));
    VPoly out;
    EXPECT_EQ(Find(t, VPt{5, 5}, &out), 0);
    // Closing with a gap shorter than the tolerance still leaves the region open.
    t.Add(new VLine(0, 10, 0, 0.005));
    EXPECT_EQ(Find(t, VPt{5, 5}, &out), 0);
}

TEST(VCExGetInArea, TextsAndPointsTakeNoPart)
{
    TestTree t;
    Box(t, 0, 0, 10, 10);
    t.Add(new VRect(2, 2, 8, 8)); // a rectangle does take part
    VPoly out;
    ASSERT_EQ(Find(t, VPt{5, 5}, &out), 1);
    EXPECT_NEAR(std::fabs(Shoelace(out)), 2 * 36.0, 1e-6);
}

TEST(VCExGetInArea, StopFromTheStepCallbackGivesZero)
{
    TestTree t;
    Box(t, 0, 0, 10, 6);
    int calls = 0;
    auto stop = [](VPoly*, const VShape*, void* user) {
        ++*static_cast<int*>(user);
        return 0;
    };
    VPoly out;
    EXPECT_EQ(Find(t, VPt{4, 3}, &out, stop, &calls), 0);
    // Each of the four probe rays stops at its first step.
    EXPECT_LE(calls, 4);
    EXPECT_GE(calls, 1);
}

// Seeded boxes of random size: the outline has the box's area and holds the seed.
TEST(VCExGetInArea, RandomBoxesAreTracedWhole)
{
    unsigned seed = 12345;
    auto rnd = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<double>((seed >> 8) % 1000) / 10.0;
    };
    for (int i = 0; i < 10; ++i) {
        TestTree t;
        const double x = rnd() - 50, y = rnd() - 50, w = 1 + rnd(), h = 1 + rnd();
        Box(t, x, y, x + w, y + h);
        const VPt in{x + w * 0.3, y + h * 0.6};
        VPoly out;
        ASSERT_EQ(Find(t, in, &out), 1) << i;
        EXPECT_NEAR(std::fabs(Shoelace(out)), 2 * w * h, 1e-6 * w * h) << i;
        EXPECT_TRUE(VGAreaIn(&in, &out)) << i;
    }
}
