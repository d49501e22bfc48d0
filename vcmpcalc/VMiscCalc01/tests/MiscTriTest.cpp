// The triangle solution against an independent construction: random triangles drawn as three
// points, whose sides, angles and area come from the coordinates (distances, the angle between
// the edge vectors, the cross product), solved in each mode from that mode's known parts. Inputs
// that make no triangle are refused in every mode; the grouping into subtotals and the total.

#include "MiscTri.h"
#include "VGeom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

const double kPi = 3.14159265358979323846;

TriRec Row(BYTE mode, double sA, double sB, double sC, double aA, double aB, double aC)
{
    TriRec r;
    r.mode = mode;
    r.sideA = sA, r.sideB = sB, r.sideC = sC;
    r.angA = aA, r.angB = aB, r.angC = aC;
    r.flags = MISC_ROW_USED;
    return r;
}

// A triangle from its corners: side X opposite corner X, the angle at a corner between its edges.
struct Truth {
    double side[3], ang[3], area;
};

Truth FromCorners(const double (&p)[3][2])
{
    Truth t{};
    for (int k = 0; k < 3; ++k) {
        const double* u = p[(k + 1) % 3];
        const double* v = p[(k + 2) % 3];
        t.side[k] = std::hypot(u[0] - v[0], u[1] - v[1]);
        const double ux = u[0] - p[k][0], uy = u[1] - p[k][1], vx = v[0] - p[k][0], vy = v[1] - p[k][1];
        t.ang[k] = std::atan2(std::fabs(ux * vy - uy * vx), ux * vx + uy * vy);
    }
    t.area = 0.5 * std::fabs((p[1][0] - p[0][0]) * (p[2][1] - p[0][1]) - (p[1][1] - p[0][1]) * (p[2][0] - p[0][0]));
    return t;
}

} // namespace

TEST(MiscTri, KnownTriangles)
{
    struct Case {
        TriRec in;
        double sA, sB, sC, aA, aB, aC, area;
    };
    const double d60 = kPi / 3;
    const Case cases[] = {
        {Row(TRI_SSS, 3, 4, 5, 0, 0, 0), 3, 4, 5, std::atan2(3, 4), std::atan2(4, 3), kPi / 2, 6},
        {Row(TRI_SAS, 1, 1, 0, 0, 0, d60), 1, 1, 1, d60, d60, d60, std::sqrt(3.0) / 4},
        {Row(TRI_ASA, 1, 0, 0, 0, d60, d60), 1, 1, 1, d60, d60, d60, std::sqrt(3.0) / 4},
        // Flat: three sides whose product is exactly 0 are taken.
        {Row(TRI_SSS, 1, 1, 2, 0, 0, 0), 1, 1, 2, 0, 0, kPi, 0},
    };
    for (const Case& c : cases) {
        TriRec r = c.in;
        ASSERT_EQ(VTriSolveRow(&r), 1) << int(r.mode);
        const double got[] = {r.sideA, r.sideB, r.sideC, r.angA, r.angB, r.angC, r.area};
        const double want[] = {c.sA, c.sB, c.sC, c.aA, c.aB, c.aC, c.area};
        for (int k = 0; k < 7; ++k) EXPECT_NEAR(got[k], want[k], 1e-9) << int(r.mode) << " " << k;
    }
}

TEST(MiscTri, NoTriangleIsRefusedInEveryMode)
{
    const double inf = HUGE_VAL;
    const TriRec bad[] = {
        Row(TRI_SSS, 1, 1, 3, 0, 0, 0),
        Row(TRI_SSS, 1, 0, 1, 0, 0, 0),
        Row(TRI_SSS, -1, 1, 1, 0, 0, 0),
        Row(TRI_SSS, inf, 1, 1, 0, 0, 0),
        Row(TRI_SAS, 1, 0, 0, 0, 0, 1),
        Row(TRI_SAS, -1, 1, 0, 0, 0, 1),
        Row(TRI_SAS, 1, 1, 0, 0, 0, 0),
        Row(TRI_SAS, 1, 1, 0, 0, 0, kPi),
        Row(TRI_SAS, 1, 1, 0, 0, 0, 4),
        Row(TRI_ASA, 1, 0, 0, 0, 2, 1.2),
        Row(TRI_ASA, 1, 0, 0, 0, kPi / 2, kPi / 2),
        Row(TRI_ASA, 0, 0, 0, 0, 1, 1),
        Row(TRI_ASA, 1, 0, 0, 0, 0, 1),
        Row(TRI_ASA, 1, 0, 0, 0, -0.5, 1),
    };
    for (const TriRec& in : bad) {
        std::vector<TriRec> rows{in};
        double total = -1;
        const VMiscOutcome out = VTriSolve(&rows, &total);
        EXPECT_FALSE(rows[0].IsDone()) << int(in.mode) << " " << in.sideA << " " << in.angB;
        EXPECT_EQ(total, 0.0);
        EXPECT_EQ(rows[0].area, 0.0);
        EXPECT_NE(out.message.Find("1行目"), -1);
    }
}

// The message names the row (its 区分 only when it has one), says which given part is missing for
// the row's mode, or that the parts make no triangle, and what to do about it.
TEST(MiscTri, RefusedRowsSayWhyAndWhatToDo)
{
    struct Case {
        TriRec row;
        const char* name;
        const char* message;
    };
    const Case cases[] = {
        {Row(TRI_SAS, 3, 4, 0, 0, 0, 0), "",
         "1行目は２辺夾角の角Cが未入力か０のため、計算できません。角Cを入力して下さい。"},
        {Row(TRI_SAS, 3, 0, 0, 0, 0, 0), "T1",
         "1行目( T1 )は２辺夾角の辺B・角Cが未入力か０のため、計算できません。辺B・角Cを入力して下さい。"},
        {Row(TRI_ASA, 5, 0, 0, 0, 1, 0), "",
         "1行目は２角夾辺の角Cが未入力か０のため、計算できません。角Cを入力して下さい。"},
        {Row(TRI_SSS, 1, 1, 3, 0, 0, 0), "",
         "1行目は三角形にならないため、計算できません。辺と角の値を確認して下さい。"},
        {Row(TRI_SAS, 1, 1, 0, 0, 0, kPi), "T2",
         "1行目( T2 )は三角形にならないため、計算できません。辺と角の値を確認して下さい。"},
    };
    for (const Case& c : cases) {
        std::vector<TriRec> rows{c.row};
        rows[0].name = c.name;
        double total = 0;
        EXPECT_EQ(VTriSolve(&rows, &total).message, CString(c.message)) << c.message;
    }
}

TEST(MiscTri, RandomTrianglesInEveryMode)
{
    std::mt19937 gen(78);
    std::uniform_real_distribution<double> u(-500.0, 500.0), thin(-1e-3, 1e-3);
    for (int i = 0; i < 3000; ++i) {
        double p[3][2];
        for (auto& q : p) q[0] = u(gen), q[1] = u(gen);
        if (i % 5 == 0) {
            // Nearly flat: the third corner close to the line through the first two.
            const double t = std::uniform_real_distribution<double>(-0.5, 1.5)(gen);
            p[2][0] = p[0][0] + t * (p[1][0] - p[0][0]) + thin(gen);
            p[2][1] = p[0][1] + t * (p[1][1] - p[0][1]) + thin(gen);
        }
        const Truth t = FromCorners(p);
        if (!(t.side[0] > 1e-6 && t.side[1] > 1e-6 && t.side[2] > 1e-6)) continue;
        const double scale = t.side[0] + t.side[1] + t.side[2];
        const TriRec in[] = {
            Row(TRI_SSS, t.side[0], t.side[1], t.side[2], 0, 0, 0),
            Row(TRI_SAS, t.side[0], t.side[1], 0, 0, 0, t.ang[2]),
            Row(TRI_ASA, t.side[0], 0, 0, 0, t.ang[1], t.ang[2]),
        };
        for (const TriRec& row : in) {
            SCOPED_TRACE(testing::Message() << i << " mode " << int(row.mode));
            TriRec r = row;
            const bool flat = t.ang[0] < 1e-9 || t.ang[1] < 1e-9 || t.ang[2] < 1e-9;
            if (!VTriSolveRow(&r)) {
                // Only a triangle flat to rounding may be refused.
                EXPECT_TRUE(flat || t.area < 1e-9 * scale * scale);
                continue;
            }
            const double sides[] = {r.sideA, r.sideB, r.sideC}, angs[] = {r.angA, r.angB, r.angC};
            // Thin triangles lose digits in their angles; the tolerance follows the shape.
            const double angTol = 1e-9 + 1e-12 * scale * scale / std::max(t.area, 1e-300);
            for (int k = 0; k < 3; ++k) {
                EXPECT_NEAR(sides[k], t.side[k], (1e-9 + angTol) * scale) << k;
                EXPECT_NEAR(angs[k], t.ang[k], angTol) << k;
            }
            EXPECT_NEAR(r.area, t.area, (1e-9 + angTol) * scale * scale);
            EXPECT_NEAR(r.angA + r.angB + r.angC, kPi, angTol);
            EXPECT_GE(r.sideB, 0.0);
            EXPECT_GE(r.sideC, 0.0);
        }
    }
}

TEST(MiscTri, GroupsCloseAtEmptyRowsAndSubtotals)
{
    const TriRec t = Row(TRI_SSS, 3, 4, 5, 0, 0, 0);
    TriRec unsolvable = Row(TRI_SSS, 1, 1, 3, 0, 0, 0);
    TriRec empty;
    TriRec sub = empty;
    sub.mode = TRI_SUBTOTAL;
    sub.area = 99;
    // T T T empty T T: the empty row is the subtotal of the first three, the total all five.
    std::vector<TriRec> rows{t, t, t, empty, t, t};
    double total = 0;
    EXPECT_TRUE(VTriSolve(&rows, &total).message.IsEmpty());
    EXPECT_EQ(rows[3].mode, TRI_SUBTOTAL);
    EXPECT_TRUE(rows[3].IsDone() && rows[3].IsUsed());
    EXPECT_DOUBLE_EQ(rows[3].area, 18);
    EXPECT_DOUBLE_EQ(total, 30);
    // An empty row at the top or after a subtotal stays empty; a subtotal with nothing above keeps
    // its old area unsolved; an unsolvable triangle neither closes nor breaks its group.
    rows = {empty, t, unsolvable, t, sub, empty, sub, t};
    const VMiscOutcome out = VTriSolve(&rows, &total);
    EXPECT_NE(out.message.Find("3行目"), -1);
    EXPECT_EQ(rows[0].mode, TRI_SSS);
    EXPECT_FALSE(rows[0].IsDone() || rows[0].IsUsed());
    EXPECT_DOUBLE_EQ(rows[4].area, 12);
    EXPECT_TRUE(rows[4].IsDone());
    EXPECT_FALSE(rows[5].IsUsed());
    EXPECT_FALSE(rows[6].IsDone());
    EXPECT_DOUBLE_EQ(rows[6].area, 99);
    EXPECT_DOUBLE_EQ(total, 18);
}

TEST(MiscTri, VersionOneSubtotalsAreGuessedFromAreas)
{
    auto modes = [](std::vector<double> areas) {
        std::vector<TriRec> rows;
        for (double a : areas) {
            TriRec r;
            r.area = a;
            rows.push_back(r);
        }
        VTriGuessSubtotals(&rows);
        std::vector<int> m;
        for (const TriRec& r : rows) m.push_back(r.mode);
        return m;
    };
    EXPECT_EQ(modes({2, 3, 5, 4}), (std::vector<int>{1, 1, 0, 1}));
    EXPECT_EQ(modes({2, 2}), (std::vector<int>{1, 0}));
}
