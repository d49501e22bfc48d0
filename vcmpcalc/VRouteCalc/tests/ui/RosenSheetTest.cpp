// The route's printed report: which sheets print and in which order, their scale, and each
// sheet's blocks, rows and widths, read from the page records and, printed to PDF, back through
// pdftotext; the printed quantities checked against the textbook formulas and a numerical
// integration of the clothoid written here.

#include "RosenSheetRoute.h"

#include "RosenGeom.h"
#include "VDocMgr.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace rosentest;

namespace {

constexpr BYTE kAllSheets =
    ROSEN_OUT_MAINSHEET | ROSEN_OUT_SPECSHEET | ROSEN_OUT_MIDSHEET | ROSEN_OUT_MIDELMSHEET | ROSEN_OUT_CALCLIST;

// Only the sheet of bit `keep` prints.
void Only(RosenData& d, BYTE keep)
{
    d.m_OutFlag = static_cast<BYTE>((d.m_OutFlag & ~kAllSheets) | (kAllSheets & ~keep));
}

// The sheet titles in page order, each once per run of pages.
std::vector<std::string> Titles(const std::vector<std::vector<std::string>>& pages)
{
    std::vector<std::string> out;
    for (const auto& p : pages)
        if (!p.empty() && (out.empty() || out.back() != p[0])) out.push_back(p[0]);
    return out;
}

std::vector<std::string> All(const std::vector<std::vector<std::string>>& pages)
{
    std::vector<std::string> out;
    for (const auto& p : pages) out.insert(out.end(), p.begin(), p.end());
    return out;
}

struct Printed {
    VCBuff pages;
    std::vector<std::string> texts;
    ~Printed() { pages.Clear(1); }
};

void Print(Bound& b, Printed* out, VCmdCalcPrintListJkn* jkn = nullptr)
{
    VCmdCalcPrintListJkn own = *b.doc.man.GetCalcPrintListJkn();
    if (!jkn) jkn = &own;
    ASSERT_EQ(Layout(b.d, &out->pages, jkn), 1);
    out->texts = All(PageTexts(out->pages));
}

// The clothoid from its origin on the tangent by numerical integration of its direction.
Pos Clothoid(double A, double L)
{
    return Integrate([A](double s) { return s * s / (2 * A * A); }, L);
}

} // namespace

TEST(RosenSheets, ChoiceAndOrder)
{
    {
        // Typed by hand: the calculation list alone, whatever the boxes say.
        Bound b;
        Bp(b.d, 0, 0, 0);
        Row(b.d, 1, ROSEN_KIND_LINE, 50);
        b.d.ElmAt(2);
        ASSERT_EQ(b.d.Calc(), ROSEN_OK);
        ASSERT_EQ(b.d.MakePoints(-1), ROSEN_OK);
        b.d.m_OutFlag &= static_cast<BYTE>(~kAllSheets);
        Printed p;
        Print(b, &p);
        EXPECT_EQ(Titles(PageTexts(p.pages)), std::vector<std::string>{"路線座標計算"});
    }
    Bound b;
    ThreeIPRoute(b.d);
    ASSERT_EQ(b.d.MakePoints(-1), ROSEN_OK);
    const std::vector<std::string> order = {"路線座標計算", "主要点計算書", "諸元計算書", "中間点計算書",
                                            "中間点計算書(要素別)"};
    const BYTE bits[] = {ROSEN_OUT_CALCLIST, ROSEN_OUT_MAINSHEET, ROSEN_OUT_SPECSHEET, ROSEN_OUT_MIDSHEET,
                         ROSEN_OUT_MIDELMSHEET};
    b.d.m_OutFlag &= static_cast<BYTE>(~kAllSheets);
    {
        Printed p;
        Print(b, &p);
        EXPECT_EQ(Titles(PageTexts(p.pages)), order);
    }
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        b.d.m_OutFlag = static_cast<BYTE>((b.d.m_OutFlag & ~kAllSheets) | bits[k]);
        std::vector<std::string> want = order;
        want.erase(want.begin() + k);
        Printed p;
        Print(b, &p);
        EXPECT_EQ(Titles(PageTexts(p.pages)), want);
    }
    b.d.m_OutFlag |= kAllSheets;
    Printed none;
    Print(b, &none);
    EXPECT_EQ(none.pages.GetNum(), 0);
    EXPECT_EQ(b.d.m_SheetKind, 0);
}

// Fit to width: every sheet gets the available width over its own widest form; the conditions
// keep their heights, and the factor in y is 1 whatever the caller points at.
TEST(RosenSheets, FitToWidthScalesEachSheetOnItsOwn)
{
    Bound b;
    ThreeIPRoute(b.d);
    ASSERT_EQ(b.d.MakePoints(-1), ROSEN_OK);
    VCmdCalcPrintListJkn jkn = *b.doc.man.GetCalcPrintListJkn();
    const double rowHeight = jkn.rowHeight, titleSize = jkn.titleSize;
    const double avail = 250.0;
    double junk = 7.0;
    std::vector<double> natural;
    for (BYTE bit :
         {ROSEN_OUT_CALCLIST, ROSEN_OUT_MAINSHEET, ROSEN_OUT_SPECSHEET, ROSEN_OUT_MIDSHEET, ROSEN_OUT_MIDELMSHEET}) {
        Only(b.d, bit);
        Printed plain;
        Print(b, &plain, &jkn);
        natural.push_back(b.d.GetListFormMaxWidth());
        b.d.InitListForm(nullptr);
        b.d.HeightToListFormColSize(&jkn, jkn.rowHeight);
        b.d.GetVGdbRecPrintListFormMode(52, &jkn, -1, -1, -1, reinterpret_cast<std::uint64_t>(&avail),
                                        reinterpret_cast<std::int64_t>(&junk));
        EXPECT_EQ(b.d.m_ScaleY, 1.0);
        VCBuff pages;
        ASSERT_EQ(b.d.CreateVGdbRecPrintList(VRect(0, 0, 297, 210), &pages, &jkn), 1);
        EXPECT_NEAR(b.d.GetListFormMaxWidth(), avail, 1e-9) << int(bit);
        EXPECT_EQ(jkn.rowHeight, rowHeight);
        EXPECT_EQ(jkn.titleSize, titleSize);
        EXPECT_EQ(b.d.m_ScaleMode, 0);
        pages.Clear(1);
    }
    // A fixed scale: x on the widths, y on the heights while laying out, then put back.
    const double sx = 2.0, sy = 0.5;
    Only(b.d, ROSEN_OUT_CALCLIST);
    b.d.InitListForm(nullptr);
    b.d.HeightToListFormColSize(&jkn, jkn.rowHeight);
    b.d.GetVGdbRecPrintListFormMode(51, &jkn, -1, -1, -1, reinterpret_cast<std::uint64_t>(&sx),
                                    reinterpret_cast<std::int64_t>(&sy));
    {
        VCBuff pages;
        ASSERT_EQ(b.d.CreateVGdbRecPrintList(VRect(0, 0, 297, 210), &pages, &jkn), 1);
        EXPECT_NEAR(b.d.GetListFormMaxWidth(), 2.0 * natural[0], 1e-9);
        EXPECT_EQ(jkn.rowHeight, rowHeight);
        pages.Clear(1);
    }
    // The sheets differ in width, so one factor for all could not fit them all.
    EXPECT_NE(natural[0], natural[3]);
    // Another mode changes nothing.
    EXPECT_EQ(b.d.GetVGdbRecPrintListFormMode(99, &jkn, -1, -1, -1, 0, 0), 0);
    EXPECT_EQ(b.d.m_ScaleMode, 0);
}

// The main-point sheet: one block per IP row, each beginning at its own curve, with the curve's
// quantities as the textbook formulas give them.
TEST(RosenSheets, MainPointBlocks)
{
    Bound b;
    ThreeIPRoute(b.d);
    Only(b.d, ROSEN_OUT_MAINSHEET);
    b.d.m_SheetKind = 1;
    b.d.InitListForm(nullptr);
    ASSERT_EQ(b.d.GetListFormNum(), 5);
    EXPECT_EQ(b.d.GetListFormColNum(0), 7);
    EXPECT_EQ(b.d.GetListFormColNum(1), 7);
    EXPECT_EQ(b.d.GetListFormColNum(2), 8);
    EXPECT_EQ(b.d.GetListFormColNum(3), 8);
    const std::vector<int> rows = {2, 11, 18, 17, 6};
    for (int f = 0; f < 5; ++f) EXPECT_EQ(b.d.GetListFormHeaderRecNum(f, 0), rows[f]) << f;
    EXPECT_EQ(b.d.GetVGdbRecPrintListFormMode(VSURVCOMP_LISTMODE_BLOCK, nullptr, 0, 0, 0, 0, 0), 1);
    b.d.m_OutFlag |= ROSEN_OUT_NOSPPT;
    b.d.InitListForm(nullptr); // the next print takes the switch
    EXPECT_EQ(b.d.GetListFormHeaderRecNum(1, 0), 10);
    b.d.m_SheetKind = 0;

    VDocMgr& m = b.doc.man;
    const int af = 10 + m.GetCalcPrintListJkn()->angForm;
    auto D = [&](double v) { return Text(m.DRndText(v, 0)); };
    auto Z = [&](double v) { return Text(m.ZRndText(v, 0)); };
    auto A = [&](double v) { return Text(m.ARndText(v, af)); };
    for (bool sp : {true, false}) {
        SCOPED_TRACE(sp);
        b.d.m_OutFlag = static_cast<BYTE>(sp ? b.d.m_OutFlag & ~ROSEN_OUT_NOSPPT : b.d.m_OutFlag | ROSEN_OUT_NOSPPT);
        Printed p;
        Print(b, &p);
        const auto& t = p.texts;
        EXPECT_EQ(Has(t, "SP1"), sp);
        // Simple curve R 100, IA 90°: TL = R tan(IA/2), CL = R IA, SL = R (sec(IA/2) - 1),
        // CD = 2R sin(IA/2), SM = R (1 - cos(IA/2)); its centre is 100 m right of BC1.
        const double R = 100, ia = kPi / 2;
        for (const std::string& v : {D(R * std::tan(ia / 2)), D(R * ia), D(R * (1 / std::cos(ia / 2) - 1)),
                                     D(2 * R * std::sin(ia / 2)), D(R * (1 - std::cos(ia / 2)))})
            EXPECT_TRUE(Has(t, v)) << v;
        EXPECT_TRUE(Has(t, "単曲線"));
        EXPECT_TRUE(Has(t, "右回り"));
        EXPECT_TRUE(Has(t, "左回り"));
        EXPECT_TRUE(Has(t, A(ia)));
        const RosenElmRec* bc = b.d.Elm(2);
        EXPECT_TRUE(Has(t, Z(bc->m_X)) && Has(t, Z(bc->m_Y + 100)));
        // The clothoid A 100, L 100 by numerical integration.
        const Pos c = Clothoid(100, 100);
        const double tau = 0.5, r = 100;
        const double XM = c.x - r * std::sin(tau), YM = c.y + r * std::cos(tau);
        EXPECT_NEAR(c.x, 97.52877, 1e-5);
        EXPECT_NEAR(c.y, 16.37140, 1e-5);
        for (const std::string& v : {Z(c.x), Z(c.y), Z(XM), Z(YM), D(YM - r), D(c.x - c.y / std::tan(tau)),
                                     A(std::atan2(c.y, c.x)), D(std::hypot(c.x, c.y)), A(tau)})
            EXPECT_TRUE(Has(t, v)) << v;
        EXPECT_NEAR(YM - r, 4.12966, 1e-5);
        EXPECT_NEAR(std::atan2(c.y, c.x) * 180 / kPi, 9.52896, 1e-5);
        EXPECT_TRUE(Has(t, "ｸﾛｿｲﾄﾞ対称"));
        EXPECT_FALSE(Has(t, "ｸﾛｿｲﾄﾞ非対称"));
        for (const char* label : {"BP", "IP", "EP", "IP間距離 =", "IA =", "L =", "CL =", "D1", "W", "中心角"})
            EXPECT_TRUE(Has(t, label)) << label;
    }
}

// Each block's table runs from the start of its curve to the start of the next tangent, with the
// distance from BP; the end block repeats the last row of the block before it.
TEST(RosenSheets, MainPointTablesFollowTheCurve)
{
    Bound b;
    SimpleCurveRoute(b.d);
    Only(b.d, ROSEN_OUT_MAINSHEET);
    Printed p;
    Print(b, &p);
    const auto& t = p.texts;
    VDocMgr& m = b.doc.man;
    // Block of IP1: BC1, SP1, EC1; the EP block: EC1, EP. BP's tangent row is in no table.
    auto pos = [&](const std::string& s, size_t from = 0) {
        return std::find(t.begin() + from, t.end(), s) - t.begin();
    };
    const size_t bc = pos("BC1"), sp = pos("SP1"), ec = pos("EC1"), ep = pos("EC1", ec + 1);
    ASSERT_LT(ep, t.size());
    EXPECT_LT(bc, sp);
    EXPECT_LT(sp, ec);
    // The running distances: BC1 at 100, SP1 half way round the arc, EC1 and again in the EP block.
    const double arc = 100 * kPi / 2;
    EXPECT_EQ(t[bc + 4], Text(m.DRndText(100, 0)));
    EXPECT_EQ(t[sp + 4], Text(m.DRndText(100 + arc / 2, 0)));
    EXPECT_EQ(t[ec + 4], Text(m.DRndText(100 + arc, 0)));
    EXPECT_EQ(t[ep + 4], Text(m.DRndText(100 + arc, 0)));
    // Two IP rows around IP1: the EP block shows its distance and L but no IA; BP just its point.
    const size_t epHead = pos("EP");
    ASSERT_LT(epHead, t.size());
    EXPECT_EQ(std::count(t.begin(), t.end(), "IA ="), 1);
    EXPECT_EQ(std::count(t.begin(), t.end(), "IP間距離 ="), 2);
    EXPECT_EQ(std::count(t.begin() + epHead, t.end(), "L ="), 1);
}

// The curve's middle point is stationed as the rows around it are: half the curve on from the
// curve's start, also where the stations are the rows' own and BC1 stands at 6+5, not at 5+0.
TEST(RosenSheets, MiddlePointStationFollowsTheRows)
{
    for (bool own : {false, true}) {
        SCOPED_TRACE(own);
        Bound b;
        SimpleCurveRoute(b.d);
        Only(b.d, ROSEN_OUT_MAINSHEET);
        if (own) {
            b.d.m_OutFlag &= static_cast<BYTE>(~ROSEN_OUT_NOSTADIST);
            b.d.Elm(2)->m_Sta = "6+5";
        }
        Printed p;
        Print(b, &p);
        const auto& t = p.texts;
        const size_t sp = std::find(t.begin(), t.end(), "SP1") - t.begin();
        ASSERT_LT(sp + 4, t.size());
        // 100 + 157.080 / 2 = 178.540, or 125 + 78.540 = 203.540, at 20 m a station.
        EXPECT_EQ(t[sp + 3], own ? "10+3.54" : "8+18.54");
        EXPECT_EQ(t[sp + 4], Text(b.doc.man.DRndText(100 + 25 * kPi, 0)));
    }
}

// A straight from BP to EP: the BP block and the EP block, which has its distance and L but no IA;
// with BP alone one block of two rows.
TEST(RosenSheets, MainPointBlocksOfAStraight)
{
    Bound b;
    Bp(b.d, 0, 0, 0);
    Row(b.d, 1, ROSEN_KIND_LINE, 100);
    Name(b.d, 2, "EP");
    ASSERT_EQ(b.d.Calc(), ROSEN_OK);
    AddIPs(b.d, {}, {}, 2);
    b.d.m_SheetKind = 1;
    b.d.InitListForm(nullptr);
    ASSERT_EQ(b.d.GetListFormNum(), 2);
    EXPECT_EQ(b.d.GetListFormHeaderRecNum(0, 0), 2);
    EXPECT_EQ(b.d.GetListFormHeaderRecNum(1, 0), 6);
    b.d.m_SheetKind = 0;
    Only(b.d, ROSEN_OUT_MAINSHEET);
    {
        Printed p;
        Print(b, &p);
        const auto& t = p.texts;
        EXPECT_EQ(std::count(t.begin(), t.end(), "IP間距離 ="), 1);
        EXPECT_EQ(std::count(t.begin(), t.end(), "L ="), 1);
        EXPECT_EQ(std::count(t.begin(), t.end(), "IA ="), 0);
        EXPECT_TRUE(Has(t, Text(b.doc.man.DRndText(100, 0))));
    }
    b.d.m_IPList.pop_back();
    b.d.m_SheetKind = 1;
    b.d.InitListForm(nullptr);
    ASSERT_EQ(b.d.GetListFormNum(), 1);
    EXPECT_EQ(b.d.GetListFormHeaderRecNum(0, 0), 2);
    b.d.m_SheetKind = 0;
}

// The 諸元 sheet (element data): one block per element in route order, under its IP.
TEST(RosenSheets, ElementDataBlocks)
{
    {
        Bound b;
        SimpleCurveRoute(b.d);
        Only(b.d, ROSEN_OUT_SPECSHEET);
        b.d.m_SheetKind = 2;
        b.d.InitListForm(nullptr);
        ASSERT_EQ(b.d.GetListFormNum(), 4);
        EXPECT_EQ(b.d.GetListFormHeaderRecNum(3, 0), 0); // the end row's form stays empty
        b.d.m_SheetKind = 0;
        Printed p;
        Print(b, &p);
        std::vector<std::string> titles;
        for (const std::string& s : p.texts)
            if (s.rfind("<<", 0) == 0) titles.push_back(s);
        EXPECT_EQ(titles, (std::vector<std::string>{"<<  直　線  >>", "<<  単曲線  >>", "<<  直　線  >>"}));
        EXPECT_EQ(std::count(p.texts.begin(), p.texts.end(), "IP1"), 2);
        EXPECT_EQ(std::count(p.texts.begin(), p.texts.end(), "EP"), 2); // IP row of the last line, and its end
    }
    Bound b;
    ThreeIPRoute(b.d);
    b.d.m_SheetKind = 2;
    b.d.InitListForm(nullptr);
    const std::vector<int> rows = {7, 7, 7, 9, 7, 9, 7, 9, 9, 7, 0};
    ASSERT_EQ(b.d.GetListFormNum(), static_cast<int>(rows.size()));
    for (int f = 0; f < b.d.GetListFormNum(); ++f) EXPECT_EQ(b.d.GetListFormHeaderRecNum(f, 0), rows[f]) << f;
    b.d.m_SheetKind = 0;
    Only(b.d, ROSEN_OUT_SPECSHEET);
    Printed p;
    Print(b, &p);
    std::vector<std::string> titles;
    for (const std::string& s : p.texts)
        if (s.rfind("<<", 0) == 0) titles.push_back(s);
    EXPECT_EQ(titles, (std::vector<std::string>{"<<  直　線  >>", "<<  単曲線  >>", "<<  直　線  >>", "<<  ｸﾛｿｲﾄﾞ  >>",
                                                "<<  単曲線  >>", "<<  ｸﾛｿｲﾄﾞ  >>", "<<  直　線  >>", "<<  ｸﾛｿｲﾄﾞ  >>",
                                                "<<  ｸﾛｿｲﾄﾞ  >>", "<<  直　線  >>"}));
    // The convex clothoid A 80, L 60 by integration.
    const Pos c = Clothoid(80, 60);
    EXPECT_TRUE(Has(p.texts, Text(b.doc.man.ZRndText(c.x, 0))));
    EXPECT_TRUE(Has(p.texts, Text(b.doc.man.ZRndText(c.y, 0))));
}

// The intermediate points of the whole route: on the clothoid where the integration puts them,
// the first single distance 0, the last point without chord, and a later page beginning with
// the distance to the last row of the page before.
TEST(RosenSheets, IntermediatePoints)
{
    Bound b;
    ThreeIPRoute(b.d);
    b.d.m_CalcPitch = 10;
    b.d.CollectListPts();
    const RosenElmRec* k = b.d.Elm(4);
    const double s0 = b.d.RowDist(4);
    int onClothoid = 0;
    for (const auto& r : b.d.m_ListRows) {
        const double s = r->m_TotalDist - s0;
        if (s <= 1e-9 || s >= 100 - 1e-9) continue;
        const Pos q = Integrate([&](double u) { return k->m_Dir + u * u / (2 * 100.0 * 100.0); }, s);
        EXPECT_NEAR(r->m_X, k->m_X + q.x, 1e-6) << Text(r->m_Name);
        EXPECT_NEAR(r->m_Y, k->m_Y + q.y, 1e-6) << Text(r->m_Name);
        ++onClothoid;
    }
    EXPECT_EQ(onClothoid, 10); // 360 to 450 on the clothoid from 357.080 to 457.080

    Only(b.d, ROSEN_OUT_MIDSHEET);
    VCmdCalcPrintListJkn jkn = *b.doc.man.GetCalcPrintListJkn();
    VCBuff pages;
    b.d.InitListForm(nullptr);
    b.d.HeightToListFormColSize(&jkn, jkn.rowHeight);
    ASSERT_EQ(b.d.CreateVGdbRecPrintList(VRect(0, 0, 297, 210), &pages, &jkn), 1);
    const auto texts = PageTexts(pages);
    ASSERT_GE(texts.size(), 2u);
    b.d.CollectListPts();
    const auto& rows = b.d.m_ListRows;
    VDocMgr& m = b.doc.man;
    auto first = [&](const std::vector<std::string>& page, const RosenListPtRec& r) {
        return std::find(page.begin(), page.end(), Text(r.m_Name)) - page.begin();
    };
    size_t i0 = first(texts[0], *rows[0]);
    ASSERT_LT(i0 + 2, texts[0].size());
    EXPECT_EQ(texts[0][i0 + 2], Text(m.DRndText(0, 0)));
    // The first row of page 2 is the row after page 1's last one.
    size_t next = 0;
    while (next < rows.size() && Has(texts[0], Text(rows[next]->m_Name))) ++next;
    ASSERT_LT(next, rows.size());
    ASSERT_GT(next, 0u);
    const size_t j = first(texts[1], *rows[next]);
    ASSERT_LT(j + 2, texts[1].size());
    EXPECT_EQ(texts[1][j + 2], Text(m.DRndText(rows[next]->m_TotalDist - rows[next - 1]->m_TotalDist, 0)));
    // The end point: no chord after its direction.
    const auto& lastPage = texts.back();
    const size_t e = first(lastPage, *rows.back());
    EXPECT_EQ(lastPage.size(), e + 7) << "the end row ends the page after 接線方向角";
    pages.Clear(1);
}

// By element: the IP table and then one table per element of the IP's curve.
TEST(RosenSheets, IntermediatePointsByElement)
{
    {
        Bound b;
        SimpleCurveRoute(b.d);
        Only(b.d, ROSEN_OUT_MIDELMSHEET);
        Printed p;
        Print(b, &p);
        std::vector<std::string> heads;
        for (const std::string& s : p.texts)
            if (s == "IP(1)" || s == "EP" || s.rfind("[ ", 0) == 0) heads.push_back(s);
        // The EP table's head, then its row with the end point's name.
        EXPECT_EQ(std::vector<std::string>(heads.begin(), heads.begin() + 6),
                  (std::vector<std::string>{"IP(1)", "[ 直線 ]", "[ 単曲線 ]", "EP", "EP", "[ 直線 ]"}));
        b.d.m_SheetKind = 4;
        b.d.InitListForm(nullptr);
        ASSERT_EQ(b.d.GetListFormNum(), 5);
        EXPECT_EQ(b.d.GetListFormColNum(0), 5);
        EXPECT_EQ(b.d.GetListFormColNum(3), 4);
        // The first point of the arc (form 2, row 2) shows the last interval of the line before it.
        int* idx = nullptr;
        ASSERT_GT(b.d.SetListFormMainRecCacheData(2, &idx), 0);
        delete[] idx;
        b.d.CollectElmListPts(2);
        EXPECT_NEAR(b.d.m_DistDiff, 100 - 80, 1e-9);
        b.d.m_SheetKind = 0;
    }
    Bound b;
    ThreeIPRoute(b.d);
    Only(b.d, ROSEN_OUT_MIDELMSHEET);
    Printed p;
    Print(b, &p);
    const auto& t = p.texts;
    const size_t ip3 = std::find(t.begin(), t.end(), "IP(3)") - t.begin();
    ASSERT_LT(ip3, t.size());
    std::vector<std::string> heads;
    for (size_t i = ip3; i < t.size() && heads.size() < 3; ++i)
        if (t[i].rfind("[ ", 0) == 0) heads.push_back(t[i]);
    EXPECT_EQ(heads, (std::vector<std::string>{"[ 直線 ]", "[ ｸﾛｿｲﾄﾞ ]", "[ ｸﾛｿｲﾄﾞ ]"}));
    // IP3's row: name, X, Y, R, A1, A2, L1, L2, LC (0 for the convex curve), CL.
    const size_t row = std::find(t.begin() + ip3, t.end(), "IP3") - t.begin();
    ASSERT_LT(row + 9, t.size());
    VDocMgr& m = b.doc.man;
    EXPECT_EQ(t[row + 8], Text(m.DRndText(0, 0)));
    EXPECT_EQ(t[row + 9], Text(m.DRndText(120, 0)));
}

// The calculation list: stations shortened, stakes with their side and width.
TEST(RosenSheets, CalculationListStations)
{
    Bound b;
    b.d.m_RightWidth = 3.5;
    b.d.m_LeftWidth = 2;
    Bp(b.d, 0, 0, 0);
    Row(b.d, 1, ROSEN_KIND_LINE, 70);
    b.d.ElmAt(2);
    RosenStaRec* s = b.d.StaAt(0);
    s->m_Sta = "3+5";
    s->m_Flag = ROSENSTA_GIVEN;
    ASSERT_EQ(b.d.Calc(), ROSEN_OK);
    ASSERT_EQ(b.d.MakePoints(-1), ROSEN_OK);
    Printed p;
    Print(b, &p);
    for (const char* want : {"№3", "№3+5", "№3R3.5", "№3L2"}) EXPECT_TRUE(Has(p.texts, want)) << want;
    // A left stake: its negative width in 幅, then straight on to its coordinates.
    const size_t l = std::find(p.texts.begin(), p.texts.end(), "№3L2") - p.texts.begin();
    ASSERT_LT(l + 3, p.texts.size());
    EXPECT_EQ(p.texts[l + 1], Text(b.doc.man.DRndText(-2, 0)));
    EXPECT_EQ(p.texts[l + 2], Text(b.doc.man.ZRndText(60, 0)));
    EXPECT_EQ(p.texts[l + 3], Text(b.doc.man.ZRndText(-2, 0)));
    // An empty point list prints nothing of the form, only the title and name.
    Bound e;
    Printed none;
    Print(e, &none);
    EXPECT_EQ(none.texts, std::vector<std::string>{"路線座標計算"});
}

// Long texts widen their column groups; without lines the texts stay where they were.
TEST(RosenSheets, WidthsAndLines)
{
    Bound b;
    ThreeIPRoute(b.d);
    ASSERT_EQ(b.d.MakePoints(-1), ROSEN_OK);
    VCmdCalcPrintListJkn jkn = *b.doc.man.GetCalcPrintListJkn();
    const double h = jkn.rowHeight;
    const std::string longName(30, 'N');
    b.d.m_IPList[2]->m_Name = longName.c_str();
    b.d.Elm(5)->m_Name = longName.c_str();
    auto widths = [&](int sheet) {
        b.d.m_SheetKind = sheet;
        b.d.InitListForm(nullptr);
        b.d.HeightToListFormColSize(&jkn, h);
        b.d.m_SheetKind = 0;
    };
    const double need = 31 * h / 2;
    widths(1);
    for (int f = 0; f < b.d.GetListFormNum(); ++f) {
        for (int c = 0; c <= 5; ++c) EXPECT_DOUBLE_EQ(b.d.GetListFormColSize(f, c), need) << f << c;
        EXPECT_DOUBLE_EQ(b.d.GetListFormColSize(f, 6), 5 * h);
        if (b.d.GetListFormColNum(f) == 8) {
            EXPECT_DOUBLE_EQ(b.d.GetListFormColSize(f, 7), need);
        }
    }
    widths(2);
    for (int f = 0; f < b.d.GetListFormNum(); ++f)
        for (int c = 0; c < 6; ++c) EXPECT_DOUBLE_EQ(b.d.GetListFormColSize(f, c), (2.5 * h + need) / 2) << f << c;
    widths(3);
    EXPECT_GE(b.d.GetListFormColSize(0, 0), need); // the points on its element carry the name too
    EXPECT_DOUBLE_EQ(b.d.GetListFormColSize(0, 2), b.d.GetListFormColSize(0, 7));
    EXPECT_DOUBLE_EQ(b.d.GetListFormColSize(0, 6), b.d.GetListFormColSize(0, 9));
    // Sheet 4: a long X widens the IP table's Y with it, a long A1 every curve value after Y, and
    // the other IP tables keep their base widths (IP2's table is form 3).
    b.d.m_IPList[2]->m_X = 123456789.0;
    b.d.m_IPList[2]->m_A1 = 1234567.0;
    widths(4);
    const double xNeed = (Text(b.doc.man.ZRndText(123456789.0, 0)).size() + 1) * h / 2;
    const double aNeed = (Text(b.doc.man.DRndText(1234567.0, 0)).size() + 1) * h / 2;
    ASSERT_GT(xNeed, 5 * h);
    ASSERT_EQ(b.d.GetListFormColNum(3), 10);
    EXPECT_DOUBLE_EQ(b.d.GetListFormColSize(3, 0), need);
    for (int c = 1; c <= 2; ++c) EXPECT_DOUBLE_EQ(b.d.GetListFormColSize(3, c), xNeed) << c;
    for (int c = 3; c < 10; ++c) EXPECT_DOUBLE_EQ(b.d.GetListFormColSize(3, c), aNeed) << c;
    EXPECT_DOUBLE_EQ(b.d.GetListFormColSize(0, 2), 5 * h);
    EXPECT_DOUBLE_EQ(b.d.GetListFormColSize(0, 4), 4 * h);

    b.d.m_OutFlag &= static_cast<BYTE>(~kAllSheets);
    Printed lined, bare;
    Print(b, &lined, &jkn);
    VCmdCalcPrintListJkn off = jkn;
    off.sw &= static_cast<BYTE>(~VCMDCALCLIST_SW_LINE);
    Print(b, &bare, &off);
    EXPECT_GT(PageLines(lined.pages), 0);
    EXPECT_EQ(PageLines(bare.pages), 0);
    const auto a = PageStrings(lined.pages), z = PageStrings(bare.pages);
    ASSERT_EQ(a.size(), z.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(Text(a[i]->text), Text(z[i]->text));
        EXPECT_EQ(a[i]->p1.x, z[i]->p1.x);
        EXPECT_EQ(a[i]->p1.y, z[i]->p1.y);
    }
}

// All five sheets printed to PDF and read back: the titles, names and IP coordinates.
TEST(RosenSheets, PdfReadBack)
{
    Bound b;
    ThreeIPRoute(b.d);
    b.d.title = "本線";
    ASSERT_EQ(b.d.MakePoints(-1), ROSEN_OK);
    b.d.m_OutFlag &= static_cast<BYTE>(~kAllSheets);
    Printed p;
    Print(b, &p);
    const std::string text = PdfText(b.doc.man, p.pages, "RosenSheets");
    if (text.empty()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    for (const char* want : {"路線座標計算", "主要点計算書", "諸元計算書", "中間点計算書", "中間点計算書(要素別)",
                             "本線", "ｸﾛｿｲﾄﾞ対称", "KE2-1"})
        EXPECT_NE(text.find(U8(want)), std::string::npos) << want;
    for (const auto& ip : b.d.m_IPList) {
        EXPECT_NE(text.find(Text(b.doc.man.ZRndText(ip->m_X, 0))), std::string::npos) << Text(ip->m_Name);
        EXPECT_NE(text.find(Text(b.doc.man.ZRndText(ip->m_Y, 0))), std::string::npos) << Text(ip->m_Name);
    }
}

// IP rows that promise more elements than the route has, or of an unknown type, end the walks
// there: every sheet still prints what it reached, and nothing is read past the rows.
TEST(RosenSheets, WalksStopAtMissingRows)
{
    struct Case {
        const char* what;
        std::vector<BYTE> types; // of the IPs between BP and EP
    };
    const Case cases[] = {{"clothoid IP on a two-element route", {3}}, {"an unknown type", {7}}, {"BP alone", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bound b;
        Bp(b.d, 0, 0, 0);
        Row(b.d, 1, ROSEN_KIND_LINE, 50);
        Row(b.d, 2, ROSEN_KIND_ARC, 30, 100);
        Name(b.d, 3, "EP");
        ASSERT_EQ(b.d.Calc(), ROSEN_OK);
        ASSERT_EQ(b.d.MakePoints(-1), ROSEN_OK);
        std::vector<std::pair<int, int>> curves;
        std::vector<IPValues> ipValues;
        for (BYTE t : c.types) {
            curves.push_back({2, 3});
            ipValues.push_back(IPValues{t});
        }
        AddIPs(b.d, curves, ipValues, 3);
        if (c.types.empty()) b.d.m_IPList.pop_back();
        b.d.m_OutFlag &= static_cast<BYTE>(~kAllSheets);
        Printed p;
        Print(b, &p);
        EXPECT_GE(p.pages.GetNum(), 2);
        EXPECT_TRUE(Has(p.texts, "主要点計算書"));
    }
    // An unknown type makes no form of the by-element sheet and moves no row along.
    Bound b;
    SimpleCurveRoute(b.d);
    b.d.m_IPList[1]->m_Type = 7;
    b.d.m_SheetKind = 4;
    b.d.InitListForm(nullptr);
    EXPECT_EQ(b.d.GetListFormNum(), 2); // the EP table and its line
    b.d.m_SheetKind = 0;
}
