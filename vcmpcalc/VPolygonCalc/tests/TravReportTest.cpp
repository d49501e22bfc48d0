// The traverse exports: CSV bytes as a surveyor's spreadsheet reads them, the HTML report through
// a real parser, and failures of the file underneath.

#include "TravReportText.h"
#include "TravTestData.h"

#include "CMemFile.h"
#include "VCmdCalcOutputHtml.h"
#include "VSurvCompHtmlReaders.h"
#include "VTextCodec.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

using namespace travtest;
using travreport::Csv;
using travreport::Html;

namespace {

// A memory file that refuses every write after the first n.
class FailingFile : public CMemFile {
public:
    explicit FailingFile(int writes) : m_left(writes) {}
    void Write(const void* p, UINT n) override
    {
        if (m_left-- <= 0) throw CFileException(CFileException::diskFull, 0);
        CMemFile::Write(p, n);
    }

private:
    int m_left;
};

std::string S(const char* cp932) { return std::string(cp932); }

} // namespace

// The closed square as computed, every value in the document's display form; the empty last row
// writes nothing; the backsight known by coordinates has no 方向角.
TEST(TravReport, ClosedCsvBytes)
{
    VSurvCompDoc d;
    TravCData e;
    Square(e);
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    ASSERT_EQ(e.ReCalc(), VTRAV_OK);
    e.Rec(3)->flags &= static_cast<BYTE>(~TRAVOBS_CALC); // one row as if edited since
    const std::string want = S("街区1\r\n\r\n"
                               "観測精度,1/10001.000\r\n\r\n"
                               "観測方向,左回り\r\n\r\n"
                               ",測点名,X座標,Y座標,方向角\r\n"
                               "後視点,B1,-100.000,0.000\r\n"
                               "基準点,K1,0.000,0.000,180.0000\r\n"
                               "\r\n"
                               "測点名,水平角,距離,X座標,Y座標,方向角\r\n"
                               "K1,90.0000,100.000,0.000,0.000,90.0000\r\n"
                               "P1,90.0000,100.000,0.010,100.000,0.0000\r\n"
                               "P2,90.0000,100.000,100.020,100.000,270.0000\r\n"
                               "P3,90.0000,100.040\r\n");
    EXPECT_EQ(Csv(e), want);
}

// Connecting: four known points with their 方向角, no turn direction; a name with a comma is
// quoted so the line keeps its fields. Open: a side shot's name under 放射点, no precision.
TEST(TravReport, ConnectingAndOpenCsvBytes)
{
    VSurvCompDoc d;
    TravJData j;
    Line(j);
    j.known[2].flags = 0; // the foresight by direction only
    j.Rec(1)->name = "Q,1";
    ASSERT_EQ(j.Init(&d.man, nullptr), 1);
    ASSERT_EQ(j.ReCalc(), VTRAV_OK);
    const std::string link = S("路線\r\n\r\n"
                               "観測精度,1/10001.000\r\n\r\n"
                               ",測点名,X座標,Y座標,方向角\r\n"
                               "後視点,B1,-10.000,0.000,180.0000\r\n"
                               "基準点,K1,0.000,0.000,0.0000\r\n"
                               "視準点,B2,,,0.0000\r\n"
                               "結合点,K2,200.000,0.000,0.0000\r\n"
                               "\r\n"
                               "測点名,水平角,距離,X座標,Y座標,方向角\r\n"
                               "K1,180.0000,100.000,0.000,0.000,0.0000\r\n"
                               "\"Q,1\",180.0000,100.020,99.990,0.000,0.0000\r\n"
                               "K2,180.0000,0.000,200.000,0.000,0.0000\r\n");
    EXPECT_EQ(Csv(j), link);

    TravOData o;
    Radial(o);
    o.name.Empty();
    ASSERT_EQ(o.Init(&d.man, nullptr), 1);
    ASSERT_EQ(o.ReCalc(), VTRAV_OK);
    const std::string open = S("開放トラバース\r\n\r\n"
                               ",測点名,X座標,Y座標,方向角\r\n"
                               "後視点,B1,,,180.0000\r\n"
                               "基準点,K1,0.000,0.000\r\n"
                               "\r\n"
                               "開放点,放射点,水平角,距離,X座標,Y座標,方向角\r\n"
                               "T1,,180.0000,100.000,100.000,0.000,0.0000\r\n"
                               ",S1,90.0000,10.000,100.000,-10.000,270.0000\r\n"
                               "T2,,180.0000,50.000,150.000,0.000,0.0000\r\n");
    EXPECT_EQ(Csv(o), open);
}

// Never computed: the stored 0 written as a distance and the rows in three fields. An exact
// closure that was computed shows 1/∞. A write failing midway gives 0 and keeps what was written.
TEST(TravReport, CsvPrecisionAndFailedWrite)
{
    VSurvCompDoc d;
    TravCData e;
    Square(e);
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    std::string never = Csv(e);
    EXPECT_NE(never.find(S("観測精度,1/0.000\r\n")), std::string::npos);
    EXPECT_NE(never.find(S("P3,90.0000,100.040\r\n")), std::string::npos);

    e.Rec(3)->dist = 100.0;
    ASSERT_EQ(e.ReCalc(), VTRAV_OK);
    EXPECT_EQ(e.precision, 0.0);
    EXPECT_NE(Csv(e).find(S("観測精度,1/∞\r\n")), std::string::npos);

    for (int writes : {0, 2, 5, 9}) {
        SCOPED_TRACE(writes);
        FailingFile f(writes);
        EXPECT_EQ(e.OutputCSV(&f), 0);
        const std::string got(f.Bytes().begin(), f.Bytes().end());
        EXPECT_EQ(got, Csv(e).substr(0, got.size()));
    }
}

// The closed report's tables as the builder writes them: precision and turn direction, the
// known points (a shaded cell after a backsight known by coordinates), the observations with
// their list positions; the empty row is left out; the image by its file name alone.
TEST(TravReport, ClosedHtmlTables)
{
    VSurvCompDoc d;
    TravCData e;
    Square(e);
    e.name.Empty();
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    ASSERT_EQ(e.ReCalc(), VTRAV_OK);
    e.Rec(1)->flags = TRAVOBS_INPUT; // entered, not computed
    const std::string html = Html(e, "/tmp/some/dir/fig01.png");
    auto count = [&](const std::string& s) {
        int n = 0;
        for (size_t at = html.find(s); at != std::string::npos; at = html.find(s, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count(S("<TITLE>閉合トラバース</TITLE>")), 1);
    EXPECT_EQ(count(S("閉合トラバース")), 2);
    EXPECT_EQ(count("<TABLE"), 3);
    EXPECT_EQ(count("<TR"), 2 + 3 + 5);
    EXPECT_EQ(count("</TR>"), 2 + 3 + 5);
    EXPECT_EQ(count("bgcolor = \"#e6e6e6\""), 1); // the closed backsight's 方向角
    EXPECT_EQ(count("align = \"center\" bgcolor = \"#ffffff\" text = \"#000000\"><BR></TD>"), 3); // uncomputed row
    EXPECT_EQ(count("src = \"fig01.png\""), 1);
    EXPECT_EQ(count("/tmp/some"), 0);
    EXPECT_NE(html.find(S("左回り")), std::string::npos);
    EXPECT_EQ(html.find(">5<"), std::string::npos); // the empty row's position
}

// Every report is well-formed HTML to a real parser and decodes as Shift_JIS, whatever the
// names hold.
TEST(TravReport, HtmlPassesXmllint)
{
    const VSurvCompHtmlReaders readers;
    if (!readers.Found()) GTEST_SKIP() << readers.Missing();
    VSurvCompDoc d;
    TravCData c;
    Square(c);
    c.name = "<b>街区</b> & \"№1\"";
    c.Rec(2)->name = "P<2>";
    TravJData j;
    Line(j);
    TravOData o;
    Radial(o);
    QTemporaryDir dir;
    int k = 0;
    for (VTravData* e : std::initializer_list<VTravData*>{&c, &j, &o}) {
        SCOPED_TRACE(k);
        ASSERT_EQ(e->Init(&d.man, nullptr), 1);
        e->ReCalc();
        const std::string html = Html(*e, "fig.png");
        EXPECT_EQ(html.find("<b>"), std::string::npos);
        const auto read = readers.Read(dir.filePath(QString("r%1.html").arg(k++)), html);
        EXPECT_EQ(read.lintExit, 0);
        EXPECT_EQ(read.lintErrors, "");
        EXPECT_EQ(read.convExit, 0) << read.convErrors;
        EXPECT_NE(read.utf8.find(VCp932ToUtf8("方向角")), std::string::npos);
    }
}

// The connecting report's precision table stands alone; the open report has none and shows a
// side shot under 放射点 with the 開放点 cell empty.
TEST(TravReport, ConnectingAndOpenHtmlDifferences)
{
    VSurvCompDoc d;
    TravJData j;
    Line(j);
    ASSERT_EQ(j.Init(&d.man, nullptr), 1);
    const std::string link = Html(j);
    EXPECT_EQ(link.find(S("観測方向")), std::string::npos);
    EXPECT_NE(link.find(S("結合点")), std::string::npos);
    CString w;
    w.Format("<TABLE width = \"%u\"", VCOutputHtmlGetWidth(6));
    EXPECT_NE(link.find(travtest::Text(w)), std::string::npos);

    TravOData o;
    Radial(o);
    ASSERT_EQ(o.Init(&d.man, nullptr), 1);
    ASSERT_EQ(o.ReCalc(), VTRAV_OK);
    const std::string open = Html(o);
    EXPECT_EQ(open.find(S("観測精度")), std::string::npos);
    EXPECT_NE(open.find(S("放射点")), std::string::npos);
    const size_t side = open.find(">S1<");
    ASSERT_NE(side, std::string::npos);
    // The cell before the side shot's name is the empty 開放点 cell.
    const size_t prevCell = open.rfind("<TD", side - 1);
    const size_t emptyCell = open.rfind("<TD", prevCell - 1);
    EXPECT_NE(open.substr(emptyCell, prevCell - emptyCell).find("><BR></TD>"), std::string::npos);
}
