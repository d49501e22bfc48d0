// The triangle network: Heron's formula and the apex by two circles, checked against a two-circle
// intersection written here; base-point references; the rounded total; the point-file fill.

#include "TRIPolyData.h"
#include "VSurvDataTestUtil.h"
#include "_isLineCheckMan.h"

#include <cmath>
#include <random>

using namespace vsurvdatatest;

namespace {

TRIPolyRec* Row(TRIPolyData& e, double s1, double s2, int p1 = -1, int p2 = -1)
{
    TRIPolyRec* r = e.AddRec();
    r->Side1 = s1;
    r->Side2 = s2;
    r->PNo1 = p1;
    r->PNo2 = p2;
    r->Flag = TRIPOLYREC_SIDE1 | TRIPOLYREC_SIDE2;
    return r;
}

} // namespace

// The stored block with a distinct value in every field, as written and as read back.
TEST(TRIPolyData, StoredBlockFieldByField)
{
    TRIPolyData e;
    e.CalcFlag = 1;
    e.PtNo1 = 11;
    e.PtName1 = "基1";
    e.X1 = 1.25;
    e.Y1 = 2.5;
    e.PtNo2 = 12;
    e.PtName2 = "B2";
    e.X2 = 3.75;
    e.Y2 = -4.5;
    e.Menseki = 99.125;
    e.Reserve = 7;
    for (int i = 0; i < 2; ++i) {
        TRIPolyRec* r = e.AddRec();
        r->Label.Format("T%d", i);
        r->PNo1 = i;
        r->PNo2 = i + 1;
        r->BaseLen = 10 + i;
        r->Side1 = 20 + i;
        r->Side2 = 30 + i;
        r->Height = 40 + i;
        r->Menseki = 50 + i;
        r->PtNo = 60 + i;
        r->PtName.Format("A%d", i);
        r->X = 70 + i;
        r->Y = 80 + i;
        r->Flag = static_cast<BYTE>(0xC1 + i);
    }
    Bytes want;
    want.I(1).B(1).I(11).S("基1").D(1.25).D(2.5).I(12).S("B2").D(3.75).D(-4.5).D(99.125).B(7).I(2);
    want.S("T0").I(0).I(1).D(10).D(20).D(30).D(40).D(50).I(60).S("A0").D(70).D(80).B(0xC1);
    want.S("T1").I(1).I(2).D(11).D(21).D(31).D(41).D(51).I(61).S("A1").D(71).D(81).B(0xC2);
    std::unique_ptr<VCParts> rec(VCadCreateCalcWork(e.GetID()));
    ASSERT_EQ(e.SetVGdbRecCalcData(rec.get()), 1);
    EXPECT_EQ(Block(rec.get()), want.b);
    TRIPolyData back;
    ASSERT_EQ(back.GetVGdbRecCalcData(rec.get()), 1);
    std::unique_ptr<VCParts> again(VCadCreateCalcWork(e.GetID()));
    ASSERT_EQ(back.SetVGdbRecCalcData(again.get()), 1);
    EXPECT_EQ(Block(again.get()), want.b);
}

// Base 10 northward, sides 6 and 8: area 24, height 4.8, apex (3.6, 4.8) east of the base; a
// negative side puts it west; sides 3 and 4 make no triangle; 4 and 6 touch on the base.
TEST(TRIPolyData, HeronAndApex)
{
    struct Case {
        double s1, s2;
        int ok;
        double area, height, x, y;
    };
    const Case cases[] = {
        {6, 8, 1, 24.0, 4.8, 3.6, 4.8},
        {-6, 8, 1, 24.0, 4.8, 3.6, -4.8},
        {3, 4, 0, 0.0, 0.0, 5.0, 0.0},
        {4, 6, 1, 0.0, 0.0, 4.0, 0.0},
    };
    for (const Case& c : cases) {
        TRIPolyData e;
        e.X2 = 10.0;
        Row(e, c.s1, c.s2);
        EXPECT_EQ(e.ReCalcElm(0), c.ok) << c.s1 << " " << c.s2;
        const TRIPolyRec* r = e.Rec(0);
        EXPECT_DOUBLE_EQ(r->BaseLen, 10.0);
        EXPECT_NEAR(r->Menseki, c.area, 1e-9);
        EXPECT_NEAR(r->Height, c.height, 1e-9);
        EXPECT_NEAR(r->X, c.x, 1e-6);
        EXPECT_NEAR(r->Y, c.y, 1e-6);
        EXPECT_EQ(r->IsCalc(), c.ok == 1);
    }
    TRIPolyData e;
    EXPECT_EQ(e.ReCalcElm(0), 0);
}

// Coincident base points give 0 / 0 for the height: the row stays uncomputed, nothing non-finite.
TEST(TRIPolyData, CoincidentBaseStaysUncomputed)
{
    TRIPolyData e;
    Row(e, 5, 5);
    EXPECT_EQ(e.ReCalcElm(0), 0);
    EXPECT_FALSE(e.Rec(0)->IsCalc());
    EXPECT_TRUE(std::isfinite(e.Rec(0)->Height));
    EXPECT_EQ(e.Rec(0)->Height, 0.0);
}

// Defaults fan about POS2; an explicit second base point is inherited; references to the row
// itself or later fall back.
TEST(TRIPolyData, BasePointReferences)
{
    TRIPolyData e;
    Row(e, 1, 1);
    Row(e, 1, 1);
    Row(e, 1, 1, -1, 2);
    Row(e, 1, 1);
    Row(e, 1, 1, 6, 7);
    EXPECT_EQ(e.GetPNo1(0), 0);
    EXPECT_EQ(e.GetPNo2(0), 1);
    EXPECT_EQ(e.GetPNo1(1), 2);
    EXPECT_EQ(e.GetPNo2(1), 1);
    EXPECT_EQ(e.GetPNo1(2), 3);
    EXPECT_EQ(e.GetPNo2(2), 2);
    EXPECT_EQ(e.GetPNo2(3), 2);
    EXPECT_EQ(e.GetPNo1(4), 5);
    EXPECT_EQ(e.GetPNo2(4), 2);
    EXPECT_EQ(e.GetPNo1(9), 0);
    EXPECT_EQ(e.GetPNo2(9), 1);
    e.PtName2 = "K2";
    e.Rec(0)->PtName = "A";
    EXPECT_EQ(e.GetPNoName(1), CString("K2"));
    EXPECT_EQ(e.GetPNoName(2), CString("A"));
    EXPECT_EQ(e.GetPNoName(9), CString());
    double x = 7;
    EXPECT_EQ(e.GetPNoXY(-1, &x, nullptr), 0);
    EXPECT_EQ(x, 7);
    e.Rec(0)->Label = "L";
    EXPECT_EQ(e.IsPtName("A"), 0);
    EXPECT_EQ(e.IsPtName("L"), 1);
}

// Apexes of random triangles against a two-circle intersection written here: on the right of
// the base direction for positive sides.
TEST(TRIPolyData, RandomApexesMatchTwoCircles)
{
    std::mt19937 rng(37);
    std::uniform_real_distribution<double> u(-100.0, 100.0);
    for (int t = 0; t < 300; ++t) {
        TRIPolyData e;
        e.X1 = u(rng);
        e.Y1 = u(rng);
        e.X2 = u(rng);
        e.Y2 = u(rng);
        const double d = std::hypot(e.X2 - e.X1, e.Y2 - e.Y1);
        const double a = 0.6 * d + std::fabs(u(rng)) * 0.2, b = 0.6 * d + std::fabs(u(rng)) * 0.2;
        if (a + b <= d * 1.01 || std::fabs(a - b) >= d * 0.99 || d < 1.0) continue;
        Row(e, a, b);
        ASSERT_EQ(e.ReCalcElm(0), 1);
        // Circle about P1 radius a and P2 radius b: foot along the base, offset across it.
        const double ex = (e.X2 - e.X1) / d, ey = (e.Y2 - e.Y1) / d;
        const double along = (a * a - b * b + d * d) / (2 * d);
        const double h = std::sqrt(a * a - along * along);
        // Right of the direction with X north and Y east: (ey, -ex) turned... east of a northward base.
        const double rx = -ey, ry = ex;
        const double wantX = e.X1 + along * ex + h * rx, wantY = e.Y1 + along * ey + h * ry;
        const double s = (a + b + d) / 2;
        const double area = std::sqrt(s * (s - a) * (s - b) * (s - d));
        const TRIPolyRec* r = e.Rec(0);
        ASSERT_NEAR(r->X, wantX, 1e-9 * (1 + std::fabs(wantX))) << t;
        ASSERT_NEAR(r->Y, wantY, 1e-9 * (1 + std::fabs(wantY))) << t;
        ASSERT_NEAR(r->Menseki, area, 1e-9 * area) << t;
        ASSERT_NEAR(r->Height, 2 * area / d, 1e-9 * area) << t;
    }
}

// 1.004 + 2.004 rounded before summing is 3.00, not 3.01; rows without input or uncomputed rows
// do not count.
TEST(TRIPolyData, TotalOfRoundedAreas)
{
    VSurvCompDoc d;
    FixRounding(d.man);
    TRIPolyData e;
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    for (double m : {1.004, 2.004, 5.0, 7.0}) {
        TRIPolyRec* r = Row(e, 1, 1);
        r->Menseki = m;
        r->Flag |= TRIPOLYREC_CALC;
    }
    e.Rec(2)->Flag &= static_cast<BYTE>(~TRIPOLYREC_INPUTS);
    e.Rec(3)->Flag &= static_cast<BYTE>(~TRIPOLYREC_CALC);
    e.ReCalcMen();
    EXPECT_DOUBLE_EQ(e.Menseki, 3.0);
}

// Filled from a point-file block: a failed row makes the network uncomputed, and the total is the
// sum of rounded areas, as the command's recalculation gives them.
TEST(TRIPolyData, PointFileFillAsTheCommand)
{
    VSurvCompDoc d;
    FixRounding(d.man);
    TRIPolyData e;
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    e.SetTRIPOLYData(0, 0, 10, 0, {{-1, -1, 6, 8}, {-1, -1, 0.5, 0.5}});
    EXPECT_EQ(e.GetRecNum(), 2);
    EXPECT_TRUE(e.Rec(0)->IsCalc());
    EXPECT_FALSE(e.Rec(1)->IsCalc());
    EXPECT_EQ(e.CalcFlag & 1, 0);
    EXPECT_DOUBLE_EQ(e.Menseki, 24.0);
    TRIPolyData ok;
    ASSERT_EQ(ok.Init(&d.man, nullptr), 1);
    ok.SetTRIPOLYData(0, 0, 10, 0, {{-1, -1, 6, 8}});
    EXPECT_EQ(ok.CalcFlag & 1, 1);
}

TEST(TRIPolyData, LineCheck)
{
    _isLineCheckMan m;
    EXPECT_EQ(m.CheckLine({0, 0}, {1, 1}), 1);
    EXPECT_EQ(m.CheckLine({0, 0}, {1, 1}), 0);
    EXPECT_EQ(m.CheckLine({1, 1 + 1e-6}, {0, 0}), 0);
    EXPECT_EQ(m.CheckLine({1, 1}, {0, 1}), 1);
}

// The CSV: a computed row in full, a failed one with its inputs, a blank row as an empty line.
TEST(TRIPolyData, CsvRows)
{
    VSurvCompDoc d;
    FixRounding(d.man);
    TRIPolyData e;
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    e.X2 = 10.0;
    Row(e, 6, 8)->Label = "a,b";
    e.AddRec();
    Row(e, 0.5, 0.5)->Label = "c";
    for (int i : {0, 2}) e.ReCalcElm(i);
    e.ReCalcMen();
    EXPECT_EQ(Csv(e), std::string("ヘロン法面積計算\r\n\r\n面積,24.00\r\n\r\n"
                                  "区分,辺A,辺B,辺C,底辺,高さ,面積\r\n"
                                  "\"a,b\",10.000,6.000,8.000,10.000,4.800,24.00\r\n"
                                  "\r\n"
                                  "c,10.000,0.500,0.500\r\n"));
    const std::string html = Html(e);
    EXPECT_NE(html.find("<TABLE width = \"200\""), std::string::npos) << html.substr(0, 2000);
}
