#include "TriCalcSolve.h"

#include "VGeom.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Tri {
    double v[9] = {}; // a, A, ha, b, B, hb, c, C, hc as the window lists them
    double w[9] = {}; // the second triangle
    double area = 0;
    int flags = 0;

    int Solve(int given)
    {
        return SolveTriangle(&v[0], &v[3], &v[6], &v[1], &v[4], &v[7], &v[2], &v[5], &v[8], &w[0], &w[3], &w[6], &w[1],
                             &w[4], &w[7], &w[2], &w[5], &w[8], &area, given, &flags);
    }
};

enum { a = 0, A = 1, ha = 2, b = 3, B = 4, hb = 5, c = 6, C = 7, hc = 8 };

double Deg(double d) { return VDegToRad(d); }

} // namespace

TEST(TriCalcSolveTest, ThreeSides)
{
    Tri t;
    t.v[a] = 3;
    t.v[b] = 4;
    t.v[c] = 5;
    ASSERT_EQ(t.Solve(TRI_A_SIDE | TRI_B_SIDE | TRI_C_SIDE), 0);
    EXPECT_NEAR(t.v[A], std::asin(0.6), 1e-12);
    EXPECT_NEAR(t.v[B], std::asin(0.8), 1e-12);
    EXPECT_NEAR(t.v[C], VGetPi() / 2, 1e-12);
    EXPECT_NEAR(t.v[ha], 4, 1e-12);
    EXPECT_NEAR(t.v[hb], 3, 1e-12);
    EXPECT_NEAR(t.v[hc], 2.4, 1e-12);
    EXPECT_NEAR(t.area, 6, 1e-12);
    EXPECT_TRUE(t.flags & TRI_COMPLETE);
    EXPECT_EQ(t.flags & (0x1FF << TRI_SECOND_SHIFT), 0);

    Tri bad;
    bad.v[a] = 1;
    bad.v[b] = 2;
    bad.v[c] = 3;
    EXPECT_EQ(bad.Solve(TRI_A_SIDE | TRI_B_SIDE | TRI_C_SIDE), 9);
}

TEST(TriCalcSolveTest, TwoSidesAndAnOppositeAngleGiveBothTriangles)
{
    Tri t;
    t.v[a] = 5;
    t.v[b] = 8;
    t.v[A] = Deg(30);
    ASSERT_EQ(t.Solve(TRI_A_SIDE | TRI_B_SIDE | TRI_A_ANG), 0);
    const double c1 = 4 * std::sqrt(3.0) + 3, c2 = 4 * std::sqrt(3.0) - 3;
    EXPECT_NEAR(t.v[c], c1, 1e-9);
    EXPECT_NEAR(t.v[B], std::asin(0.8), 1e-9);
    EXPECT_NEAR(VRadToDeg(t.v[C]), 180 - 30 - VRadToDeg(std::asin(0.8)), 1e-9);
    EXPECT_NEAR(t.v[ha], 4 * c1 / 5, 1e-9);
    EXPECT_NEAR(t.v[hb], c1 / 2, 1e-9);
    EXPECT_NEAR(t.v[hc], 4, 1e-9);
    EXPECT_NEAR(t.area, 2 * c1, 1e-9);
    EXPECT_NEAR(t.w[c], c2, 1e-9);
    EXPECT_NEAR(t.w[B], VGetPi() - std::asin(0.8), 1e-9);
    EXPECT_NEAR(t.w[ha], 4 * c2 / 5, 1e-9);
    EXPECT_NEAR(t.w[hb], c2 / 2, 1e-9);
    EXPECT_NEAR(t.w[hc], 4, 1e-9);
    const int second = (TRI_C_SIDE | TRI_B_ANG | TRI_C_ANG | TRI_HA | TRI_HB | TRI_HC) << TRI_SECOND_SHIFT;
    EXPECT_EQ(t.flags & (0x1FF << TRI_SECOND_SHIFT), second);

    // An obtuse given angle opposite the shorter side has no triangle; the negative side is refused.
    Tri obtuse;
    obtuse.v[a] = 5;
    obtuse.v[b] = 8;
    obtuse.v[A] = Deg(120);
    EXPECT_NE(obtuse.Solve(TRI_A_SIDE | TRI_B_SIDE | TRI_A_ANG), 0);
    EXPECT_EQ(obtuse.flags & TRI_COMPLETE, 0);
}

TEST(TriCalcSolveTest, SideAngleAndHeightGiveTheMirror)
{
    Tri t;
    t.v[a] = 10;
    t.v[A] = Deg(60);
    t.v[ha] = 5;
    ASSERT_EQ(t.Solve(TRI_A_SIDE | TRI_A_ANG | TRI_HA), 0);
    const double lo = std::fmin(t.v[b], t.v[c]), hi = std::fmax(t.v[b], t.v[c]);
    EXPECT_NEAR(lo, 5.01, 5e-3);
    EXPECT_NEAR(hi, 11.52, 5e-3);
    EXPECT_NEAR(t.w[b], t.v[c], 1e-12);
    EXPECT_NEAR(t.w[c], t.v[b], 1e-12);
    EXPECT_NEAR(t.w[B], t.v[C], 1e-12);
    EXPECT_NEAR(t.w[hb], t.v[hc], 1e-12);
    EXPECT_NEAR(t.area, 25, 1e-9);
}

TEST(TriCalcSolveTest, TwoValueRows)
{
    Tri area;
    area.v[a] = 6;
    area.v[ha] = 4;
    ASSERT_EQ(area.Solve(TRI_A_SIDE | TRI_HA), 0);
    EXPECT_EQ(area.flags, TRI_AREA);
    EXPECT_DOUBLE_EQ(area.area, 12);

    Tri angles;
    angles.v[A] = Deg(100);
    angles.v[B] = Deg(90);
    EXPECT_EQ(angles.Solve(TRI_A_ANG | TRI_B_ANG), 6);
    EXPECT_EQ(angles.flags, 0);
    EXPECT_DOUBLE_EQ(angles.v[C], 0);

    Tri third;
    third.v[A] = Deg(50);
    third.v[C] = Deg(60);
    ASSERT_EQ(third.Solve(TRI_A_ANG | TRI_C_ANG), 0);
    EXPECT_EQ(third.flags, TRI_B_ANG);
    EXPECT_NEAR(VRadToDeg(third.v[B]), 70, 1e-12);

    Tri h;
    h.v[b] = 4;
    h.v[A] = Deg(30);
    ASSERT_EQ(h.Solve(TRI_B_SIDE | TRI_A_ANG), 0);
    EXPECT_EQ(h.flags, TRI_HC);
    EXPECT_NEAR(h.v[hc], 2, 1e-12);

    Tri asinRow;
    asinRow.v[c] = 2;
    asinRow.v[ha] = 3;
    EXPECT_EQ(asinRow.Solve(TRI_C_SIDE | TRI_HA), 5);

    Tri nothing;
    nothing.v[a] = 3;
    nothing.v[b] = 4;
    EXPECT_EQ(nothing.Solve(TRI_A_SIDE | TRI_B_SIDE), 0);
    EXPECT_EQ(nothing.flags, 0);
}

namespace {

const int kBits[9] = {TRI_A_SIDE, TRI_A_ANG, TRI_HA, TRI_B_SIDE, TRI_B_ANG, TRI_HB, TRI_C_SIDE, TRI_C_ANG, TRI_HC};

// Gives every three of truth's nine values to the solver; check sees each result with the given
// mask, the solver's code and whether truth came out as the first triangle or, where two fit the
// values, as the second.
template <typename F> void ForEveryThreeValues(const Tri& truth, F check)
{
    for (int i = 0; i < 9; ++i)
        for (int j = i + 1; j < 9; ++j)
            for (int k = j + 1; k < 9; ++k) {
                Tri t;
                t.v[i] = truth.v[i];
                t.v[j] = truth.v[j];
                t.v[k] = truth.v[k];
                const int given = kBits[i] | kBits[j] | kBits[k];
                const int r = t.Solve(given);
                bool first = true, second = (t.flags & (0x1FF << TRI_SECOND_SHIFT)) != 0;
                for (int n = 0; n < 9; ++n) {
                    first = first && std::fabs(t.v[n] - truth.v[n]) < 1e-7;
                    if (!(given & kBits[n])) second = second && std::fabs(t.w[n] - truth.v[n]) < 1e-7;
                }
                check(t, given, r, first || second);
            }
}

} // namespace

// Every method, in every lettering, solves a scalene acute triangle given by three of its values.
TEST(TriCalcSolveTest, EveryThreeValueMethodReproducesTheTriangle)
{
    Tri truth;
    truth.v[a] = 7;
    truth.v[b] = 8;
    truth.v[c] = 9;
    ASSERT_EQ(truth.Solve(TRI_A_SIDE | TRI_B_SIDE | TRI_C_SIDE), 0);
    int solved = 0, unserved = 0;
    ForEveryThreeValues(truth, [&](const Tri& t, int given, int r, bool found) {
        if (!(t.flags & TRI_COMPLETE)) {
            // The combinations no method serves.
            EXPECT_EQ(r, 0) << given;
            ++unserved;
            return;
        }
        ++solved;
        EXPECT_TRUE(found) << "given " << std::hex << given;
        EXPECT_NEAR(t.area, truth.area, 1e-7) << std::hex << given;
    });
    EXPECT_EQ(solved + unserved, 84);
    EXPECT_EQ(unserved, 7);
}

// With an obtuse angle, where a sine or a height's foot leaves two cases, every method that serves
// the combination finds the triangle (as the first or, where two fit the values, the second) and
// never shows only another one.
TEST(TriCalcSolveTest, AnObtuseTriangleIsAlwaysAmongTheSolutions)
{
    Tri truth;
    truth.v[a] = 7;
    truth.v[b] = 8;
    truth.v[c] = 13; // C = 120 degrees
    ASSERT_EQ(truth.Solve(TRI_A_SIDE | TRI_B_SIDE | TRI_C_SIDE), 0);
    ASSERT_NEAR(VRadToDeg(truth.v[C]), 120, 1e-9);
    int solved = 0;
    ForEveryThreeValues(truth, [&](const Tri& t, int given, int, bool found) {
        if (!(t.flags & TRI_COMPLETE)) return;
        ++solved;
        EXPECT_TRUE(found) << "given " << std::hex << given;
    });
    // As many combinations as for an acute triangle: none is refused for the obtuse angle.
    EXPECT_EQ(solved, 84 - 7);
}
