// The azimuth traverses' reports: the CSV as a spreadsheet reads it, the HTML through a real
// parser, the printed sheets' cells and the two-form sheet drawn into a PDF and read back with
// pdftotext; reports work on a copy and never change the element.

#include "TravHATestData.h"
#include "TravListPdf.h"
#include "TravReportText.h"
#include "TravSheet.h"

#include "CMemFile.h"
#include "VCBuff.h"
#include "VCmdCalcPrintJkn.h"
#include "VRect.h"
#include "VSurvCompDocFixture.h"
#include "VSurvCompHtmlReaders.h"
#include "VSurvCompSheetPdf.h"
#include "VTestTool.h"
#include "VTextCodec.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

using namespace travha;
using travreport::Csv;
using travreport::Html;

namespace {

std::map<int, std::string> Cells(const VTravSheet& s, int form, int k)
{
    std::map<int, std::string> out;
    for (const auto& c : s.Record(form, k)) out[c.col] = Text(c.text);
    return out;
}

// A square of 100 m sides observed by azimuth, its last leg 4 cm long; a sight typed after the
// computation and the grid's empty last row.
void Square(TravCHAData& e)
{
    e.name = "外周";
    e.known[0] = Pt("K1", 0, 0);
    e.AddRec(Sight("K1", 0, 100));
    e.AddRec(Sight("P,1", kPi / 2, 100));
    e.AddRec(Sight("P2", kPi, 100));
    e.AddRec(Sight("P3", 3 * kPi / 2, 100.04));
}

void PrintAndRead(VSurvCompDoc& d, VTravData& e, const char* file, std::initializer_list<const char*> texts)
{
    const QString t = travreport::PrintedText(d, e, file);
    for (const char* s : texts) EXPECT_TRUE(t.contains(QString::fromStdString(VCp932ToUtf8(CString(s))))) << s;
}

} // namespace

TEST(TravHAReport, ClosedCsvHtmlAndSheet)
{
    VSurvCompDoc d;
    TravCHAData e;
    Square(e);
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    ASSERT_EQ(e.ReCalc(), VTRAV_OK);
    e.AddRec(Sight("P9", 0.5, 10)); // typed after the computation
    e.AddRec(Sight("<b>&", 0.5, 10));
    e.AddRec(new TravObsRec);
    const std::string csv = Csv(e);
    const auto has = [&csv](const char* line) { return csv.find(line) != std::string::npos; };
    EXPECT_EQ(csv.rfind("外周\r\n\r\n観測精度,1/10001.000\r\n\r\n", 0), 0u) << csv;
    EXPECT_TRUE(has(",測点名,X座標,Y座標\r\n")) << csv;
    EXPECT_TRUE(has("基準点,K1,0.000,0.000\r\n")) << csv;
    EXPECT_TRUE(has("測点名,方位角,斜距離,鉛直角,X座標,Y座標,距離,方向角\r\n")) << csv;
    // P2 takes 2/4 of the 4 cm: (100, 100) + (0, 0.02).
    EXPECT_TRUE(has("P2,180.0000,100.000,90.0000,100.000,100.020,100.000,180.0000\r\n")) << csv;
    EXPECT_TRUE(has("\"P,1\",90.0000,")) << csv;
    // Typed after the computation: its observations only.
    EXPECT_TRUE(has("P9,28.3852,10.000,90.0000\r\n")) << csv;

    // A name is text, never markup.
    travreport::HtmlReads(e,
                          {"観測精度", "1/10001.000", "方位角", "斜距離", "鉛直角", "100.020", "P,1", "&lt;b&gt;&amp;"},
                          {"観測方向", "<b>&"});

    const std::vector<TravObsRec> before = e.CopyRows();
    {
        VTravSheet s(e, 0);
        ASSERT_EQ(s.FormNum(), 2);
        EXPECT_EQ(s.ColNum(0), 18);
        EXPECT_EQ(s.MainRecords(0).size(), 5u); // the start and four legs
        EXPECT_EQ(s.MainRecords(1).size(), 5u);
        auto leg = Cells(s, 0, 2);
        EXPECT_EQ(leg[1], "P,1");
        EXPECT_EQ(leg[2], "P2");
        EXPECT_EQ(leg[4], "0");      // no angular correction
        EXPECT_EQ(leg[11], "0.000"); // ΔX before the linear correction
        EXPECT_EQ(leg[14], "10");    // εY in mm: the station's share
        EXPECT_EQ(leg[16], "100.020");
        auto mis = Cells(s, 1, 3);
        EXPECT_EQ(mis[2], "角閉合差　 :");
        EXPECT_EQ(mis[12], "0.040000");
        EXPECT_EQ(mis[16], "1/10001");
        EXPECT_EQ(Cells(s, 1, 4)[3], "4");
    }
    PrintAndRead(d, e, "VPolygonCalcHA_sheet_272.pdf",
                 {"方位角閉合トラバース計算書", "補正", "斜距離", "鉛直角", "P,1", "100.020", "角閉合差", "1/10001"});
    const std::vector<TravObsRec> after = e.CopyRows();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(after[i].flags, before[i].flags) << i;
        EXPECT_EQ(after[i].x, before[i].x) << i;
    }
    EXPECT_TRUE(e.IsCalc());
}

// The connecting traverse: the angular misclosure turns the path onto the end point, the end
// row closes the table, the summary compares with the end point.
TEST(TravHAReport, LinkSheetAndCsv)
{
    VSurvCompDoc d;
    TravJHAData e;
    e.name = "路線";
    e.known[0] = Pt("S", 0, 0);
    e.known[1] = Pt("E", 0, 200);
    // Observed 20 seconds off due east.
    const double off = 20.0 / 206265.0;
    e.AddRec(Sight("S", kPi / 2 + off, 100));
    e.AddRec(Sight("Q", kPi / 2 + off, 100));
    e.AddRec(Sight("E", 1.0, 50));
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    ASSERT_EQ(e.ReCalc(), VTRAV_OK);
    // The angle at Q between the end point and the computed end: twice the error, shared by three.
    EXPECT_NEAR(e.Compute(3).angleMis, -2 * off, 1e-9);
    EXPECT_NEAR(e.Compute(3).angleCorr, -2 * off / 3, 1e-9);
    EXPECT_NEAR(e.Rec(1)->x, 0.0, 1e-3);
    EXPECT_EQ(e.Rec(2)->x, 0.0);
    EXPECT_EQ(e.Rec(2)->y, 200.0);
    const std::string csv = Csv(e);
    EXPECT_NE(csv.find("結合点,E,0.000,200.000\r\n"), std::string::npos) << csv;
    VTravSheet s(e, 0);
    EXPECT_EQ(s.MainRecords(0).size(), 4u); // start, two legs, the end row
    // The end line: the end point with the sight observed at the last station and the share of
    // the misclosure per station; no position, the end point's being the known one.
    auto end = Cells(s, 0, 3);
    EXPECT_EQ(end[1], "E");
    EXPECT_EQ(end[2], "");
    EXPECT_EQ(end[4], "-13");
    EXPECT_EQ(end[5], "50.000");
    EXPECT_FALSE(end[3].empty());
    EXPECT_FALSE(end[6].empty());
    EXPECT_EQ(end[15], "");
    EXPECT_EQ(end[16], "");
    EXPECT_EQ(Cells(s, 1, 3)[2], "角結合差　 :");
    // A connecting traverse's precision stands under Ｘ.
    EXPECT_EQ(Cells(s, 1, 3)[14], "精度　　 :");
    EXPECT_EQ(Cells(s, 1, 3)[15].rfind("1/", 0), 0u);
    EXPECT_EQ(Cells(s, 1, 3)[16], "");
    EXPECT_EQ(Cells(s, 1, 1)[12], "200.000"); // known ΔY from S to E
    PrintAndRead(d, e, "VPolygonCalcHA_sheet_273.pdf", {"方位角結合トラバース計算書", "角結合差", "路線"});
}

// The summary block stands on the table's widths and measures nothing of its own: a connecting
// traverse never computed misses its end by the whole 200 m ("200.000000" under ΔＹ), which
// leaves the coordinates at their width.
TEST(TravHAReport, SummaryValuesWidenNothing)
{
    VSurvCompDoc d;
    TravJHAData e;
    e.known[0] = Pt("S", 0, 0);
    e.known[1] = Pt("E", 0, 200);
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    const double h = 4.0;
    const VTravSheet s(e, 0);
    EXPECT_EQ(Cells(s, 1, 3)[12], "200.000000");
    const std::vector<std::vector<double>> w = s.Widths(h);
    for (int c : {11, 12, 15, 16}) EXPECT_DOUBLE_EQ(w[0][static_cast<size_t>(c)], 20 * h / 4) << c;
    EXPECT_EQ(w[1], w[0]);
}

// The sight sheets: the open traverse walks on past a side shot; the free station's two
// reference rows come first.
TEST(TravHAReport, SightSheets)
{
    VSurvCompDoc d;
    TravOHAData open;
    open.known[0] = Pt("O", 0, 0);
    open.AddRec(Sight("A", 0, 100));
    open.AddRec(Sight("B", kPi / 2, 50, kPi / 2, TRAVOBS_INPUT | TRAVOBS_SIDE));
    open.AddRec(Sight("C", kPi / 2, 10));
    ASSERT_EQ(open.Init(&d.man, nullptr), 1);
    ASSERT_EQ(open.ReCalc(), VTRAV_OK);
    const std::string csv = Csv(open);
    EXPECT_NE(csv.find("開放点,放射点,方位角,斜距離,鉛直角,X座標,Y座標,距離\r\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find(",B,90.0000,50.000,90.0000,100.000,50.000,50.000\r\n"), std::string::npos) << csv;
    VTravSheet s(open, 0);
    EXPECT_EQ(s.ColNum(0), 15);
    auto b = Cells(s, 0, 2);
    EXPECT_EQ(b[0], "放射");
    EXPECT_EQ(b[1], "A");
    EXPECT_EQ(b[8], "0.000000");
    EXPECT_EQ(b[9], "1.000000");
    auto c = Cells(s, 0, 3);
    EXPECT_EQ(c[0], "開放");
    EXPECT_EQ(c[1], "A"); // observed from A: the side shot did not move the station
    EXPECT_EQ(c[11], "10.000");
    PrintAndRead(d, open, "VPolygonCalcHA_sheet_274.pdf", {"方位角開放トラバース計算書", "放射", "100.000"});

    TravRNHAData free;
    free.known[0] = Pt("A", 0, 0, TRAVPT_GIVEN);
    free.known[1] = Pt("B", 100, 0, TRAVPT_GIVEN);
    free.known[0].angle = free.known[1].angle = 50 * std::sqrt(2.0);
    free.known[2].name = "S";
    free.AddRec(Sight("P", kPi, 10));
    ASSERT_EQ(free.Init(&d.man, nullptr), 1);
    ASSERT_TRUE(free.PlaceStation());
    ASSERT_EQ(free.ReCalc(), VTRAV_OK);
    VTravSheet f(free, 0);
    EXPECT_EQ(f.MainRecords(0).size(), 3u);
    auto refB = Cells(f, 0, 1);
    EXPECT_EQ(refB[2], "B");
    EXPECT_EQ(refB[6], "315.0000");
    EXPECT_EQ(refB[7], "70.711");
    auto p = Cells(f, 0, 2);
    EXPECT_EQ(p[12], "40.000");
    EXPECT_EQ(p[13], "50.000");
    const std::string fcsv = Csv(free);
    EXPECT_NE(fcsv.find("Ａ点,A,0.000,0.000,70.711"), std::string::npos) << fcsv;
}

// The closed and connecting azimuth traverse sheets fit an A4 sheet turned landscape at the
// document's default row height, also with survey coordinates of six figures before the point,
// as the plain closed traverse's does.
TEST(TravHAReport, SheetsFitA4Landscape)
{
    VSurvCompDoc d;
    const VCmdCalcPrintListJkn* jkn = d.man.GetCalcPrintListJkn();
    ASSERT_NE(jkn, nullptr);
    const double avail = 297.0 - jkn->marginLeft - jkn->marginRight;
    const auto width = [&](VTravData& e) -> double {
        VCmdCalcPrintListJkn c = *jkn;
        e.InitListForm(nullptr);
        e.HeightToListFormColSize(&c, c.rowHeight);
        const double w = e.GetListFormMaxWidth();
        // Laid out on the sheet, everything printed lies on it.
        VCBuff pages;
        EXPECT_EQ(e.CreateVGdbRecPrintList(VRect(0, 0, 297, 210), &pages, &c), 1);
        EXPECT_GT(pages.GetNum(), 0);
        for (int i = 0; i < pages.GetNum(); ++i) {
            VRect box;
            EXPECT_TRUE(pages.Get(i)->GetRect().Get(&box));
            box.Sort();
            EXPECT_LE(box.x2, 297.0 - jkn->marginRight + 0.01) << "page " << i;
        }
        EXPECT_EQ(c.rowHeight, jkn->rowHeight) << "the conditions are given back";
        pages.Clear(1);
        return w;
    };
    // A square near the origin, and one at plane rectangular coordinates of a real site.
    for (double x0 : {0.0, -35123.456}) {
        SCOPED_TRACE(x0);
        TravCHAData e;
        e.name = "外周";
        e.known[0] = Pt("K1", x0, -x0);
        e.AddRec(Sight("K1", 0, 100));
        e.AddRec(Sight("P,1", kPi / 2, 100));
        e.AddRec(Sight("P2", kPi, 100));
        e.AddRec(Sight("P3", 3 * kPi / 2, 100.04));
        ASSERT_EQ(e.Init(&d.man, nullptr), 1);
        ASSERT_EQ(e.ReCalc(), VTRAV_OK);
        EXPECT_LE(width(e), avail + 0.01) << "the right columns fall off the sheet";
    }
}
