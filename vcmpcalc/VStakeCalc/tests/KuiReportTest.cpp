// The stake reports as the files come out: the CSV line by line as the format table gives it,
// with the mended end direction and quoting; the HTML page's tables through libxml2's parser;
// the clothoid's differences; the figure's parts.

#include "CMemFile.h"
#include "KuiData.h"
#include "VCalcFig.h"
#include "VCalcFigRecords.h"
#include "VSurvCompDocFixture.h"
#include "VSurvCompHtmlReaders.h"
#include "VSurvCompReportFixture.h"
#include "VTextCodec.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string Csv(VSurvCompElm& e)
{
    CMemFile f;
    EXPECT_EQ(e.OutputCSV(&f), 1);
    const auto& b = f.Bytes();
    return std::string(b.begin(), b.begin() + static_cast<long>(f.GetLength()));
}

std::string Html(VSurvCompElm& e)
{
    CMemFile f;
    EXPECT_EQ(e.OutputHtml(&f, CString()), 1);
    const auto& b = f.Bytes();
    return std::string(b.begin(), b.begin() + static_cast<long>(f.GetLength()));
}

struct Circle {
    VSurvCompDoc doc;
    KuiAData e;
    Circle()
    {
        e.Init(&doc.man, nullptr);
        e.fix[KUI_FIX_IP] = {0, "IP1", 0, "", 0, 50, 0, 0};
        e.fix[KUI_FIX_START] = {0, "BC", 0, "3+5", 0, 0, 0, 0};
        e.fix[KUI_FIX_END].name = "EC";
        e.fix[KUI_FIX_END].station = "4+10";
        e.radius = 100.0;
        e.leftWidth = 0.0;
    }
};

// A line from A at 0 to B at 5 towards the IP at (100, ipY).
void Line(KuiLData& l, double ipY)
{
    l.fix[KUI_FIX_IP] = {0, "IP", 0, "", 100, ipY, 0, 0};
    l.fix[KUI_FIX_START] = {0, "A", 0, "0", 0, 0, 0, 0};
    l.fix[KUI_FIX_END] = {0, "B", 0, "5", 0, 0, 0, 0};
}

// The clothoids A 60 and 80 about a radius of 100, turning by 1 rad from KA1 at (x, y) along dir.
void Clothoid(KuiCData& k, double x, double y, double dir)
{
    k.fix[KUI_FIX_START] = {0, "KA1", 0, "0", x, y, dir, VERT_FIX_ANGLE};
    k.a1 = 60.0;
    k.rmin = 100.0;
    k.a2 = 80.0;
    k.angle = 1.0;
}

} // namespace

TEST(KuiReport, CircleCsvLineByLine)
{
    Circle c;
    // Not computed: the end as typed.
    EXPECT_EQ(Csv(c.e), "杭計算(円)\r\n\r\n曲線方向,右\r\n\r\n測点間隔,計算間隔,左幅杭,右幅杭,半径\r\n"
                        "20.000,20.000,0.000,10.000,100.000\r\n\r\n,測点名,測点,X座標,Y座標,方向角\r\n"
                        "IP,IP1,,0.000,50.000\r\n始点,BC,№3+5,0.000,0.000,0.0000\r\n終点,EC,4+10\r\n\r\n"
                        "測点名,測点,幅,距離,X座標,Y座標,方向角\r\n");
    ASSERT_EQ(c.e.Compute(), KUI_OK);
    const std::string csv = Csv(c.e);
    // The end's direction is not a result: its field stays empty, the line keeps six fields.
    EXPECT_NE(csv.find("\r\n終点,EC,№4+10,"), std::string::npos) << csv;
    const size_t end = csv.find("\r\n終点,");
    const std::string endLine = csv.substr(end + 2, csv.find("\r\n", end + 2) - end - 2);
    EXPECT_EQ(std::count(endLine.begin(), endLine.end(), ','), 5) << endLine;
    EXPECT_EQ(endLine.back(), ',');
    EXPECT_NE(
        csv.find("\r\nBC,№3+5,0.000,0.000,0.000,0.000,90.0000\r\nBCR10,№3+5R10,10.000,0.000,-10.000,0.000,0.0000\r\n"
                 "BC№4,№4,0.000,15.000,-1.123,14.944,"),
        std::string::npos)
        << csv;
    // A name holding a comma or a quote is quoted.
    c.e.title = "杭,\"A\"";
    c.e.rows[0].name = "B,C";
    const std::string quoted = Csv(c.e);
    EXPECT_EQ(quoted.rfind("\"杭,\"\"A\"\"\"\r\n\r\n", 0), 0u) << quoted;
    EXPECT_NE(quoted.find("\r\n\"B,C\",№3+5,"), std::string::npos);
    // With the direction typed there is no IP line.
    c.e.fix[KUI_FIX_START].flags |= VERT_FIX_ANGLE;
    EXPECT_EQ(Csv(c.e).find("\r\nIP,"), std::string::npos);
}

TEST(KuiReport, ClothoidCsvHasItsParametersAndPoints)
{
    VSurvCompDoc doc;
    KuiCData e;
    e.Init(&doc.man, nullptr);
    e.dir = VERT_DIR_LEFT;
    e.fix[KUI_FIX_START] = {0, "KA1", 0, "12+0", 1, 2, 0, VERT_FIX_ANGLE};
    e.fix[KUI_FIX_START2] = {0, "KE2", 0, "12+5.5", 3, 4, 0, VERT_FIX_DONE};
    const std::string csv = Csv(e);
    EXPECT_EQ(csv.rfind("杭計算(クロソイド)\r\n\r\n曲線方向,左\r\n\r\n測点間隔,計算間隔,左幅杭,右幅杭\r\n"
                        "20.000,20.000,10.000,10.000\r\n\r\n交角,入口パラメータA,最小半径,出口パラメータA\r\n"
                        "0.0000,100.000,100.000,100.000\r\n\r\n,測点名,測点,X座標,Y座標,方向角\r\n"
                        "始点,KA1,№12,1.000,2.000,0.0000\r\n終点1\r\n始点2,KE2,№12+5.5,3.000,4.000,0.0000\r\n終点2\r\n",
                        0),
              0u)
        << csv;
}

TEST(KuiReport, HtmlPageParsesAndShowsEveryTable)
{
    const VSurvCompHtmlReaders readers;
    if (!readers.Found()) GTEST_SKIP() << VSurvCompHtmlReaders::Missing();
    Circle c;
    c.e.title = "<杭&>";
    ASSERT_EQ(c.e.Compute(), KUI_OK);
    QTemporaryDir dir;
    const auto read = readers.Read(dir.filePath("kui.html"), Html(c.e));
    ASSERT_EQ(read.lintExit, 0) << read.lintErrors;
    for (const char* t : {"&lt;", "&amp;", "曲線方向", "測点間隔", "計算間隔", "左幅杭", "右幅杭", "半径", "方向角",
                          "3+5", "4+10R10", "100.000"}) {
        const std::string want = VCp932ToUtf8(CString(t));
        EXPECT_NE(read.utf8.find(want), std::string::npos) << want;
    }
    // One row per computed stake, numbered from 1.
    EXPECT_NE(read.utf8.find(">6<"), std::string::npos);
}

TEST(KuiReport, FigureShowsTheInputUntilComputedThenTheStakes)
{
    Circle c;
    auto count = [](const VCalcFig& f, int kind) {
        int n = 0;
        for (const VCalcFigPart& p : f.parts) n += p.kind == kind;
        return n;
    };
    VCalcFig before = c.e.FigureParts();
    EXPECT_EQ(count(before, VCALCFIG_POINT), 2); // the start and the IP
    EXPECT_EQ(count(before, VCALCFIG_LINE), 1);
    EXPECT_EQ(count(before, VCALCFIG_ARC), 0);
    ASSERT_EQ(c.e.Compute(), KUI_OK);
    VCalcFig after = c.e.FigureParts();
    EXPECT_EQ(count(after, VCALCFIG_POINT), 1 + static_cast<int>(c.e.rows.size()));
    EXPECT_EQ(count(after, VCALCFIG_LINE), 0);
    EXPECT_EQ(count(after, VCALCFIG_ARC), 1);
    EXPECT_EQ(count(after, VCALCFIG_POLY), 1); // the right width line; no left stakes
    // Stale: the input and the old stakes, no curve.
    c.e.Invalidate();
    VCalcFig stale = c.e.FigureParts();
    EXPECT_EQ(count(stale, VCALCFIG_LINE), 1);
    EXPECT_EQ(count(stale, VCALCFIG_ARC), 0);
    EXPECT_EQ(count(stale, VCALCFIG_POLY), 0);
    // The print: the IP and the stakes, no start mark and no tangent.
    c.e.status |= VERT_STATUS_CALC;
    VCalcFig print = c.e.FigureParts(true);
    EXPECT_EQ(count(print, VCALCFIG_POINT), 1 + static_cast<int>(c.e.rows.size()));
    EXPECT_EQ(count(print, VCALCFIG_LINE), 0);
    EXPECT_EQ(count(print, VCALCFIG_ARC), 1);
    c.e.rows.resize(2);
    EXPECT_EQ(count(c.e.FigureParts(true), VCALCFIG_ARC), 0);
    EXPECT_EQ(count(c.e.FigureParts(false), VCALCFIG_ARC), 1);
}

// The printed sheets and the CSV and HTML reports of the three kinds, typed and computed, as the
// fixture holds them.
TEST(KuiReport, SheetsAndReportsKeepTheirTexts)
{
    std::vector<std::pair<std::string, std::string>> sheets;
    Circle c;
    sheets.emplace_back("circle-typed", VSurvCompReportsText(c.e, 0));
    ASSERT_EQ(c.e.Compute(), KUI_OK);
    sheets.emplace_back("circle", VSurvCompReportsText(c.e, 1));
    c.e.fix[KUI_FIX_START].flags |= VERT_FIX_ANGLE;
    c.e.dir = VERT_DIR_LEFT;
    c.e.leftWidth = 12.5;
    ASSERT_EQ(c.e.Compute(), KUI_OK);
    sheets.emplace_back("circle-left", VSurvCompReportsText(c.e, 0));

    VSurvCompDoc doc;
    KuiLData l;
    l.Init(&doc.man, nullptr);
    Line(l, 0);
    sheets.emplace_back("line-typed", VSurvCompReportsText(l, 0));
    ASSERT_EQ(l.Compute(), KUI_OK);
    sheets.emplace_back("line", VSurvCompReportsText(l, 0));

    KuiCData k;
    k.Init(&doc.man, nullptr);
    Clothoid(k, 0, 0, 0);
    sheets.emplace_back("clothoid-typed", VSurvCompReportsText(k, 0));
    ASSERT_EQ(k.Compute(), KUI_OK);
    sheets.emplace_back("clothoid", VSurvCompReportsText(k, 1));

    VSurvCompCheckReports(ALVANE_TEST_DATA "/kui_sheets.txt", sheets);
}

// The records of the three kinds' figures, typed, computed and stale, as the fixture holds them.
TEST(KuiReport, FiguresMakeTheKeptRecords)
{
    std::string all;
    Circle c;
    all += vcalcfigtest::Figures(c.e, "circle typed");
    ASSERT_EQ(c.e.Compute(), KUI_OK);
    all += vcalcfigtest::Figures(c.e, "circle");
    c.e.dir = VERT_DIR_LEFT;
    c.e.Invalidate();
    all += vcalcfigtest::Figures(c.e, "circle stale");
    ASSERT_EQ(c.e.Compute(), KUI_OK);
    all += vcalcfigtest::Figures(c.e, "circle left");

    VSurvCompDoc doc;
    KuiLData l;
    l.Init(&doc.man, nullptr);
    Line(l, 30);
    ASSERT_EQ(l.Compute(), KUI_OK);
    all += vcalcfigtest::Figures(l, "line");

    VSurvCompDoc doc2;
    KuiCData k;
    k.Init(&doc2.man, nullptr);
    Clothoid(k, 10, 20, 0.5);
    for (const BYTE side : {BYTE(0), BYTE(VERT_DIR_LEFT)}) {
        k.dir = side;
        ASSERT_EQ(k.Compute(), KUI_OK);
        all += vcalcfigtest::Figures(k, side ? "clothoid left" : "clothoid");
    }
    vcalcfigtest::Check(ALVANE_TEST_DATA, "kui_figures", all);
}
