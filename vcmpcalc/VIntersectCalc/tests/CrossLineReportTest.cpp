// The outputs of the line intersections: CSV bytes to the byte, the HTML through a
// real parser, the printed sheet's records, and the figures of the record and of the print. An
// intersection that is not current is listed without coordinates or distance and never drawn.

#include "CrossLine2Data.h"
#include "CrossLineData.h"
#include "CrossTestUtil.h"

#include "CMemFile.h"
#include "VCElm.h"
#include "VCadCalcGrp.h"
#include "VCalcSheet.h"
#include "VGdbTbl.h"
#include "VLine.h"
#include "VSurvCompDocFixture.h"
#include "VSurvCompHtmlReaders.h"
#include "VTextCodec.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace crosstest;

namespace {

std::string Csv(VCrossData& e)
{
    CMemFile f;
    EXPECT_EQ(e.OutputCSV(&f), 1);
    return std::string(f.Bytes().begin(), f.Bytes().end());
}

std::string Html(VCrossData& e, const CString& image = CString())
{
    CMemFile f;
    EXPECT_EQ(e.OutputHtml(&f, image), 1);
    return std::string(f.Bytes().begin(), f.Bytes().end());
}

std::string S(const CString& s) { return std::string(s.GetString()); }

int Count(VGdbTbl* fig, int typeNo, int tag = -2)
{
    int n = 0;
    for (VGdbRec* r = fig->TopData(); r; r = fig->NextData(r))
        if (r->IsOKRec() && r->TypeNo() == typeNo && (tag == -2 || VSurvCompElmGetNo(r) == tag)) ++n;
    return n;
}

std::vector<VLine> Lines(VGdbTbl* fig)
{
    std::vector<VLine> out;
    for (VGdbRec* r = fig->TopData(); r; r = fig->NextData(r))
        if (auto* elm = dynamic_cast<VCElm*>(r))
            if (auto* l = dynamic_cast<const VLine*>(elm->GetVShape())) out.push_back(*l);
    return out;
}

// The worked example: line 1 from (0, 0) at direction 0, line 2 through (5, -5) and (5, 5).
void Example(CrossLLData& e)
{
    e.rows[CROSSLL_ROW_LINE1] = Row("L1", 0, 0, 0, CROSS_FLAG_ANGLE);
    e.rows[CROSSLL_ROW_IP2] = Row("I2", 5, 5);
    e.rows[CROSSLL_ROW_LINE2] = Row("L2", 5, -5);
    e.rows[CROSSLL_ROW_CROSS] = Row("X", 0, 0);
}

// The circle-line example: circle (0, 0) r 5, the line from (-10, 3) at direction 0.
void Example(CrossLCData& e)
{
    e.rows[CROSSLC_ROW_CIRCLE] = Row("O", 0, 0);
    e.rows[CROSSLC_ROW_CIRCLE].value = 5;
    e.rows[CROSSLC_ROW_LINE] = Row("B", -10, 3, 0, CROSS_FLAG_ANGLE);
    e.rows[CROSSLC_ROW_P1].name = "P1";
    e.rows[CROSSLC_ROW_P2].name = "P2";
}

// The chained lines: a base line by direction 0, a two-point line meeting it at (5, 0) and a
// parallel one by direction.
void Example(CrossLL2Data& e)
{
    e.title = "連続";
    e.base[0] = Row("BIP", 9, 9);
    e.base[1] = Row("B", 0, 0, 0, CROSS2_FLAG_ANGLE);
    *e.rows.Get(0) = Row("I1", 5, 5);
    *e.rows.Get(1) = Row("S1", 5, -5);
    e.rows.Get(2)->name = "X1";
    *e.rows.Get(3) = Row("", 7, 7);
    *e.rows.Get(4) = Row("S2", 0, 3, 0, CROSS2_FLAG_ANGLE);
    e.rows.Get(5)->name = "X2";
}

// The chained circle and lines: a line through the circle by direction and one that misses it.
void Example(CrossLC2Data& e)
{
    e.circle = Row("O", 0, 0);
    e.circle.value = 5;
    e.rows.Get(0)->name = "I1";
    *e.rows.Get(1) = Row("S1", -10, 3, 0, CROSS2_FLAG_ANGLE);
    e.rows.Get(2)->name = "P1";
    e.rows.Get(3)->name = "P2";
    *e.rows.Get(4) = Row("I2", 20, 9);
    *e.rows.Get(5) = Row("S2", -20, 9);
}

} // namespace

// 交点計算(直線): the rows in use with direction and distance; a line by direction has no IP line;
// before 計算 the intersection and the distances are left out, and a name holding a comma is
// quoted.
TEST(CrossLineReport, LineLineCsv)
{
    VSurvCompDoc d;
    CrossLLData e;
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    Example(e);
    e.title = "街区";
    ASSERT_EQ(e.Compute(), 1);
    const std::string a1 = S(e.AText(0)), a2 = S(e.AText(kPi / 2));
    EXPECT_EQ(Csv(e), "街区\r\n\r\n,点名,X座標,Y座標,方向角,交点距離\r\n直線1,L1,0.000,0.000," + a1 +
                          ",5.000\r\nIP2,I2,5.000,5.000\r\n直線2,L2,5.000,-5.000," + a2 +
                          ",5.000\r\n交点,X,5.000,0.000\r\n");
    e.title.Empty();
    e.rows[CROSSLL_ROW_CROSS].name = "X,1";
    e.Invalidate();
    // Stale: the lines keep their empty 交点距離 field, the intersection its coordinate fields.
    EXPECT_EQ(Csv(e), "交点計算(直線)\r\n\r\n,点名,X座標,Y座標,方向角,交点距離\r\n直線1,L1,0.000,0.000," + a1 +
                          ",\r\nIP2,I2,5.000,5.000\r\n直線2,L2,5.000,-5.000," + a2 + ",\r\n交点,\"X,1\",,\r\n");
}

// 交点計算(円と直線): 交点1 the farther along the line at 14, 交点2 at 6; by direction no IP line.
TEST(CrossLineReport, CircleLineCsv)
{
    VSurvCompDoc d;
    CrossLCData e;
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    Example(e);
    ASSERT_EQ(e.Compute(), 2);
    const std::string a = S(e.AText(0));
    EXPECT_EQ(Csv(e), "交点計算(円と直線)\r\n\r\n,点名,X座標,Y座標,半径,方向角,交点距離\r\n円,O,0.000,0.000,5.000\r\n"
                      "直線,B,-10.000,3.000,," +
                          a + "\r\n交点1,P1,4.000,3.000,,,14.000\r\n交点2,P2,-4.000,3.000,,,6.000\r\n");
    // Two points: the IP line; a line that misses lists its 交点 rows without values.
    e.rows[CROSSLC_ROW_LINE].flags = 0;
    e.rows[CROSSLC_ROW_IP] = Row("IP", 10, 9);
    e.rows[CROSSLC_ROW_LINE].y = 9;
    ASSERT_EQ(e.Compute(), 0);
    const std::string csv = Csv(e);
    EXPECT_NE(csv.find("\r\nIP,IP,10.000,9.000\r\n直線,B,-10.000,9.000,,"), std::string::npos) << csv;
    EXPECT_NE(csv.find("\r\n交点1,P1,,,,,\r\n交点2,P2,,,,,\r\n"), std::string::npos) << csv;
}

// The chained lines: the base line's table, then per group its IP (the label alone by direction),
// its 直線 and its 交点 while current.
TEST(CrossLineReport, ChainedLinesCsv)
{
    VSurvCompDoc d;
    CrossLL2Data e;
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    Example(e);
    ASSERT_EQ(e.Compute(), 1);
    const std::string a0 = S(e.AText(0)), a90 = S(e.AText(kPi / 2));
    const std::string list =
        "\r\n\r\n,点名,X座標,Y座標,方向角,交点距離\r\nIP,I1,5.000,5.000\r\n直線,S1,5.000,-5.000," + a90 + "\r\n";
    EXPECT_EQ(Csv(e), "連続\r\n\r\n,点名,X座標,Y座標,方向角\r\n直線,B,0.000,0.000," + a0 + list +
                          "交点,X1,5.000,0.000,,5.000\r\nIP\r\n直線,S2,0.000,3.000," + a0 + "\r\n");
    // A changed base line: the intersections are no longer listed; a two-point base has its IP.
    e.base[1].flags = 0;
    e.Invalidate();
    EXPECT_EQ(Csv(e), "連続\r\n\r\n,点名,X座標,Y座標,方向角\r\nIP,BIP,9.000,9.000\r\n直線,B,0.000,0.000," + a0 + list +
                          "IP\r\n直線,S2,0.000,3.000," + a0 + "\r\n");
}

TEST(CrossLineReport, ChainedCircleLinesCsv)
{
    VSurvCompDoc d;
    CrossLC2Data e;
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    Example(e);
    ASSERT_EQ(e.Compute(), 2);
    const std::string a0 = S(e.AText(0));
    EXPECT_EQ(Csv(e), "交点計算(円と直線)連続\r\n\r\n,点名,X座標,Y座標,半径\r\n円,O,0.000,0.000,5.000\r\n"
                      "\r\n,点名,X座標,Y座標,方向角,交点距離\r\nIP\r\n直線,S1,-10.000,3.000," +
                          a0 +
                          "\r\n交点,P1,4.000,3.000,,14.000\r\n交点,P2,-4.000,3.000,,6.000\r\n"
                          "IP,I2,20.000,9.000\r\n直線,S2,-20.000,9.000," +
                          a0 + "\r\n");
}

// Every line report is well-formed HTML to a real parser and escapes what it is given; a line by
// direction has no IP row in the chained tables.
TEST(CrossLineReport, HtmlPassesXmllint)
{
    const VSurvCompHtmlReaders readers;
    if (!readers.Found()) GTEST_SKIP() << readers.Missing();
    VSurvCompDoc d;
    CrossLLData ll;
    Example(ll);
    ll.title = "<b>境界</b> & \"1\"";
    ll.Compute();
    CrossLCData lc;
    Example(lc);
    lc.rows[CROSSLC_ROW_P1].name = "P<1>";
    lc.Compute();
    CrossLL2Data ll2;
    Example(ll2);
    ll2.Compute();
    CrossLC2Data lc2;
    Example(lc2);
    lc2.Compute();
    QTemporaryDir dir;
    const int ips[] = {1, 0, 1, 1};
    int k = 0;
    for (VCrossData* e : std::initializer_list<VCrossData*>{&ll, &lc, &ll2, &lc2}) {
        SCOPED_TRACE(k);
        ASSERT_EQ(e->Init(&d.man, nullptr), 1);
        const std::string html = Html(*e, "dir\\fig.png");
        EXPECT_EQ(html.find("<b>"), std::string::npos);
        EXPECT_EQ(html.find("P<1>"), std::string::npos);
        const auto read = readers.Read(dir.filePath(QString("r%1.html").arg(k)), html);
        EXPECT_EQ(read.lintExit, 0);
        EXPECT_EQ(read.lintErrors, "");
        EXPECT_EQ(read.convExit, 0) << read.convErrors;
        EXPECT_NE(read.utf8.find(VCp932ToUtf8("交点距離")), std::string::npos);
        EXPECT_NE(read.utf8.find("\"fig.png\""), std::string::npos);
        size_t n = 0;
        for (size_t at = html.find(">IP"); at != std::string::npos; at = html.find(">IP", at + 1)) ++n;
        EXPECT_EQ(static_cast<int>(n), ips[k]) << html;
        ++k;
    }
}

// The printed sheets: every row's record with its label; a line by direction keeps its IP label
// without coordinates; a chained report has its base records and the records of every group.
TEST(CrossLineReport, SheetsListEveryRecord)
{
    VSurvCompDoc d;
    CrossLLData ll;
    ASSERT_EQ(ll.Init(&d.man, nullptr), 1);
    Example(ll);
    VCalcSheet sheet;
    ASSERT_EQ(ll.CreateCalcSheet(&sheet, 0, 0), 1);
    ASSERT_EQ(sheet.forms.size(), 1u);
    EXPECT_EQ(sheet.forms[0].main.size(), 5u);
    EXPECT_EQ(sheet.forms[0].baseWidths, (std::vector<double>{20, 30, 30, 30, 30, 30}));
    EXPECT_EQ(sheet.forms[0].records[0].size(), 1u); // IP1 of a line by direction: its label
    EXPECT_EQ(sheet.forms[0].records[4].size(), 2u); // 交点 not computed: label and name
    ASSERT_EQ(ll.Compute(), 1);
    VCalcSheet after;
    ASSERT_EQ(ll.CreateCalcSheet(&after, 0, 0), 1);
    EXPECT_EQ(after.forms[0].records[4].size(), 4u);
    EXPECT_EQ(after.forms[0].records[1].size(), 6u);

    CrossLL2Data ll2;
    ASSERT_EQ(ll2.Init(&d.man, nullptr), 1);
    Example(ll2);
    ll2.Compute();
    VCalcSheet chained;
    ASSERT_EQ(ll2.CreateCalcSheet(&chained, 0, 0), 1);
    EXPECT_EQ(chained.forms[0].main.size(), 2u + 3u * 2u);
    EXPECT_EQ(chained.forms[0].records[0][0].text, CString("基準IP"));
    EXPECT_EQ(chained.forms[0].records[1][0].text, CString("基準直線"));
    EXPECT_EQ(chained.forms[0].records[7].size(), 2u); // the parallel line's 交点: label and name
    EXPECT_EQ(ll2.GetPrintListTitle(), CString("交点計算(直線)"));

    CrossLC2Data lc2;
    ASSERT_EQ(lc2.Init(&d.man, nullptr), 1);
    Example(lc2);
    lc2.Compute();
    VCalcSheet circle;
    ASSERT_EQ(lc2.CreateCalcSheet(&circle, 0, 0), 1);
    EXPECT_EQ(circle.forms[0].main.size(), 1u + 4u * 2u);
    EXPECT_EQ(circle.forms[0].records[0][0].text, CString("基準円"));
    EXPECT_EQ(circle.forms[0].records[1].size(), 1u); // IP by direction: the label alone
    EXPECT_EQ(circle.forms[0].records[3].size(), 5u); // 交点 with name, X, Y and distance
    EXPECT_EQ(circle.forms[0].records[7].size(), 1u); // a miss: the label alone
}

// The figure of the record: points in use tagged with their rows, the two lines, and the texts
// only with an intersection. The print figure extends a line short of the intersection to its
// distance, and by direction draws it to the distance along the direction.
TEST(CrossLineReport, LineLineFigures)
{
    VSurvCompDoc d;
    CrossLLData e;
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    e.rows[CROSSLL_ROW_IP1] = Row("I1", 2, 0);
    e.rows[CROSSLL_ROW_LINE1] = Row("L1", 0, 0);
    e.rows[CROSSLL_ROW_LINE2] = Row("L2", 5, -5, kPi / 2, CROSS_FLAG_ANGLE);
    std::unique_ptr<VGdbRec> rec(e.CreateVGdbRec());
    auto* fig = dynamic_cast<VGdbTbl*>(rec.get());
    ASSERT_NE(fig, nullptr);
    EXPECT_EQ(Count(fig, 100), 3);
    EXPECT_EQ(Count(fig, 100, CROSSLL_ROW_IP2), 0);
    EXPECT_EQ(Count(fig, 107), 2);
    EXPECT_EQ(Count(fig, 103) + Count(fig, 104), 0);
    ASSERT_EQ(e.Compute(), 1);
    ASSERT_EQ(e.SetVGdbRecCalcVShape(rec.get()), 1);
    EXPECT_EQ(Count(fig, 100, CROSSLL_ROW_CROSS), 1);
    EXPECT_EQ(Count(fig, 103), 2);
    EXPECT_EQ(Count(fig, 104), 2);
    const std::vector<VLine> drawn = Lines(fig);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_NEAR(drawn[0].end.x, 2, 1e-12); // to its IP
    EXPECT_NEAR(drawn[1].end.y, 0, 1e-12); // by direction to the intersection

    std::unique_ptr<VGdbRec> print(e.CreateVGdbRecPrintElm(nullptr, 1));
    auto* pf = dynamic_cast<VGdbTbl*>(print.get());
    ASSERT_NE(pf, nullptr);
    const std::vector<VLine> printed = Lines(pf);
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_NEAR(printed[0].end.x, 5, 1e-12); // on past the IP to the distance 5
    EXPECT_NEAR(printed[1].end.y, 0, 1e-12);
    std::unique_ptr<VGdbRec> swapped(e.CreateVGdbRecPrintElm(nullptr, 0));
    const std::vector<VLine> paper = Lines(dynamic_cast<VGdbTbl*>(swapped.get()));
    ASSERT_EQ(paper.size(), 2u);
    EXPECT_NEAR(paper[0].end.y, 5, 1e-12);
}

// The circle-line figure: by direction the line reaches the farther intersection; two
// intersections ahead of the base point share one direction text, a base point inside the circle
// gives two.
TEST(CrossLineReport, CircleLineFigureTexts)
{
    VSurvCompDoc d;
    CrossLCData e;
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    Example(e);
    ASSERT_EQ(e.Compute(), 2);
    std::unique_ptr<VGdbRec> rec(e.CreateVGdbRec());
    auto* fig = dynamic_cast<VGdbTbl*>(rec.get());
    ASSERT_NE(fig, nullptr);
    EXPECT_EQ(Count(fig, 100), 4);
    EXPECT_EQ(Count(fig, 107), 2);
    EXPECT_EQ(Count(fig, 103), 2);
    EXPECT_EQ(Count(fig, 104), 1);
    const std::vector<VLine> drawn = Lines(fig);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_NEAR(drawn[0].end.x, 4, 1e-12);
    e.rows[CROSSLC_ROW_LINE].x = 0;
    ASSERT_EQ(e.Compute(), 2);
    ASSERT_EQ(e.SetVGdbRecCalcVShape(rec.get()), 1);
    EXPECT_EQ(Count(fig, 104), 2);
}

// The chained figures: the base figure untagged, each group's parts tagged with the group; a
// result that is not current is not drawn.
TEST(CrossLineReport, ChainedFiguresTagTheirGroups)
{
    VSurvCompDoc d;
    CrossLL2Data ll;
    ASSERT_EQ(ll.Init(&d.man, nullptr), 1);
    Example(ll);
    ll.Compute();
    std::unique_ptr<VGdbRec> rec(ll.CreateVGdbRec());
    auto* fig = dynamic_cast<VGdbTbl*>(rec.get());
    ASSERT_NE(fig, nullptr);
    EXPECT_EQ(Count(fig, 100, -1), 1); // the base line by direction: its 直線 point alone
    EXPECT_EQ(Count(fig, 100, 0), 3);
    EXPECT_EQ(Count(fig, 100, 1), 1); // a line by direction without intersection: its 直線
    EXPECT_EQ(Count(fig, 103, 0), 1);
    EXPECT_EQ(Count(fig, 107), 3);
    ll.Invalidate();
    ASSERT_EQ(ll.SetVGdbRecCalcVShape(rec.get()), 1);
    EXPECT_EQ(Count(fig, 100, 0), 2);
    EXPECT_EQ(Count(fig, 103), 0);

    CrossLC2Data lc;
    ASSERT_EQ(lc.Init(&d.man, nullptr), 1);
    Example(lc);
    lc.Compute();
    std::unique_ptr<VGdbRec> crec(lc.CreateVGdbRec());
    auto* cfig = dynamic_cast<VGdbTbl*>(crec.get());
    ASSERT_NE(cfig, nullptr);
    EXPECT_EQ(Count(cfig, 100, 0), 3);
    EXPECT_EQ(Count(cfig, 103, 0), 2);
    EXPECT_EQ(Count(cfig, 104, 0), 1);
    EXPECT_EQ(Count(cfig, 100, 1), 2);
    EXPECT_EQ(Count(cfig, 107), 3);
    const std::vector<VLine> drawn = Lines(cfig);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_NEAR(drawn[0].end.x, 4, 1e-12); // by direction to the farther intersection
}
