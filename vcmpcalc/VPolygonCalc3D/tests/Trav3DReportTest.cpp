// The 3D traverses' reports: the CSV as a spreadsheet reads it, the HTML through a real parser,
// and the two-form printed sheet drawn into a PDF and read back with pdftotext; reports work on a
// copy and never change the element.

#include "Trav3DTestData.h"
#include "TravReportText.h"
#include "TravSheet.h"

#include "CDC.h"
#include "CMemFile.h"
#include "VCBuff.h"
#include "VCadDraw.h"
#include "VCmdCalcPrintJkn.h"
#include "VMatrix.h"
#include "VRect.h"
#include "VSurvCompHtmlReaders.h"
#include "VSurvCompSheetPdf.h"
#include "VTestTool.h"
#include "VTextCodec.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

using namespace trav3d;
using travreport::Csv;
using travreport::Html;

TEST(Trav3DReport, CsvAndHtml)
{
    VSurvCompDoc d;
    TravC3DData e;
    Square(e);
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    ASSERT_EQ(e.ReCalc(), VTRAV_OK);
    e.AddRec(Obs("P9", kPi / 2, 10, kPi / 2)); // typed after the computation
    const std::string csv = Csv(e);
    const auto has = [&csv](const char* line) { return csv.find(line) != std::string::npos; };
    EXPECT_EQ(csv.rfind("外周\r\n\r\n観測精度,1/10001.000\r\n\r\n観測方向,左回り\r\n\r\n", 0), 0u) << csv;
    EXPECT_TRUE(has(",測点名,X座標,Y座標,標高,方向角\r\n"));
    EXPECT_TRUE(has("基準点,K1,0.000,0.000,10.000,180.0000\r\n")) << csv;
    EXPECT_TRUE(has("測点名,水平角,斜距離,鉛直角,器械高,目標高,X座標,Y座標,標高,距離,方向角\r\n"));
    // Station P1 carries the heights of K1 but shows none of its own; it has its 1/4 of the
    // height closure (raw 10.300, closure +1.000).
    EXPECT_TRUE(has("K1,90.0000,100.000,90.0000,1.500,1.200,0.000,0.000,10.000,100.000,90.0000\r\n")) << csv;
    EXPECT_TRUE(has("P1,90.0000,100.000,90.0000,,,0.010,100.000,10.050,100.000,0.0000\r\n")) << csv;
    EXPECT_TRUE(has("P2,90.0000,100.000,90.0000,1.400,,")) << csv;
    // Typed and not computed: the five results empty.
    EXPECT_TRUE(has("P9,90.0000,10.000,90.0000,,,,,,,\r\n")) << csv;

    VSurvCompHtmlReaders readers;
    if (!readers.Found()) GTEST_SKIP() << VSurvCompHtmlReaders::Missing();
    QTemporaryDir dir;
    const auto r = readers.Read(dir.filePath("r.html"), Html(e));
    EXPECT_EQ(r.lintExit, 0) << r.lintErrors;
    EXPECT_EQ(r.convExit, 0) << r.convErrors;
    for (const char* t :
         {"観測精度", "1/10001.000", "左回り", "標高", "斜距離", "鉛直角", "器械高", "目標高", "10.050"})
        EXPECT_NE(r.utf8.find(VCp932ToUtf8(CString(t))), std::string::npos) << t;
}

// The sheet: a start row and one row per leg with ΔZ, εZ and Z; six summary lines with the
// height closure; the element is the same afterwards. Printed to a PDF and read back.
TEST(Trav3DReport, SheetThroughPdf)
{
    VSurvCompDoc d;
    TravC3DData e;
    Square(e);
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    ASSERT_EQ(e.ReCalc(), VTRAV_OK);
    const std::vector<TravObsRec> before = e.CopyRows();
    {
        VTravSheet s(e, 0);
        ASSERT_EQ(s.FormNum(), 2);
        EXPECT_EQ(s.ColNum(0), 17);
        EXPECT_EQ(s.MainRecords(0).size(), 5u);
        EXPECT_EQ(s.MainRecords(1).size(), 6u);
        std::map<int, std::string> leg;
        for (const auto& c : s.Record(0, 2)) leg[c.col] = Text(c.text);
        EXPECT_EQ(leg[1], "P1");
        EXPECT_EQ(leg[9], "0.300");   // ΔZ before the height correction
        EXPECT_EQ(leg[12], "-250");   // εZ in mm: the station's share of the closure
        EXPECT_EQ(leg[15], "10.100"); // P2: 10.6 - 2/4
        std::map<int, std::string> closure;
        for (const auto& c : s.Record(1, 3)) closure[c.col] = Text(c.text);
        EXPECT_EQ(closure[9], "1.000");
    }
    VCmdCalcPrintListJkn jkn = *d.man.GetCalcPrintListJkn();
    e.InitListForm(nullptr);
    e.HeightToListFormColSize(&jkn, jkn.rowHeight);
    VCBuff pages;
    ASSERT_EQ(e.CreateVGdbRecPrintList(VRect(0, 0, 420, 297), &pages, &jkn), 1);
    QDir().mkpath("screenshots");
    const QString pdf = QDir("screenshots").absoluteFilePath("VPolygonCalc3D_sheet_282.pdf");
    ASSERT_EQ(VSurvCompPagesToPdf(d.man.GetDraw(-1), pages, pdf, QPageSize::A3, QPageLayout::Landscape, 297.0), 1);
    pages.Clear(1);
    QByteArray text;
    ASSERT_TRUE(VTestTool("pdftotext", {"-layout", pdf, "-"}, &text));
    const QString t = QString::fromUtf8(text);
    for (const char* s : {"３次元閉合トラバース計算書", "ΔＺ", "εＺ", "P3", "10.100", "ΣΔＸ，ΣΔＹ，ΣΔＺ", "1/10001"})
        EXPECT_TRUE(t.contains(QString::fromStdString(VCp932ToUtf8(CString(s))))) << s;

    const std::vector<TravObsRec> after = e.CopyRows();
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(after[i].flags, before[i].flags) << i;
        EXPECT_EQ(after[i].height, before[i].height) << i;
    }
    EXPECT_TRUE(e.IsCalc());
}

// The connecting traverse's reports: four known points with the stations' heights in the CSV,
// the end row and the height closure against the end station on the sheet.
TEST(Trav3DReport, ConnectingCsvAndSheet)
{
    VSurvCompDoc d;
    TravJ3DData e;
    Line(e);
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    ASSERT_EQ(e.ReCalc(), VTRAV_OK);
    const std::string csv = Csv(e);
    EXPECT_NE(csv.find("結合点,E,200.050,0.000,6.000,"), std::string::npos) << csv;
    EXPECT_NE(csv.find("視準点,B2,210.000,0.000,"), std::string::npos) << csv;
    // The heights close exactly (5 + 0.5 + 0.5 = 6); the plan is 5 cm short over 200 m.
    EXPECT_NE(csv.find("観測精度,1/4000.000"), std::string::npos) << csv;
    VTravSheet s(e, 0);
    EXPECT_EQ(s.MainRecords(0).size(), 4u); // start, two legs, the end row
    std::map<int, std::string> end;
    for (const auto& c : s.Record(0, 3)) end[c.col] = Text(c.text);
    EXPECT_EQ(end[1], "E");
    EXPECT_EQ(end[2], "B2");
    std::map<int, std::string> known;
    for (const auto& c : s.Record(1, 2)) known[c.col] = Text(c.text);
    EXPECT_EQ(known[9], "1.000"); // ΔZ from S to E
}

// A stored angle far beyond a turn (a damaged or hand-made block) is brought into a half turn at
// once: the sheet is laid out, not turned back one turn at a time.
TEST(Trav3DReport, SheetOfAHugeStoredAngle)
{
    TravJ3DData e;
    Line(e);
    ASSERT_EQ(e.ReCalc(), VTRAV_OK);
    e.Rec(0)->hAngle = 1e300;
    VTravSheet s(e, 0);
    EXPECT_EQ(s.FormNum(), 2);
}
