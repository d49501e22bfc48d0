// The reports of the point calculations: the CSV line by line, the HTML read by libxml2's parser,
// the printed lists written as PDFs and read back, and the figures of the record and of the
// print.

#include "ShiftData.h"
#include "VCadDocRect.h"
#include "VGdbTbl.h"
#include "VRect.h"
#include "VSurvCompDocFixture.h"
#include "VSurvCompHtmlReaders.h"
#include "VSurvCompReportText.h"
#include "VSurvCompSheetPdf.h"
#include "VTextCodec.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

std::string Csv(VShiftData& e) { return VSurvCompCsvText(e); }
std::string Html(VShiftData& e, const CString& image = CString()) { return VSurvCompHtmlText(e, image); }

// Replaces both base points only; rows, counts and names stay, so a test can move the base and
// compute again. The radius and its flag go to base point 1. The cast is needed because brace
// initialisation refuses to narrow the int to a BYTE.
void Base(VShiftBaseData& e, double x2, double y2, double r = 0.0)
{
    e.Base[0] = {0, "A", 0, 0, r, static_cast<BYTE>(r != 0.0 ? VMOVE_BASE_RADIUS : 0)};
    e.Base[1] = {0, "B", x2, y2, 0, 0};
}

// Counts the valid records of one type directly under the figure, without descending into them. A
// null record or one that is no table counts 0.
int Count(VGdbRec* rec, int typeNo)
{
    auto* fig = dynamic_cast<VGdbTbl*>(rec);
    int n = 0;
    for (VGdbRec* r = fig ? fig->TopData() : nullptr; r; r = fig->NextData(r))
        if (r->IsOKRec() && r->TypeNo() == typeNo) ++n;
    return n;
}

} // namespace

TEST(ShiftReport, DivisionCsv)
{
    DivPtData e;
    Base(e, 10, 0);
    e.DivNum[0] = 4;
    e.Compute();
    // Named only now, since Compute makes the rows: 4 parts give 3 points.
    e.Rows[0].Name = "D1";
    // With no name set, the calculation's own name is the title. The count 4 stands on base point
    // 1's line only, and the line of base point 2 ends early instead of carrying empty cells.
    EXPECT_EQ(Csv(e), "等分割点\r\n\r\n"
                      ",測点名,X座標,Y座標,分割数\r\n測点1,A,0.000,0.000,4\r\n測点2,B,10.000,0.000\r\n\r\n"
                      "求点,X座標,Y座標\r\nD1,2.500,0.000\r\n,5.000,0.000\r\n,7.500,0.000\r\n");
    // On an arc the radius stands between the coordinates and the count; a name with a comma is
    // quoted.
    Base(e, 0, 100, 100);
    // The chord of 100 on radius 100 puts the middle of the arc at X = 100 - sqrt(100² - 50²) =
    // 13.397. D1 keeps its name although the list shrinks from three points to one.
    e.DivNum[0] = 2;
    e.Name = "区画,2";
    e.Compute();
    EXPECT_EQ(Csv(e),
              "\"区画,2\"\r\n\r\n"
              ",測点名,X座標,Y座標,半径,分割数\r\n測点1,A,0.000,0.000,100.000,2\r\n測点2,B,0.000,100.000\r\n\r\n"
              "求点,X座標,Y座標\r\nD1,13.397,50.000\r\n");
}

TEST(ShiftReport, RowCalculationsCsv)
{
    PMoveData p;
    Base(p, 100, 0);
    p.Rows.resize(3);
    p.Rows[0] = {5, {0, 0}, {"P1", "P2"}, {0, 0}, {0, 0}, VSHIFT_ROW_USED};
    // No flag yet, so Compute passes this row by; flagged afterwards, it shows its distance alone.
    // The middle row is never in use and gets no line.
    p.Rows[2].Distance = 7;
    p.Compute();
    p.Rows[2].Flags = VSHIFT_ROW_USED; // entered after 計算
    EXPECT_EQ(Csv(p), "平行移動点\r\n\r\n,測点名,X座標,Y座標\r\n測点1,A,0.000,0.000\r\n測点2,B,100.000,0.000\r\n\r\n"
                      "距離,求点,X座標,Y座標,求点,X座標,Y座標\r\n5.000,P1,0.000,5.000,P2,100.000,5.000\r\n7.000\r\n");

    VertData v;
    Base(v, 10, 0);
    v.Rows.resize(2);
    v.Rows[0] = {0, "Q", 5, 3, 0, "F", 0, 0, 0, 0, VSHIFT_ROW_USED};
    v.Compute();
    // Set after Compute and without the done flag, so the line stops after the given point.
    v.Rows[1] = {0, "R", 1, 2, 0, "", 0, 0, 0, 0, VSHIFT_ROW_USED};
    // Only the row table is compared, from its head on. The foot of (5, 3) on the X axis is (5,
    // 0), at distance 3 in the direction π/2, written in radians as 1.570796.
    EXPECT_EQ(Csv(v).substr(Csv(v).find("\r\n\r\n測点名")),
              "\r\n\r\n測点名,X座標,Y座標,求点,X座標,Y座標,距離,方向角\r\n"
              "Q,5.000,3.000,F,5.000,0.000,3.000,1.570796\r\nR,1.000,2.000\r\n");

    VMoveData m;
    Base(m, 100, 0);
    m.Rows.resize(2);
    m.Rows[0] = {{30, 5}, {0, 0}, {"F", "Q"}, {0, 0}, {0, 0}, VSHIFT_ROW_USED};
    m.Compute();
    m.Rows[1] = {{1, 2}, {0, 0}, {"", ""}, {0, 0}, {0, 0}, VSHIFT_ROW_USED};
    const std::string mc = Csv(m);
    EXPECT_EQ(mc.substr(mc.find("\r\n\r\n距離1")), "\r\n\r\n距離1,距離2,求点,X座標,Y座標,求点,X座標,Y座標\r\n"
                                                   "30.000,5.000,F,30.000,0.000,Q,30.000,5.000\r\n1.000,2.000\r\n");

    AtoDData a;
    a.Rows.resize(3);
    a.Rows[0] = {0, "S", 100, 200, 0, 10, 0, "N", 0, 0, VSHIFT_ROW_USED};
    // In use before Compute, but a distance of 0 leaves it uncomputed, so the line ends after the
    // coordinates even though a direction was entered.
    a.Rows[2] = {0, "T", 1, 2, 0.5, 0, 0, "", 0, 0, VSHIFT_ROW_USED};
    a.Compute();
    EXPECT_EQ(Csv(a), "１点方向と距離\r\n\r\n測点名,X座標,Y座標,方向角,距離,求点,X座標,Y座標\r\n"
                      "S,100.000,200.000,0.000000,10.000,N,110.000,200.000\r\nT,1.000,2.000\r\n");
}

TEST(ShiftReport, HtmlPassesXmllint)
{
    const VSurvCompHtmlReaders readers;
    if (!readers.Found()) GTEST_SKIP() << readers.Missing();
    VSurvCompDoc d;
    DivPtData dv;
    Base(dv, 0, 100, 100);
    // Markup characters in the title must come out escaped; the search for the raw tag below
    // relies on this.
    dv.Name = "<b>区画</b> & \"1\"";
    dv.Compute();
    PMoveData p;
    Base(p, 100, 0);
    p.Rows.resize(3);
    p.Rows[0] = {5, {0, 0}, {"P<1>", "P2"}, {0, 0}, {0, 0}, VSHIFT_ROW_USED};
    p.Rows[2] = {7, {0, 0}, {"", ""}, {0, 0}, {0, 0}, VSHIFT_ROW_USED};
    p.Compute();
    VertData v;
    Base(v, 10, 0);
    v.Rows = {{0, "Q", 5, 3, 0, "F", 0, 0, 0, 0, VSHIFT_ROW_USED}};
    v.Compute();
    // Neither rows nor a computation: the page must be well formed with an empty row table too.
    VMoveData m;
    Base(m, 10, 0);
    AtoDData a;
    a.Rows = {{0, "S", 1, 2, 0, 3, 0, "N", 0, 0, VSHIFT_ROW_USED}};
    a.Compute();
    QTemporaryDir dir;
    int k = 0;
    for (VShiftData* e : std::initializer_list<VShiftData*>{&dv, &p, &v, &m, &a}) {
        SCOPED_TRACE(e->GetCalcName().GetString());
        ASSERT_EQ(e->Init(&d.man, nullptr), 1);
        // The page may name the image by its file name only; the checks below look for fig.png and
        // for the absence of its directory.
        const std::string html = Html(*e, "/tmp/x/fig.png");
        EXPECT_EQ(html.find("<b>"), std::string::npos);
        const auto read = readers.Read(dir.filePath(QString("r%1.html").arg(k++)), html);
        EXPECT_EQ(read.lintExit, 0);
        EXPECT_EQ(read.lintErrors, "");
        EXPECT_NE(read.utf8.find("fig.png"), std::string::npos);
        EXPECT_EQ(read.utf8.find("/tmp/x"), std::string::npos);
    }
    // Rows keep their place in the list: the third row of the offsets is numbered 3.
    EXPECT_NE(Html(p).find(">3<"), std::string::npos);
}

// The printed lists as PDFs: the division's given points with its count and part length, the
// offsets' base with the direction of the chord, and the single form of the direction and
// distance.
TEST(ShiftReport, PrintedListsAsPdf)
{
    VSurvCompDoc d;
    QTemporaryDir dir;
    DivPtData dv;
    ASSERT_EQ(dv.Init(&d.man, nullptr), 1);
    Base(dv, 10, 0);
    dv.DivNum[0] = 4;
    dv.Compute();
    dv.Rows[1].Name = "中点";
    std::string text = VSurvCompSheetPdfText(dv, &d.man, dir.filePath("div.pdf"));
    // Empty text skips the whole test, the form and column counts at its end included.
    if (text.empty()) GTEST_SKIP() << "pdftotext is not installed";
    // The literals are CP932 and the extracted text is UTF-8, so Japanese text is converted before
    // the search; plain digits need no conversion.
    EXPECT_NE(text.find(VCp932ToUtf8("分割距離")), std::string::npos) << text;
    EXPECT_NE(text.find(VCp932ToUtf8("中点")), std::string::npos);
    // 10 / 4 = 2.5 is the length of a part and also the X of the first point.
    EXPECT_NE(text.find("2.5"), std::string::npos);
    EXPECT_NE(text.find(VCp932ToUtf8("方向角")), std::string::npos);

    PMoveData p;
    ASSERT_EQ(p.Init(&d.man, nullptr), 1);
    // Base points 20 apart on radius 10 make a half circle about (0, 10). The offset of 2 goes
    // towards the centre, leaving radius 8 and end points at Y = 2 and Y = 18.
    Base(p, 0, 20, 10);
    p.Rows = {{2, {0, 0}, {"O1", "O2"}, {0, 0}, {0, 0}, VSHIFT_ROW_USED}};
    p.Compute();
    text = VSurvCompSheetPdfText(p, &d.man, dir.filePath("pmove.pdf"));
    EXPECT_NE(text.find(VCp932ToUtf8("半径")), std::string::npos) << text;
    EXPECT_NE(text.find("O2"), std::string::npos);
    EXPECT_NE(text.find("18"), std::string::npos);

    AtoDData a;
    ASSERT_EQ(a.Init(&d.man, nullptr), 1);
    a.Rows = {{0, "S", 100, 200, 0, 10, 0, "N", 0, 0, VSHIFT_ROW_USED}};
    a.Compute();
    text = VSurvCompSheetPdfText(a, &d.man, dir.filePath("atod.pdf"));
    EXPECT_NE(text.find("110"), std::string::npos) << text;
    EXPECT_EQ(a.GetListFormNum(), 1);
    // Five input columns and three for the new point.
    EXPECT_EQ(a.GetListFormColNum(0), 8);
    // Name, X and Y of both base points, then the radius; a straight base has the chord direction
    // in that place.
    EXPECT_EQ(p.GetListFormColNum(0), 7);
    // The seven base columns plus the count and the part length.
    EXPECT_EQ(dv.GetListFormColNum(0), 9);
    // The row number counts as a column beside the name, X and Y.
    EXPECT_EQ(dv.GetListFormColNum(1), 4);
}

// The figure of the record: the base points and the base, then per computed row its tagged
// points and lines; the print swaps the axes in mode 0.
TEST(ShiftReport, Figures)
{
    VSurvCompDoc d;
    DivPtData dv;
    ASSERT_EQ(dv.Init(&d.man, nullptr), 1);
    Base(dv, 0, 20, 10);
    std::unique_ptr<VGdbRec> rec(dv.CreateVGdbRec());
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(Count(rec.get(), 100), 2);
    EXPECT_EQ(Count(rec.get(), 107), 1);
    dv.DivNum[0] = 4;
    dv.Compute();
    // The shape is set again on the record that already has one. The total of 5 is the two base
    // points plus three division points, so the earlier contents are replaced and not added to.
    ASSERT_EQ(dv.SetVGdbRecCalcVShape(rec.get()), 1);
    EXPECT_EQ(Count(rec.get(), 100), 5);

    VMoveData m;
    ASSERT_EQ(m.Init(&d.man, nullptr), 1);
    Base(m, 100, 200);
    // Both distances are 0, which this calculation does compute: its two points fall on base point
    // 1 and still count as two.
    m.Rows = {{{0, 0}, {0, 0}, {"", ""}, {0, 0}, {0, 0}, VSHIFT_ROW_USED}, VMoveRec()};
    m.Compute();
    std::unique_ptr<VGdbRec> w(m.CreateVGdbRec());
    EXPECT_EQ(Count(w.get(), 100), 4); // the row not in use adds nothing
    EXPECT_EQ(Count(w.get(), 107), 2);
    std::unique_ptr<VGdbRec> p0(m.CreateVGdbRecPrintElm(nullptr, 0));
    std::unique_ptr<VGdbRec> p1(m.CreateVGdbRecPrintElm(nullptr, 1));
    // Looks for a record of type 102 whose rectangle is centred on the given position, within
    // 1e-6; r is read only after the rectangle was obtained.
    auto mark = [](VGdbRec* fig, double x, double y) {
        VRect r;
        auto* t = dynamic_cast<VGdbTbl*>(fig);
        for (VGdbRec* c = t ? t->TopData() : nullptr; c; c = t->NextData(c))
            if (c->TypeNo() == 102 && VCadDocGetRect(c, &r, nullptr, nullptr) &&
                std::fabs(0.5 * (r.x1 + r.x2) - x) < 1e-6 && std::fabs(0.5 * (r.y1 + r.y2) - y) < 1e-6)
                return true;
        return false;
    };
    // Base point 2 at (100, 200) shows the swap because its coordinates differ; base point 1 at
    // the origin could not.
    EXPECT_TRUE(mark(p0.get(), 200, 100));
    EXPECT_TRUE(mark(p1.get(), 100, 200));
}
