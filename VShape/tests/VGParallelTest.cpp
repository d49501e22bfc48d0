/*
 * Checks VGParallel on segments, open and closed polylines and polylines with arcs, comparing the
 * offset vertices and arc mid-points with hand-worked coordinates. A positive distance shifts to
 * the left of the running direction and a negative one to the right. Several calls pass the input
 * as the output too, so the function has to finish with its source before it overwrites it.
 */
#include "VShapeTestUtil.h"

#include "VGParallel.h"
#include "VLine.h"
#include "VPoly.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

VPoly Poly(std::initializer_list<VPt> pts, BYTE closed = 0)
{
    VPoly p;
    for (const VPt& v : pts) p.AddPt(v);
    p.closed = closed;
    return p;
}

void ExpectPts(const VPoly& p, std::initializer_list<VPt> want)
{
    // A failed ASSERT leaves only this helper, which keeps the loop from indexing past the last
    // vertex; the calling test still goes on.
    ASSERT_EQ(p.GetPtNum(), static_cast<int>(want.size()));
    int i = 0;
    for (const VPt& w : want) {
        EXPECT_NEAR(p.Pt(i)->x, w.x, 1e-9) << i;
        EXPECT_NEAR(p.Pt(i)->y, w.y, 1e-9) << i;
        ++i;
    }
}

} // namespace

TEST(VGParallel, Line)
{
    VLine l(0, 0, 10, 0);
    VLine out;
    VGParallel(l, 1, &out);
    EXPECT_NEAR(out.start.y, 1, 1e-12);
    EXPECT_NEAR(out.end.x, 10, 1e-12);
    VGParallel(l, -1, &l); // in place
    EXPECT_NEAR(l.start.y, -1, 1e-12);
    EXPECT_NEAR(l.end.y, -1, 1e-12);
}

TEST(VGParallel, StraightPolylines)
{
    VPoly out;
    VGParallel(Poly({{0, 0}, {10, 0}, {10, 10}}), 1, &out);
    // The first side moves up to y = 1 and the second left to x = 9, so the corner becomes their
    // meeting point (9, 1).
    ExpectPts(out, {{0, 1}, {9, 1}, {9, 10}});
    VGParallel(Poly({{0, 0}, {10, 0}, {10, 10}}), -1, &out);
    ExpectPts(out, {{0, -1}, {11, -1}, {11, 10}});
    VGParallel(Poly({{0, 0}, {5, 0}, {10, 0}}), 1, &out);
    ExpectPts(out, {{0, 1}, {5, 1}, {10, 1}});

    // A closed counter-clockwise square offset by -d grows by d on every side.
    VPoly sq = Poly({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 1);
    VGParallel(sq, -2, &sq);
    ExpectPts(sq, {{-2, -2}, {12, -2}, {12, 12}, {-2, 12}});
    EXPECT_EQ(sq.closed, 1);
}

TEST(VGParallel, PolylinesWithArcs)
{
    VPoly one = Poly({{0, 0}, {10, 0}});
    one.SetHalf(0, VPt{5, 5});
    VPoly out;
    VGParallel(one, 1, &out);
    ASSERT_EQ(out.GetPtNum(), 2);
    ASSERT_TRUE(out.Half(0));

    // The offset line touches the offset circle at the corner.
    const double r2 = std::sqrt(2.0);
    VPoly p = Poly({{0, 0}, {10, 0}, {12, -2}});
    // The arc has centre (10, -2) and radius 2 and runs clockwise, so its left is outward: the
    // radius becomes 3 and the mid-point lies 3 / sqrt(2) = 1.5 * r2 from the centre on each axis.
    p.SetHalf(1, VPt{10 + r2, -2 + r2});
    VGParallel(p, 1, &out);
    ExpectPts(out, {{0, 1}, {10, 1}, {13, -2}});
    ASSERT_TRUE(out.Half(1));
    EXPECT_NEAR(out.Half(1)->x, 10 + 1.5 * r2, 1e-9);
    EXPECT_NEAR(out.Half(1)->y, -2 + 1.5 * r2, 1e-9);

    // A closed two-vertex polyline with an arc offsets and joins both segments.
    VPoly lens = Poly({{-5, 0}, {5, 0}}, 1);
    lens.SetHalf(0, VPt{0, -5});
    VGParallel(lens, 1, &lens);
    EXPECT_GE(lens.GetPtNum(), 2);
    EXPECT_EQ(lens.closed, 1);
}
