// The reports of the list calculations as files: the CSV byte for byte (a name holding a comma, a
// quote or a line end quoted), the HTML read by libxml2 with its texts escaped, and the printed
// list's main records without a lone subtotal row and with the total line after the last one.

#include "AreaTestRows.h"
#include "CMemFile.h"
#include "VCBuff.h"
#include "VCadRnd.h"
#include "VCalcFigRecords.h"
#include "VCmdCalcPrintJkn.h"
#include "VRect.h"
#include "VSurvCompDocFixture.h"
#include "VSurvCompHtmlReaders.h"
#include "VTextCodec.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Csv(VSurvCompElm& e)
{
    CMemFile f;
    EXPECT_EQ(e.OutputCSV(&f), 1);
    const ULONGLONG n = f.GetLength();
    std::string out(static_cast<size_t>(n), '\0');
    f.SeekToBegin();
    f.Read(out.data(), static_cast<UINT>(n));
    return out;
}

std::string Html(VSurvCompElm& e, const char* image = "")
{
    CMemFile f;
    EXPECT_EQ(e.OutputHtml(&f, image), 1);
    const ULONGLONG n = f.GetLength();
    std::string out(static_cast<size_t>(n), '\0');
    f.SeekToBegin();
    f.Read(out.data(), static_cast<UINT>(n));
    return out;
}

// Three decimals for distances and areas, half up.
struct Doc : VSurvCompDoc {
    Doc()
    {
        man.GetRnd()->disp[VCADRND_DIST].SetRound(3, 5, 1);
        man.GetRnd()->disp[VCADRND_AREA].SetRound(3, 5, 1);
    }
};

TEST(AreaCsv, SectionAreasAsTheyPrint)
{
    Doc d;
    DanData e;
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    DanRow onlyName;
    onlyName.name = "N";
    onlyName.flags = DanRow::NAME;
    e.rows = {DanStation("A", 0, 1, 0, false),
              DanStation("B", 4, 3, 0),
              DanStation("C", 6, 1, 0),
              DanRow(),
              DanStation("D", 1, 2, 0),
              DanStation("E", 2, 2, 0),
              DanRow(),
              DanRow()};
    e.Compute();
    e.rows.push_back(onlyName);
    EXPECT_EQ(Csv(e), std::string("断面積計算\r\n\r\n切土量,24.000\r\n盛土量,0.000\r\n\r\n"
                                  "測点名,距離,切土高さ,平均高さ,切土断面積,盛土高さ,平均高さ,盛土断面積\r\n"
                                  "A,,1.000,,,0.000,,\r\n"
                                  "B,4.000,3.000,2.000,8.000,0.000,0.000,0.000\r\n"
                                  "C,6.000,1.000,2.000,12.000,0.000,0.000,0.000\r\n"
                                  ",,,計,20.000,,計,0.000\r\n"
                                  "D,,2.000,,,0.000,,\r\n"
                                  "E,2.000,2.000,2.000,4.000,0.000,0.000,0.000\r\n"
                                  ",,,計,4.000,,計,0.000\r\n"
                                  "\r\n"
                                  "N,,,,,,,\r\n"));
}

TEST(AreaCsv, EarthworkVolumesPrintAreasNeverEntered)
{
    Doc d;
    DoryoData e;
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    e.name = "区間,\"1\"";
    DanRow s1 = DanStation("S1", 20, 30, 0);
    s1.flags &= static_cast<BYTE>(~DanRow::FILL);
    e.rows = {DanStation("S0", 0, 10, 2, false), s1};
    e.Compute();
    const std::string csv = Csv(e);
    EXPECT_EQ(csv.find("\"区間,\"\"1\"\"\"\r\n\r\n切土量,400.000\r\n"), 0u) << csv;
    EXPECT_NE(csv.find("S1,20.000,30.000,20.000,400.000,0.000,1.000,20.000\r\n"), std::string::npos) << csv;
}

TEST(AreaCsv, HeronAndSixDivision)
{
    Doc d;
    MenHData h;
    ASSERT_EQ(h.Init(&d.man, nullptr), 1);
    h.rows = {Triangle("T1", 3, 4, 5), Triangle("T2", 1, 2, 5), MenHRow(), Triangle("T3", 1, 2, 3), MenHRow()};
    h.rows[0].name = "a\r\nb";
    h.Compute();
    EXPECT_EQ(Csv(h), std::string("ヘロン法面積計算\r\n\r\n面積,6.000\r\n\r\n区分,辺A,辺B,辺C,底辺,高さ,面積\r\n"
                                  "\"a\r\nb\",3.000,4.000,5.000,5.000,2.400,6.000\r\n"
                                  "T2,1.000,2.000,5.000\r\n"
                                  ",,,,,計,6.000\r\n"
                                  "T3,1.000,2.000,3.000,3.000,0.000,0.000\r\n"
                                  ",,,,,計,0.000\r\n"));
    RokuData r;
    ASSERT_EQ(r.Init(&d.man, nullptr), 1);
    r.rows = {Solid("R1", 2, 3, 2, 3, 6), Solid("R0", 1, 1, 1, 1, 0), RokuRow()};
    r.Compute();
    EXPECT_EQ(Csv(r), std::string("体積計算(６分法)\r\n\r\n体積,36.000\r\n\r\n区分,辺A,辺B,辺C,辺D,高さ,体積\r\n"
                                  "R1,2.000,3.000,2.000,3.000,6.000,36.000\r\n"
                                  "R0,1.000,1.000,1.000,1.000,0.000\r\n"
                                  ",,,,,計,36.000\r\n"));
}

TEST(AreaHtml, ReadByLibxml2WithTextsEscaped)
{
    const VSurvCompHtmlReaders readers;
    if (!readers.Found()) GTEST_SKIP() << readers.Missing();
    Doc d;
    DanData dan;
    DoryoData doryo;
    MenHData menh;
    RokuData roku;
    dan.rows = {DanStation("<b>A</b>", 0, 1, 0, false), DanStation("B&C", 4, 3, 0), DanRow()};
    doryo.rows = dan.rows;
    menh.rows = {Triangle("<i>", 3, 4, 5), MenHRow()};
    roku.rows = {Solid("\"q\"", 2, 3, 2, 3, 6)};
    QTemporaryDir dir;
    int k = 0;
    for (VSurvCompElm* e : std::initializer_list<VSurvCompElm*>{&dan, &doryo, &menh, &roku}) {
        SCOPED_TRACE(k);
        ASSERT_EQ(e->Init(&d.man, nullptr), 1);
        if (auto* x = dynamic_cast<VDanBase*>(e)) x->Compute();
        if (auto* x = dynamic_cast<MenHData*>(e)) x->Compute();
        if (auto* x = dynamic_cast<RokuData*>(e)) x->Compute();
        const std::string html = Html(*e, "/tmp/x/fig.png");
        EXPECT_EQ(html.find("<b>"), std::string::npos);
        EXPECT_EQ(html.find("<i>"), std::string::npos);
        const auto read = readers.Read(dir.filePath(QString("r%1.html").arg(k++)), html);
        EXPECT_EQ(read.lintExit, 0) << read.lintErrors;
        EXPECT_EQ(read.lintErrors, "");
        // The totals table: 300 wide for the two totals, 200 for the one.
        EXPECT_NE(html.find(k <= 2 ? "<TABLE width = \"300\"" : "<TABLE width = \"200\""), std::string::npos);
        EXPECT_NE(read.utf8.find(VCp932ToUtf8(e->GetCalcName())), std::string::npos);
        EXPECT_NE(read.utf8.find("fig.png"), std::string::npos);
        EXPECT_EQ(read.utf8.find("/tmp/x"), std::string::npos);
    }
}

// The printed list: a lone subtotal row is left out of the main records (the total line says the
// same), and the total line follows the last main record only.
TEST(AreaSheet, MainRecordsAndTotalLine)
{
    Doc d;
    DoryoData e;
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    e.rows = {DanStation("S0", 0, 10, 2, false), DanStation("S1", 20, 30, 0), DanRow(), DanStation("S2", 0, 5, 5),
              DanStation("S3", 10, 15, 1)};
    e.Compute();
    e.InitListForm(nullptr);
    VCmdCalcPrintListJkn jkn = *d.man.GetCalcPrintListJkn();
    e.HeightToListFormColSize(&jkn, 8.0);
    // Eighths of the row height.
    EXPECT_NEAR(e.GetListFormColSize(0, 0), 20.0, 1e-9);
    EXPECT_NEAR(e.GetListFormColSize(0, 2), 40.0, 1e-9);
    e.SetListFormMainRecCache(0);
    ASSERT_EQ(e.GetListFormMainRecNum(), 4);
    EXPECT_EQ(e.GetListFormMainRecToDataIdx(2), 3);
    EXPECT_EQ(e.GetListFormFooterRecNum(0, 3), 1);
    EXPECT_EQ(e.GetListFormFooterRecNum(0, 2), 0);
    // Section areas: a wide height widens the four height columns together, not the areas.
    DanData dan;
    ASSERT_EQ(dan.Init(&d.man, nullptr), 1);
    dan.rows = {DanStation("A", 0, 1234567.0, 0, false), DanStation("B", 1, 1, 0)};
    dan.Compute();
    dan.InitListForm(nullptr);
    dan.HeightToListFormColSize(&jkn, 8.0);
    // "1234567.000": 11 bytes, (11 + 1) half rows of 8.
    for (int c : {2, 3, 5, 6}) EXPECT_NEAR(dan.GetListFormColSize(0, c), 48.0, 1e-9) << c;
    // The areas by their own texts: B's "617284.000" (10 bytes) in both area columns.
    EXPECT_NEAR(dan.GetListFormColSize(0, 4), 44.0, 1e-9);
    EXPECT_NEAR(dan.GetListFormColSize(0, 7), 44.0, 1e-9);
    EXPECT_NEAR(dan.GetListFormColSize(0, 1), 30.0, 1e-9);
    // Heron: the computed rows, a single subtotal row at the end left out.
    MenHData h;
    ASSERT_EQ(h.Init(&d.man, nullptr), 1);
    h.rows = {Triangle("a", 3, 4, 5), Triangle("b", 1, 2, 5), Triangle("c", 3, 4, 5), MenHRow()};
    h.Compute();
    h.InitListForm(nullptr);
    h.SetListFormMainRecCache(0);
    ASSERT_EQ(h.GetListFormMainRecNum(), 2);
    EXPECT_EQ(h.GetListFormMainRecToDataIdx(1), 2);
    VCBuff pages;
    ASSERT_EQ(h.CreateVGdbRecPrintList(VRect(0, 0, 297, 210), &pages, &jkn), 1);
    EXPECT_GE(pages.GetNum(), 1);
    pages.Clear(1);
}

} // namespace

// The fixed sketches of the four list calculations against the kept records.
TEST(AreaSketches, MakeTheKeptRecords)
{
    Doc d;
    DanData dan;
    DoryoData doryo;
    MenHData heron;
    RokuData roku;
    std::string all;
    for (VSurvCompElm* e : std::initializer_list<VSurvCompElm*>{&dan, &doryo, &heron, &roku}) {
        ASSERT_EQ(e->Init(&d.man, nullptr), 1);
        all += vcalcfigtest::Figures(*e, e->GetCalcName().GetString());
    }
    vcalcfigtest::Check(ALVANE_TEST_DATA, "sketches", all);
}
