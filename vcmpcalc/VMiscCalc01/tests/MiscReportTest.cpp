// The reports of the four calculations: the CSV line by line, the HTML read by libxml2's parser,
// the printed list forms' column widths and the printed sheet as a PDF read by pdftotext.

#include "CMemFile.h"
#include "MiscData.h"
#include "VCBuff.h"
#include "VCmdCalcPrintJkn.h"
#include "VRect.h"
#include "VSurvCompDocFixture.h"
#include "VSurvCompHtmlReaders.h"
#include "VSurvCompSheetPdf.h"
#include "VTextCodec.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Csv(VSurvCompElm& e)
{
    CMemFile f;
    EXPECT_EQ(e.OutputCSV(&f), 1);
    return std::string(f.Bytes().begin(), f.Bytes().end());
}

std::string Html(VSurvCompElm& e, const CString& image = CString())
{
    CMemFile f;
    EXPECT_EQ(e.OutputHtml(&f, image), 1);
    return std::string(f.Bytes().begin(), f.Bytes().end());
}

HensinKRec KRow(const char* name, double base, BYTE flags)
{
    HensinKRec r;
    r.name = name;
    for (int i = 0; i < HENSINK_FIELDS; ++i) r.v[i] = base + i;
    r.flags = flags;
    return r;
}

void FillAll(HensinKData& k, HensinMData& m, KouhoData& p, SuijunData& s)
{
    k.rows = {KRow("P1", 0, MISC_ROW_USED | MISC_ROW_DONE), KRow("X", 0, 0), KRow("P,3", 10, MISC_ROW_USED)};
    HensinMRec t;
    t.name = "T1";
    for (int i = 0; i < HENSINM_FIELDS; ++i) t.v[i] = i;
    t.flags = MISC_ROW_USED | MISC_ROW_DONE;
    HensinMRec u = t;
    u.name = "";
    u.flags = MISC_ROW_USED;
    m.rows = {t, HensinMRec(), u};
    p.rows[KOUHO_A] = {0, "A", 0, 0, 80, KOUHO_ROW_SET};
    p.rows[KOUHO_B] = {0, "B", 100, 0, 60, KOUHO_ROW_SET};
    p.rows[KOUHO_P].name = "P";
    p.CalcStation();
    s.prism = 1.5;
    SuijunRec a, b, c;
    a.name = "A", a.angle = 1.0471975511965976, a.dist = 10, a.elevation = 100, a.flags = MISC_ROW_USED;
    b.name = "B", b.angle = 1.0471975511965976, b.dist = 20, b.flags = MISC_ROW_USED | MISC_ROW_FORE;
    c.name = "B", c.angle = 1.5707963267948966, c.dist = 7, c.flags = MISC_ROW_USED;
    s.rows = {a, SuijunRec(), b, c};
    s.Compute();
}

} // namespace

TEST(MiscReport, Csv)
{
    HensinKData k;
    HensinMData m;
    KouhoData p;
    SuijunData s;
    FillAll(k, m, p, s);
    // Rows not in use are left out; a row not computed has no results (its line ends after what
    // it has); a comma is quoted.
    EXPECT_EQ(Csv(k), "偏心補正計算(器械点)\r\n\r\n"
                      "測点名,観測角A,観測距離A,観測角B,観測距離B,観測角C,偏心角,偏心距離\r\n"
                      "P1,0.000000,1.000,2.000000,3.000,4.000000,5.000000,6.000\r\n"
                      "\"P,3\",10.000000,11.000,12.000000,13.000,14.000000,15.000000,16.000\r\n\r\n"
                      "測点名,補正角A,補正距離A,補正角B,補正距離B,補正角C\r\n"
                      "P1,7.000000,10.000,8.000000,11.000,9.000000\r\n"
                      "\"P,3\"\r\n");
    EXPECT_EQ(Csv(m), "偏心補正計算(目標点)\r\n\r\n"
                      "測点名,観測角,観測距離,偏心角,偏心距離,補正角,補正距離\r\n"
                      "T1,0.000000,1.000,2.000000,3.000,4.000000,5.000\r\n"
                      ",0.000000,1.000,2.000000,3.000\r\n");
    EXPECT_EQ(Csv(p), "後方交会法\r\n\r\n"
                      "A点⇒B点,右\r\n\r\n"
                      ",測点名,X座標,Y座標,距離\r\n"
                      "Ａ点,A,0.000,0.000,80.000\r\n"
                      "Ｂ点,B,100.000,0.000,60.000\r\n"
                      "器械点,P,64.000,48.000\r\n");
    // The stale results of a levelling are not written.
    s.title = "水準1";
    const std::string fresh = Csv(s);
    EXPECT_EQ(fresh, "水準1\r\n\r\n"
                     "プリズム高,1.500\r\n\r\n"
                     "後視点名,前視点名,鉛直角,斜距離,器械高,後視,前視,標高\r\n"
                     "A,,1.047198,10.000,96.500,5.000,,100.000\r\n"
                     ",B,1.047198,20.000,,,10.000,105.000\r\n"
                     "B,,1.570796,7.000,106.500,0.000\r\n");
    s.Invalidate();
    EXPECT_EQ(Csv(s).find("105.000"), std::string::npos);
    EXPECT_NE(Csv(s).find("A,,1.047198,10.000,,,,100.000\r\n"), std::string::npos);
}

TEST(MiscReport, HtmlPassesXmllintAndPrintedSheetsAsPdf)
{
    const VSurvCompHtmlReaders readers;
    if (!readers.Found()) GTEST_SKIP() << readers.Missing();
    VSurvCompDoc d;
    HensinKData k;
    HensinMData m;
    KouhoData p;
    SuijunData s;
    FillAll(k, m, p, s);
    k.title = "<b>偏心</b> & \"1\"";
    QTemporaryDir dir;
    int n = 0;
    const char* const words[] = {"補正距離B", "補正距離", "器械点", "前視点名"};
    for (VMiscCalcElm* e : std::initializer_list<VMiscCalcElm*>{&k, &m, &p, &s}) {
        SCOPED_TRACE(n);
        ASSERT_EQ(e->Init(&d.man, nullptr), 1);
        const std::string html = Html(*e, "/tmp/x/fig.png");
        EXPECT_EQ(html.find("<b>"), std::string::npos);
        const auto read = readers.Read(dir.filePath(QString("r%1.html").arg(n)), html);
        EXPECT_EQ(read.lintExit, 0);
        EXPECT_EQ(read.lintErrors, "");
        EXPECT_NE(read.utf8.find(VCp932ToUtf8(words[n])), std::string::npos);
        EXPECT_NE(read.utf8.find("fig.png"), std::string::npos);

        VCmdCalcPrintListJkn jkn = *d.man.GetCalcPrintListJkn();
        e->InitListForm(nullptr);
        e->HeightToListFormColSize(&jkn, jkn.rowHeight);
        VCBuff pages;
        ASSERT_TRUE(e->CreateVGdbRecPrintList(VRect(0, 0, 297, 210), &pages, &jkn));
        ASSERT_GE(pages.GetNum(), 1);
        const QString pdf = dir.filePath(QString("r%1.pdf").arg(n));
        ASSERT_TRUE(VSurvCompPagesToPdf(d.man.GetDraw(-1), pages, pdf, QPageSize::A4, QPageLayout::Landscape, 210));
        pages.Clear(1);
        QProcess text;
        text.start("pdftotext", {"-layout", pdf, "-"});
        ASSERT_TRUE(text.waitForFinished(30000));
        const std::string got = text.readAllStandardOutput().toStdString();
        EXPECT_NE(got.find(VCp932ToUtf8(words[n])), std::string::npos) << got;
        ++n;
    }
}

// Row height 4: each of the 13 columns of the eccentric station starts at 20 mm.
TEST(MiscReport, ListFormWidths)
{
    VSurvCompDoc d;
    HensinKData k;
    ASSERT_EQ(k.Init(&d.man, nullptr), 1);
    VCmdCalcPrintListJkn jkn = *d.man.GetCalcPrintListJkn();
    k.InitListForm(nullptr);
    k.HeightToListFormColSize(&jkn, 4.0);
    ASSERT_EQ(k.GetListFormNum(), 1);
    ASSERT_EQ(k.GetListFormColNum(0), 13);
    for (int c = 0; c < 13; ++c) EXPECT_NEAR(k.GetListFormColSize(0, c), 20.0, 1e-9) << c;
    // A long name widens its column alone; a long distance the five distance columns together.
    k.rows = {KRow("ABCDEFGHIJKLMNOPQRST", 0, MISC_ROW_USED)};
    k.rows[0].v[HENSINK_DIST_A] = 123456789012.5;
    k.InitListForm(nullptr);
    k.HeightToListFormColSize(&jkn, 4.0);
    EXPECT_NEAR(k.GetListFormColSize(0, 0), 21 * 2.0, 1e-9);
    const double wide = k.GetListFormColSize(0, 2);
    EXPECT_GT(wide, 20.0);
    for (int c : {4, 7, 9, 11}) EXPECT_NEAR(k.GetListFormColSize(0, c), wide, 1e-9) << c;
    // The angle columns stay together, at what their own texts need.
    for (int c : {3, 5, 6, 8, 10, 12}) EXPECT_NEAR(k.GetListFormColSize(0, c), k.GetListFormColSize(0, 1), 1e-9) << c;
    EXPECT_LT(k.GetListFormColSize(0, 1), wide);
}
