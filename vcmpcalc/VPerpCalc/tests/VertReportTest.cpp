// The reports of the three calculations: the CSV line by line as laid down for each of them, the
// HTML read by libxml2's parser, the printed list forms' column widths and pages, and the figures
// of the record and of the print.

#include "CMemFile.h"
#include "VCElm.h"
#include "VCadCalcGrp.h"
#include "VCadDocRect.h"
#include "VCalcFigRecords.h"
#include "VCmdCalcPrintJkn.h"
#include "VGdbTbl.h"
#include "VRect.h"
#include "VSurvCompDocFixture.h"
#include "VSurvCompHtmlReaders.h"
#include "VSurvCompReportFixture.h"
#include "VTextCodec.h"
#include "VertData.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string Csv(VVertData& e)
{
    CMemFile f;
    EXPECT_EQ(e.OutputCSV(&f), 1);
    return std::string(f.Bytes().begin(), f.Bytes().end());
}

std::string Html(VVertData& e, const CString& image = CString())
{
    CMemFile f;
    EXPECT_EQ(e.OutputHtml(&f, image), 1);
    return std::string(f.Bytes().begin(), f.Bytes().end());
}

VertPtRec Given(const char* name, double x, double y)
{
    VertPtRec r;
    r.name = name;
    r.x = x;
    r.y = y;
    r.flags = VERT_ROW_GIVEN;
    return r;
}

// A clothoid A 100 to the right from (0, 0) northwards, from station 0+0 to 5+0; a point 10 to
// the right of L = 50, one not given, one behind the start.
void Clothoid(VertCData& c)
{
    c.fix[VERT_FIX_IP] = {0, "IP1", 0, "", 50, 0, 0, 0};
    c.fix[VERT_FIX_START] = {0, "BP", 0, "0+0", 0, 0, 0, 0};
    c.fix[VERT_FIX_END] = {0, "EP", 0, "5+0", 0, 0, 0, 0};
    c.rows = {Given("P1", 48.67518, 12.00299), VertPtRec(), Given("P3", -5, 1)};
    c.Compute();
}

int Count(VGdbRec* rec, int typeNo, int* tagged = nullptr)
{
    auto* fig = dynamic_cast<VGdbTbl*>(rec);
    int n = 0;
    for (VGdbRec* r = fig ? fig->TopData() : nullptr; r; r = fig->NextData(r))
        if (r->IsOKRec() && r->TypeNo() == typeNo) ++n;
    if (tagged) *tagged = n;
    return n;
}

} // namespace

TEST(VertReport, ClothoidCsv)
{
    VertCData c;
    Clothoid(c);
    EXPECT_EQ(Csv(c), "垂線計算(クロソイド)\r\n\r\n"
                      "曲線方向,右\r\n\r\n"
                      "測点間隔,パラメータA\r\n20.000,100.000\r\n\r\n"
                      ",測点名,測点,X座標,Y座標,方向角\r\n"
                      "IP,IP1,,50.000,0.000\r\n"
                      "始点,BP,№0,0.000,0.000,0.000000\r\n"
                      "終点,EP,№5,97.529,16.371,0.500000\r\n\r\n"
                      "測点名,X座標,Y座標,距離,測点,垂線,X座標,Y座標\r\n"
                      "P1,48.675,12.003,50.000,№2+10,10.000,49.922,2.081\r\n"
                      "P3,-5.000,1.000\r\n");
    // Not computed: the end keeps its station as typed; a name holding a comma is quoted.
    VertCData n;
    n.title = "路線,1";
    n.dir = VERT_DIR_LEFT;
    n.fix[VERT_FIX_START] = {0, "BP", 0, "", 0, 0, 0.5, VERT_FIX_ANGLE};
    n.fix[VERT_FIX_END].station = "5+0";
    EXPECT_EQ(Csv(n), "\"路線,1\"\r\n\r\n曲線方向,左\r\n\r\n測点間隔,パラメータA\r\n20.000,100.000\r\n\r\n"
                      ",測点名,測点,X座標,Y座標,方向角\r\n"
                      "始点,BP,,0.000,0.000,0.500000\r\n"
                      "終点,,№5+0\r\n\r\n"
                      "測点名,X座標,Y座標,距離,測点,垂線,X座標,Y座標\r\n");
}

TEST(VertReport, LineAndCircleCsv)
{
    VertLData l;
    l.fix[VERT_FIX_START] = {0, "S", 0, "3+12.5", 0, 0, std::atan(1.0), VERT_FIX_ANGLE};
    l.rows = {Given("A1", 10, 0)};
    l.Compute();
    EXPECT_EQ(Csv(l), "垂線計算(直線)\r\n\r\n測点間隔\r\n20.000\r\n\r\n"
                      ",測点名,測点,X座標,Y座標,方向角\r\n"
                      "始点,S,№3+12.5,0.000,0.000,0.785398\r\n\r\n"
                      "測点名,X座標,Y座標,距離,測点,垂線,X座標,Y座標\r\n"
                      "A1,10.000,0.000,7.071,№3+19.571,-7.071,5.000,5.000\r\n");
    VertAData a;
    a.fix[VERT_FIX_IP] = {0, "IP", 0, "", 10, 0, 0, 0};
    a.fix[VERT_FIX_END] = {0, "EC", 0, "1+0", 3, 4, 0, 0};
    // Before any calculation the circle's end line has its coordinates.
    EXPECT_NE(Csv(a).find("終点,EC,№1,3.000,4.000\r\n\r\n"), std::string::npos) << Csv(a);
}

TEST(VertReport, HtmlPassesXmllint)
{
    const VSurvCompHtmlReaders readers;
    if (!readers.Found()) GTEST_SKIP() << readers.Missing();
    VSurvCompDoc d;
    VertLData l;
    l.title = "<b>街区</b> & \"1\"";
    l.rows = {Given("A<1>", 10, 0), VertPtRec(), Given("A3", 5, 5)};
    l.Compute();
    VertAData a;
    a.rows = {Given("C1", 100, 100)};
    a.Compute();
    VertCData c;
    Clothoid(c);
    QTemporaryDir dir;
    int k = 0;
    for (VVertData* e : std::initializer_list<VVertData*>{&l, &a, &c}) {
        SCOPED_TRACE(k);
        ASSERT_EQ(e->Init(&d.man, nullptr), 1);
        const std::string html = Html(*e, "/tmp/x/fig.png");
        EXPECT_EQ(html.find("<b>"), std::string::npos);
        const auto read = readers.Read(dir.filePath(QString("r%1.html").arg(k++)), html);
        EXPECT_EQ(read.lintExit, 0);
        EXPECT_EQ(read.lintErrors, "");
        EXPECT_NE(read.utf8.find(VCp932ToUtf8("垂線")), std::string::npos);
        EXPECT_NE(read.utf8.find("fig.png"), std::string::npos);
        EXPECT_EQ(read.utf8.find("/tmp/x"), std::string::npos);
    }
    // The line's rows are numbered by their place in the list, the row not given skipped; three
    // tables for the line, four for the curves.
    const std::string lh = Html(l);
    EXPECT_NE(lh.find(">3<"), std::string::npos);
    auto tables = [](const std::string& h) {
        int n = 0;
        for (size_t at = h.find("<TABLE"); at != std::string::npos; at = h.find("<TABLE", at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(tables(lh), 3);
    EXPECT_EQ(tables(Html(c)), 4);
}

// Row height 4: a column of 40 units is 20 mm, one of 30 is 15 mm; an 11-byte coordinate text
// widens the four coordinate columns of the point form together to 24 mm. Headings do not widen.
TEST(VertReport, ListFormWidths)
{
    VSurvCompDoc d;
    VertCData c;
    ASSERT_EQ(c.Init(&d.man, nullptr), 1);
    Clothoid(c);
    VCmdCalcPrintListJkn jkn = *d.man.GetCalcPrintListJkn();
    c.InitListForm(nullptr);
    c.HeightToListFormColSize(&jkn, 4.0);
    ASSERT_EQ(c.GetListFormNum(), 3);
    // The direction column is widened by its angle texts.
    const double want[] = {20, 15, 15, 15, 20, 15, 15, 15};
    for (int col = 0; col < 8; ++col) EXPECT_NEAR(c.GetListFormColSize(2, col), want[col], 1e-9) << col;
    c.rows[0].x = 1234567.891; // "1234567.891": 11 bytes
    c.InitListForm(nullptr);
    c.HeightToListFormColSize(&jkn, 4.0);
    for (int col : {1, 2, 6, 7}) EXPECT_NEAR(c.GetListFormColSize(2, col), 24.0, 1e-9) << col;
    EXPECT_NEAR(c.GetListFormColSize(2, 3), 15.0, 1e-9);
    EXPECT_EQ(c.GetListFormColNum(0), 3);
    VertLData l;
    l.InitListForm(nullptr);
    EXPECT_EQ(l.GetListFormColNum(0), 1);
}

// The figure of the record: an uncalculated circle shows its tangent and no end or arc; a
// calculated one its end and arc instead; a row not given adds nothing, a given row without a
// foot only its point; a foot's records carry the row. The print swaps the axes in mode 0 and
// keeps them in mode 1.
TEST(VertReport, Figures)
{
    VSurvCompDoc d;
    VertAData a;
    ASSERT_EQ(a.Init(&d.man, nullptr), 1);
    a.fix[VERT_FIX_IP] = {0, "IP", 0, "", 10, 0, 0, 0};
    a.fix[VERT_FIX_END].station = "3+0";
    a.rows = {Given("C1", 100, 200), VertPtRec(), Given("C2", 0, 100)};
    std::unique_ptr<VGdbRec> rec(a.CreateVGdbRec());
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(Count(rec.get(), 100), 4); // start, IP, two given points
    EXPECT_EQ(Count(rec.get(), 107), 1); // the tangent
    // The print of an uncalculated curve has no tangent and no curve.
    std::unique_ptr<VGdbRec> pre(a.CreateVGdbRecPrintElm(nullptr, 0));
    EXPECT_EQ(Count(pre.get(), 107), 0);
    EXPECT_GT(Count(pre.get(), 102), 0);
    a.Compute();
    ASSERT_FALSE(a.rows[2].IsDone()); // the centre
    ASSERT_EQ(a.SetVGdbRecCalcVShape(rec.get()), 1);
    EXPECT_EQ(Count(rec.get(), 100), 6); // and the end and one foot
    EXPECT_EQ(Count(rec.get(), 107), 2); // the arc and one perpendicular
    std::unique_ptr<VGdbRec> p0(a.CreateVGdbRecPrintElm(nullptr, 0));
    std::unique_ptr<VGdbRec> p1(a.CreateVGdbRecPrintElm(nullptr, 1));
    auto marks = [](VGdbRec* fig, double x, double y) {
        VRect r;
        auto* t = dynamic_cast<VGdbTbl*>(fig);
        for (VGdbRec* c = t ? t->TopData() : nullptr; c; c = t->NextData(c))
            if (c->TypeNo() == 102 && VCadDocGetRect(c, &r, nullptr, nullptr) &&
                std::fabs(0.5 * (r.x1 + r.x2) - x) < 1e-6 && std::fabs(0.5 * (r.y1 + r.y2) - y) < 1e-6)
                return true;
        return false;
    };
    EXPECT_TRUE(marks(p0.get(), 200, 100));
    EXPECT_TRUE(marks(p1.get(), 100, 200));
    EXPECT_EQ(Count(p0.get(), 107), 2);
}

// The printed sheets and the CSV and HTML reports of the three calculations, typed and computed,
// as the fixture holds them.
TEST(VertReport, SheetsAndReportsKeepTheirTexts)
{
    VSurvCompDoc d;
    std::vector<std::pair<std::string, std::string>> texts;
    VertLData l;
    ASSERT_EQ(l.Init(&d.man, nullptr), 1);
    l.fix[VERT_FIX_START] = {0, "S", 0, "3+12.5", 0, 0, std::atan(1.0), VERT_FIX_ANGLE};
    l.rows = {Given("A1", 10, 0), VertPtRec(), Given("A3", 1234567.891, 5)};
    texts.emplace_back("line-typed", VSurvCompReportsText(l, 0));
    l.Compute();
    texts.emplace_back("line", VSurvCompReportsText(l, 1));
    VertAData a;
    ASSERT_EQ(a.Init(&d.man, nullptr), 1);
    a.fix[VERT_FIX_IP] = {0, "IP", 0, "", 10, 0, 0, 0};
    a.fix[VERT_FIX_END] = {0, "EC", 0, "1+0", 3, 4, 0, 0};
    a.rows = {Given("C1", 100, 100), Given("C2", 5, 0)};
    texts.emplace_back("circle-typed", VSurvCompReportsText(a, 0));
    a.Compute();
    texts.emplace_back("circle", VSurvCompReportsText(a, 0));
    VertCData c;
    ASSERT_EQ(c.Init(&d.man, nullptr), 1);
    c.fix[VERT_FIX_IP] = {0, "IP1", 0, "", 50, 0, 0, 0};
    c.fix[VERT_FIX_START] = {0, "BP", 0, "0+0", 0, 0, 0, 0};
    c.fix[VERT_FIX_END] = {0, "EP", 0, "5+0", 0, 0, 0, 0};
    c.rows = {Given("P1", 48.67518, 12.00299), VertPtRec(), Given("P3", -5, 1)};
    texts.emplace_back("clothoid-typed", VSurvCompReportsText(c, 0));
    c.Compute();
    texts.emplace_back("clothoid", VSurvCompReportsText(c, 1));
    c.dir = VERT_DIR_LEFT;
    c.Compute();
    texts.emplace_back("clothoid-left", VSurvCompReportsText(c, 0));
    VSurvCompCheckReports(ALVANE_TEST_DATA "/vert_sheets.txt", texts);
}

// The records of the three calculations' figures, typed and computed, as the fixture holds them.
TEST(VertReport, FiguresMakeTheKeptRecords)
{
    VSurvCompDoc d;
    std::string all;
    VertLData l;
    ASSERT_EQ(l.Init(&d.man, nullptr), 1);
    l.fix[VERT_FIX_START] = {0, "S", 0, "3+12.5", 0, 0, std::atan(1.0), VERT_FIX_ANGLE};
    l.rows = {Given("A1", 10, 0), VertPtRec(), Given("A3", 12, 5)};
    l.Compute();
    all += vcalcfigtest::Figures(l, "line");
    VertAData a;
    ASSERT_EQ(a.Init(&d.man, nullptr), 1);
    a.fix[VERT_FIX_IP] = {0, "IP", 0, "", 10, 3, 0, 0};
    a.fix[VERT_FIX_END] = {0, "EC", 0, "1+0", 3, 4, 0, 0};
    a.rows = {Given("C1", 100, 100), Given("C2", 5, 0)};
    all += vcalcfigtest::Figures(a, "circle typed");
    for (const BYTE side : {BYTE(0), BYTE(VERT_DIR_LEFT)}) {
        a.dir = side;
        a.Compute();
        all += vcalcfigtest::Figures(a, side ? "circle left" : "circle");
    }
    VertCData c;
    ASSERT_EQ(c.Init(&d.man, nullptr), 1);
    Clothoid(c);
    all += vcalcfigtest::Figures(c, "clothoid");
    c.dir = VERT_DIR_LEFT;
    c.Compute();
    all += vcalcfigtest::Figures(c, "clothoid left");
    vcalcfigtest::Check(ALVANE_TEST_DATA, "vert_figures", all);
}
