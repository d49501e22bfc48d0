// The reports of the four calculations: the CSV line by line, the HTML read by libxml2's parser,
// the printed list forms' column widths and the printed sheet as a PDF read by pdftotext.

#include "CMemFile.h"
#include "MiscData.h"
#include "MiscTri.h"
#include "VCBuff.h"
#include "VCalcFigRecords.h"
#include "VCmdCalcPrintJkn.h"
#include "VRect.h"
#include "VSurvCompDocFixture.h"
#include "VSurvCompHtmlReaders.h"
#include "VSurvCompSheetPdf.h"
#include "VTextCodec.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// Returns the raw bytes written, so the comparisons also cover the line ends and the text
// encoding.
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

// Each value is the base plus its field index, so a printed number tells which field it came from:
// with base 10, 13.000 is field 3. Nothing is solved here; the flags alone decide whether the
// report shows results.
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
    // Three cases in one list: a computed row, a row with values but not in use, and a row in use
    // but not computed whose name needs quoting.
    k.rows = {KRow("P1", 0, MISC_ROW_USED | MISC_ROW_DONE), KRow("X", 0, 0), KRow("P,3", 10, MISC_ROW_USED)};
    HensinMRec t;
    t.name = "T1";
    for (int i = 0; i < HENSINM_FIELDS; ++i) t.v[i] = i;
    t.flags = MISC_ROW_USED | MISC_ROW_DONE;
    HensinMRec u = t;
    // The same values as T1 but without the done mark or a name, so its stale results have to stay
    // out of the report.
    u.name = "";
    u.flags = MISC_ROW_USED;
    m.rows = {t, HensinMRec(), u};
    p.rows[KOUHO_A] = {0, "A", 0, 0, 80, KOUHO_ROW_SET};
    p.rows[KOUHO_B] = {0, "B", 100, 0, 60, KOUHO_ROW_SET};
    p.rows[KOUHO_P].name = "P";
    // Needs A and B set first. With legs 80 and 60 over a base of 100 the station comes out at
    // (64, 48), on the right of A to B.
    p.CalcStation();
    s.prism = 1.5;
    SuijunRec a, b, c;
    // The angle is 60° in radians, counted from the vertical, so a distance of 10 gives a
    // backsight of 5. The height is then 100 + 1.5 - 5 = 96.5.
    a.name = "A", a.angle = 1.0471975511965976, a.dist = 10, a.elevation = 100, a.flags = MISC_ROW_USED;
    // The foresight is 20 · cos 60° = 10, so B gets 96.5 + 10 - 1.5 = 105. The next backsight is
    // also named B and starts from there; at 90° it adds nothing, and its height is 106.5.
    b.name = "B", b.angle = 1.0471975511965976, b.dist = 20, b.flags = MISC_ROW_USED | MISC_ROW_FORE;
    c.name = "B", c.angle = 1.5707963267948966, c.dist = 7, c.flags = MISC_ROW_USED;
    s.rows = {a, SuijunRec(), b, c};
    // The prism height and the rows must be in place before this, as they enter each height and
    // elevation.
    s.Compute();
}

} // namespace

// Without a title the report is headed by the name of the calculation; a title, as given to the
// levelling, takes its place.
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
    // The result columns follow the inputs on the same line here, so the row not computed stops
    // after its fourth value. Its empty name still leaves the leading comma.
    EXPECT_EQ(Csv(m), "偏心補正計算(目標点)\r\n\r\n"
                      "測点名,観測角,観測距離,偏心角,偏心距離,補正角,補正距離\r\n"
                      "T1,0.000000,1.000,2.000000,3.000,4.000000,5.000\r\n"
                      ",0.000000,1.000,2.000000,3.000\r\n");
    // The station has no distance of its own, so its line ends after the coordinates.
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
                     "B,,1.570796,7.000,106.500,0.000,\r\n");
    s.Invalidate();
    // 105.000 was the computed elevation of B. The 100.000 of the first row was given by the user
    // of the element and not computed, so it survives while height and backsight go blank.
    EXPECT_EQ(Csv(s).find("105.000"), std::string::npos);
    EXPECT_NE(Csv(s).find("A,,1.047198,10.000,,,,100.000\r\n"), std::string::npos);
}

TEST(MiscReport, HtmlPassesXmllintAndPrintedSheetsAsPdf)
{
    const VSurvCompHtmlReaders readers;
    if (!readers.Found()) GTEST_SKIP() << readers.Missing();
    // Declared before the elements, which are given a pointer to its manager, so it is destroyed
    // after them.
    VSurvCompDoc d;
    HensinKData k;
    HensinMData m;
    KouhoData p;
    SuijunData s;
    FillAll(k, m, p, s);
    // Markup characters in the title show whether the HTML writer escapes them; the raw tag must
    // not turn up in the output.
    k.title = "<b>偏心</b> & \"1\"";
    QTemporaryDir dir;
    int n = 0;
    // One word for each element, in the order of the loop below and picked by n. It is looked for
    // in both the HTML and the PDF text.
    const char* const words[] = {"補正距離B", "補正距離", "器械点", "前視点名"};
    for (VSurvCompElm* e : std::initializer_list<VSurvCompElm*>{&k, &m, &p, &s}) {
        SCOPED_TRACE(n);
        ASSERT_EQ(e->Init(&d.man, nullptr), 1);
        const std::string html = Html(*e, "/tmp/x/fig.png");
        EXPECT_EQ(html.find("<b>"), std::string::npos);
        const auto read = readers.Read(dir.filePath(QString("r%1.html").arg(n)), html);
        EXPECT_EQ(read.lintExit, 0);
        EXPECT_EQ(read.lintErrors, "");
        EXPECT_NE(read.utf8.find(VCp932ToUtf8(words[n])), std::string::npos);
        EXPECT_NE(read.utf8.find("fig.png"), std::string::npos);

        // A copy, so the sizing below works on settings of its own. The form is set up first, then
        // its columns are sized, and only then are the pages made from it.
        VCmdCalcPrintListJkn jkn = *d.man.GetCalcPrintListJkn();
        e->InitListForm(nullptr);
        e->HeightToListFormColSize(&jkn, jkn.rowHeight);
        VCBuff pages;
        // 297 by 210 is A4 landscape in millimetres and matches the page size and height given to
        // the PDF writer.
        ASSERT_TRUE(e->CreateVGdbRecPrintList(VRect(0, 0, 297, 210), &pages, &jkn));
        ASSERT_GE(pages.GetNum(), 1);
        const QString pdf = dir.filePath(QString("r%1.pdf").arg(n));
        ASSERT_TRUE(VSurvCompPagesToPdf(d.man.GetDraw(-1), pages, pdf, QPageSize::A4, QPageLayout::Landscape, 210));
        // The records are released only after the PDF has been written from them.
        pages.Clear(1);
        QProcess text;
        // The final dash sends the text to standard output, which is read once the process has
        // finished.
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
    // Column 2 is the first distance. A value this long needs more than the 20 mm the columns
    // start with.
    k.rows[0].v[HENSINK_DIST_A] = 123456789012.5;
    k.InitListForm(nullptr);
    k.HeightToListFormColSize(&jkn, 4.0);
    // The name has 20 bytes; one more for space, times half the row height of 4, gives 42.
    EXPECT_NEAR(k.GetListFormColSize(0, 0), 21 * 2.0, 1e-9);
    const double wide = k.GetListFormColSize(0, 2);
    EXPECT_GT(wide, 20.0);
    // Columns 2, 4, 7, 9 and 11 hold distances. They share the widest need, so one long value
    // widens the other four too.
    for (int c : {4, 7, 9, 11}) EXPECT_NEAR(k.GetListFormColSize(0, c), wide, 1e-9) << c;
    // The angle columns stay together, at what their own texts need.
    for (int c : {3, 5, 6, 8, 10, 12}) EXPECT_NEAR(k.GetListFormColSize(0, c), k.GetListFormColSize(0, 1), 1e-9) << c;
    EXPECT_LT(k.GetListFormColSize(0, 1), wide);
}

namespace {

// Solved triangles of each mode, an unsolved one of each, a subtotal, an empty row, one left
// unsolved subtotal.
void Triangles(TriData& t)
{
    // Fills just the parts handed in. Angle A is not among them, since none of the three modes
    // starts from it.
    auto row = [](BYTE mode, const char* name, double a, double b, double c, double aB, double aC) {
        TriRec r;
        r.mode = mode, r.name = name, r.sideA = a, r.sideB = b, r.sideC = c, r.angB = aB, r.angC = aC;
        r.flags = MISC_ROW_USED;
        return r;
    };
    TriRec sub;
    sub.mode = TRI_SUBTOTAL;
    sub.flags = MISC_ROW_USED;
    // The empty TriRec() after T,2 does not stay empty: Compute turns it into a subtotal, printed
    // as 6.421.
    t.rows = {row(TRI_SSS, "T1", 3, 4, 5, 0, 0), row(TRI_SAS, "T,2", 1, 1, 0, 0, 1), TriRec(),
              row(TRI_ASA, "T3", 2, 0, 0, 0.5, 0.75), sub};
    // Must run before the rows below are added. Those stay unsolved on purpose, so the reports
    // have rows of each mode with nothing but their known parts.
    t.Compute();
    // Sides 1, 1 and 3 could not close to a triangle in any case.
    t.rows.push_back(row(TRI_SSS, "U1", 1, 1, 3, 0, 0));
    t.rows.push_back(row(TRI_SAS, "U2", 1, 2, 0, 0, 0.5));
    t.rows.push_back(row(TRI_ASA, "U3", 2, 0, 0, 0.25, 0.5));
    t.rows.push_back(sub);
}

} // namespace

TEST(TriReport, CsvShowsKnownPartsOfUnsolvedRowsAndSubtotals)
{
    TriData t;
    Triangles(t);
    const std::string csv = Csv(t);
    // T1 has area 6 and T,2 has sin(1) / 2 = 0.421, so the first subtotal is 6.421. The second
    // starts again from zero and holds T3 alone, 0.689. The total in the head, 7.109, counts each
    // triangle once and no subtotal.
    EXPECT_EQ(csv.substr(0, csv.find("U1")), "三角形の解法\r\n\r\n"
                                             "面積,7.109\r\n\r\n"
                                             "区分,辺A,辺B,辺C,角A,角B,角C,面積\r\n"
                                             "T1,3.000,4.000,5.000,0.643501,0.927295,1.570796,6.000\r\n"
                                             "\"T,2\",1.000,1.000,0.959,1.070796,1.070796,1.000000,0.421\r\n"
                                             ",,,,,,計,6.421\r\n"
                                             "T3,2.000,1.010,1.437,1.891593,0.500000,0.750000,0.689\r\n"
                                             ",,,,,,計,0.689\r\n");
    // An unsolved row keeps its known parts in their own columns: three sides, two sides and the
    // angle between them, or one side and the angles at its ends. The unsolved subtotal leaves an
    // empty line.
    EXPECT_EQ(csv.substr(csv.find("U1")), "U1,1.000,1.000,3.000\r\n"
                                          "U2,1.000,2.000,,,,0.500000\r\n"
                                          "U3,2.000,,,,0.250000,0.500000\r\n"
                                          "\r\n");
}

// A row not in use (inserted empty, its mode alone) writes nothing: rows 1 and 3 in use and row 2
// empty give two CSV lines and the HTML rows numbered 1 and 3.
TEST(TriReport, RowsNotInUseWriteNothing)
{
    VSurvCompDoc d;
    TriData t;
    ASSERT_EQ(t.Init(&d.man, nullptr), 1);
    TriRec used;
    used.sideA = 3, used.sideB = 4, used.sideC = 5, used.flags = MISC_ROW_USED;
    used.name = "T1";
    TriRec inserted;
    // Setting the mode does not put the row in use; that takes MISC_ROW_USED. Compute is not
    // called here, so the row is not made a subtotal either.
    inserted.mode = TRI_SAS;
    t.rows = {used, inserted, used};
    t.rows[2].name = "T3";
    const std::string csv = Csv(t);
    EXPECT_EQ(csv.substr(csv.find("区分")), "区分,辺A,辺B,辺C,角A,角B,角C,面積\r\n"
                                            "T1,3.000,4.000,5.000\r\n"
                                            "T3,3.000,4.000,5.000\r\n");
    const std::string html = Html(t);
    // The cell's full opening tag and the closing part after the number make sure that a cell
    // holding just the row number is matched, and not a digit within a length such as 3.000.
    const std::string cell = "<TD valign = \"middle\" align = \"right\" bgcolor = \"#ffffff\" text = \"#000000\">";
    EXPECT_NE(html.find(cell + "1<BR></TD>"), std::string::npos);
    EXPECT_EQ(html.find(cell + "2<BR></TD>"), std::string::npos);
    EXPECT_NE(html.find(cell + "3<BR></TD>"), std::string::npos);
}

TEST(TriReport, HtmlPassesXmllintAndPrintedSheetAsPdf)
{
    const VSurvCompHtmlReaders readers;
    if (!readers.Found()) GTEST_SKIP() << readers.Missing();
    VSurvCompDoc d;
    TriData t;
    Triangles(t);
    t.title = "<i>三角</i> & 1";
    ASSERT_EQ(t.Init(&d.man, nullptr), 1);
    QTemporaryDir dir;
    const std::string html = Html(t);
    EXPECT_EQ(html.find("<i>"), std::string::npos);
    const auto read = readers.Read(dir.filePath("t.html"), html);
    EXPECT_EQ(read.lintExit, 0);
    EXPECT_EQ(read.lintErrors, "");
    // The mode has a column of its own in the HTML, which the CSV does not have.
    for (const char* w : {"２角夾辺", "モード", "計", "T3"})
        EXPECT_NE(read.utf8.find(VCp932ToUtf8(w)), std::string::npos) << w;

    VCmdCalcPrintListJkn jkn = *d.man.GetCalcPrintListJkn();
    t.InitListForm(nullptr);
    t.HeightToListFormColSize(&jkn, jkn.rowHeight);
    VCBuff pages;
    ASSERT_TRUE(t.CreateVGdbRecPrintList(VRect(0, 0, 297, 210), &pages, &jkn));
    const QString pdf = dir.filePath("t.pdf");
    ASSERT_TRUE(VSurvCompPagesToPdf(d.man.GetDraw(-1), pages, pdf, QPageSize::A4, QPageLayout::Landscape, 210));
    pages.Clear(1);
    QProcess text;
    text.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    const std::string got = text.readAllStandardOutput().toStdString();
    // The subtotal, the total line and an unsolved row all have to reach the paper.
    for (const char* w : {"小 計", "合 計", "U3", "7.109"})
        EXPECT_NE(got.find(VCp932ToUtf8(w)), std::string::npos) << w << got;
}

// A single subtotal that ends the list is left out of the printed rows (the total line says the
// same); two are both printed. A 20-byte 区分 at row height 4 widens its column to 42.
TEST(TriReport, PrintedRows)
{
    VSurvCompDoc d;
    TriData t;
    ASSERT_EQ(t.Init(&d.man, nullptr), 1);
    TriRec r;
    r.sideA = 3, r.sideB = 4, r.sideC = 5, r.flags = MISC_ROW_USED;
    r.name = "ABCDEFGHIJKLMNOPQRST";
    // The trailing empty row becomes a subtotal over both triangles in Compute, so three rows are
    // held and two are printed.
    t.rows = {r, r, TriRec()};
    t.Compute();
    int* rows = nullptr;
    EXPECT_EQ(t.SetListFormMainRecCacheData(0, &rows), 2);
    // The array is handed over to the caller, who frees it after each call.
    delete[] rows;
    // Here each triangle has its own subtotal, so the last one no longer repeats the total and all
    // four rows are printed.
    t.rows = {r, TriRec(), r, TriRec()};
    t.Compute();
    t.InitListForm(nullptr);
    EXPECT_EQ(t.SetListFormMainRecCacheData(0, &rows), 4);
    delete[] rows;
    VCmdCalcPrintListJkn jkn = *d.man.GetCalcPrintListJkn();
    t.InitListForm(nullptr);
    t.HeightToListFormColSize(&jkn, 4.0);
    EXPECT_NEAR(t.GetListFormColSize(0, 0), 42.0, 1e-9);
    EXPECT_NEAR(t.GetListFormColSize(0, 1), 15.0, 1e-9);
}

namespace {

// The CSV and HTML bytes, the list forms' widths and every record of the printed pages, as text.
std::string Outputs(VSurvCompElm& e, const char* title)
{
    std::ostringstream out;
    out << "[" << title << "]\n";
    const std::string csv = Csv(e), html = Html(e, "fig.png");
    // Length and hash stand in for the text, which keeps the expected file small. The stream stays
    // in hexadecimal until std::dec, so it is set back before the next length and again before the
    // numbers that follow.
    out << "csv n=" << csv.size() << " h=" << std::hex << vcalcfigtest::Fnv({csv.begin(), csv.end()}) << "\n";
    out << "html n=" << std::dec << html.size() << " h=" << std::hex << vcalcfigtest::Fnv({html.begin(), html.end()})
        << std::dec << "\n";
    // Takes the settings from the element's own document, so Init must have been called on it
    // before.
    VCmdCalcPrintListJkn jkn = *e.GetDocMgr()->GetCalcPrintListJkn();
    e.InitListForm(nullptr);
    e.HeightToListFormColSize(&jkn, jkn.rowHeight);
    for (int f = 0; f < e.GetListFormNum(); ++f) {
        out << "form " << f << ":";
        for (int c = 0; c < e.GetListFormColNum(f); ++c) out << " " << e.GetListFormColSize(f, c);
        out << "\n";
    }
    VCBuff pages;
    EXPECT_TRUE(e.CreateVGdbRecPrintList(VRect(0, 0, 297, 210), &pages, &jkn));
    for (int p = 0; p < pages.GetNum(); ++p) {
        out << "page " << p << "\n";
        // The records are dumped while the pages still hold them; Clear follows after the last
        // page.
        vcalcfigtest::DumpRecords(static_cast<const VGdbRec*>(pages.Get(p)), out);
    }
    pages.Clear(1);
    return out.str();
}

} // namespace

// What every report writes, CSV, HTML and printed sheet, stays as it was.
TEST(MiscReport, OutputsKeepTheirBytes)
{
    VSurvCompDoc d;
    HensinKData k, k2;
    // FillAll fills four elements at once, so k2, m2 and p2 are here just to get a second
    // levelling that can be made stale.
    HensinMData m, m2;
    KouhoData p, p2;
    SuijunData s, stale;
    TriData t;
    FillAll(k, m, p, s);
    FillAll(k2, m2, p2, stale);
    // Drops the computed results, so the printed sheet of a levelling that needs computing again
    // is recorded next to the fresh one.
    stale.Invalidate();
    Triangles(t);
    std::string text;
    const std::pair<VSurvCompElm*, const char*> elms[] = {{&k, "hensink"}, {&m, "hensinm"},          {&p, "kouho"},
                                                          {&s, "suijun"},  {&stale, "suijun stale"}, {&t, "tri"}};
    for (const auto& [e, name] : elms) {
        ASSERT_EQ(e->Init(&d.man, nullptr), 1);
        text += Outputs(*e, name);
    }
    // The texts of the six elements are joined and checked as one, so their order in the list
    // above is part of the expected result.
    vcalcfigtest::Check(ALVANE_TEST_DATA, "misc_reports", text);
}

// The work figure and the printed figures of every calculation stay as they were: the sketches
// kept out of the drawing, the resection's points and legs.
TEST(MiscReport, FiguresKeepTheirRecords)
{
    VSurvCompDoc d;
    HensinKData k;
    HensinMData m;
    KouhoData p;
    SuijunData s;
    TriData t;
    FillAll(k, m, p, s);
    Triangles(t);
    std::string text;
    const std::pair<VSurvCompElm*, const char*> elms[] = {
        {&k, "hensink"}, {&m, "hensinm"}, {&p, "kouho"}, {&s, "suijun"}, {&t, "tri"}};
    for (const auto& [e, name] : elms) {
        ASSERT_EQ(e->Init(&d.man, nullptr), 1);
        text += vcalcfigtest::Figures(*e, name);
        std::unique_ptr<VCParts> work(VCadCreateCalcWork(e->GetID()));
        e->SetVGdbRecCalcVShape(work.get());
        // Records the lowest flag bit of the work figure, which marks a sketch kept out of the
        // drawing, so a change to it shows up for the resection as well as for the sketches.
        text += "hidden " + std::to_string(work->GetFlag() & 1) + "\n";
    }
    vcalcfigtest::Check(ALVANE_TEST_DATA, "misc_figures", text);
}
