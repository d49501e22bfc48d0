// 三斜法面積計算 without its dialog: base, height and doubled area as the document rounds them,
// the totals from the rounded doubled areas, the stored block byte for byte and refused when
// damaged, the CSV and HTML tables, the two figures with a shared side and the printed list's rows.

#include "MenSData.h"

#include "CMemFile.h"
#include "VCmdCalcPrintJkn.h"
#include "VSurvCompBlockBytes.h"
#include "VSurvCompHtmlReaders.h"
#include "VSurvDataTestUtil.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <random>

using namespace vsurvdatatest;

namespace {

MenSRow* Tri(MenSData& e, VPt p1, VPt p2, VPt a, const char* n1 = "", const char* n2 = "", const char* n3 = "")
{
    MenSRow* r = e.AddRec();
    const VPt p[3] = {p1, p2, a};
    const char* n[3] = {n1, n2, n3};
    for (int j = 0; j < 3; ++j) {
        r->x[j] = p[j].x;
        r->y[j] = p[j].y;
        r->name[j] = n[j];
    }
    r->flags = MENSROW_DATA;
    return r;
}

std::vector<unsigned char> Written(MenSData& e)
{
    std::unique_ptr<VCParts> r(VCPartsClone());
    EXPECT_EQ(e.SetVGdbRecCalcData(r.get()), 1);
    EXPECT_EQ(r->GetName(), e.name);
    return VSurvCompCalcBlock(r.get());
}

} // namespace

TEST(MenSCalc, BaseHeightAndDoubledArea)
{
    VSurvCompDoc d;
    FixRounding(d.man);
    MenSData e;
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    struct Case {
        VPt p1, p2, a;
        double base, height, doubled;
    };
    const Case cases[] = {
        {{0, 0}, {10, 0}, {3, 4}, 10, 4, 40},
        // The foot beyond the base's end: still on the base line.
        {{0, 0}, {10, 0}, {15, 4}, 10, 4, 40},
        {{2, 2}, {2, 12}, {-1, 7}, 10, 3, 30},
    };
    for (const Case& c : cases) Tri(e, c.p1, c.p2, c.a);
    e.AddRec();
    // Base points on one spot: no base line, so no height; the row is reported and left without
    // values, the rows after it are computed.
    MenSRow* none = Tri(e, {5, 5}, {5, 5}, {8, 9});
    Tri(e, {0, 0}, {1, 0}, {0, 2});
    EXPECT_EQ(e.Compute(), 4);
    EXPECT_FALSE(none->IsCalc());
    EXPECT_EQ(none->height, 0.0);
    EXPECT_TRUE(e.Rec(5)->IsCalc());
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const MenSRow& r = *e.Rec(i);
        ASSERT_TRUE(r.IsCalc());
        EXPECT_NEAR(r.base, cases[i].base, 1e-12);
        EXPECT_NEAR(r.height, cases[i].height, 1e-12);
        EXPECT_NEAR(r.doubledArea, cases[i].doubled, 1e-9);
    }
    EXPECT_FALSE(e.Rec(3)->IsCalc());
    EXPECT_NEAR(e.doubledSum, 112.0, 1e-9);
    EXPECT_NEAR(e.area, 56.0, 1e-9);

    // Base and height rounded before they are multiplied: 3.3 × 2.1, not 3.26 × 2.14 rounded.
    d.man.GetRnd()->disp[VCADRND_DIST].SetRound(1, 5, 1);
    MenSData r;
    ASSERT_EQ(r.Init(&d.man, nullptr), 1);
    Tri(r, {0, 0}, {3.26, 0}, {1, 2.14});
    // Doubled areas rounded one by one (3 places) before the sum: 0.0004 + 0.0004 adds nothing.
    Tri(r, {0, 0}, {0.02, 0}, {0, 0.02});
    Tri(r, {0, 0}, {0.02, 0}, {0, 0.02});
    EXPECT_EQ(r.Compute(), -1);
    EXPECT_NEAR(r.Rec(0)->doubledArea, 3.3 * 2.1, 1e-12);
    EXPECT_NEAR(r.Rec(1)->doubledArea, 0.0, 1e-12);
    d.man.GetRnd()->disp[VCADRND_DIST].SetRound(3, 5, 1);
    r.Compute();
    EXPECT_NEAR(r.Rec(1)->doubledArea, 0.0004, 1e-12);
    EXPECT_NEAR(r.doubledSum, 6.976, 1e-9); // 6.976 + 0 + 0, where the plain sum rounds to 6.977
    EXPECT_NEAR(r.area, r.doubledSum / 2.0, 1e-12);
    // A row edited since the calculation no longer counts.
    r.Rec(0)->flags &= static_cast<BYTE>(~MENSROW_CALC);
    r.ReCalcTotal();
    EXPECT_EQ(r.doubledSum, 0.0);
}

// Random triangles against the cross product: the doubled area is twice the area up to the
// rounding of base and height to 3 places, and the height is the apex's distance from the line.
TEST(MenSCalc, RandomTrianglesAgreeWithTheCrossProduct)
{
    VSurvCompDoc d;
    FixRounding(d.man);
    MenSData e;
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    std::mt19937 rng(271);
    std::uniform_real_distribution<double> xy(-1000.0, 1000.0);
    std::vector<std::array<VPt, 3>> tris;
    for (int i = 0; i < 300; ++i) {
        tris.push_back({VPt{xy(rng), xy(rng)}, VPt{xy(rng), xy(rng)}, VPt{xy(rng), xy(rng)}});
        Tri(e, tris.back()[0], tris.back()[1], tris.back()[2]);
    }
    EXPECT_EQ(e.Compute(), -1);
    double sum = 0.0;
    for (size_t i = 0; i < tris.size(); ++i) {
        const auto& t = tris[i];
        const double ux = t[1].x - t[0].x, uy = t[1].y - t[0].y, vx = t[2].x - t[0].x, vy = t[2].y - t[0].y;
        const double cross = std::fabs(ux * vy - uy * vx);
        const double base = std::hypot(ux, uy);
        const MenSRow& r = *e.Rec(static_cast<int>(i));
        ASSERT_TRUE(r.IsCalc());
        EXPECT_NEAR(r.base, base, 1e-9);
        EXPECT_NEAR(r.height, cross / base, 1e-7);
        // Each factor is off by at most half a unit of the third place.
        EXPECT_NEAR(r.doubledArea, cross, 0.0005 * (base + cross / base) + 1e-6) << i;
        const double rounded = std::round(r.base * 1000.0) / 1000.0 * (std::round(r.height * 1000.0) / 1000.0);
        EXPECT_NEAR(r.doubledArea, rounded, 1e-9 * rounded);
        sum += std::round(r.doubledArea * 1000.0) / 1000.0;
    }
    EXPECT_NEAR(e.doubledSum, sum, 1e-6);
}

TEST(MenSRecord, TheTableStatesEachStoredPositionOnce) { EXPECT_TRUE(VMenSFields().Complete()); }

TEST(MenSRecord, ByteForByteAndBack)
{
    MenSData empty;
    EXPECT_EQ(Written(empty), VSurvCompBytes().I(1).D(0).D(0).I(0).b);
    MenSData e;
    e.name = "地番 5";
    MenSRow* r = Tri(e, {0, 0}, {10, 0}, {3, 4}, "P1", "P2", "頂");
    r->ptNo[0] = 4;
    e.AddRec();
    e.Compute();
    VSurvCompBytes want;
    want.I(1).D(e.area).D(e.doubledSum).I(2);
    for (int i = 0; i < 2; ++i) {
        const MenSRow& x = *e.Rec(i);
        for (int j = 0; j < 3; ++j) want.I(x.ptNo[j]).S(x.name[j].GetString()).D(x.x[j]).D(x.y[j]);
        want.D(x.base).D(x.height).D(x.doubledArea).B(x.flags);
    }
    const std::vector<unsigned char> bytes = Written(e);
    EXPECT_EQ(bytes, want.b);

    // Read bound to a document: the totals from the rounded doubled areas, whatever was stored.
    std::vector<unsigned char> wrong = bytes;
    const double nine = 9.0;
    std::memcpy(&wrong[4], &nine, 8);
    std::memcpy(&wrong[12], &nine, 8);
    VSurvCompDoc d;
    FixRounding(d.man);
    MenSData back;
    ASSERT_EQ(back.Init(&d.man, nullptr), 1);
    ASSERT_EQ(back.GetVGdbRecCalcData(VSurvCompBlockRec(wrong, "地番 5").get()), 1);
    EXPECT_EQ(back.name, CString("地番 5"));
    EXPECT_EQ(back.doubledSum, 40.0);
    EXPECT_EQ(back.area, 20.0);
    EXPECT_EQ(Written(back), bytes);
    EXPECT_EQ(back.IsPtName("頂"), 1);
    EXPECT_EQ(back.IsPtName(""), 0);

    std::vector<std::vector<unsigned char>> bad;
    bad.push_back(VSurvCompBytes().I(2).D(0).D(0).I(0).b);
    bad.push_back(VSurvCompBytes().I(1).D(0).b);
    bad.push_back(VSurvCompBytes().I(1).D(0).D(0).I(5).b);
    bad.push_back(VSurvCompBytes().I(1).D(0).D(0).I(-1).b);
    bad.push_back(std::vector<unsigned char>(bytes.begin(), bytes.end() - 1));
    std::vector<unsigned char> longName = bytes;
    longName[28] = 0x7f; // the first name's length beyond the block
    bad.push_back(longName);
    bad.push_back({});
    for (size_t i = 0; i < bad.size(); ++i) {
        MenSData k;
        Tri(k, {0, 0}, {1, 0}, {0, 1}, "keep");
        k.area = 3.0;
        EXPECT_EQ(k.GetVGdbRecCalcData(VSurvCompBlockRec(bad[i], "新").get()), 0) << i;
        ASSERT_EQ(k.GetRecNum(), 1) << i;
        EXPECT_EQ(k.Rec(0)->name[0], CString("keep"));
        EXPECT_EQ(k.area, 3.0);
        EXPECT_EQ(k.name, CString("新"));
    }
}

// Rows 1 and 3 are triangles, row 2 empty, row 4 edited since the calculation: the CSV lists the
// computed ones by their row numbers; the HTML lists every triangle, the edited one without values.
TEST(MenSReport, CsvAndHtml)
{
    VSurvCompDoc d;
    FixRounding(d.man);
    MenSData e;
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    Tri(e, {0, 0}, {10, 0}, {3, 4});
    e.AddRec();
    Tri(e, {0, 0}, {0, 6}, {2.5, 1});
    Tri(e, {0, 0}, {7, 0}, {1, 1});
    e.Compute();
    e.Rec(3)->flags &= static_cast<BYTE>(~MENSROW_CALC);
    e.ReCalcTotal();
    EXPECT_EQ(Csv(e), std::string("三斜法面積計算\r\n\r\n符号,底辺,高さ,倍面積\r\n"
                                  "1,10.000,4.000,40.000\r\n"
                                  "3,6.000,2.500,15.000\r\n"
                                  ",,倍面積,55.000\r\n"
                                  ",,面積,27.50\r\n"));
    e.name = "12-3";
    EXPECT_EQ(Csv(e).rfind("三斜法面積計算\r\n\r\n12-3\r\n符号,", 0), 0u) << Csv(e);
    // The totals are the stored ones, the doubled areas rounded one by one: three of 0.0004 give
    // 0.000 where their plain sum would round to 0.001.
    MenSData small;
    ASSERT_EQ(small.Init(&d.man, nullptr), 1);
    for (int i = 0; i < 3; ++i) Tri(small, {0, 0}, {0.02, 0}, {0, 0.02});
    small.Compute();
    EXPECT_EQ(Csv(small), std::string("三斜法面積計算\r\n\r\n符号,底辺,高さ,倍面積\r\n"
                                      "1,0.020,0.020,0.000\r\n2,0.020,0.020,0.000\r\n3,0.020,0.020,0.000\r\n"
                                      ",,倍面積,0.000\r\n,,面積,0.00\r\n"));

    const VSurvCompHtmlReaders readers;
    if (!readers.Found()) GTEST_SKIP() << readers.Missing();
    e.name = "<b>地番</b>";
    const std::string html = Html(e, "C:\\fig\\menS.png");
    EXPECT_EQ(html.find("<b>"), std::string::npos);
    QTemporaryDir dir;
    const auto read = readers.Read(dir.filePath("s.html"), html);
    EXPECT_EQ(read.lintExit, 0) << read.lintErrors;
    for (const char* want : {"(1)", "(3)", "(4)", "40.000", "55.000", "27.50", "menS.png"})
        EXPECT_NE(read.utf8.find(want), std::string::npos) << want;
    EXPECT_EQ(read.utf8.find("(2)"), std::string::npos);
    EXPECT_EQ(read.utf8.find("7.000"), std::string::npos);
}

// Two triangles on one side, entered P-Q in one and Q-P in the other: the stored figure draws it
// in both with each row's tags and texts; the printed one draws it, its length and its corners
// once; a corner 1e-5 off is another corner.
TEST(MenSFigure, SharedSideOnceInPrint)
{
    VSurvCompDoc d;
    FixRounding(d.man);
    MenSData e;
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    e.name = "地番";
    Tri(e, {0, 0}, {10, 0}, {3, 4}, "P", "Q", "A");
    Tri(e, {10, 0}, {0, 0}, {5, -6}, "Q", "P", "B");
    e.Compute();
    std::unique_ptr<VCParts> w(VCadCreateCalcWork(271));
    ASSERT_EQ(e.SetVGdbRecCalcVShape(w.get()), 1);
    const auto stored = Children(w.get());
    auto n = CountByType(stored);
    EXPECT_EQ(n[100], 6);
    EXPECT_EQ(n[103], 4);
    EXPECT_EQ(n[110], 2);
    EXPECT_EQ(n[111], 1);
    for (const Child& c : stored) EXPECT_TRUE(c.type == 111 || c.tag >= 0) << c.type;
    EXPECT_EQ(Texts(stored, 110), (std::vector<std::string>{"(1)", "(2)"}));

    std::unique_ptr<VGdbRec> p(e.CreateVGdbRecPrintElm(nullptr, 0x81));
    ASSERT_TRUE(p);
    const auto printed = Children(p.get());
    auto m = CountByType(printed);
    // Five sides and two heights; base, two heights and four sides as lengths.
    EXPECT_EQ(m[107], 7);
    EXPECT_EQ(m[103], 7);
    EXPECT_EQ(m[102], 4);
    EXPECT_EQ(m[101], 4);
    EXPECT_EQ(m[110], 2);
    EXPECT_EQ(m[111], 1);
    for (const Child& c : printed) EXPECT_LT(c.tag, 0);

    // The second triangle's base ends off by 1e-5 (exactly, in Y) and 2e-5: another side and
    // two more corners.
    e.Rec(1)->x[0] = 10.00002;
    e.Rec(1)->y[1] = 0.00001;
    e.Compute();
    std::unique_ptr<VGdbRec> q(e.CreateVGdbRecPrintElm(nullptr, 0x81));
    auto m2 = CountByType(Children(q.get()));
    EXPECT_EQ(m2[107], 8);
    EXPECT_EQ(m2[102], 6);
    e.Rec(1)->x[0] = 10.000009;
    e.Rec(1)->y[1] = 0.0;
    std::unique_ptr<VGdbRec> s(e.CreateVGdbRecPrintElm(nullptr, 0x81));
    EXPECT_EQ(CountByType(Children(s.get()))[102], 4);

    // Nothing entered: no record at all, no title.
    MenSData none;
    ASSERT_EQ(none.Init(&d.man, nullptr), 1);
    none.name = "空";
    none.AddRec();
    std::unique_ptr<VCParts> w0(VCadCreateCalcWork(271));
    none.SetVGdbRecCalcVShape(w0.get());
    EXPECT_TRUE(Children(w0.get()).empty());
}

// The printed list: the data rows are its main records, the totals follow the last one only.
TEST(MenSSheet, MainRecordsAndFooter)
{
    VSurvCompDoc d;
    FixRounding(d.man);
    MenSData e;
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    Tri(e, {0, 0}, {10, 0}, {3, 4});
    e.AddRec();
    Tri(e, {0, 0}, {123456.789, 0}, {3, 4});
    e.Compute();
    e.InitListForm(nullptr);
    VCmdCalcPrintListJkn jkn = *d.man.GetCalcPrintListJkn();
    e.HeightToListFormColSize(&jkn, 8.0);
    EXPECT_NEAR(e.GetListFormColSize(0, 0), 20.0, 1e-9);
    // "123456.789" is 10 bytes: (10 + 1) half rows of 8, both length columns alike.
    EXPECT_NEAR(e.GetListFormColSize(0, 1), 44.0, 1e-9);
    EXPECT_NEAR(e.GetListFormColSize(0, 2), 44.0, 1e-9);
    e.SetListFormMainRecCache(0);
    ASSERT_EQ(e.GetListFormMainRecNum(), 2);
    EXPECT_EQ(e.GetListFormMainRecToDataIdx(1), 2);
    EXPECT_EQ(e.GetListFormFooterRecNum(0, 1), 3);
    EXPECT_EQ(e.GetListFormFooterRecNum(0, 0), 0);
    EXPECT_EQ(e.GetListFormHeaderRecNum(0, 0), 2);
}

// Decimal points line up: with areas and doubled areas to 2 places and the cadastral area to none,
// the cadastral value stands three half characters further in (its last integer digit under
// theirs); a doubled area of fewer places than the area moves in by the difference.
TEST(MenSSheet, FooterAndBodyAlignDecimals)
{
    VSurvCompDoc d;
    FixRounding(d.man);
    VCadRnd* rnd = d.man.GetRnd();
    rnd->disp[VCADRND_AREA].SetRound(2, 5, 1);
    rnd->disp[VCADRND_AREA2].SetRound(2, 5, 1);
    rnd->disp[VCADRND_CHISEKI].SetRound(0, 5, 1);
    MenSData e;
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    Tri(e, {0, 0}, {10, 0}, {3, 4});
    e.Compute();
    e.InitListForm(nullptr);
    VCmdCalcPrintListJkn jkn = *d.man.GetCalcPrintListJkn();
    const double h = jkn.rowHeight, half = jkn.itemDataFactor * h * 0.5;
    ASSERT_GT(half, 0.0);
    e.HeightToListFormColSize(&jkn, h);
    e.SetListFormMainRecCache(0);
    auto shiftOf = [](const VCParts* page, const char* text) {
        for (const Child& c : Children(page))
            if (const VString* s = TextOf(c); s && s->text == CString(text)) return s->prm.shift;
        ADD_FAILURE() << text;
        return 0.0;
    };
    std::unique_ptr<VCParts> foot(VCPartsClone());
    double x = 0.0, y = 0.0;
    ASSERT_EQ(e.CreateVGdbRecPrintListFormFooter(foot.get(), x, y, &jkn, 0, 0, 0), 1);
    EXPECT_NEAR(y, -3 * h, 1e-9);
    EXPECT_NEAR(shiftOf(foot.get(), "40.00"), -0.2 * h, 1e-9);
    EXPECT_NEAR(shiftOf(foot.get(), "20.00"), -0.2 * h, 1e-9);
    EXPECT_NEAR(shiftOf(foot.get(), "20"), -0.2 * h - 3 * half, 1e-9);
    for (const char* label : {"倍面積", "面　積", "地　積", "㎡"}) shiftOf(foot.get(), label);

    // The sheet is laid out anew for each print, under the rounding of the moment.
    rnd->disp[VCADRND_AREA].SetRound(3, 5, 1);
    rnd->disp[VCADRND_AREA2].SetRound(1, 5, 1);
    e.name = "12-3";
    e.InitListForm(nullptr);
    e.HeightToListFormColSize(&jkn, h);
    e.SetListFormMainRecCache(0);
    std::unique_ptr<VCParts> body(VCPartsClone());
    y = 0.0;
    ASSERT_EQ(e.CreateVGdbRecPrintListFormMain(body.get(), x, y, &jkn, 0, 0, 0), 1);
    EXPECT_NEAR(shiftOf(body.get(), "40.0"), -0.2 * h - 2 * half, 1e-9);
    shiftOf(body.get(), "(1)");
    std::unique_ptr<VCParts> foot2(VCPartsClone());
    y = 0.0;
    e.CreateVGdbRecPrintListFormFooter(foot2.get(), x, y, &jkn, 0, 0, 0);
    EXPECT_NEAR(shiftOf(foot2.get(), "20.000"), -0.2 * h, 1e-9);
    std::unique_ptr<VCParts> head(VCPartsClone());
    y = 0.0;
    ASSERT_EQ(e.CreateVGdbRecPrintListFormHeader(head.get(), x, y, &jkn, 0, 0, 0), 1);
    EXPECT_NEAR(y, -2 * h, 1e-9);
    for (const char* t : {"地番", "12-3", "符号", "底辺", "高さ", "倍面積"}) shiftOf(head.get(), t);
}
