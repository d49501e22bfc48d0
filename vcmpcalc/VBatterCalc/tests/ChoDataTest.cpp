// The batter-board calculations without their dialogs: the three computations against an
// independent one written from the textbook relations (line interpolation, the two-circle
// intersection by the cosine rule, the collimation height from the backsight's zenith, polar
// coordinates of the target), on the worked examples and on random set-ups; the cases that give no
// result; the stored blocks byte for byte and refused when damaged; the figures.

#include "ChoData.h"

#include "VCElm.h"
#include "VCadCalcGrp.h"
#include "VGdbTbl.h"
#include "VString.h"
#include "VSurvCompBlockBytes.h"
#include "VSurvCompDocFixture.h"
#include "VSurvCompTextBoxes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <string>

namespace {

constexpr double kPi = 3.14159265358979323846;
double Deg(double d) { return d * kPi / 180.0; }
double ToDeg(double r) { return r * 180.0 / kPi; }
double Norm(double a)
{
    a = std::fmod(a, 2 * kPi);
    return a < 0 ? a + 2 * kPi : a;
}

void SetRef(ChoRefPt& p, double x, double y, double dist)
{
    p.X = x;
    p.Y = y;
    p.Dist = dist;
    p.Flag = CHO_DATA;
}

// What the set-up gives, worked out from the textbook relations without the element.
struct Expected {
    double ex, ey;           // the extension point
    double ix, iy;           // the instrument
    double hAng, hDist, dir; // from the instrument to the extension point, angle from A
    double hi, zenith;       // collimation height, zenith angle to the prism on E
    double tx, ty, th;       // the target and its ground height
    double cAng, cDist, cH;  // the correction
};

struct Station {
    double p1[3], p2[3], he; // plan points (X, Y, H), extension height
    double a[3], b[3];       // A and B with their distances from the instrument
    bool left;
    double ground, prism, zA;
    double tPrism, tH, tZ, tS;
};

Expected Independent(const Station& s)
{
    Expected e{};
    const double k = (s.he - s.p1[2]) / (s.p2[2] - s.p1[2]);
    e.ex = s.p1[0] + k * (s.p2[0] - s.p1[0]);
    e.ey = s.p1[1] + k * (s.p2[1] - s.p1[1]);
    // The cosine rule along A to B, and the normal to its left with X drawn up and Y across.
    const double ux = s.b[0] - s.a[0], uy = s.b[1] - s.a[1], ab = std::hypot(ux, uy);
    const double along = (s.a[2] * s.a[2] - s.b[2] * s.b[2] + ab * ab) / (2 * ab);
    const double off = std::sqrt(std::max(0.0, s.a[2] * s.a[2] - along * along));
    const double lx = uy / ab, ly = -ux / ab;
    const double side = s.left ? 1.0 : -1.0;
    e.ix = s.a[0] + along * ux / ab + side * off * lx;
    e.iy = s.a[1] + along * uy / ab + side * off * ly;
    const double toA = std::atan2(s.a[1] - e.iy, s.a[0] - e.ix);
    e.dir = Norm(std::atan2(e.ey - e.iy, e.ex - e.ix));
    e.hAng = Norm(e.dir - toA);
    e.hDist = std::hypot(e.ex - e.ix, e.ey - e.iy);
    // The prism on A at ground + prism is seen at zenith zA: it lies dA·cot(zA) above the line.
    const double dA = std::hypot(s.a[0] - e.ix, s.a[1] - e.iy);
    e.hi = s.ground + s.prism - dA * std::cos(s.zA) / std::sin(s.zA);
    const double rise = s.he + s.prism - e.hi;
    e.zenith = std::acos(rise / std::hypot(rise, e.hDist));
    const double t = toA + s.tH, hd = s.tS * std::sin(s.tZ);
    e.tx = e.ix + hd * std::cos(t);
    e.ty = e.iy + hd * std::sin(t);
    e.th = e.hi + s.tS * std::cos(s.tZ) - s.tPrism;
    e.cAng = Norm(std::atan2(e.ey - e.ty, e.ex - e.tx));
    e.cDist = std::hypot(e.ex - e.tx, e.ey - e.ty);
    e.cH = s.he - e.th;
    return e;
}

void Fill(Cho1Data& c, const Station& s)
{
    const double* p[2] = {s.p1, s.p2};
    for (int i = 0; i < 2; ++i) {
        c.m_Pt[i].X = p[i][0];
        c.m_Pt[i].Y = p[i][1];
        c.m_Pt[i].H = p[i][2];
        c.m_Pt[i].Flag = CHO_DATA;
    }
    c.Ext().H = s.he;
    c.Ext().Flag = CHO_DATA;
    SetRef(c.m_RefPt[CHO_REF_A], s.a[0], s.a[1], s.a[2]);
    SetRef(c.m_RefPt[CHO_REF_B], s.b[0], s.b[1], s.b[2]);
    c.m_InFlag = s.left ? CHO_LEFT : 0;
    c.m_GroundHA = s.ground;
    c.m_PrismH = s.prism;
    c.m_VAngA = s.zA;
    c.m_TgtPrismH = s.tPrism;
    c.m_TgtHAng = s.tH;
    c.m_TgtVAng = s.tZ;
    c.m_TgtSDist = s.tS;
}

void ExpectAll(const ChoData& c, const Expected& e, double tol)
{
    EXPECT_NEAR(c.Ext().X, e.ex, tol);
    EXPECT_NEAR(c.Ext().Y, e.ey, tol);
    EXPECT_NEAR(c.m_RefPt[CHO_REF_I].X, e.ix, tol);
    EXPECT_NEAR(c.m_RefPt[CHO_REF_I].Y, e.iy, tol);
    EXPECT_NEAR(c.m_ExtHAng, e.hAng, tol);
    EXPECT_NEAR(c.m_ExtHDist, e.hDist, tol);
    EXPECT_NEAR(c.m_InDir, e.dir, tol);
    EXPECT_NEAR(c.m_ExtVAng, e.zenith, tol);
    EXPECT_NEAR(c.m_HoseiAng, e.cAng, tol);
    EXPECT_NEAR(c.m_HoseiDist, e.cDist, tol);
    EXPECT_NEAR(c.m_HoseiH, e.cH, tol);
}

int RunAll(ChoData& c, CString* why) { return c.CalcExtension(why) && c.CalcDirection(why) && c.CalcTarget(why); }

const Station kExample = {
    {0, 0, 10}, {0, 100, 20}, 15, {50, 0, 58.309519}, {50, 100, 58.309519}, true, 1.0, 1.5, Deg(95), 1.5,
    Deg(300),   Deg(84),      79};

} // namespace

// The worked example: every value the crew dials, and the same from the textbook relations.
TEST(Cho1Calc, WorkedExampleGivesTheSetOut)
{
    Cho1Data c;
    Fill(c, kExample);
    CString why;
    ASSERT_EQ(RunAll(c, &why), 1) << why.GetString();
    EXPECT_NEAR(c.Ext().X, 0.0, 1e-9);
    EXPECT_NEAR(c.Ext().Y, 50.0, 1e-9);
    EXPECT_NEAR(c.m_RefPt[CHO_REF_I].X, 80.0, 1e-4);
    EXPECT_NEAR(c.m_RefPt[CHO_REF_I].Y, 50.0, 1e-4);
    EXPECT_NEAR(ToDeg(c.m_ExtHAng), 300.9638, 5e-5);
    EXPECT_NEAR(c.m_ExtHDist, 80.0, 1e-4);
    EXPECT_NEAR(ToDeg(c.m_InDir), 180.0, 5e-5);
    double hi = 0;
    ASSERT_EQ(c.Collimation(&hi, nullptr), 1);
    EXPECT_NEAR(hi, 7.6014, 5e-5);
    EXPECT_NEAR(ToDeg(c.m_ExtVAng), 83.6530, 5e-5);
    EXPECT_NEAR(ToDeg(c.m_HoseiAng), 222.4659, 5e-5);
    EXPECT_NEAR(c.m_HoseiDist, 1.9573, 5e-5);
    EXPECT_NEAR(c.m_HoseiH, 0.6408, 5e-5);
    EXPECT_TRUE(c.Ext().IsCalc() && c.m_RefPt[CHO_REF_I].IsCalc());
    EXPECT_TRUE((c.m_InFlag & CHO_CALC) && (c.m_ExtFlag & CHO_CALC) && (c.m_HoseiFlag & CHO_CALC));
    ExpectAll(c, Independent(kExample), 1e-9);
}

// Random set-ups over the range a surveyor meets: slopes up and down, targets above and below the
// line of sight, either side, backsight zeniths either side of level.
TEST(Cho1Calc, RandomSetUpsAgreeWithTheTextbook)
{
    std::mt19937 gen(79);
    std::uniform_real_distribution<double> coord(-500, 500), height(-50, 150), unit(0, 1);
    for (int n = 0; n < 300; ++n) {
        Station s{};
        for (double* p : {s.p1, s.p2}) p[0] = coord(gen), p[1] = coord(gen), p[2] = height(gen);
        if (std::fabs(s.p2[2] - s.p1[2]) < 0.5 || std::hypot(s.p2[0] - s.p1[0], s.p2[1] - s.p1[1]) < 1) continue;
        s.he = s.p1[2] + (s.p2[2] - s.p1[2]) * (unit(gen) * 3 - 1);
        const double ix = coord(gen), iy = coord(gen);
        for (double* p : {s.a, s.b}) {
            p[0] = coord(gen);
            p[1] = coord(gen);
            p[2] = std::hypot(p[0] - ix, p[1] - iy);
        }
        if (s.a[2] < 1 || s.b[2] < 1 || std::hypot(s.a[0] - s.b[0], s.a[1] - s.b[1]) < 5) continue;
        // The side the instrument really stands on, so the intersection is the drawn one.
        const double cross = (s.b[1] - s.a[1]) * (ix - s.a[0]) - (s.b[0] - s.a[0]) * (iy - s.a[1]);
        if (std::fabs(cross) < 1) continue;
        s.left = cross > 0;
        s.ground = height(gen);
        s.prism = 1 + unit(gen);
        s.zA = Deg(80 + 20 * unit(gen));
        s.tPrism = 1 + unit(gen);
        s.tH = 2 * kPi * unit(gen);
        s.tZ = Deg(60 + 60 * unit(gen));
        s.tS = 1 + 300 * unit(gen);
        Cho1Data c;
        Fill(c, s);
        CString why;
        SCOPED_TRACE(n);
        ASSERT_EQ(RunAll(c, &why), 1) << why.GetString();
        EXPECT_NEAR(c.m_RefPt[CHO_REF_I].X, ix, 1e-6);
        EXPECT_NEAR(c.m_RefPt[CHO_REF_I].Y, iy, 1e-6);
        ExpectAll(c, Independent(s), 1e-6);
    }
}

// The special values: an extension height at H2 or H1, a level backsight, a target at, above and
// below the line of sight.
TEST(Cho1Calc, SpecialValues)
{
    {
        Station s = kExample;
        s.he = 20;
        Cho1Data c;
        Fill(c, s);
        ASSERT_EQ(c.CalcExtension(nullptr), 1);
        EXPECT_NEAR(c.Ext().Y, 100.0, 1e-12);
        c.Ext().H = 10;
        ASSERT_EQ(c.CalcExtension(nullptr), 1);
        EXPECT_NEAR(c.Ext().Y, 0.0, 1e-12);
    }
    struct Case {
        double zA, he;
        double zenithDeg; // < 0: only the sign of zenith - 90 is known: above (-1) or below (-2)
    };
    // With zA = 90° the line of sight is at 2.5; E's prism at 15 + 1.5.
    const Case cases[] = {{90, 1.0, 90}, {90, 15, -1}, {90, -20, -2}};
    for (const Case& k : cases) {
        Station s = kExample;
        s.zA = Deg(k.zA);
        s.he = k.he;
        Cho1Data c;
        Fill(c, s);
        ASSERT_EQ(RunAll(c, nullptr), 1);
        double hi = 0;
        ASSERT_EQ(c.Collimation(&hi, nullptr), 1);
        EXPECT_DOUBLE_EQ(hi, 2.5);
        const double z = ToDeg(c.m_ExtVAng);
        if (k.zenithDeg > 0) {
            EXPECT_NEAR(z, k.zenithDeg, 1e-9);
        } else if (k.zenithDeg == -1) {
            EXPECT_LT(z, 90);
        } else {
            EXPECT_GT(z, 90);
        }
        EXPECT_GT(z, 0);
        EXPECT_LT(z, 180);
    }
}

// What gives no result says so and leaves the result uncomputed, never a number that is none.
TEST(Cho1Calc, NoResultIsSaidAndNothingComputed)
{
    struct Case {
        const char* what;
        void (*spoil)(Cho1Data&);
        int step; // 0 extension, 1 direction, 2 target
        const char* words;
    };
    const Case cases[] = {
        {"equal plan heights", [](Cho1Data& c) { c.m_Pt[1].H = c.m_Pt[0].H; }, 0, "高さが等しい"},
        {"plan points on one spot", [](Cho1Data& c) { c.m_Pt[1].X = c.m_Pt[1].Y = 0; }, 0, "同じ位置"},
        {"zenith at A of 0", [](Cho1Data& c) { c.m_VAngA = 0; }, 1, "鉛直角"},
        {"zenith at A of 180", [](Cho1Data& c) { c.m_VAngA = kPi; }, 1, "鉛直角"},
        {"circles apart", [](Cho1Data& c) { c.m_RefPt[0].Dist = c.m_RefPt[1].Dist = 10; }, 1, "機械点が求まりません"},
        {"no A", [](Cho1Data& c) { c.m_RefPt[0].Flag = 0; }, 1, "A点"},
        {"no B and no instrument", [](Cho1Data& c) { c.m_RefPt[1].Flag = c.m_RefPt[2].Flag = 0; }, 1, "機械点の座標"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Cho1Data c;
        Fill(c, kExample);
        // Computed once, then spoiled: the old results must not stand.
        ASSERT_EQ(RunAll(c, nullptr), 1);
        k.spoil(c);
        CString why;
        int ok = c.CalcExtension(&why);
        if (k.step >= 1 && ok) ok = c.CalcDirection(&why);
        EXPECT_EQ(ok, 0);
        EXPECT_NE(why.Find(k.words), -1) << why.GetString();
        if (k.step == 0) {
            EXPECT_FALSE(c.Ext().IsCalc());
        }
        if (k.step == 1) {
            EXPECT_FALSE(c.m_ExtFlag & CHO_CALC);
            EXPECT_EQ(c.m_ExtVAng, 0.0);
            // The target needs the same collimation height and backsight.
            if (k.words == std::string("鉛直角") || k.words == std::string("A点")) {
                EXPECT_EQ(c.CalcTarget(nullptr), 0);
                EXPECT_FALSE(c.m_HoseiFlag & CHO_CALC);
                EXPECT_EQ(c.m_HoseiH, 0.0);
            }
        }
    }
    // Without B the typed instrument point is used.
    Cho1Data c;
    Fill(c, kExample);
    c.m_RefPt[CHO_REF_B].Flag = 0;
    c.m_RefPt[CHO_REF_I].X = 80;
    c.m_RefPt[CHO_REF_I].Y = 50;
    c.m_RefPt[CHO_REF_I].Flag = CHO_DATA;
    ASSERT_EQ(RunAll(c, nullptr), 1);
    EXPECT_TRUE(c.m_RefPt[CHO_REF_I].IsCalc());
    EXPECT_NEAR(ToDeg(c.m_ExtHAng), 300.9638, 5e-5);
}

// "右" takes the intersection right of A to B, "左" the left one; circles that touch give the one.
TEST(Cho1Calc, SideChoosesTheIntersection)
{
    for (bool left : {false, true}) {
        Station s = kExample;
        s.left = left;
        Cho1Data c;
        Fill(c, s);
        ASSERT_EQ(RunAll(c, nullptr), 1);
        EXPECT_NEAR(c.m_RefPt[CHO_REF_I].X, left ? 80.0 : 20.0, 1e-4);
    }
    Station s = kExample;
    s.a[2] = s.b[2] = 50;
    Cho1Data c;
    Fill(c, s);
    ASSERT_EQ(RunAll(c, nullptr), 1);
    EXPECT_NEAR(c.m_RefPt[CHO_REF_I].X, 50.0, 1e-6);
    EXPECT_NEAR(c.m_RefPt[CHO_REF_I].Y, 50.0, 1e-6);
}

// Calculation 3: the worked example, and random stations, directions, widths and gradients against
// the point on the offset line where the slope reaches the height.
TEST(Cho3Calc, SlopeGivesTheExtensionPoint)
{
    Cho3Data c;
    c.m_Pt[1].W = 5;
    c.m_Pt[1].H = 10;
    c.m_SlopeX = -0.5;
    c.Ext().H = 9;
    ASSERT_EQ(c.CalcExtension(nullptr), 1);
    EXPECT_NEAR(c.m_Pt[1].X, 0.0, 1e-12);
    EXPECT_NEAR(c.m_Pt[1].Y, 5.0, 1e-12);
    EXPECT_NEAR(c.m_SlopePt[0], 0.0, 1e-12);
    EXPECT_NEAR(c.m_SlopePt[1], 6.0, 1e-12);
    EXPECT_DOUBLE_EQ(c.m_SlopePt[2], 9.5);
    EXPECT_NEAR(c.Ext().X, 0.0, 1e-12);
    EXPECT_NEAR(c.Ext().Y, 7.0, 1e-12);
    EXPECT_TRUE(c.m_Pt[1].IsCalc() && c.Ext().IsCalc());

    std::mt19937 gen(3);
    std::uniform_real_distribution<double> u(-1, 1);
    for (int n = 0; n < 200; ++n) {
        Cho3Data r;
        r.m_Pt[0].X = 1000 * u(gen);
        r.m_Pt[0].Y = 1000 * u(gen);
        r.m_DirAng = kPi * (1 + u(gen));
        r.m_Pt[1].W = 20 * u(gen);
        r.m_Pt[1].H = 100 * u(gen);
        r.m_SlopeX = 2 * u(gen);
        if (std::fabs(r.m_SlopeX) < 0.01) continue;
        r.Ext().H = r.m_Pt[1].H + 10 * u(gen);
        ASSERT_EQ(r.CalcExtension(nullptr), 1);
        // The offset line runs at the direction + 90°; beyond plan point 1 the height changes by the
        // gradient per unit of distance.
        const double off = r.m_DirAng + kPi / 2, s = r.m_Pt[1].W + (r.Ext().H - r.m_Pt[1].H) / r.m_SlopeX;
        EXPECT_NEAR(r.Ext().X, r.m_Pt[0].X + s * std::cos(off), 1e-8);
        EXPECT_NEAR(r.Ext().Y, r.m_Pt[0].Y + s * std::sin(off), 1e-8);
    }
    c.m_SlopeX = 0;
    CString why;
    EXPECT_EQ(c.CalcExtension(&why), 0);
    EXPECT_NE(why.Find("勾配"), -1);
    EXPECT_FALSE(c.Ext().IsCalc());
}

// Calculation 2: both plan points laid off by their widths, the extension point between them.
TEST(Cho2Calc, WidthsGiveThePlanPoints)
{
    Cho2Data c;
    c.m_Pt[0].X = 10;
    c.m_Pt[0].Y = 20;
    c.m_DirAng = kPi / 2; // east: widths run south
    c.m_Pt[1].W = 2;
    c.m_Pt[1].H = 5;
    c.m_Pt[2].W = 6;
    c.m_Pt[2].H = 3;
    c.Ext().H = 4;
    ASSERT_EQ(c.CalcExtension(nullptr), 1);
    EXPECT_NEAR(c.m_Pt[1].X, 8.0, 1e-12);
    EXPECT_NEAR(c.m_Pt[2].X, 4.0, 1e-12);
    EXPECT_NEAR(c.Ext().X, 6.0, 1e-12);
    EXPECT_NEAR(c.Ext().Y, 20.0, 1e-12);
    EXPECT_TRUE(c.m_Pt[1].IsCalc() && c.m_Pt[2].IsCalc() && c.Ext().IsCalc());
    c.m_Pt[2].H = 5;
    EXPECT_EQ(c.CalcExtension(nullptr), 0);
    EXPECT_FALSE(c.Ext().IsCalc());
}

// Recomputing before a commit follows the inputs as they stand, and stops where one no longer
// gives a result.
TEST(ChoCalc, RecomputeFollowsTheInputs)
{
    Cho1Data c;
    Fill(c, kExample);
    ASSERT_EQ(RunAll(c, nullptr), 1);
    c.m_TgtSDist = 80;
    ASSERT_EQ(c.Recompute(nullptr), 1);
    Station s = kExample;
    s.tS = 80;
    ExpectAll(c, Independent(s), 1e-9);
    c.m_VAngA = 0;
    CString why;
    EXPECT_EQ(c.Recompute(&why), 0);
    EXPECT_NE(why.Find("鉛直角"), -1);
    EXPECT_FALSE(c.m_ExtFlag & CHO_CALC);
}

// ---- stored blocks

namespace {

void Ref(VSurvCompBytes& b, const char* name, double x, double y, double v, unsigned char flag)
{
    b.I(0).S(name).D(x).D(y).D(v).B(flag);
}

// The shared tail of a fresh element.
void FreshTail(VSurvCompBytes& b)
{
    b.D(1.0).D(1.0).D(0).B(0);
    for (int i = 0; i < 3; ++i) Ref(b, "", 0, 0, 0, 0);
    for (int g = 0; g < 2; ++g) b.D(0).D(0).D(0).B(0);
    b.D(0).D(0).D(0).D(0).B(0);
    b.D(0).D(0).D(0).B(0);
}

std::vector<unsigned char> Written(ChoData& e)
{
    std::unique_ptr<VCParts> r(VCPartsClone());
    EXPECT_EQ(e.SetVGdbRecCalcData(r.get()), 1);
    return VSurvCompCalcBlock(r.get());
}

} // namespace

// Fresh elements byte for byte: 336, 409 and 400 bytes, calculation 3 as version 2.
TEST(ChoRecord, FreshBlocksByteForByte)
{
    VSurvCompBytes one;
    one.I(1).B(0);
    for (int i = 0; i < 3; ++i) Ref(one, "", 0, 0, 0, 0);
    FreshTail(one);
    Cho1Data c1;
    EXPECT_EQ(Written(c1), one.b);
    EXPECT_EQ(one.b.size(), 336u);

    VSurvCompBytes two;
    two.I(1).B(0).D(0);
    for (int i = 0; i < 4; ++i) two.I(0).S("").D(0).D(0).D(0).D(0).B(0);
    FreshTail(two);
    Cho2Data c2;
    EXPECT_EQ(Written(c2), two.b);
    EXPECT_EQ(two.b.size(), 409u);

    VSurvCompBytes three;
    three.I(2).B(0).D(0).D(0).D(0).D(0).D(0);
    for (int i = 0; i < 3; ++i) three.I(0).S("").D(0).D(0).D(0).D(0).B(0);
    FreshTail(three);
    Cho3Data c3;
    EXPECT_EQ(Written(c3), three.b);
    EXPECT_EQ(three.b.size(), 400u);
}

// A filled calculation reads back whole, names with commas and Shift-JIS included; every block cut
// short, of another version or missing reads as nothing and leaves the element as it was.
TEST(ChoRecord, RoundTripAndDamage)
{
    Cho1Data c;
    Fill(c, kExample);
    ASSERT_EQ(RunAll(c, nullptr), 1);
    c.m_Name = "北,法面";
    c.m_Pt[0].Name = "計画,1";
    c.m_RefPt[CHO_REF_I].Name = "機械点";
    const std::vector<unsigned char> bytes = Written(c);
    std::unique_ptr<VCParts> rec = VSurvCompBlockRec(bytes, "北,法面");
    Cho1Data back;
    ASSERT_EQ(back.GetVGdbRecCalcData(rec.get()), 1);
    EXPECT_EQ(back.m_Name, CString("北,法面"));
    EXPECT_EQ(back.m_Pt[0].Name, CString("計画,1"));
    EXPECT_EQ(Written(back), bytes);
    ExpectAll(back, Independent(kExample), 1e-9);

    for (size_t cut = 0; cut < bytes.size(); cut += 7) {
        std::vector<unsigned char> part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
        Cho1Data fresh;
        EXPECT_EQ(fresh.GetVGdbRecCalcData(VSurvCompBlockRec(part).get()), 0) << cut;
        EXPECT_EQ(fresh.m_GroundHA, 1.0);
        EXPECT_TRUE(fresh.m_Pt[0].Name.IsEmpty());
    }
    std::vector<unsigned char> v2 = bytes;
    v2[0] = 2;
    Cho1Data other;
    EXPECT_EQ(other.GetVGdbRecCalcData(VSurvCompBlockRec(v2).get()), 0);
    // A name longer than the block.
    std::vector<unsigned char> longName = bytes;
    longName[9] = 0xFF;
    EXPECT_EQ(other.GetVGdbRecCalcData(VSurvCompBlockRec(longName).get()), 0);
    EXPECT_TRUE(other.m_Pt[0].Name.IsEmpty());
}

// Version 1 of calculation 3 has no slope point: it keeps its value, and the block is written again
// as version 2.
TEST(ChoRecord, Cho3ReadsVersionOne)
{
    VSurvCompBytes v1;
    v1.I(1).B(7).D(0.25).D(-0.5);
    const double xs[3] = {0, 0, 0}, ys[3] = {0, 5, 7}, hs[3] = {0, 10, 9}, ws[3] = {0, 5, 0};
    const char* names[3] = {"S1", "P1", "E1"};
    for (int i = 0; i < 3; ++i) v1.I(i + 1).S(names[i]).D(xs[i]).D(ys[i]).D(hs[i]).D(ws[i]).B(CHO_DATA);
    FreshTail(v1);
    Cho3Data c;
    c.m_SlopePt[2] = 42;
    ASSERT_EQ(c.GetVGdbRecCalcData(VSurvCompBlockRec(v1.b).get()), 1);
    EXPECT_EQ(c.m_Reserved, 7);
    EXPECT_EQ(c.m_DirAng, 0.25);
    EXPECT_EQ(c.m_SlopeX, -0.5);
    EXPECT_EQ(c.m_SlopePt[2], 42.0);
    EXPECT_EQ(c.Ext().Name, CString("E1"));
    EXPECT_EQ(c.m_Pt[1].PtNo, 2);
    const std::vector<unsigned char> again = Written(c);
    ASSERT_GE(again.size(), 4u);
    EXPECT_EQ(again[0], 2);
    EXPECT_EQ(again.size(), v1.b.size() + 24);
    // Empty: not a calculation.
    EXPECT_EQ(c.GetVGdbRecCalcData(VSurvCompBlockRec({}).get()), 0);
}

// ---- figures

namespace {

int Count(VGdbTbl* work, int type)
{
    int n = 0;
    for (VGdbRec* r = work->TopData(); r; r = work->NextData(r)) n += r->TypeNo() == type ? 1 : 0;
    return n;
}

} // namespace

// The plan figure shows the present points, the line to A from a present instrument and to the
// extension point once the instrument is computed; the profile and correction figures have their
// points; the printed correction figure exchanges its axes unless mode bit 0 keeps them.
TEST(ChoFigure, PlanProfileAndCorrection)
{
    VSurvCompDoc d;
    Cho1Data c;
    ASSERT_EQ(c.Init(&d.man, nullptr), 1);
    std::unique_ptr<VCParts> work(VCadCreateCalcWork(246));
    ASSERT_EQ(c.SetVGdbRecCalcVShape(work.get()), 1);
    EXPECT_EQ(work->GetDataNum(), 0);
    Fill(c, kExample);
    ASSERT_EQ(c.SetVGdbRecCalcVShape(work.get()), 1);
    EXPECT_EQ(Count(work.get(), 100), 5);
    EXPECT_EQ(Count(work.get(), 107), 0);
    ASSERT_EQ(RunAll(c, nullptr), 1);
    ASSERT_EQ(c.SetVGdbRecCalcVShape(work.get()), 1);
    EXPECT_EQ(Count(work.get(), 100), 6);
    EXPECT_EQ(Count(work.get(), 107), 2);

    std::unique_ptr<VCParts> judan(VCadCreateCalcWork(246));
    ASSERT_EQ(c.SetVGdbRecCalcJudan(judan.get()), 1);
    EXPECT_EQ(Count(judan.get(), 100), 3);
    EXPECT_EQ(Count(judan.get(), 107), 3);
    std::unique_ptr<VCParts> hosei(VCadCreateCalcWork(246));
    ASSERT_EQ(c.SetVGdbRecCalcHosei(hosei.get()), 1);
    EXPECT_EQ(Count(hosei.get(), 100), 2);
    EXPECT_EQ(Count(hosei.get(), 107), 1);

    for (BYTE mode : {BYTE(0), BYTE(1), BYTE(0x80), BYTE(0x81)}) {
        std::unique_ptr<VGdbRec> print(c.CreateVGdbRecPrintElm(nullptr, mode));
        auto* parts = dynamic_cast<VCParts*>(print.get());
        ASSERT_NE(parts, nullptr);
        EXPECT_EQ(Count(parts, 102), mode & 0x80 ? 6 : 2) << int(mode);
        if (!(mode & 0x80)) {
            EXPECT_EQ(Count(parts, 104), 1);
            EXPECT_EQ(Count(parts, 103), 1);
            EXPECT_EQ(Count(parts, 109), 1);
        }
    }
    EXPECT_EQ(c.IsPtName(""), 0);
    c.m_RefPt[CHO_REF_B].Name = "B1";
    c.m_RefPt[CHO_REF_B].Flag = 0;
    EXPECT_EQ(c.IsPtName("B1"), 1);
    EXPECT_EQ(c.IsPtName("b1"), 0);
}

namespace {

// The four corners of every text record of a printed figure.
std::vector<std::array<VPt, 4>> TextBoxes(const VGdbTbl* fig, std::vector<CString>* texts)
{
    std::vector<std::array<VPt, 4>> boxes;
    for (VGdbRec* r = fig->TopData(); r; r = fig->NextData(r)) {
        VTestTextBox q;
        CString text;
        if (!VTestTextBoxOf(r, &q, &text)) continue;
        boxes.push_back(q);
        texts->push_back(text);
    }
    return boxes;
}

} // namespace

// The printed correction figure lays its texts apart, whatever the offset's length and direction
// and in both orientations: no text's box covers another's.
TEST(ChoFigure, CorrectionTextsStandClearOfEachOther)
{
    VSurvCompDoc d;
    Cho1Data c;
    ASSERT_EQ(c.Init(&d.man, nullptr), 1);
    c.m_Pt[0].Name = "KP1";
    c.m_Pt[0].Flag = CHO_DATA;
    c.m_HoseiH = 0.6408;
    const double pi = 3.14159265358979323846;
    for (double dist : {1.9573, 0.2, 30.0})
        for (double ang : {pi / 2, 0.0, 1.2 * pi, 1.7 * pi})
            for (BYTE mode : {BYTE(0), BYTE(1)}) {
                c.m_HoseiDist = dist;
                c.m_HoseiAng = ang;
                std::unique_ptr<VGdbRec> fig(c.CreateVGdbRecPrintElm(nullptr, mode));
                auto* parts = dynamic_cast<VGdbTbl*>(fig.get());
                ASSERT_NE(parts, nullptr);
                std::vector<CString> texts;
                const auto boxes = TextBoxes(parts, &texts);
                EXPECT_GE(boxes.size(), 4u);
                for (size_t i = 0; i < boxes.size(); ++i)
                    for (size_t j = i + 1; j < boxes.size(); ++j)
                        EXPECT_FALSE(VTestBoxesOverlap(boxes[i], boxes[j]))
                            << texts[i].GetString() << " / " << texts[j].GetString() << " at " << dist << " m, " << ang
                            << " rad, mode " << int(mode);
            }
}
