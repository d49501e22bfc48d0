/*
 * Checks VGMove, which finds the point at a given path length along an element, counted from its
 * start when the flag is 1 and from its end when it is 0. Other overloads shift points by a
 * distance and an angle. The shapes have simple lengths, such as 10 for a side or 5 pi for a half
 * circle, so the expected points follow by hand.
 */
#include "VShapeTestUtil.h"

#include "VArc.h"
#include "VGMove.h"
#include "VLine.h"
#include "VPoly.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
const double kPi = 3.141592653589793;

void ExpectPt(const VPt& p, double x, double y)
{
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
}

VPoly Poly(std::initializer_list<VPt> pts, BYTE closed)
{
    VPoly p;
    for (const VPt& v : pts) p.AddPt(v);
    p.closed = closed;
    return p;
}
} // namespace

TEST(VGMove, LinesAndShifts)
{
    const VLine l(0, 0, 10, 0);
    VPt p;
    VGMove(l, 3, 1, &p);
    ExpectPt(p, 3, 0);
    VGMove(l, 3, 0, &p);
    ExpectPt(p, 7, 0);
    VGMove(l, 12, 1, &p);
    ExpectPt(p, 12, 0);
    VGMove(l, 1, 1, nullptr);

    VPt a, b;
    VGMove(VPt{0, 0}, VPt{10, 0}, 2, kPi / 2, &a, &b);
    ExpectPt(a, 0, 2);
    ExpectPt(b, 10, 2);
    VGMove(VPt{0, 0}, VPt{10, 0}, 2, kPi / 2, nullptr, &b);
    VGMove(VPt{1, 1}, 2, kPi, &p);
    ExpectPt(p, -1, 1);
}

TEST(VGMove, Arcs)
{
    const VArc half(VPt{5, 0}, VPt{0, 5}, VPt{-5, 0});
    VPt p;
    VGMove(half, 5 * kPi / 2, 1, &p);
    ExpectPt(p, 0, 5);
    VGMove(half, 5 * kPi / 2, 0, &p);
    ExpectPt(p, 0, 5);
    VGMove(half, 0, 0, &p);
    ExpectPt(p, -5, 0);
    // This half circle runs clockwise: a quarter of its 5 pi length turns 45 degrees, from 180
    // down to 135.
    const VArc cw(VPt{-5, 0}, VPt{0, 5}, VPt{5, 0});
    VGMove(cw, 5 * kPi / 4, 1, &p);
    ExpectPt(p, -5 / std::sqrt(2.0), 5 / std::sqrt(2.0));

    // Equal start and end angles make a full circle, and length 1 on radius 1 is one radian.
    const VArcAng full(VPt{}, 1, 0, 0, 1);
    VGMove(full, 1, 1, &p);
    ExpectPt(p, std::cos(1.0), std::sin(1.0));

    // An arc without length stays at its end.
    VGMove(VArc(VPt{2, 2}, VPt{2, 2}, VPt{2, 2}), 3, 1, &p);
    ExpectPt(p, 2, 2);
}

TEST(VGMove, OpenPolyline)
{
    const VPoly p = Poly({{0, 0}, {10, 0}, {10, 10}}, 0);
    // The path is 20 long, so 15 reaches (10, 5) from the start and (5, 0) from the end. A
    // negative distance continues outwards along the first or last segment.
    struct Row {
        double d;
        int fromStart;
        double x, y;
    } rows[] = {
        {15, 1, 10, 5}, {15, 0, 5, 0},   {0, 0, 10, 10}, {0, 1, 0, 0},
        {-2, 1, -2, 0}, {-2, 0, 10, 12}, {23, 1, 10, 7}, {10, 1, 10, 0},
    };
    for (const Row& r : rows) {
        VPt out;
        EXPECT_EQ(VGMove(p, r.d, r.fromStart, &out), 1);
        ExpectPt(out, r.x, r.y);
    }
    VPt out{9, 9};
    // An empty polyline leaves out untouched, while a single vertex is written although the result
    // is 0 as well.
    EXPECT_EQ(VGMove(VPoly(), 1, 1, &out), 0);
    EXPECT_EQ(out.x, 9.0);
    EXPECT_EQ(VGMove(Poly({{3, 4}}, 0), 1, 1, &out), 0);
    ExpectPt(out, 3, 4);
}

TEST(VGMove, ClosedPolyline)
{
    const VPoly sq = Poly({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 1);
    // Distances wrap at the perimeter of 40: 45 becomes 5, and 1e9 + 5 does too, since 1e9 is a
    // multiple of 40.
    struct Row {
        double d;
        int fromStart;
        double x, y;
    } rows[] = {
        {45, 1, 5, 0}, {5, 0, 0, 5}, {-5, 1, 0, 5}, {40, 1, 0, 0}, {1e9 + 5, 1, 5, 0},
    };
    for (const Row& r : rows) {
        VPt out;
        EXPECT_EQ(VGMove(sq, r.d, r.fromStart, &out), 1);
        ExpectPt(out, r.x, r.y);
    }
}

// A closed ring without length ends at once at its first vertex.
TEST(VGMove, ZeroLengthRingEnds)
{
    const VPoly dot = Poly({{2, 3}, {2, 3}, {2, 3}}, 1);
    VPt out;
    EXPECT_EQ(VGMove(dot, 5, 1, &out), 0);
    ExpectPt(out, 2, 3);
    EXPECT_EQ(VGMove(dot, -1e300, 0, &out), 0);
    ExpectPt(out, 2, 3);
}
