// The CSV and HTML reports of the main/sub and two-point transforms and their printed sheets: the
// lines the CSV gives, the HTML tables as libxml2 reads them, and the sheets printed through Qt's
// printer into PDFs whose text pdftotext reads back.

#include "../../../VSurvComp/tests/VSurvCompDocFixture.h"
#include "../../../VSurvComp/tests/VSurvCompHtmlReaders.h"

#include "CMemFile.h"
#include "VCBuff.h"
#include "VCmdCalcPrintJkn.h"
#include "VRect.h"
#include "VTextCodec.h"
#include "ZCoordSheetText.h"
#include "ZCoordTestData.h"
#include "ZMat3Data.h"
#include "ZMatData.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

using namespace zcoordtest;

namespace {

// The length is passed explicitly, so a zero byte in the file would not cut the text short.
std::string Bytes(CMemFile& f)
{
    const std::vector<BYTE>& b = f.Bytes();
    return std::string(reinterpret_cast<const char*>(b.data()), b.size());
}

// Splits at LF and drops one CR before it. Blank separator lines stay as empty entries, while the
// line end closing the file adds none, so the line counts the tests expect are exact.
std::vector<std::string> CsvLines(ZPairData& e)
{
    CMemFile f;
    // EXPECT rather than ASSERT: gtest's fatal assertions return without a value, which a function
    // returning a vector cannot do.
    EXPECT_EQ(e.OutputCSV(&f), 1);
    std::vector<std::string> out;
    std::string line;
    std::istringstream in(Bytes(f));
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(line);
    }
    return out;
}

std::string Html(ZPairData& e)
{
    CMemFile f;
    EXPECT_EQ(e.OutputHtml(&f, CString()), 1);
    return Bytes(f);
}

// Expected numbers go through the element's own formatter, so the tests pin which value stands in
// which column, not how many decimals it has.
std::string Z(ZPairData& e, double v) { return e.ZText(v).GetString(); }

// The search resumes one character after each hit, so overlapping matches count too: "aa" occurs
// twice in "aaa".
size_t Count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

} // namespace

// Three rows cover the three cases of a report line: computed, not in use, and in use without a
// target.
TEST(ZMatReport, MainSubCsvAndHtml)
{
    VSurvCompDoc d;
    ZMat2Data e;
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    e.m_X0 = 100;
    e.m_Y0 = 200;
    // The comma in the name makes the CSV writer quote the field.
    AddPt(e.m_PtList, "A,1", 10, 0, "B1");
    AddPt(e.m_PtList, "gone", 1, 1, "", 0);
    AddPt(e.m_PtList, "A3", 5, 5, "B3");
    ASSERT_EQ(e.Compute(nullptr), 1);
    e.m_PtList.Get(2)->flags = ZPTPAIR_GIVEN; // typed after 計算: no target
    const std::vector<std::string> l = CsvLines(e);
    // Title, blank, parameter heading, values, blank, point heading and the two rows in use.
    // ASSERT, because the indexing below would run past the end of a shorter list.
    ASSERT_EQ(l.size(), 8u);
    EXPECT_EQ(l[0], "座標変換(副→主)");
    EXPECT_EQ(l[1], "");
    EXPECT_EQ(l[2], "原点X座標,原点Y座標,回転角");
    EXPECT_EQ(l[3], Z(e, 100) + "," + Z(e, 200) + "," + e.AText(0).GetString());
    EXPECT_EQ(l[4], "");
    EXPECT_EQ(l[5], "元測点名,元X座標,元Y座標,先測点名,先X座標,先Y座標");
    // The angle is still 0, so sub to main only adds the origin: 10 + 100 = 110 and 0 + 200 = 200.
    EXPECT_EQ(l[6], "\"A,1\"," + Z(e, 10) + "," + Z(e, 0) + ",B1," + Z(e, 110) + "," + Z(e, 200));
    // The line stops after the source columns, with no trailing commas: without the computed flag
    // even the typed target name B3 is left out.
    EXPECT_EQ(l[7], "A3," + Z(e, 5) + "," + Z(e, 5));

    ZMat1Data empty;
    ASSERT_EQ(empty.Init(&d.man, nullptr), 1);
    const std::vector<std::string> n = CsvLines(empty);
    ASSERT_EQ(n.size(), 6u);
    EXPECT_EQ(n[0], "座標変換(主→副)");
    EXPECT_EQ(n[5], "元測点名,元X座標,元Y座標,先測点名,先X座標,先Y座標");

    const std::string page = Html(e);
    EXPECT_NE(page.find("width = \"" + std::to_string(5 * 140) + "\""), std::string::npos);
    EXPECT_NE(page.find(">3<"), std::string::npos); // the third row keeps its number
    // The unused second row is skipped without renumbering. The angle brackets keep digits inside
    // coordinates from matching.
    EXPECT_EQ(page.find(">2<"), std::string::npos);
    VSurvCompHtmlReaders readers;
    ASSERT_TRUE(readers.Found()) << VSurvCompHtmlReaders::Missing();
    QTemporaryDir dir;
    // Markup characters in a name must come out escaped, or the parser would take the name for a
    // tag. The page is written anew here because the earlier string holds the old name.
    e.m_PtList.Get(0)->name[0] = "<A&1>";
    const VSurvCompHtmlReaders::Reading r = readers.Read(dir.filePath("m.html"), Html(e));
    EXPECT_EQ(r.lintExit, 0) << r.lintErrors;
    EXPECT_NE(r.utf8.find("&lt;A&amp;1&gt;"), std::string::npos);
    // The literals are CP932 and the reader's text is UTF-8, so Japanese text is converted before
    // the search.
    EXPECT_NE(r.utf8.find(VCp932ToUtf8("原点X座標")), std::string::npos);
}

// The scale is in the CSV and not in the page's parameter table; the control rows are always
// there, empty ones too.
TEST(ZMatReport, TwoPointCsvAndHtml)
{
    VSurvCompDoc d;
    ZMat3Data e;
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    const std::vector<std::string> l = CsvLines(e);
    // Four more lines than an empty main/sub report: two control rows, a separator and a second
    // point heading.
    ASSERT_EQ(l.size(), 10u);
    EXPECT_EQ(l[0], "座標変換(２点)");
    EXPECT_EQ(l[2], "原点X座標,原点Y座標,回転角,倍率");
    EXPECT_EQ(l[3], Z(e, 0) + "," + Z(e, 0) + "," + e.AText(0).GetString() + "," + e.DText(1).GetString());
    EXPECT_EQ(l[5], "元測点名,元X座標,元Y座標,先測点名,先X座標,先Y座標");
    // Starts with a comma because the name before it is empty; two of these joined by a comma make
    // one full control row.
    const std::string zeros = "," + Z(e, 0) + "," + Z(e, 0);
    EXPECT_EQ(l[6], zeros + "," + zeros); // empty names, zero coordinates
    EXPECT_EQ(l[7], zeros + "," + zeros);
    EXPECT_EQ(l[9], "元測点名,元X座標,元Y座標,先測点名,先X座標,先Y座標");

    // A name given to the element replaces the built-in title on the first CSV line.
    e.m_Name = "現場";
    e.Base(0)->name[0] = "K1";
    // The control sources (0, 0) and (100, 0) go to (1000, 2000) and (1000, 2100): scale 1 and a
    // quarter turn. P at (50, 10) therefore lands on (1000 - 10, 2000 + 50) = (990, 2050).
    e.Base(1)->X[0] = 100;
    e.Base(0)->X[1] = 1000;
    e.Base(0)->Y[1] = 2000;
    e.Base(1)->X[1] = 1000;
    e.Base(1)->Y[1] = 2100;
    AddPt(e.m_PtList, "P", 50, 10, "Q");
    ASSERT_EQ(e.Compute(nullptr), 1);
    const std::vector<std::string> c = CsvLines(e);
    ASSERT_EQ(c.size(), 11u);
    EXPECT_EQ(c[0], "現場");
    EXPECT_EQ(c[6].rfind("K1,", 0), 0u);
    EXPECT_EQ(c[10], "P," + Z(e, 50) + "," + Z(e, 10) + ",Q," + Z(e, 990) + "," + Z(e, 2050));

    const std::string page = Html(e);
    EXPECT_EQ(page.find("倍率"), std::string::npos);
    // One heading for the control points and one for the converted points.
    EXPECT_EQ(Count(page, "元測点名"), 2u);
    VSurvCompHtmlReaders readers;
    ASSERT_TRUE(readers.Found()) << VSurvCompHtmlReaders::Missing();
    QTemporaryDir dir;
    const VSurvCompHtmlReaders::Reading r = readers.Read(dir.filePath("t.html"), page);
    EXPECT_EQ(r.lintExit, 0) << r.lintErrors;
    EXPECT_NE(r.utf8.find(VCp932ToUtf8("回転角")), std::string::npos);
}

// The printed sheets: the titles, the parameter line and the points as the PDF holds them.
TEST(ZMatReport, SheetsPrintThroughQtsPrinter)
{
    VSurvCompDoc d;
    QDir().mkpath("screenshots");
    ZMat1Data m;
    ASSERT_EQ(m.Init(&d.man, nullptr), 1);
    m.m_X0 = 100;
    m.m_Y0 = 200;
    // With a quarter turn about (100, 200), MP1 at (100, 210) becomes (10, 0); the 10 is looked
    // for on the sheet below.
    m.m_Angle = std::acos(-1.0) / 2;
    AddPt(m.m_PtList, "MP1", 100, 210, "SP1");
    AddPt(m.m_PtList, "MP2", 110, 200, "SP2");
    ASSERT_EQ(m.Compute(nullptr), 1);
    ZMat3Data t;
    ASSERT_EQ(t.Init(&d.man, nullptr), 1);
    t.Base(0)->name[0] = "KS1";
    t.Base(0)->name[1] = "KT1";
    t.Base(1)->X[0] = 100;
    t.Base(0)->X[1] = 1000;
    t.Base(0)->Y[1] = 2000;
    t.Base(1)->X[1] = 1000;
    t.Base(1)->Y[1] = 2100;
    AddPt(t.m_PtList, "TP1", 50, 10, "TQ1");
    ASSERT_EQ(t.Compute(nullptr), 1);

    ASSERT_EQ(m.InitListForm(nullptr), 1);
    ASSERT_EQ(m.GetListFormNum(), 2);
    // A copy, so the sizing works on local settings and not on the document's own, which the
    // sheets below are printed with.
    VCmdCalcPrintListJkn jkn = *d.man.GetCalcPrintListJkn();
    m.HeightToListFormColSize(&jkn, 4.0);
    EXPECT_DOUBLE_EQ(m.GetListFormColSize(0, 0), 5.0);
    EXPECT_DOUBLE_EQ(m.GetListFormColSize(1, 3), 10.0);
    ASSERT_EQ(t.InitListForm(nullptr), 1);
    ASSERT_EQ(t.GetListFormNum(), 3);

    const std::string ms = ZCoordSheetText(m, d.man, QDir("screenshots").absoluteFilePath("VCoordCalc_sheet_210.pdf"));
    // Stops here when no text came back, since each search below would then fail without showing
    // the cause.
    ASSERT_FALSE(ms.empty()) << "pdftotext gave nothing";
    for (const char* want : {"座標変換(主→副)", "X0=", "回転角=", "MP1", "SP2", "-->"})
        EXPECT_NE(ms.find(VCp932ToUtf8(want)), std::string::npos) << want << "\n" << ms;
    EXPECT_NE(ms.find(Z(m, 10)), std::string::npos);
    const std::string ts = ZCoordSheetText(t, d.man, QDir("screenshots").absoluteFilePath("VCoordCalc_sheet_212.pdf"));
    for (const char* want : {"座標変換(２点)", "倍率=", "KS1", "KT1", "TP1", "TQ1"})
        EXPECT_NE(ts.find(VCp932ToUtf8(want)), std::string::npos) << want << "\n" << ts;
    // The target of TP1, from the same control points and source as in the CSV test above.
    EXPECT_NE(ts.find(Z(t, 990)), std::string::npos);
    EXPECT_NE(ts.find(Z(t, 2050)), std::string::npos);
}
