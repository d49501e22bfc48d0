/*
 * Checks the solving of a circular arc from two of its quantities. Exact derives the whole set of
 * values from a radius and an angle, and Get and Set address one value by its id. The tests hand
 * two known values to ArcTriCalcSolvePair and compare what it fills in. They share no state: each
 * case starts from a fresh ArcTriCalcValues, so nothing left from an earlier pair can help the
 * solver.
 */
#include "ArcTriCalc2Th.h"

#include "VGeom.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// th is the full angle in radians; the chord g and the height L work on its half. With R = 10 and
// 60 degrees: g = 10, k = 10.472, h = 8.660, a = 5, b = 5, L = 1.340. a and b add up to R.
ArcTriCalcValues Exact(double R, double th)
{
    ArcTriCalcValues v;
    v.R = R;
    v.th = th;
    v.a = R * std::cos(th);
    v.b = R - R * std::cos(th);
    v.h = R * std::sin(th);
    v.g = 2 * R * std::sin(th / 2);
    v.k = R * th;
    v.L = R * (1 - std::cos(th / 2));
    return v;
}

// Any id without a case of its own, ARCTRI_DEG included, reads as L, so pass only the ids in kIds.
double Get(const ArcTriCalcValues& v, int id)
{
    switch (id) {
    case ARCTRI_R: return v.R;
    case ARCTRI_TH: return v.th;
    case ARCTRI_G: return v.g;
    case ARCTRI_K: return v.k;
    case ARCTRI_H: return v.h;
    case ARCTRI_A: return v.a;
    case ARCTRI_B: return v.b;
    default: return v.L;
    }
}

void Set(ArcTriCalcValues* v, int id, double x)
{
    switch (id) {
    case ARCTRI_R: v->R = x; break;
    case ARCTRI_TH: v->th = x; break;
    case ARCTRI_G: v->g = x; break;
    case ARCTRI_K: v->k = x; break;
    case ARCTRI_H: v->h = x; break;
    case ARCTRI_A: v->a = x; break;
    case ARCTRI_B: v->b = x; break;
    default: v->L = x; break;
    }
}

const int kIds[8] = {ARCTRI_R, ARCTRI_TH, ARCTRI_G, ARCTRI_K, ARCTRI_H, ARCTRI_A, ARCTRI_B, ARCTRI_L};

} // namespace

TEST(ArcTriCalc2ThTest, RadiusAndAngleGiveTheExample)
{
    ArcTriCalcValues v;
    v.R = 10;
    v.th = VDegToRad(60);
    // ARCTRI_DEG names the angle here, yet v.th holds radians: the id picks the quantity, not the
    // unit of the field.
    ASSERT_EQ(ArcTriCalcSolvePair(ARCTRI_R, ARCTRI_DEG, &v), 1);
    EXPECT_NEAR(v.g, 10, 1e-12);
    EXPECT_NEAR(v.k, 10 * VGetPi() / 3, 1e-12);
    EXPECT_NEAR(v.h, 5 * std::sqrt(3.0), 1e-12);
    EXPECT_NEAR(v.a, 5, 1e-12);
    EXPECT_NEAR(v.b, 5, 1e-12);
    EXPECT_NEAR(v.L, 10 - 5 * std::sqrt(3.0), 1e-12);
}

// Every one of the 28 pairs taken from one arc gives that arc back (searched pairs to the grid).
TEST(ArcTriCalc2ThTest, EveryPairRecoversTheArc)
{
    const ArcTriCalcValues truth = Exact(25.0, VDegToRad(50));
    int pairs = 0;
    for (int i = 0; i < 8; ++i) {
        for (int j = i + 1; j < 8; ++j) {
            ArcTriCalcValues v;
            Set(&v, kIds[i], Get(truth, kIds[i]));
            Set(&v, kIds[j], Get(truth, kIds[j]));
            // The ids are swapped against the solve call below, so the pair lookup has to work in
            // either order.
            ASSERT_GE(ArcTriCalcPairNo(kIds[j], kIds[i]), 0);
            ASSERT_EQ(ArcTriCalcSolvePair(kIds[i], kIds[j], &v), 1) << kIds[i] << "," << kIds[j];
            EXPECT_NEAR(v.R, truth.R, 1e-3) << kIds[i] << "," << kIds[j];
            EXPECT_NEAR(v.th, truth.th, 1e-5) << kIds[i] << "," << kIds[j];
            EXPECT_NEAR(v.L, truth.L, 1e-4);
            ++pairs;
        }
    }
    // 8 * 7 / 2 = 28 pairs, which shows that the loops left none out.
    EXPECT_EQ(pairs, 28);
}

TEST(ArcTriCalc2ThTest, EdgesOfTheClosedForms)
{
    ArcTriCalcValues v;
    v.R = 10;
    v.g = 20; // the diameter: no margin left
    EXPECT_EQ(ArcTriCalcSolvePair(ARCTRI_R, ARCTRI_G, &v), 0);
    EXPECT_DOUBLE_EQ(v.R, 10); // nothing changed

    v = ArcTriCalcValues();
    v.R = 10;
    // h equal to R means sin th = 1, the last value that still has an arc.
    v.h = 10;
    ASSERT_EQ(ArcTriCalcSolvePair(ARCTRI_R, ARCTRI_H, &v), 1);
    EXPECT_NEAR(VRadToDeg(v.th), 90, 1e-9);

    v = ArcTriCalcValues();
    v.R = 10;
    // Beyond a quarter turn b exceeds R and a turns negative: cos th = (10 - 15) / 10 = -0.5,
    // which is 120 degrees. The a = -5 case below is the same arc.
    v.b = 15;
    ASSERT_EQ(ArcTriCalcSolvePair(ARCTRI_R, ARCTRI_B, &v), 1);
    EXPECT_NEAR(VRadToDeg(v.th), 120, 1e-9);
    v = ArcTriCalcValues();
    v.R = 10;
    v.a = -5;
    ASSERT_EQ(ArcTriCalcSolvePair(ARCTRI_R, ARCTRI_A, &v), 1);
    EXPECT_NEAR(VRadToDeg(v.th), 120, 1e-9);

    // b and L: R = b / (1 - cos th).
    const ArcTriCalcValues t = Exact(40, VDegToRad(100));
    v = ArcTriCalcValues();
    v.b = t.b;
    v.L = t.L;
    ASSERT_EQ(ArcTriCalcSolvePair(ARCTRI_B, ARCTRI_L, &v), 1);
    // The radius must fit the angle found far more closely than it fits the true arc, as it is
    // computed from that angle.
    EXPECT_NEAR(v.R, v.b / (1 - std::cos(v.th)), 1e-9);
    EXPECT_NEAR(v.R, 40, 1e-3);

    // k and L reach beyond half a turn, since the search runs on th / 2.
    const ArcTriCalcValues big = Exact(10, VDegToRad(300));
    v = ArcTriCalcValues();
    v.k = big.k;
    v.L = big.L;
    ASSERT_EQ(ArcTriCalcSolvePair(ARCTRI_K, ARCTRI_L, &v), 1);
    EXPECT_NEAR(VRadToDeg(v.th), 300, 1e-3);
}

// A pair with no arc (a chord longer than the arc) has a least residual but no solution.
TEST(ArcTriCalc2ThTest, NoExactSolutionIsAFailure)
{
    ArcTriCalcValues v;
    v.k = 10;
    v.g = 12;
    EXPECT_EQ(ArcTriCalcSolvePair(ARCTRI_K, ARCTRI_G, &v), 0);
    v = ArcTriCalcValues();
    v.k = 10;
    // h = R sin th can never exceed k = R th, so 20 against 10 has no arc.
    v.h = 20;
    EXPECT_EQ(ArcTriCalcSolvePair(ARCTRI_K, ARCTRI_H, &v), 0);

    ArcTriCalcKoGen2Th solver;
    double t = -1;
    EXPECT_EQ(solver.Solve(10, 0.00001, &t), 0); // second too small
    // A failed solve leaves the caller's angle as it was.
    EXPECT_EQ(t, -1);
    EXPECT_EQ(ArcTriCalcPairNo(ARCTRI_R, ARCTRI_R), -1);
}
