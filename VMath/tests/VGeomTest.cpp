/*
 * Checks the plane geometry functions against small hand-worked figures, many of them laid along
 * the x axis so that the expected values can be read off. The functions return a flag or a count
 * and write points through pointers, so several tests preload the outputs with 99 or 77 to see
 * what a call left untouched. Exact comparisons fix special values and snapped results, while
 * EXPECT_NEAR allows for rounding. The last test checks a property on random figures instead of
 * fixed values.
 */
#include "VGeom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {
const double kPi = 3.141592653589793;
const double k2Pi = 6.283185307179586;
} // namespace

TEST(VGeom, ToleranceAndConversions)
{
    EXPECT_EQ(VGetZero(), 1e-6);
    EXPECT_EQ(VIsZero(9e-7), 1);
    EXPECT_EQ(VIsZero(-1e-6), 0);
    EXPECT_EQ(VGetPi(), kPi);
    EXPECT_EQ(VGetPi(2.0), k2Pi);
    // Both conversions add 1e-15, so zero does not stay zero.
    EXPECT_EQ(VRadToDeg(0.0), 1e-15);
    EXPECT_EQ(VDegToRad(0.0), 1e-15);
    EXPECT_NEAR(VRadToDeg(kPi), 180.0, 1e-12);
}

// Angle normalisation snaps values near 0 and 2pi, but not the fmod remainder.
TEST(VGeom, AngleNormalisation)
{
    // A tolerance of 0 demands the exact value: -1e-7 and 2pi - 1e-7 must both come back as 0
    // itself. 2pi + 1e-7 must stay 1e-7, although that is below VGetZero().
    struct Row {
        double in, out, tol;
    } rows[] = {
        {-1e-7, 0.0, 0.0},     {k2Pi - 1e-7, 0.0, 0.0}, {k2Pi + 1e-7, 1e-7, 1e-12}, {-kPi / 2, 3 * kPi / 2, 1e-15},
        {5 * kPi, kPi, 1e-12}, {1.0, 1.0, 0.0},
    };
    for (const Row& r : rows) EXPECT_NEAR(VGetAngle2Pi(r.in), r.out, r.tol) << r.in;
    EXPECT_NEAR(VGetAngle(0, 0, 0, -1), 3 * kPi / 2, 1e-15);
    EXPECT_EQ(VGetAngle(1, 1, 1, 1), 0.0);
}

TEST(VGeom, SweptAngles)
{
    // The last argument picks the direction. Counterclockwise from 1.0 to 0.5 has to pass 2pi,
    // giving 2pi - 0.5; clockwise it is just 0.5.
    EXPECT_NEAR(VGetInAngle(1.0, 0.5, 1), k2Pi - 0.5, 1e-15);
    EXPECT_NEAR(VGetInAngle(1.0, 0.5, 0), 0.5, 1e-15);
    EXPECT_NEAR(VGetInAngle(1, 0, -1, 0, 0, 1), kPi, 1e-12);
    EXPECT_NEAR(VGetInAngle(1, 0, -1, 0, 0, -1), kPi, 1e-12);
    // Equal start and end mean a full turn here, not an empty sweep.
    EXPECT_EQ(VGetInAngle(1, 0, 1, 0, 0, 1), k2Pi);
    EXPECT_NEAR(VGetInAngle(1, 0, 0, 1, 0, -1), 3 * kPi / 2, 1e-12);
    EXPECT_EQ(VGetInAngle(0, 0, 2, 2, 1, 1), 0.0); // no circle through collinear points
    EXPECT_NEAR(VGetInAngle(1, 0, 0, 1, 0, 0, 0), 3 * kPi / 2, 1e-12);

    EXPECT_EQ(VIsInAngle(0, kPi / 2, 1, kPi / 4), 1);
    EXPECT_EQ(VIsInAngle(0, kPi / 2, 0, kPi / 4), 0);
    // Clockwise from 0 the sweep runs down through 3pi/2 and pi to pi/2, so pi is inside although
    // it is not between the two limits as numbers.
    EXPECT_EQ(VIsInAngle(0, kPi / 2, 0, kPi), 1);
    // A zero sweep holds only its own start.
    EXPECT_EQ(VIsInAngle(1.0, 1.0, 1, 1.0), 1);
    EXPECT_EQ(VIsInAngle(1.0, 1.0, 1, 2.0), 0);
    EXPECT_EQ(VIsInAngle(0, 1, 1, std::nan("")), 0);
}

TEST(VGeom, Distances)
{
    // The foot of (-3, 4) falls before the start, so the distance is to the end point (0, 0):
    // 3-4-5. VGetDistStraight takes the unbounded line and gives 4 for the same point.
    EXPECT_DOUBLE_EQ(VGetDistLine(0, 0, 10, 0, -3, 4), 5.0);
    EXPECT_NEAR(VGetDistLine(0, 0, 10, 0, 5, 4), 4.0, 1e-12);
    EXPECT_DOUBLE_EQ(VGetDistLine(0, 0, 10, 0, 13, 4), 5.0);
    EXPECT_NEAR(VGetDistStraight(0, 0, 10, 0, -3, 4), 4.0, 1e-12);
    EXPECT_EQ(VGetDistSQ(0, 0, 3, 4), 25.0);
}

TEST(VGeom, LineIntersections)
{
    double x = 99, y = 99;
    EXPECT_EQ(VGetCrossSS(0, 0, 10, 0, 5, -5, 5, 5, &x, &y), 1);
    EXPECT_DOUBLE_EQ(x, 5.0);
    EXPECT_DOUBLE_EQ(y, 0.0);
    x = y = 99;
    EXPECT_EQ(VGetCrossSS(0, 0, 10, 0, 0, 1, 10, 1, &x, &y), 0);
    EXPECT_EQ(x, 99.0);
    EXPECT_EQ(VIsCrossSS(0, 0, 10, 0, 0, 1, 10, 1), 0);
    // The lines cross at (20, 0), beyond the first segment.
    EXPECT_EQ(VGetCrossLL(0, 0, 10, 0, 20, -5, 20, 5, &x, &y), 0);
    EXPECT_EQ(VIsCrossLL(0, 0, 10, 0, 20, -5, 20, 5), 0);
    // Touching at the end point (10, 0) counts as a crossing, and a null output pointer is
    // accepted.
    EXPECT_EQ(VGetCrossLL(0, 0, 10, 0, 10, -5, 10, 5, nullptr, &y), 1);
    EXPECT_EQ(VIsCrossLL(0, 0, 10, 10, 0, 10, 10, 0), 1);
}

TEST(VGeom, LineCircle)
{
    double xa = 0, ya = 0, xb = 0, yb = 0;
    EXPECT_EQ(VGetCrossSC(-10, 0, 10, 0, 0, 0, 5, &xa, &ya, &xb, &yb), 2);
    // The order of the two points is part of the contract: the one further along the line's
    // direction comes first.
    EXPECT_NEAR(xa, 5, 1e-12);
    EXPECT_NEAR(ya, 0, 1e-12);
    EXPECT_NEAR(xb, -5, 1e-12);
    xb = yb = 77;
    EXPECT_EQ(VGetCrossLC(0, 0, 10, 0, 0, 0, 5, &xa, &ya, &xb, &yb), 1);
    EXPECT_NEAR(xa, 5, 1e-12);
    EXPECT_EQ(xb, 77.0);
    // Segment starting outside: the second point is packed into the first pair.
    EXPECT_EQ(VGetCrossLC(10, 0, 0, 0, 0, 0, 5, &xa, &ya, &xb, &yb), 1);
    EXPECT_NEAR(xa, 5, 1e-12);
    EXPECT_EQ(VGetCrossSC(-10, 5, 10, 5, 0, 0, 5, &xa, &ya, &xb, &yb), 1);
    EXPECT_NEAR(xa, 0, 1e-12);
    EXPECT_NEAR(ya, 5, 1e-12);
    EXPECT_EQ(VIsCrossSC(-10, 6, 10, 6, 0, 0, 5), 0);
    EXPECT_EQ(VIsCrossLC(6, 0, 10, 0, 0, 0, 5), 0);
    EXPECT_EQ(VIsCrossLC(0, 0, 10, 0, 0, 0, 5), 1);
    EXPECT_EQ(VGetCrossSC(1, 1, 1, 1, 0, 0, 5, &xa, &ya, &xb, &yb), 0);
}

TEST(VGeom, CircleCircle)
{
    double xa = 0, ya = 0, xb = 0, yb = 0;
    // The common chord lies at x = 4, halfway between the centres, and reaches sqrt(25 - 16) = 3
    // to each side; the lower point comes first.
    EXPECT_EQ(VGetCrossCC(0, 0, 5, 8, 0, 5, &xa, &ya, &xb, &yb), 2);
    EXPECT_NEAR(xa, 4, 1e-12);
    EXPECT_NEAR(ya, -3, 1e-12);
    EXPECT_NEAR(xb, 4, 1e-12);
    EXPECT_NEAR(yb, 3, 1e-12);
    EXPECT_EQ(VGetCrossCC(0, 0, 5, 10, 0, 5, &xa, &ya, &xb, &yb), 1);
    EXPECT_NEAR(xa, 5, 1e-12);
    EXPECT_NEAR(ya, 0, 1e-12);
    // Touching from inside: the centres are 5 apart, which is 10 - 5. With a single point the
    // second pair may be null.
    EXPECT_EQ(VGetCrossCC(0, 0, 10, 5, 0, 5, &xa, &ya, nullptr, nullptr), 1);
    EXPECT_NEAR(xa, 10, 1e-12);
    EXPECT_NEAR(ya, 0, 1e-12);
    // A touch a little beyond the sum of the radii still counts.
    EXPECT_EQ(VGetCrossCC(0, 0, 5, 10 + 5e-7, 0, 5, &xa, &ya, nullptr, nullptr), 1);
    EXPECT_NEAR(xa, 5, 1e-6);
    EXPECT_EQ(VGetCrossCC(0, 0, 5, 10.1, 0, 5, &xa, &ya, &xb, &yb), 0);
    EXPECT_EQ(VGetCrossCC(0, 0, 5, 0, 0, 6, &xa, &ya, &xb, &yb), 0);  // concentric
    EXPECT_EQ(VGetCrossCC(0, 0, 0, 1, 0, 6, &xa, &ya, &xb, &yb), 0);  // zero radius
    EXPECT_EQ(VGetCrossCC(0, 0, 10, 1, 0, 5, &xa, &ya, &xb, &yb), 0); // inside, no touch
    EXPECT_EQ(VIsCrossCC(0, 0, 5, 8, 0, 5), 1);
    EXPECT_EQ(VIsCrossCC(0, 0, 5, 20, 0, 5), 0);
}

TEST(VGeom, FeetNearestAndMoves)
{
    double fx = 99, fy = 99;
    // The two ends are treated differently: a foot on the start is refused and nothing is written,
    // while a foot on the end is accepted.
    EXPECT_EQ(VGetVert(0, 0, 10, 0, 0, 5, &fx, &fy), 0);
    EXPECT_EQ(fx, 99.0);
    EXPECT_EQ(VGetVert(0, 0, 10, 0, 10, 5, &fx, &fy), 1);
    EXPECT_EQ(fx, 10.0);
    EXPECT_EQ(fy, 0.0);
    VGetVertS(0, 0, 10, 0, -5, 5, &fx, &fy);
    EXPECT_EQ(fx, -5.0);
    VGetNear(0, 0, 10, 0, -5, 5, &fx, &fy);
    EXPECT_EQ(fx, 0.0);
    VGetNear(0, 0, 10, 0, 15, 5, &fx, &fy);
    EXPECT_EQ(fx, 10.0);
    VGetNear(0, 0, 10, 0, 4, 5, &fx, &fy);
    EXPECT_EQ(fx, 4.0);

    double ox, oy, ox2, oy2;
    VMove(1, 1, 2, kPi / 2, &ox, &oy);
    EXPECT_NEAR(ox, 1, 1e-15);
    EXPECT_NEAR(oy, 3, 1e-15);
    VMove(0, 0, 10, 0, 2, kPi / 2, &ox, &oy, &ox2, &oy2);
    EXPECT_NEAR(oy, 2, 1e-15);
    EXPECT_NEAR(ox2, 10, 1e-15);
    EXPECT_NEAR(oy2, 2, 1e-15);
    // The fifth argument is a length along the arc: 10 * pi / 2 on a radius of 10 is a quarter
    // turn, and a negative length runs clockwise.
    VMoveC(0, 0, 10, 0, 10 * kPi / 2, &ox, &oy);
    EXPECT_NEAR(ox, 0, 1e-12);
    EXPECT_NEAR(oy, 10, 1e-12);
    VMoveC(0, 0, 10, 0, -10 * kPi / 2, &ox, &oy);
    EXPECT_NEAR(oy, -10, 1e-12);
}

TEST(VGeom, SidesAndCentres)
{
    EXPECT_EQ(VJudgePos(0, 0, 10, 0, 5, -1), 1);
    EXPECT_EQ(VJudgePos(0, 0, 10, 0, 5, 1), -1);
    EXPECT_EQ(VJudgePos(0, 0, 10, 0, 5, 1e-8), 0);

    double cx = 99, cy = 99;
    EXPECT_EQ(VGetCirCenter(0.0, 0.0, 2.0, 0.0, 1.0, 1.0, &cx, &cy), 1);
    EXPECT_NEAR(cx, 1, 1e-15);
    EXPECT_NEAR(cy, 0, 1e-15);
    cx = cy = 99;
    // Collinear distinct points have no circle and nothing is written.
    EXPECT_EQ(VGetCirCenter(0.0, 0.0, 1.0, 1.0, 2.0, 2.0, &cx, &cy), 0);
    EXPECT_EQ(cx, 99.0);
    // When two of the three points coincide, the answer is the midpoint of the two distinct ones;
    // when all three do, it is the point itself.
    EXPECT_EQ(VGetCirCenter(0.0, 0.0, 0.0, 0.0, 4.0, 0.0, &cx, &cy), 1);
    EXPECT_EQ(cx, 2.0);
    EXPECT_EQ(VGetCirCenter(0.0, 0.0, 4.0, 0.0, 4.0, 0.0, &cx, &cy), 1);
    EXPECT_EQ(cx, 2.0);
    EXPECT_EQ(VGetCirCenter(3.0, 3.0, 3.0, 3.0, 3.0, 3.0, &cx, &cy), 1);
    EXPECT_EQ(cx, 3.0);

    const double r = std::sqrt(2.0);
    double ax, ay, bx, by;
    // Half the chord is 1, so each centre lies sqrt(2 - 1) = 1 from it, at (1, -1) and (1, 1). The
    // one to the right of the direction of travel comes first.
    EXPECT_EQ(VGetCirCenter(0, 0, 2, 0, r, &ax, &ay, &bx, &by), 2);
    EXPECT_EQ(VJudgePos(0, 0, 2, 0, ax, ay), 1);
    // The side flag and the sign of the radius each flip the side, so changing both brings the
    // centre back to (1, -1).
    struct Row {
        double r;
        int side;
        double cy;
    } rows[] = {{r, 1, -1}, {r, 0, 1}, {-r, 1, 1}, {-r, 0, -1}};
    for (const Row& row : rows) {
        EXPECT_EQ(VGetCirCenter(0, 0, 2, 0, row.r, row.side, &cx, &cy), 1);
        EXPECT_NEAR(cx, 1, 1e-12);
        EXPECT_NEAR(cy, row.cy, 1e-12) << row.r << " " << row.side;
    }
    EXPECT_EQ(VGetCirCenter(0, 0, 2, 0, 1.0, 1, &cx, &cy), 1);
    EXPECT_NEAR(cx, 1, 1e-12);
    EXPECT_NEAR(cy, 0, 1e-12);
    EXPECT_EQ(VGetCirCenter(0, 0, 10, 0, 1.0, 1, &cx, &cy), 0);
}

// Every intersection point lies on both elements.
TEST(VGeom, IntersectionsLieOnBoth)
{
    // The fixed seed repeats the same figures from run to run, so a failure can be reproduced with
    // the same standard library.
    std::mt19937 gen(20240601);
    std::uniform_real_distribution<double> u(-50, 50);
    for (int i = 0; i < 500; ++i) {
        const double x1 = u(gen), y1 = u(gen), x2 = u(gen), y2 = u(gen);
        const double cx = u(gen), cy = u(gen), r = std::fabs(u(gen)) + 1;
        double p[4];
        const int n = VGetCrossLC(x1, y1, x2, y2, cx, cy, r, &p[0], &p[1], &p[2], &p[3]);
        // Entries of p past the returned count may be unset, so the loops must stop at n and m.
        for (int k = 0; k < n; ++k) {
            EXPECT_LT(VGetDistLine(x1, y1, x2, y2, p[2 * k], p[2 * k + 1]), 1e-6);
            EXPECT_NEAR(VGetDist(cx, cy, p[2 * k], p[2 * k + 1]), r, 1e-6);
        }
        const double cx2 = u(gen), cy2 = u(gen), r2 = std::fabs(u(gen)) + 1;
        const int m = VGetCrossCC(cx, cy, r, cx2, cy2, r2, &p[0], &p[1], &p[2], &p[3]);
        for (int k = 0; k < m; ++k) {
            EXPECT_NEAR(VGetDist(cx, cy, p[2 * k], p[2 * k + 1]), r, 1e-6);
            EXPECT_NEAR(VGetDist(cx2, cy2, p[2 * k], p[2 * k + 1]), r2, 1e-6);
        }
    }
}
