/*
 * Checks the plain shapes: points, lines, upright rectangles and turned ones. Rectangles may hold
 * their corners in either order, and much of the testing is about which operations keep that order
 * and which sort it. The record test builds the expected bytes by hand and reads them back, also
 * with a wrong version and a wrong point marker.
 */
#include "VShapeTestUtil.h"

#include "VGMatrix.h"
#include "VGeom.h"
#include "VLine.h"
#include "VPoint.h"
#include "VRect.h"
#include "VRectAng.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
const double kPi = 3.141592653589793;

// Compares the corners as stored, without sorting, so a reversed rectangle does not pass for its
// sorted twin.
void ExpectRect(const VRect& r, double x1, double y1, double x2, double y2)
{
    EXPECT_NEAR(r.x1, x1, 1e-12);
    EXPECT_NEAR(r.y1, y1, 1e-12);
    EXPECT_NEAR(r.x2, x2, 1e-12);
    EXPECT_NEAR(r.y2, y2, 1e-12);
}
} // namespace

TEST(VRect, OrderQueriesAndEquality)
{
    EXPECT_EQ(VRect(5, 1, 2, 4) == VRect(2, 4, 5, 1), 1);
    EXPECT_EQ(VLine(0, 0, 1, 1) == VLine(1, 1, 0, 0), 0);
    // The ends differ by 5e-7, which still counts as equal: comparison has a tolerance.
    EXPECT_EQ(VLine(0, 0, 1, 1) != VLine(0, 0, 1, 1 + 5e-7), 0);

    VRect r(5, 4, 2, 1);
    EXPECT_EQ(r.GetLeft(), 2.0);
    EXPECT_EQ(r.GetBottom(), 1.0);
    EXPECT_EQ(r.GetRight(), 5.0);
    EXPECT_EQ(r.GetTop(), 4.0);
    ExpectRect(r, 5, 4, 2, 1);
    r.Sort();
    ExpectRect(r, 2, 1, 5, 4);
    ExpectRect(VRect(VPt{1, 1}, 2, 3), 1, 1, 3, 4);
}

TEST(VRect, UnionIntersectionInflate)
{
    // Rectangles that do not meet give a reversed result, the larger low edge 3 before the smaller
    // high edge 2. A caller has to test for that before using it, as Sort would turn it into a
    // real area.
    ExpectRect(VRect(0, 0, 2, 2) & VRect(3, 3, 4, 4), 3, 3, 2, 2);
    ExpectRect(VRect(0, 0, 2, 2) & VRect(1, 1, 4, 4), 1, 1, 2, 2);
    ExpectRect(VRect(0, 0, 2, 2) | VPt{5, -1}, 0, -1, 5, 2);
    ExpectRect(VRect(2, 2, 0, 0) | VRect(1, 1, 3, 3), 0, 0, 3, 3);

    // The amounts go to left, bottom, right and top, whichever corner holds them, so a reversed
    // rectangle grows and stays reversed. With no extent the first corner counts as the right and
    // top one: x1 = 5 + 3 = 8, x2 = 5 - 1 = 4.
    struct Row {
        VRect in;
        VRect out;
    } rows[] = {
        {VRect(0, 0, 10, 10), VRect(-1, -2, 13, 14)},
        {VRect(10, 10, 0, 0), VRect(13, 14, -1, -2)},
        {VRect(5, 5, 5, 5), VRect(8, 9, 4, 3)},
    };
    for (Row& row : rows) {
        row.in.InflateRect(1, 2, 3, 4);
        ExpectRect(row.in, row.out.x1, row.out.y1, row.out.x2, row.out.y2);
    }
}

TEST(VRectAng, FromCornerSizeAndAngle)
{
    VRectAng r(VPt{0, 0}, 10, 5, kPi / 2);
    // The far corner (10, 5) turned by a quarter becomes (-5, 10).
    EXPECT_NEAR(r.corner2.x, -5, 1e-12);
    EXPECT_NEAR(r.corner2.y, 10, 1e-12);
    EXPECT_NEAR(r.angle, kPi / 2, 1e-12);
    EXPECT_NEAR(r.GetDx(), 10, 1e-12);
    EXPECT_NEAR(r.GetDy(), 5, 1e-12);
    EXPECT_NEAR(r.GetCenter().x, -2.5, 1e-12);
    EXPECT_NEAR(r.GetCenter().y, 5, 1e-12);
    EXPECT_NEAR(VRectAng(VPt{0, 0}, 10, 5, -kPi / 2).angle, 3 * kPi / 2, 1e-12);

    // Growth follows the rectangle's own sides: 10 + 1 + 1 = 12 and 5 + 1 + 1 = 7.
    r.InflateRect(1, 1, 1, 1);
    EXPECT_NEAR(r.GetDx(), 12, 1e-9);
    EXPECT_NEAR(r.GetDy(), 7, 1e-9);
    EXPECT_NEAR(r.angle, kPi / 2, 1e-12);

    // The angle follows the image of the side through the first corner.
    for (double turn : {kPi / 6, kPi}) {
        VMatrix m;
        m.Turn(turn);
        VRectAng a(0, 0, 4, 2, 0);
        a *= m;
        EXPECT_NEAR(a.angle, turn, 1e-12);
    }
    EXPECT_EQ(VRectAng(0, 0, 4, 2, 0) == VRectAng(4, 2, 0, 0, 2 * kPi), 1);
}

TEST(VBasicShapes, Records)
{
    VTestBytes point;
    point.u8(1).pt(3, 4);
    EXPECT_EQ(VTestRecord(VPoint(3, 4)), point.b);
    EXPECT_EQ(VPoint(3, 4).DataSize(), 17u);

    VTestBytes line;
    line.u8(1).pt(1, 2).pt(-3, 4.5);
    EXPECT_EQ(VTestRecord(VLine(1, 2, -3, 4.5)), line.b);
    EXPECT_EQ(VTestRecord(VRect(1, 2, -3, 4.5)), line.b);
    EXPECT_EQ(line.b.size(), 35u);
    // DataSize leaves out the marker byte before each point: 1 + 32 here, against 35 bytes stored.
    EXPECT_EQ(VLine().DataSize(), 33u);

    VTestBytes rang;
    rang.u8(1).pt(1, 2).pt(3, 4).f64(0.5);
    EXPECT_EQ(VTestRecord(VRectAng(1, 2, 3, 4, 0.5)), rang.b);
    EXPECT_EQ(rang.b.size(), 43u);
    EXPECT_EQ(VRectAng().DataSize(), 41u);

    auto l = VTestReadRecord<VLine>(line.b);
    ASSERT_TRUE(l);
    EXPECT_EQ(*l == VLine(1, 2, -3, 4.5), 1);
    auto rr = VTestReadRecord<VRect>(line.b);
    ASSERT_TRUE(rr);
    ExpectRect(*rr, 1, 2, -3, 4.5);

    std::vector<BYTE> badVersion = line.b;
    badVersion[0] = 2;
    EXPECT_FALSE(VTestReadRecord<VLine>(badVersion));
    std::vector<BYTE> badMarker = line.b;
    // The version takes byte 0 and the first point 17 bytes, so the second point's marker is byte
    // 18.
    badMarker[18] = 0;
    EXPECT_FALSE(VTestReadRecord<VLine>(badMarker));
}

TEST(VPoint, Operators)
{
    VPoint p(3, 4);
    const VPoint q = ~p;
    EXPECT_EQ(q.pt.x, 4.0);
    EXPECT_EQ(q.pt.y, 3.0);
    p += 1.0;
    EXPECT_EQ(p.pt.x, 4.0);
    p = 2.0;
    EXPECT_EQ(p.pt.y, 2.0);
    EXPECT_EQ((p * 3.0).pt.x, 6.0);
    VMatrix m;
    m.Move(1, 1);
    EXPECT_EQ((p * m).pt.x, 3.0);
}
