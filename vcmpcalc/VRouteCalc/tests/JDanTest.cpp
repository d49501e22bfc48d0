// The vertical curve: its stored block, and the sampled heights against a parabola built in the
// test from the two grades (the grade changing linearly from i1 to i2 over the curve, integrated).

#include "JDanData.h"
#include "RouteSamples.h"

#include "CMemFile.h"
#include "VCadCalcGrp.h"
#include "VCalcSheet.h"
#include "VClo.h"
#include "VGdbTbl.h"
#include "VSurvCompDocFixture.h"
#include "VTestBytes.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

class Block : public VByteBuilderT<Block> {};

// Copies the bytes out, so the result stays usable after the record is written again or destroyed.
Bytes Stored(const VGdbRec* rec)
{
    const BYTE* p = rec->GetUserDataPtr(VCALC_KEY_DATA);
    return Bytes(p, p + rec->GetUserDataSize(VCALC_KEY_DATA));
}

std::unique_ptr<VCParts> Work() { return std::unique_ptr<VCParts>(VCadCreateCalcWork(JDAN_ID)); }

std::unique_ptr<VCParts> WithBlock(const Bytes& b, const char* name = "縦断")
{
    auto w = Work();
    w->SetName(name);
    w->SetUserData(VCALC_KEY_DATA, b.data(), static_cast<DWORD>(b.size()));
    return w;
}

// Members are built in order of declaration and destroyed in reverse, so doc is ready before d is
// initialised with its manager and is still there when d is destroyed. Swapping the two would
// break that.
struct Bound {
    VSurvCompDoc doc;
    JDanData d;
    Bound() { d.Init(&doc.man, nullptr); }
};

// Height at x by Simpson's rule over the grade, which runs linearly from i1 to i2 over L.
double Parabola(double H1, double i1, double i2, double L, double x)
{
    // Simpson's rule needs an even number of steps. It is exact for a straight-line grade, so the
    // result differs from the true height by rounding alone. Example with H1 = 100, grades 2 and
    // -2, L = 100, x = 40: the grade falls from 2 % to 0.4 %, on average 1.2 %, and 1.2 % of 40 is
    // 0.48, giving 100.48.
    const int n = 200;
    const auto grade = [&](double t) { return (i1 + (i2 - i1) * t / L) / 100.0; };
    double s = grade(0) + grade(x);
    for (int k = 1; k < n; ++k) s += grade(x * k / n) * (k % 2 ? 4 : 2);
    return H1 + s * x / n / 3.0;
}

std::string T(const CString& s) { return s.str(); }

} // namespace

TEST(JDanData, NewElementWritesItsDefaultsIn100Bytes)
{
    JDanData d;
    auto w = Work();
    ASSERT_EQ(d.SetVGdbRecCalcData(w.get()), 1);
    // The numbers and flags add up to 84 bytes: two 4-byte integers, nine 8-byte doubles and four
    // single bytes. The remaining 16 belong to the four empty texts. The last integer is the row
    // count.
    const Bytes want = Block()
                           .i32(1)
                           .u8(0)
                           .f64(20)
                           .f64(20)
                           .f64(10)
                           .f64(10)
                           .f64(0)
                           .u8(0)
                           .text("")
                           .text("")
                           .f64(0)
                           .f64(0)
                           .u8(0)
                           .text("")
                           .text("")
                           .f64(0)
                           .f64(0)
                           .u8(0)
                           .i32(0)
                           .get();
    EXPECT_EQ(want.size(), 100u);
    EXPECT_EQ(Stored(w.get()), want);
}

TEST(JDanData, RowsRoundTripAndDamagedBlocksAreRefused)
{
    Bound b;
    rosentest::SampleVerticalCurve(b.d);
    ASSERT_TRUE(b.d.Calc().IsEmpty());
    b.d.m_Rows[1]->m_Flag = 0; // a row without its valid bit is kept like any other
    b.d.m_Rsv = 7;
    b.d.title = "本線縦断";
    auto w = Work();
    ASSERT_EQ(b.d.SetVGdbRecCalcData(w.get()), 1);
    const Bytes bytes = Stored(w.get());
    JDanData e;
    ASSERT_EQ(e.GetVGdbRecCalcData(w.get()), 1);
    EXPECT_EQ(e.title, CString("本線縦断"));
    EXPECT_EQ(e.m_Rows.size(), b.d.m_Rows.size());
    EXPECT_EQ(e.m_Rsv, 7);
    EXPECT_EQ(T(e.m_Rows[3]->m_Name), "1");
    // Writing the loaded element again must give the same bytes. That compares the stored fields
    // all at once, including those with no check of their own.
    auto again = Work();
    ASSERT_EQ(e.SetVGdbRecCalcData(again.get()), 1);
    EXPECT_EQ(Stored(again.get()), bytes);

    // Cuts the block at 0, 7, 14 and so on, short of its full length. A fresh element is used for
    // each cut, so the checks show that a refused block leaves the defaults: no rows and a station
    // interval of 20.
    for (size_t n = 0; n < bytes.size(); n += 7) {
        JDanData f;
        EXPECT_EQ(
            f.GetVGdbRecCalcData(WithBlock(Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n))).get()),
            0)
            << n;
        EXPECT_TRUE(f.m_Rows.empty());
        EXPECT_EQ(f.m_StaPitch, 20.0);
    }
    Bytes v2 = bytes;
    // The version is stored low byte first, so this turns version 1 into version 2.
    v2[0] = 2;
    EXPECT_EQ(e.GetVGdbRecCalcData(WithBlock(v2).get()), 0);
    // A block with ordinary settings that claims 2147483647 rows and carries none. It has to be
    // refused, and e has to keep the rows it read before.
    Bytes huge = Block()
                     .i32(1)
                     .u8(0)
                     .f64(20)
                     .f64(20)
                     .f64(10)
                     .f64(10)
                     .f64(0)
                     .u8(0)
                     .text("")
                     .text("")
                     .f64(0)
                     .f64(0)
                     .u8(0)
                     .text("")
                     .text("")
                     .f64(0)
                     .f64(0)
                     .u8(0)
                     .i32(0x7fffffff)
                     .get();
    EXPECT_EQ(e.GetVGdbRecCalcData(WithBlock(huge).get()), 0);
    EXPECT_EQ(e.m_Rows.size(), b.d.m_Rows.size());
}

TEST(JDanData, WorkedExampleWithStakesAndCant)
{
    for (double cant : {0.0, 2.0}) {
        Bound b;
        rosentest::SampleVerticalCurve(b.d, cant);
        ASSERT_TRUE(b.d.Calc().IsEmpty());
        ASSERT_EQ(b.d.m_Rows.size(), 18u);
        // Grades 2 to -2 over 100: at 20 the grade is 1.2, on average 1.6 up to there, and 1.6 %
        // of 20 is 0.32. The curve is symmetrical about 50, hence the mirrored values.
        const double heights[] = {100, 100.32, 100.48, 100.48, 100.32, 100};
        const char* names[] = {"BC", "1", "2", "3", "4", "EC"};
        for (int k = 0; k < 6; ++k) {
            // Rows come in threes, centre, right, left, so six stations make the 18 rows checked
            // above and station k starts at 3k.
            const JDanStakeRec& c = *b.d.m_Rows[static_cast<size_t>(3 * k)];
            const JDanStakeRec& r = *b.d.m_Rows[static_cast<size_t>(3 * k + 1)];
            const JDanStakeRec& l = *b.d.m_Rows[static_cast<size_t>(3 * k + 2)];
            EXPECT_EQ(c.m_Kind, JDAN_CENTRE);
            EXPECT_EQ(T(c.m_Name), names[k]);
            EXPECT_NEAR(c.m_H, heights[k], 1e-9) << k;
            EXPECT_NEAR(c.m_Dist, 20.0 * k, 1e-9);
            EXPECT_NEAR(c.m_H, Parabola(100, 2, -2, 100, 20.0 * k), 1e-9);
            EXPECT_EQ(T(r.m_Name), std::string(names[k]) + "R10");
            EXPECT_EQ(T(l.m_Name), std::string(names[k]) + "L10");
            EXPECT_EQ(r.m_Width, 10.0);
            EXPECT_EQ(l.m_Width, -10.0);
            // The cant is in percent of the width: 2 % of 10 is 0.2, up on the right and down on
            // the left.
            EXPECT_NEAR(r.m_H - c.m_H, cant / 10.0, 1e-9);
            EXPECT_NEAR(l.m_H - c.m_H, -cant / 10.0, 1e-9);
            EXPECT_EQ(r.m_Sta, c.m_Sta);
        }
        EXPECT_NEAR(b.d.m_End.m_H, 100, 1e-9);
        EXPECT_NE(b.d.m_End.m_Flag & JDANPT_HEIGHT, 0);
        EXPECT_NE(b.d.m_Flag & JDAN_CALCED, 0);
    }
}

TEST(JDanData, SamplesFollowTheIntervalFromTheStart)
{
    struct Case {
        const char* start;
        const char* end;
        double h, wl, wr;
        std::vector<std::pair<double, const char*>> centres; // distance from the start, name
    };
    // With the default station interval of 20, 0+5 to 3+0 runs from 5 to 60. Samples fall on whole
    // multiples of the interval, 20 and 40, at 15 and 35 from the start, and the end is at 55. The
    // second case has no inner sample, and its end is not listed twice. In the third the interval
    // is half a station, so the samples at 10 and 30 take the names of the stations before them, 0
    // and 1; an end written as 2 means 2+0.
    const Case cases[] = {
        {"0+5", "3+0", 20, 10, 10, {{0, "BC"}, {15, "1"}, {35, "2"}, {55, "EC"}}},
        {"1+0", "2+0", 20, 0, 0, {{0, "BC"}, {20, "EC"}}},
        {"0+0", "2", 10, 0, 3, {{0, "BC"}, {10, "0"}, {20, "1"}, {30, "1"}, {40, "EC"}}},
    };
    for (const Case& c : cases) {
        Bound b;
        b.d.m_Start = {"BC", c.start, 50, 3.5, 0};
        b.d.m_End = {"EC", c.end, 0, -1.25, 0};
        b.d.m_CalcPitch = c.h;
        b.d.m_LeftWidth = c.wl;
        b.d.m_RightWidth = c.wr;
        ASSERT_TRUE(b.d.Calc().IsEmpty()) << c.start;
        std::vector<const JDanStakeRec*> centres;
        int right = 0, left = 0;
        for (const auto& r : b.d.m_Rows) {
            if (r->m_Kind == JDAN_CENTRE) centres.push_back(r.get());
            right += r->m_Kind == JDAN_RIGHT;
            left += r->m_Kind == JDAN_LEFT;
        }
        ASSERT_EQ(centres.size(), c.centres.size()) << c.start;
        // A width of zero leaves that side out entirely; otherwise there is one stake beside every
        // centre.
        EXPECT_EQ(right, c.wr != 0 ? static_cast<int>(centres.size()) : 0);
        EXPECT_EQ(left, c.wl != 0 ? static_cast<int>(centres.size()) : 0);
        const double L = c.centres.back().first;
        for (size_t k = 0; k < centres.size(); ++k) {
            EXPECT_NEAR(centres[k]->m_Dist, c.centres[k].first, 1e-9) << c.start << " " << k;
            EXPECT_EQ(T(centres[k]->m_Name), c.centres[k].second) << c.start << " " << k;
            EXPECT_NEAR(centres[k]->m_H, Parabola(50, 3.5, -1.25, L, c.centres[k].first), 1e-9);
        }
    }
}

// Curves of many lengths and grades against the integrated grade.
TEST(JDanData, RandomCurvesAgreeWithTheIntegratedGrade)
{
    // The fixed seed gives the same curves on each run, so a failure can be repeated.
    std::mt19937 rng(229);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    for (int k = 0; k < 200; ++k) {
        Bound b;
        // Positions are drawn in whole millimetres, the start below 500 metres and the length from
        // 1 to about 2001, so that the three decimals printed below lose nothing.
        const int gm = static_cast<int>(rng() % 500000), lm = 1000 + static_cast<int>(rng() % 2000000);
        // Taken as the difference of the two positions, not as lm / 1000, so that it carries the
        // same rounding as a length worked out from the two stations.
        const double L = (gm + lm) / 1000.0 - gm / 1000.0;
        CString s, e;
        s.Format("0+%.3f", gm / 1000.0);
        e.Format("0+%.3f", (gm + lm) / 1000.0);
        b.d.m_Start = {"S", s, 1000 * u(rng) - 500, 20 * u(rng) - 10, 0};
        b.d.m_End = {"E", e, 0, 20 * u(rng) - 10, 0};
        b.d.m_CalcPitch = 1.0 + 50.0 * u(rng);
        ASSERT_TRUE(b.d.Calc().IsEmpty());
        for (const auto& r : b.d.m_Rows)
            if (r->m_Kind == JDAN_CENTRE) {
                EXPECT_NEAR(r->m_H, Parabola(b.d.m_Start.m_H, b.d.m_Start.m_Grade, b.d.m_End.m_Grade, L, r->m_Dist),
                            1e-7);
            }
    }
}

TEST(JDanData, InputsThatMakeNoCurveAreRefused)
{
    struct Case {
        const char* end;
        double h, S;
    };
    // In turn: no length, interval zero, interval negative, far too many samples (100000 stations
    // of 20 at 0.01 make 200 million), and a station interval of zero.
    const Case cases[] = {{"0+0", 20, 20}, {"0+50", 0, 20}, {"0+50", -5, 20}, {"100000+0", 0.01, 20}, {"1+0", 20, 0}};
    for (const Case& c : cases) {
        Bound b;
        rosentest::SampleVerticalCurve(b.d);
        ASSERT_TRUE(b.d.Calc().IsEmpty());
        const size_t rows = b.d.m_Rows.size();
        b.d.m_End.m_Sta = c.end;
        b.d.m_CalcPitch = c.h;
        b.d.m_StaPitch = c.S;
        EXPECT_FALSE(b.d.Calc().IsEmpty()) << c.end << " " << c.h;
        EXPECT_EQ(b.d.m_Rows.size(), rows);
    }
    // Just within the limit.
    Bound b;
    rosentest::SampleVerticalCurve(b.d);
    b.d.m_End.m_Sta = "0+99999";
    b.d.m_CalcPitch = 1;
    EXPECT_TRUE(b.d.Calc().IsEmpty());
}

TEST(JDanData, ReportAndFigureFollowTheCalculatedFlag)
{
    Bound b;
    rosentest::SampleVerticalCurve(b.d);
    {
        // Before the calculation the end line has an empty height and no rows follow the last
        // heading.
        CMemFile before;
        ASSERT_EQ(b.d.OutputCSV(&before), 1);
        std::string head(static_cast<size_t>(before.GetLength()), '\0');
        before.SeekToBegin();
        before.Read(head.data(), static_cast<UINT>(head.size()));
        EXPECT_EQ(head, T(CString("縦断曲線計算\r\n\r\n測点間隔,計算間隔,左幅杭,右幅杭,カント\r\n20.000,20.000,10.000,"
                                  "10.000,0.000\r\n\r\n"
                                  ",測点名,測点,高さ,勾配\r\n始点,BC,0+0,100.000,2.000\r\n終点,EC,5+0,,-2.000\r\n\r\n"
                                  "測点名,測点,幅,距離,高さ\r\n")));
    }
    ASSERT_TRUE(b.d.Calc().IsEmpty());
    CMemFile f;
    ASSERT_EQ(b.d.OutputCSV(&f), 1);
    const ULONGLONG n = f.GetLength();
    std::string got(static_cast<size_t>(n), '\0');
    f.SeekToBegin();
    f.Read(got.data(), static_cast<UINT>(n));
    EXPECT_NE(got.find(T(CString("終点,EC,5+0,100.000,-2.000\r\n"))), std::string::npos) << got;
    EXPECT_NE(got.find(T(CString("1R10,1+0,10.000,20.000,100.320\r\n"))), std::string::npos) << got;
    EXPECT_NE(got.find(T(CString("2,2+0,0.000,40.000,100.480\r\n"))), std::string::npos) << got;

    std::unique_ptr<VCParts> w(VCadCreateCalcWork(JDAN_ID));
    ASSERT_EQ(b.d.SetVGdbRecCalcVShape(w.get()), 1);
    const int withLines = static_cast<VGdbTbl*>(w.get())->GetDataNum();
    // Without the flag the figure loses three items. The second write goes into the same record,
    // so the lower count also shows that it replaces the first figure.
    b.d.m_Flag = 0;
    ASSERT_EQ(b.d.SetVGdbRecCalcVShape(w.get()), 1);
    EXPECT_EQ(static_cast<VGdbTbl*>(w.get())->GetDataNum(), withLines - 3);
}

TEST(JDanData, PrintedSheetShowsStationsInTheReportForm)
{
    Bound b;
    rosentest::SampleVerticalCurve(b.d);
    b.d.m_Start.m_Sta = "0+5.5";
    VCalcSheet before;
    ASSERT_EQ(b.d.CreateCalcSheet(&before, 0, 0), 1);
    ASSERT_EQ(before.FormNum(), 3);
    EXPECT_EQ(before.CellText(1, 0, 0), CString("始点"));
    EXPECT_EQ(before.CellText(1, 0, 2), CString("№0+5.5"));
    // An offset of zero is dropped: 5+0 prints as №5.
    EXPECT_EQ(before.CellText(1, 1, 2), CString("№5"));
    // No end height before the curve is computed; its grade is known.
    EXPECT_EQ(before.CellText(1, 1, 3), CString());
    EXPECT_EQ(before.CellText(1, 1, 4), CString("-2.000"));
    EXPECT_TRUE(before.forms[2].main.empty());

    b.d.m_Start.m_Sta = "0+0";
    ASSERT_TRUE(b.d.Calc().IsEmpty());
    b.d.m_Rows[1]->m_Name = "a rather long stake name";
    // Row 4 loses its valid bit, so from there on the printed rows run one behind the list:
    // printed row 4 maps to index 5.
    b.d.m_Rows[4]->m_Flag = 0;
    VCalcSheet s;
    ASSERT_EQ(b.d.CreateCalcSheet(&s, 0, 0), 1);
    EXPECT_EQ(s.CellText(1, 1, 3), CString("100.000"));
    // Invalid rows are left out; each printed row maps back to its list index.
    ASSERT_EQ(s.forms[2].main.size(), b.d.m_Rows.size() - 1);
    for (size_t k = 0; k < s.forms[2].main.size(); ++k) {
        const JDanStakeRec& r = *b.d.m_Rows[static_cast<size_t>(s.forms[2].main[k])];
        const int row = static_cast<int>(k);
        EXPECT_NE(r.m_Flag & JDANROW_VALID, 0);
        EXPECT_EQ(s.CellText(2, row, 0), r.m_Name);
        EXPECT_EQ(s.CellText(2, row, 1), VCloCreateQSokuten("№" + r.m_Sta));
        EXPECT_EQ(s.CellText(2, row, 2).IsEmpty(), r.m_Kind == JDAN_CENTRE) << k;
        EXPECT_EQ(s.CellText(2, row, 4), b.d.HText(r.m_H));
    }
    EXPECT_EQ(s.CellText(2, 0, 1), CString("№0"));
    // Widths: eighths of the row height, the long name widening its column only.
    const double h = 4.0;
    const auto w = s.Widths(h);
    // The name's 24 characters give (24 + 1) × 4 / 2 = 50, and the 7 of -10.000 give 16. The fixed
    // widths below are 40 × 4 / 8 = 20 and 30 × 4 / 8 = 15.
    EXPECT_DOUBLE_EQ(w[2][0], (CString("a rather long stake name").GetLength() + 1) * h / 2);
    EXPECT_DOUBLE_EQ(w[2][2], (CString("-10.000").GetLength() + 1) * h / 2);
    EXPECT_DOUBLE_EQ(w[0][0], 40 * h / 8);
    EXPECT_DOUBLE_EQ(w[1][0], 30 * h / 8);
}
