// The outputs of the intersection calculations: CSV bytes as a spreadsheet reads them, the HTML
// through a real parser, the figure of the stored record and the print figure, and the printed
// sheet's records.

#include "CrossCC2Data.h"
#include "CrossCCData.h"
#include "CrossCloData.h"
#include "CrossTestUtil.h"

#include "CMemFile.h"
#include "VCElm.h"
#include "VCalcSheet.h"
#include "VCircle.h"
#include "VCmdCalcPrintJkn.h"
#include "VGdbTbl.h"
#include "VSurvCompDocFixture.h"
#include "VSurvCompHtmlReaders.h"
#include "VTextCodec.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace crosstest;

namespace {

template <class E> std::string Csv(E& e)
{
    CMemFile f;
    EXPECT_EQ(e.OutputCSV(&f), 1);
    return std::string(f.Bytes().begin(), f.Bytes().end());
}

template <class E> std::string Html(E& e, const CString& image = CString())
{
    CMemFile f;
    EXPECT_EQ(e.OutputHtml(&f, image), 1);
    return std::string(f.Bytes().begin(), f.Bytes().end());
}

void TwoCircles(CrossCCData& e)
{
    e.rows[0] = Circle("K1", 0, 0, 5);
    e.rows[1] = Circle("K2", 6, 0, 5);
    e.rows[2].name = "P1";
    e.rows[3].name = "P2";
}

// Counts the children of a figure by type number, and those tagged with a row.
int Count(VGdbTbl* fig, int typeNo)
{
    int n = 0;
    for (VGdbRec* r = fig->TopData(); r; r = fig->NextData(r))
        if (r->IsOKRec() && r->TypeNo() == typeNo) ++n;
    return n;
}

} // namespace

// The circle-circle CSV: the calculation's title when unnamed, an empty line, the heading and the
// four rows; a result row without a point has no coordinates, and a name holding a comma is quoted.
TEST(CrossReport, CircleCircleCsv)
{
    VSurvCompDoc d;
    CrossCCData e;
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    TwoCircles(e);
    e.rows[1].radius = 0.5; // apart: nothing found
    e.rows[2].X = 99;
    EXPECT_EQ(e.Compute(), 0);
    EXPECT_EQ(Csv(e), std::string("交点計算(円と円)\r\n\r\n,点名,X座標,Y座標,半径\r\n"
                                  "円１,K1,0.000,0.000,5.000\r\n円２,K2,6.000,0.000,0.500\r\n"
                                  "交点１,P1,,,\r\n交点２,P2,,,\r\n"));
    e.rows[1].radius = 5;
    e.rows[3].name = "P,2";
    e.title = "街区";
    ASSERT_EQ(e.Compute(), 2);
    EXPECT_EQ(Csv(e), std::string("街区\r\n\r\n,点名,X座標,Y座標,半径\r\n"
                                  "円１,K1,0.000,0.000,5.000\r\n円２,K2,6.000,0.000,5.000\r\n"
                                  "交点１,P1,3.000,-4.000,\r\n交点２,\"P,2\",3.000,4.000,\r\n"));
}

// The chained CSV of the worked example: a named calculation with two circles, the first meeting
// the base circle twice and the second not at all.
TEST(CrossReport, ChainedCirclesCsv)
{
    VSurvCompDoc d;
    CrossCC2Data e;
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    e.title = "連続";
    e.base = Circle("B", 0, 0, 5);
    *e.rows.Get(0) = Circle("C1", 6, 0, 5);
    e.rows.Get(1)->name = "P1";
    e.rows.Get(2)->name = "P2";
    *e.rows.Get(3) = Circle("C2", 60, 0, 5);
    ASSERT_EQ(e.Compute(), 2);
    EXPECT_EQ(Csv(e), std::string("連続\r\n\r\n,点名,X座標,Y座標,半径\r\n円,B,0.000,0.000,5.000\r\n"
                                  "\r\n,点名,X座標,Y座標,半径\r\n円,C1,6.000,0.000,5.000\r\n"
                                  "交点,P1,3.000,-4.000\r\n交点,P2,3.000,4.000\r\n"
                                  "円,C2,60.000,0.000,5.000\r\n"));
    // The printed sheet: the base circle as 基準円, and every group's two result records, the
    // second group's without values.
    VCalcSheet sheet;
    ASSERT_EQ(e.CreateCalcSheet(&sheet, 0, 0), 1);
    ASSERT_EQ(sheet.forms.size(), 1u);
    EXPECT_EQ(sheet.forms[0].main.size(), 7u);
    EXPECT_EQ(sheet.forms[0].records[0][0].text, CString("基準円"));
    EXPECT_EQ(sheet.forms[0].records[6].size(), 1u);
    EXPECT_EQ(sheet.forms[0].records[2].size(), 4u);
}

// The clothoid-line CSV: curve length and side as items, the rows in use, and the line's
// distance of a found intersection.
TEST(CrossReport, ClothoidLineCsv)
{
    VSurvCompDoc d;
    CrossCloLData e;
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    e.rows[CROSSCLOL_ROW_CLO].name = "KA";
    e.rows[CROSSCLOL_ROW_CLO].value = 100;
    e.rows[CROSSCLOL_ROW_IP1].x = 50;
    e.rows[CROSSCLOL_ROW_LINE].x = 97.528769;
    e.rows[CROSSCLOL_ROW_LINE].angle = kPi / 2;
    e.rows[CROSSCLOL_ROW_LINE].flags = CROSSCLO_FLAG_ANGLE;
    ASSERT_EQ(e.Compute(), 1);
    const std::string csv = Csv(e);
    EXPECT_EQ(csv.substr(0, csv.find("IP1")),
              std::string("交点計算(クロソイドと直線)\r\n\r\n曲線長さ,100.000\r\n\r\n曲線方向,右\r\n\r\n"
                          ",点名,X座標,Y座標,パラメータA,方向角,交点距離\r\n"));
    EXPECT_EQ(csv.find("IP2"), std::string::npos);
    EXPECT_NE(csv.find("\r\n直線2,,97.529,0.000,,"), std::string::npos);
    EXPECT_NE(csv.find(",16.371\r\n交点,,97.529,16.371\r\n"), std::string::npos);
}

// Every report is well-formed HTML to a real parser, decodes as Shift_JIS, and escapes names.
TEST(CrossReport, HtmlPassesXmllint)
{
    const VSurvCompHtmlReaders readers;
    if (!readers.Found()) GTEST_SKIP() << readers.Missing();
    VSurvCompDoc d;
    CrossCCData cc;
    TwoCircles(cc);
    cc.title = "<b>街区</b> & \"1\"";
    cc.Compute();
    CrossCC2Data c2;
    c2.base = Circle("B<1>", 0, 0, 5);
    *c2.rows.Get(0) = Circle("C1", 6, 0, 5);
    c2.Compute();
    CrossCloLData l;
    l.rows[CROSSCLOL_ROW_LINE].x = 50;
    l.rows[CROSSCLOL_ROW_LINE].angle = kPi / 2;
    l.rows[CROSSCLOL_ROW_LINE].flags = CROSSCLO_FLAG_ANGLE;
    l.Compute();
    CrossCloCData c;
    c.rows[CROSSCLOC_ROW_CIRCLE].value = 50;
    c.Compute();
    QTemporaryDir dir;
    int k = 0;
    for (VCrossData* e : std::initializer_list<VCrossData*>{&cc, &c2, &l, &c}) {
        SCOPED_TRACE(k);
        ASSERT_EQ(e->Init(&d.man, nullptr), 1);
        const std::string html = Html(*e, "fig.png");
        EXPECT_EQ(html.find("<b>"), std::string::npos);
        const auto read = readers.Read(dir.filePath(QString("r%1.html").arg(k++)), html);
        EXPECT_EQ(read.lintExit, 0);
        EXPECT_EQ(read.lintErrors, "");
        EXPECT_EQ(read.convExit, 0) << read.convErrors;
        EXPECT_NE(read.utf8.find(VCp932ToUtf8("点名")), std::string::npos);
        EXPECT_NE(read.utf8.find("fig.png"), std::string::npos);
    }
}

// The figure of the record draws the centres and circles, the result points only while found,
// each point tagged with its row; the print figure swaps the axes unless asked to keep them, and
// leaves out what its switches turn off.
TEST(CrossReport, CircleCircleFigures)
{
    VSurvCompDoc d;
    CrossCCData e;
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    e.rows[0] = Circle("K1", 100, 200, 5);
    e.rows[1] = Circle("K2", 106, 200, 5);
    std::unique_ptr<VGdbRec> rec(e.CreateVGdbRec());
    auto* fig = dynamic_cast<VGdbTbl*>(rec.get());
    ASSERT_NE(fig, nullptr);
    EXPECT_EQ(Count(fig, 100), 2);
    EXPECT_EQ(Count(fig, 107), 2);
    ASSERT_EQ(e.Compute(), 2);
    ASSERT_EQ(e.SetVGdbRecCalcVShape(rec.get()), 1);
    EXPECT_EQ(Count(fig, 100), 4);

    std::unique_ptr<VGdbRec> print(e.CreateVGdbRecPrintElm(nullptr, 0));
    auto* pf = dynamic_cast<VGdbTbl*>(print.get());
    ASSERT_NE(pf, nullptr);
    EXPECT_EQ(Count(pf, 102), 4);
    EXPECT_EQ(Count(pf, 101), 2);
    bool swapped = false;
    for (VGdbRec* r = pf->TopData(); r; r = pf->NextData(r)) {
        auto* elm = dynamic_cast<VCElm*>(r);
        auto* c = elm ? dynamic_cast<const VCircle*>(elm->GetVShape()) : nullptr;
        if (c && c->center.x == 200 && c->center.y == 100) swapped = true;
    }
    EXPECT_TRUE(swapped);

    VCmdCalcPrintElmJkn jkn;
    VCmdCalcPrintElmJknInit(&jkn);
    jkn.pt.sw = VCMDCALCPRINT_PT_NAME; // names without marks
    jkn.other.sw &= static_cast<BYTE>(~VCMDCALCPRINT_MASTER);
    std::unique_ptr<VGdbRec> names(e.CreateVGdbRecPrintElm(&jkn, 1));
    auto* nf = dynamic_cast<VGdbTbl*>(names.get());
    ASSERT_NE(nf, nullptr);
    EXPECT_EQ(Count(nf, 102), 0);
    EXPECT_EQ(Count(nf, 101), 2);
}

// The clothoid figures: before 計算 the points in use and the circle only; after, the clothoid and
// the curve-length text as well.
TEST(CrossReport, ClothoidCircleFigure)
{
    VSurvCompDoc d;
    CrossCloCData e;
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    e.rows[CROSSCLOC_ROW_IP].x = 10;
    e.rows[CROSSCLOC_ROW_CLO].value = 100;
    e.rows[CROSSCLOC_ROW_CIRCLE].value = 98.893294;
    std::unique_ptr<VGdbRec> rec(e.CreateVGdbRec());
    auto* fig = dynamic_cast<VGdbTbl*>(rec.get());
    ASSERT_NE(fig, nullptr);
    EXPECT_EQ(Count(fig, 100), 3);
    EXPECT_EQ(Count(fig, 107), 1);
    EXPECT_EQ(Count(fig, 103), 0);
    ASSERT_EQ(e.Compute(), 1);
    ASSERT_EQ(e.SetVGdbRecCalcVShape(rec.get()), 1);
    EXPECT_EQ(Count(fig, 100), 4);
    EXPECT_EQ(Count(fig, 107), 2);
    EXPECT_EQ(Count(fig, 103), 1);
}
