// The circular-curve and clothoid element calculations: the worked examples, the clothoid's
// values against an independent numerical integration of the Fresnel integrals and its inverse
// from every kind of given value, inputs that have no answer, the stored blocks byte for byte, and
// the CSV.

#include "YousoAData.h"
#include "YousoCData.h"

#include "CMemFile.h"
#include "VCElm.h"
#include "VCadCalcGrp.h"
#include "VCalcFigRecords.h"
#include "VGdbTbl.h"
#include "VString.h"
#include "VSurvCompDocFixture.h"
#include "VTestBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>

namespace {

constexpr double kPi = 3.14159265358979323846;
double Deg(double d) { return d * kPi / 180.0; }

Bytes Stored(const VGdbRec* rec)
{
    const BYTE* p = rec->GetUserDataPtr(VCALC_KEY_DATA);
    return Bytes(p, p + rec->GetUserDataSize(VCALC_KEY_DATA));
}

std::unique_ptr<VCParts> Work(unsigned int id) { return std::unique_ptr<VCParts>(VCadCreateCalcWork(id)); }

std::unique_ptr<VCParts> WithBlock(unsigned int id, const Bytes& b)
{
    auto w = Work(id);
    w->SetName("読込");
    w->SetUserData(VCALC_KEY_DATA, b.data(), static_cast<DWORD>(b.size()));
    return w;
}

std::string Csv(VSurvCompElm& e)
{
    CMemFile f;
    EXPECT_EQ(e.OutputCSV(&f), 1);
    const ULONGLONG n = f.GetLength();
    std::string got(static_cast<size_t>(n), '\0');
    f.SeekToBegin();
    f.Read(got.data(), static_cast<UINT>(n));
    return got;
}

// The clothoid point at tangent angle tau, by composite Simpson over the arc length:
// X = ∫ cos(s²/2A²) ds, Y = ∫ sin(s²/2A²) ds from 0 to L = A√(2τ).
void Fresnel(double A, double tau, double* x, double* y)
{
    const double L = A * std::sqrt(2.0 * tau);
    const int n = 20000;
    const double h = L / n;
    double sx = 0.0, sy = 0.0;
    for (int i = 0; i <= n; ++i) {
        const double s = i * h;
        const double w = (i == 0 || i == n) ? 1.0 : (i % 2 ? 4.0 : 2.0);
        const double a = s * s / (2.0 * A * A);
        sx += w * std::cos(a);
        sy += w * std::sin(a);
    }
    *x = sx * h / 3.0;
    *y = sy * h / 3.0;
}

} // namespace

// ---------------------------------------------------------------- circular curve

TEST(YousoAData, WorkedExamples)
{
    YousoAData a;
    a.m_IA = Deg(90);
    a.m_SL = 10;
    EXPECT_TRUE(a.Radius().IsEmpty());
    EXPECT_NEAR(a.m_R, 10 * std::cos(Deg(45)) / (1 - std::cos(Deg(45))), 1e-9);
    EXPECT_FALSE(a.IsCalced());
    EXPECT_TRUE(a.Calc().IsEmpty());
    EXPECT_TRUE(a.IsCalced());
    EXPECT_NEAR(a.m_R, 24.142, 5e-4);
    EXPECT_NEAR(a.m_TL, 24.142, 5e-4);
    EXPECT_NEAR(a.m_CL, 37.922, 5e-4);
    EXPECT_DOUBLE_EQ(a.m_SL, 10);

    // A typed radius is used as it stands, and SL follows from it.
    YousoAData b;
    b.m_IA = Deg(60);
    b.m_R = 100;
    b.m_Flag0 = YOUSOA_RGIVEN;
    EXPECT_TRUE(b.Calc().IsEmpty());
    EXPECT_NEAR(b.m_TL, 57.735, 5e-4);
    EXPECT_NEAR(b.m_CL, 104.720, 5e-4);
    EXPECT_NEAR(b.m_SL, 15.470, 5e-4);
    // A given SL that disagrees with R is kept; 半径 then replaces R and leaves the results stale.
    b.m_SL = 20;
    EXPECT_TRUE(b.Calc().IsEmpty());
    EXPECT_DOUBLE_EQ(b.m_R, 100);
    EXPECT_DOUBLE_EQ(b.m_SL, 20);
    b.Radius();
    EXPECT_NEAR(b.m_R, 20 * std::cos(Deg(30)) / (1 - std::cos(Deg(30))), 1e-9);
    EXPECT_FALSE(b.IsCalced());
}

TEST(YousoAData, InputsWithoutAnAnswerChangeNothing)
{
    // Nothing given: no radius, nothing computed, no message.
    YousoAData none;
    EXPECT_TRUE(none.Calc().IsEmpty());
    EXPECT_FALSE(none.IsCalced());
    EXPECT_EQ(none.m_TL, 0.0);

    // IA 0 gives no circle from SL; IA 180° no IP: a message and every value as it was.
    YousoAData zero;
    zero.m_SL = 5;
    zero.m_R = 7;
    EXPECT_FALSE(zero.Radius().IsEmpty());
    EXPECT_EQ(zero.m_R, 7);
    EXPECT_FALSE(zero.Calc().IsEmpty());
    EXPECT_EQ(zero.m_TL, 0.0);

    YousoAData half;
    half.m_IA = kPi;
    half.m_R = 50;
    half.m_Flag0 = YOUSOA_RGIVEN;
    half.m_TL = 1;
    half.m_CL = 2;
    EXPECT_FALSE(half.Calc().IsEmpty());
    EXPECT_EQ(half.m_TL, 1);
    EXPECT_EQ(half.m_CL, 2);
    EXPECT_EQ(half.m_SL, 0);
    EXPECT_FALSE(half.IsCalced());
}

TEST(YousoAData, BlockIs47BytesAndRoundTrips)
{
    YousoAData a;
    a.title = "BC1";
    a.m_IA = 1.25;
    a.m_SL = 3.5;
    a.m_R = 120.25;
    a.m_Flag0 = 0x01;
    a.m_TL = 77.5;
    a.m_CL = 150.125;
    a.m_Flag1 = 0x5a;
    a.m_CalcFlag = 0x01;
    auto w = Work(YOUSOA_ID);
    ASSERT_EQ(a.SetVGdbRecCalcData(w.get()), 1);
    const Bytes b = Stored(w.get());
    ASSERT_EQ(b.size(), 47u);
    Bytes want;
    auto put = [&want](const void* p, size_t n) {
        want.insert(want.end(), static_cast<const BYTE*>(p), static_cast<const BYTE*>(p) + n);
    };
    const std::int32_t v = 1;
    put(&v, 4);
    put(&a.m_CalcFlag, 1);
    put(&a.m_IA, 8);
    put(&a.m_SL, 8);
    put(&a.m_R, 8);
    put(&a.m_Flag0, 1);
    put(&a.m_TL, 8);
    put(&a.m_CL, 8);
    put(&a.m_Flag1, 1);
    EXPECT_EQ(b, want);

    YousoAData r;
    ASSERT_EQ(r.GetVGdbRecCalcData(w.get()), 1);
    EXPECT_EQ(r.title, "BC1");
    auto w2 = Work(YOUSOA_ID);
    r.SetVGdbRecCalcData(w2.get());
    EXPECT_EQ(Stored(w2.get()), b);

    // Another version, a cut block, no block: refused, the element as it was.
    Bytes other = b;
    other[0] = 2;
    Bytes cut(b.begin(), b.end() - 1);
    for (const Bytes& bad : {other, cut}) {
        YousoAData e;
        e.m_R = 9;
        EXPECT_EQ(e.GetVGdbRecCalcData(WithBlock(YOUSOA_ID, bad).get()), 0);
        EXPECT_EQ(e.m_R, 9);
        EXPECT_EQ(e.m_IA, 0);
    }
    YousoAData e;
    EXPECT_EQ(e.GetVGdbRecCalcData(Work(YOUSOA_ID).get()), 0);
}

TEST(YousoAData, CsvAndFigure)
{
    VSurvCompDoc doc;
    YousoAData a;
    ASSERT_TRUE(a.Init(&doc.man, nullptr));
    a.m_IA = Deg(60);
    a.m_R = 100;
    a.m_Flag0 = YOUSOA_RGIVEN;
    a.Calc();
    const std::string got = Csv(a);
    const std::string ia = std::string(doc.man.ARndText(a.m_IA, 0).GetString());
    EXPECT_EQ(got, "要素計算(円)\r\n\r\n交角,外線長(SL),半径\r\n" + ia +
                       ",15.470,100.000\r\n\r\n接線長(TL),曲線長(CL)\r\n57.735,104.720\r\n");
    // A title holding a comma stays one field.
    a.title = "BC,1";
    EXPECT_EQ(Csv(a).rfind("\"BC,1\"\r\n\r\n", 0), 0u);

    // The sketch does not depend on the values: the same records before and after 計算.
    auto before = Work(YOUSOA_ID);
    YousoAData fresh;
    ASSERT_TRUE(fresh.Init(&doc.man, nullptr));
    fresh.SetVGdbRecCalcVShape(before.get());
    auto after = Work(YOUSOA_ID);
    a.SetVGdbRecCalcVShape(after.get());
    EXPECT_EQ(before->GetDataNum(), 1 + 8 + 5);
    EXPECT_EQ(before->GetDataNum(), after->GetDataNum());
    // The labels keep the sketch's own size, whatever the figure conditions say.
    int labels = 0;
    for (const VGdbRec* r = after->TopData(); r; r = after->NextData(r))
        if (const auto* t = dynamic_cast<const VString*>(static_cast<const VCElm*>(r)->GetVShape())) {
            ++labels;
            EXPECT_EQ(t->prm.height, 4.0);
        }
    EXPECT_EQ(labels, 5);
}

// ---------------------------------------------------------------- clothoid

TEST(YousoCData, WorkedExample)
{
    YousoCData c;
    c.m_Tau = 0.5;
    EXPECT_TRUE(c.Calc().IsEmpty());
    EXPECT_TRUE(c.IsCalced());
    struct Want {
        const char* name;
        double got, want, tol;
    };
    const Want want[] = {{"L", c.m_L, 100, 1e-9},       {"R", c.m_R, 100, 1e-9},       {"L/R", c.m_LR, 1, 1e-12},
                         {"L*R", c.m_LxR, 10000, 1e-8}, {"X", c.m_X, 97.5288, 5e-5},   {"Y", c.m_Y, 16.3714, 5e-5},
                         {"S", c.m_S, 98.8933, 5e-5},   {"XM", c.m_XM, 49.5862, 5e-5}, {"DR", c.m_DR, 4.1297, 5e-5},
                         {"TK", c.m_TK, 34.1480, 5e-5}, {"TL", c.m_TL, 67.5611, 5e-5}};
    for (const Want& w : want) EXPECT_NEAR(w.got, w.want, w.tol) << w.name;
    EXPECT_NEAR(c.m_N, c.m_Y / std::cos(0.5), 1e-12);
    EXPECT_NEAR(c.m_T0, c.m_X + c.m_Y * std::tan(0.5), 1e-12);
    EXPECT_NEAR(c.m_C, std::atan2(c.m_Y, c.m_X), 1e-12);
    EXPECT_NEAR(c.m_YM, c.m_R * std::cos(0.5) + c.m_Y, 1e-12);
    EXPECT_NEAR(c.m_DRR, c.m_DR / c.m_R, 1e-12);
}

TEST(YousoCData, PointAgreesWithNumericalFresnelIntegrals)
{
    const double params[] = {1, 35, 100, 250.5, 1200};
    const double taus[] = {1e-4, 0.01, 0.1, 0.5, 1.0, 1.5, 2.5};
    for (double A : params)
        for (double tau : taus) {
            YousoCData c;
            c.m_A = A;
            c.m_Tau = tau;
            ASSERT_TRUE(c.Calc().IsEmpty());
            double x = 0, y = 0;
            Fresnel(A, tau, &x, &y);
            const double tol = 1e-9 * std::max(1.0, A);
            EXPECT_NEAR(c.m_X, x, tol) << "A " << A << " tau " << tau;
            EXPECT_NEAR(c.m_Y, y, tol) << "A " << A << " tau " << tau;
            EXPECT_NEAR(c.m_L, A * std::sqrt(2 * tau), 1e-9 * A);
        }
}

TEST(YousoCData, InverseFromEveryGivenValue)
{
    std::mt19937 rng(72);
    std::uniform_real_distribution<double> tauOf(0.1, 1.0), aOf(20, 800);
    for (int k = 0; k < 60; ++k) {
        const double A = k < 10 ? 100 : aOf(rng);
        const double tau = k == 0 ? 0.5 : tauOf(rng);
        YousoCData c;
        c.m_A = A;
        c.m_Tau = tau;
        c.Calc();
        for (BYTE kind = YOUSOC_GIVEN_L; kind <= YOUSOC_GIVEN_C; ++kind) {
            YousoCData inv;
            inv.m_A = A;
            inv.m_Tau = tau;
            inv.Calc();
            inv.m_Tau = 0.0;
            inv.m_Given = kind;
            const double x = inv.m_X;
            ASSERT_TRUE(inv.InvCalc().IsEmpty()) << int(kind) << " A " << A << " tau " << tau;
            EXPECT_NEAR(inv.m_Tau, tau, 1e-6) << int(kind) << " A " << A << " tau " << tau;
            EXPECT_EQ(inv.m_X, x);
            EXPECT_FALSE(inv.IsCalced());
        }
    }
    // The example's X with four decimals.
    YousoCData fromX;
    fromX.m_X = 97.5288;
    fromX.m_Given = YOUSOC_GIVEN_X;
    EXPECT_TRUE(fromX.InvCalc().IsEmpty());
    EXPECT_NEAR(fromX.m_Tau, 0.5, 1e-5);
    // No value given: only the results go stale.
    YousoCData none;
    none.m_Tau = 0.3;
    none.m_CalcFlag = YOUSOC_CALCED;
    EXPECT_TRUE(none.InvCalc().IsEmpty());
    EXPECT_EQ(none.m_Tau, 0.3);
    EXPECT_FALSE(none.IsCalced());
}

// Values no tangent angle reaches: the Newton steps stop, τ stays, and the user is told. The
// test's own scan over τ confirms there is no answer.
TEST(YousoCData, InverseWithoutAnAnswerStopsWithAMessage)
{
    double maxX = 0, maxC = 0;
    for (double t = 1e-3; t < 3.0; t += 1e-3) {
        double x = 0, y = 0;
        Fresnel(100, t, &x, &y);
        maxX = std::max(maxX, x);
        maxC = std::max(maxC, std::atan2(y, x));
    }
    struct Case {
        BYTE kind;
        double value;
    };
    const Case cases[] = {{YOUSOC_GIVEN_X, maxX * 1.2}, {YOUSOC_GIVEN_S, 250}, {YOUSOC_GIVEN_C, maxC + 0.3},
                          {YOUSOC_GIVEN_X, -5},         {YOUSOC_GIVEN_Y, -5},  {YOUSOC_GIVEN_R, 0}};
    for (const Case& k : cases) {
        YousoCData c;
        c.m_Tau = 0.25;
        c.m_Given = k.kind;
        *c.GivenValue(k.kind) = k.value;
        EXPECT_FALSE(c.InvCalc().IsEmpty()) << int(k.kind) << " " << k.value;
        EXPECT_EQ(c.m_Tau, 0.25);
    }
    // 計算 with a negative τ: a message, nothing computed.
    YousoCData neg;
    neg.m_Tau = -0.2;
    EXPECT_FALSE(neg.Calc().IsEmpty());
    EXPECT_EQ(neg.m_L, 0.0);
    // A or τ zero: nothing, without a message.
    YousoCData zero;
    EXPECT_TRUE(zero.Calc().IsEmpty());
    EXPECT_FALSE(zero.IsCalced());
}

TEST(YousoCData, BlockIs154BytesAndRoundTrips)
{
    YousoCData c;
    c.title = "KA1";
    c.m_Tau = 0.4;
    c.Calc();
    c.m_Flag0 = 1;
    c.m_Given = YOUSOC_GIVEN_S;
    c.m_Flag1 = 1;
    c.m_Flag2 = 0x22;
    c.m_Flag3 = 0x33;
    auto w = Work(YOUSOC_ID);
    ASSERT_EQ(c.SetVGdbRecCalcData(w.get()), 1);
    const Bytes b = Stored(w.get());
    ASSERT_EQ(b.size(), 154u);
    // Spot offsets of the layout: the version, the given kind, N and the last flag.
    std::int32_t v = 0;
    std::memcpy(&v, b.data(), 4);
    EXPECT_EQ(v, 1);
    EXPECT_EQ(b[4], YOUSOC_CALCED);
    EXPECT_EQ(b[22], YOUSOC_GIVEN_S);
    double n = 0;
    std::memcpy(&n, b.data() + 145, 8);
    EXPECT_EQ(n, c.m_N);
    EXPECT_EQ(b[120], 0x22);
    EXPECT_EQ(b[153], 0x33);

    YousoCData r;
    ASSERT_EQ(r.GetVGdbRecCalcData(w.get()), 1);
    EXPECT_EQ(r.title, "KA1");
    EXPECT_EQ(r.m_N, c.m_N);
    auto w2 = Work(YOUSOC_ID);
    r.SetVGdbRecCalcData(w2.get());
    EXPECT_EQ(Stored(w2.get()), b);

    Bytes other = b;
    other[0] = 2;
    for (size_t len : {size_t(0), size_t(3), size_t(100), b.size() - 1}) {
        YousoCData e;
        EXPECT_EQ(
            e.GetVGdbRecCalcData(WithBlock(YOUSOC_ID, Bytes(b.begin(), b.begin() + static_cast<long>(len))).get()), 0);
        EXPECT_EQ(e.m_Tau, 0.0);
        EXPECT_EQ(e.m_A, 100.0);
    }
    YousoCData e;
    EXPECT_EQ(e.GetVGdbRecCalcData(WithBlock(YOUSOC_ID, other).get()), 0);
}

TEST(YousoCData, CsvWritesTauTwice)
{
    VSurvCompDoc doc;
    YousoCData c;
    ASSERT_TRUE(c.Init(&doc.man, nullptr));
    c.title = "A=100";
    c.m_Tau = 0.5;
    c.Calc();
    const std::string got = Csv(c);
    auto D = [&](double v) { return std::string(doc.man.DRndText(v, 0).GetString()); };
    auto Z = [&](double v) { return std::string(doc.man.ZRndText(v, 0).GetString()); };
    auto A = [&](double v) { return std::string(doc.man.ARndText(v, 0).GetString()); };
    const std::string want = "A=100\r\n\r\nパラメータA,接線角T(ﾗｼﾞｱﾝ),接線角T(DMS)\r\n" + D(100) + "," + D(0.5) + "," +
                             A(0.5) + "\r\n\r\n距離L,半径R,X座標,Y座標,距離S,角度C\r\n" + D(c.m_L) + "," + D(c.m_R) +
                             "," + Z(c.m_X) + "," + Z(c.m_Y) + "," + D(c.m_S) + "," + A(c.m_C) +
                             "\r\n\r\nL/R,L*R,XM,YM,DR,DR/R\r\n" + D(c.m_LR) + "," + D(c.m_LxR) + "," + D(c.m_XM) +
                             "," + D(c.m_YM) + "," + D(c.m_DR) + "," + D(c.m_DRR) + "\r\n\r\nTK,TL,T0,N\r\n" +
                             D(c.m_TK) + "," + D(c.m_TL) + "," + D(c.m_T0) + "," + D(c.m_N) + "\r\n";
    EXPECT_EQ(got, want);
    EXPECT_NE(got.find(",97.529,16.371,"), std::string::npos) << got;
}

// The fixed sketches of both element calculations against the kept records.
TEST(YousoSketches, MakeTheKeptRecords)
{
    VSurvCompDoc doc;
    YousoAData a;
    YousoCData c;
    ASSERT_TRUE(a.Init(&doc.man, nullptr));
    ASSERT_TRUE(c.Init(&doc.man, nullptr));
    vcalcfigtest::Check(ALVANE_TEST_DATA, "youso_figures",
                        vcalcfigtest::Figures(a, "circle") + vcalcfigtest::Figures(c, "clothoid"));
}
