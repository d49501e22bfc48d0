// A table description read by both writers: columns of one report output stay out of the other
// and out of the printed sheet, a value not given keeps its CSV field, and forms listed apart keep
// one width.

#include "VCalcTable.h"
#include "CMemFile.h"
#include "VSurvCompDocFixture.h"
#include "plugin/VSurvCompTestCalc.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr BYTE kGiven = 0x10;

struct Row {
    CString name;
    double d = 0.0;
    BYTE flags = 0;
};

using F = VCalcField<Row>;
const F kRow[] = {
    F::Name("点名", &Row::name, 0),
    F::Value("距離", VCalcFieldKind::Dist, &Row::d, 1).Input(kGiven),
    F::Flags(&Row::flags, 2),
};

// The name (the CSV heads it 名), its mark in brackets on the page only, a check mark in the CSV
// only, and the distance with a header width of its own; a distance not given is no value.
VCalcTable<Row> Table()
{
    VCalcTable<Row> t;
    t.fields = kRow;
    const auto text = [](const char* before, const char* after) {
        return [before, after](const Row& r, int) { return CString(before) + r.name + after; };
    };
    t.cols = {VCalcCol(&Row::name).Width(20).CsvHead("名"),
              VCalcHeadCol<Row>("印").Html(1).Align("center").HtmlOnly().Text(text("(", ")")),
              VCalcHeadCol<Row>("検").Html(0).CsvOnly().Text(text("", "!")),
              VCalcCol(&Row::d).Width(30).HtmlPixels(150)};
    t.cell = [](const Row& r, int c, bool) -> VCalcTableCell {
        return c == 3 && !(r.flags & kGiven) ? VCalcTableCell::Unset() : VCalcTableCell();
    };
    return t;
}

std::string Bytes(const CMemFile& f) { return std::string(f.Bytes().begin(), f.Bytes().end()); }

} // namespace

TEST(VCalcTable, ColumnsOfOneOutputStayOutOfTheOtherAndOfTheSheet)
{
    VSurvCompDoc d;
    VSurvCompTestCalc e;
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    const std::vector<Row> rows = {{"A", 1.5, kGiven}, {"B", 0.0, 0}};
    VCalcReport report("表");
    ASSERT_EQ(VCalcTableReport(e, Table(), rows, &report.AddTable()), 1);
    CMemFile csv, html;
    ASSERT_EQ(report.WriteCsv(&csv), 1);
    EXPECT_EQ(Bytes(csv), "表\r\n\r\n名,検,距離\r\nA,A!,1.500\r\nB,B!,\r\n");
    ASSERT_EQ(report.WriteHtml(&html, CString()), 1);
    const std::string page = Bytes(html);
    EXPECT_NE(page.find("<BIG>点名<BR>"), std::string::npos);
    EXPECT_NE(page.find("width = \"150\" align = \"center\" bgcolor = \"#00cccc\" text = \"#000000\"><BIG>距離"),
              std::string::npos);
    EXPECT_NE(page.find("align = \"center\" bgcolor = \"#ffffff\" text = \"#000000\">(B)<BR>"), std::string::npos);
    EXPECT_EQ(page.find("検"), std::string::npos);
    EXPECT_EQ(page.find("B!"), std::string::npos);
    // B's distance is a white cell of no text, where a value not known yet would be centred.
    EXPECT_NE(page.find("(B)<BR></TD>\r\n      <TD valign = \"middle\" align = \"right\" bgcolor = \"#ffffff\" "
                        "text = \"#000000\"><BR></TD>"),
              std::string::npos);

    VCalcSheet sheet;
    sheet.forms.resize(1);
    ASSERT_EQ(VCalcTableSheet(e, Table(), rows, &sheet, 0, 0), 1);
    const VCalcSheetForm& f = sheet.forms[0];
    EXPECT_EQ(f.baseWidths, (std::vector<double>{20, 30}));
    ASSERT_EQ(f.header.size(), 2u);
    EXPECT_STREQ(f.header[1].text.GetString(), "距離");
    EXPECT_STREQ(sheet.CellText(0, 0, 1).GetString(), "1.500");
    EXPECT_STREQ(sheet.CellText(0, 1, 0).GetString(), "B");
    EXPECT_TRUE(sheet.CellText(0, 1, 1).IsEmpty());
    EXPECT_EQ(sheet.Stray(), nullptr);
}

// Each form's texts widen the same columns of the forms alike, so the two keep one width whichever
// lists the long name; without it only the form that lists the name widens.
TEST(VCalcTable, FormsAlikeWidenTogether)
{
    VSurvCompDoc d;
    VSurvCompTestCalc e;
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    const std::vector<Row> left = {{"A", 1.5, kGiven}};
    const std::vector<Row> right = {{"ABCDEFGHIJKLMNOPQRSTUVWXYZ", 2.0, kGiven}};
    const double h = 4.0; // base 20 at 0.25 a unit: 20 wide; 26 bytes need 27 half rows, 54
    for (bool alike : {true, false}) {
        SCOPED_TRACE(alike);
        VCalcSheet sheet;
        sheet.forms.resize(2);
        VCalcTable<Row> t = Table();
        if (alike) t.alike = {1};
        ASSERT_EQ(VCalcTableSheet(e, t, left, &sheet, 0, 0), 1);
        if (alike) t.alike = {0};
        ASSERT_EQ(VCalcTableSheet(e, t, right, &sheet, 1, 0), 1);
        const auto w = sheet.Widths(h);
        EXPECT_DOUBLE_EQ(w[1][0], 54.0);
        EXPECT_DOUBLE_EQ(w[0][0], alike ? 54.0 : 20.0);
        EXPECT_DOUBLE_EQ(w[0][1], 30.0);
        EXPECT_EQ(sheet.forms[1].widthsFrom, -1);
    }
}

namespace {

struct NamedRow {
    CString name;
};
const VCalcField<NamedRow> kNamedRow[] = {VCalcField<NamedRow>::Name("点名", &NamedRow::name, 0)};

} // namespace

// A list of owned rows may hold an empty slot: both writers list the rows around it under their
// numbers in the list rather than reading through it.
TEST(VCalcTable, EmptyRowSlotsAreNotListed)
{
    VCalcTable<NamedRow> t;
    t.fields = kNamedRow;
    t.numbered = true;
    t.cols = {VCalcCounterCol<NamedRow>("番号").Width(10).SheetOnly(), VCalcCol(&NamedRow::name).Width(20)};
    std::vector<std::unique_ptr<NamedRow>> rows;
    rows.push_back(std::make_unique<NamedRow>(NamedRow{"A"}));
    rows.push_back(nullptr);
    rows.push_back(std::make_unique<NamedRow>(NamedRow{"C"}));
    VSurvCompTestCalc e;

    VCalcReportTable report;
    ASSERT_EQ(VCalcTableReport(e, t, rows, &report), 1);
    ASSERT_EQ(report.rows.size(), 2u);
    ASSERT_EQ(report.rows[1].cells.size(), 2u);
    EXPECT_EQ(report.rows[1].cells[0].text, CString("3"));
    EXPECT_EQ(report.rows[1].cells[1].text, CString("C"));

    VCalcSheet sheet;
    sheet.forms.assign(1, VCalcSheetForm());
    ASSERT_EQ(VCalcTableSheet(e, t, rows, &sheet, 0, 0), 1);
    EXPECT_EQ(sheet.forms[0].main, (std::vector<int>{0, 2}));
    EXPECT_EQ(sheet.CellText(0, 1, 0), CString("2"));
    EXPECT_EQ(sheet.CellText(0, 1, 1), CString("C"));
}

// A position column numbers a row by its place in the whole list, rows left out counted too, in
// the report and on the sheet alike.
TEST(VCalcTable, PositionsCountEveryRowOfTheList)
{
    VSurvCompDoc d;
    VSurvCompTestCalc e;
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    const std::vector<Row> rows = {{"A", 1.0, kGiven}, {"B", 2.0, 0}, {"C", 3.0, kGiven}};
    VCalcTable<Row> t;
    t.fields = kRow;
    t.cols = {VCalcHeadCol<Row>("符号").Position("(%d)").Width(20), VCalcCol(&Row::name).Width(20)};
    t.lists = [](const Row& r) { return (r.flags & kGiven) != 0; };
    VCalcReport report("表");
    ASSERT_EQ(VCalcTableReport(e, t, rows, &report.AddTable()), 1);
    CMemFile csv;
    ASSERT_EQ(report.WriteCsv(&csv), 1);
    EXPECT_EQ(Bytes(csv), "表\r\n\r\n符号,点名\r\n(1),A\r\n(3),C\r\n");
    VCalcSheet sheet;
    sheet.forms.resize(1);
    ASSERT_EQ(VCalcTableSheet(e, t, rows, &sheet, 0, 0), 1);
    EXPECT_STREQ(sheet.CellText(0, 1, 0).GetString(), "(3)");
    EXPECT_EQ(sheet.forms[0].main, (std::vector<int>{0, 2}));
}

// A row's index in a list of owned rows, the empty slots counted; a row of another list has none.
TEST(VCalcTable, IndexOfOwnedRows)
{
    std::vector<std::unique_ptr<NamedRow>> rows;
    rows.push_back(std::make_unique<NamedRow>(NamedRow{"A"}));
    rows.push_back(nullptr);
    rows.push_back(std::make_unique<NamedRow>(NamedRow{"C"}));
    const auto index = VCalcTableIndex<NamedRow>(rows);
    EXPECT_EQ(index(*rows[0]), 0);
    EXPECT_EQ(index(*rows[2]), 2);
    EXPECT_EQ(index(NamedRow{"C"}), -1);
}

namespace {

struct TextRow {
    CString name, x, y;
};
const VCalcField<TextRow> kTextRow[] = {VCalcField<TextRow>::Name("点名", &TextRow::name, 0),
                                        VCalcField<TextRow>::Name("X", &TextRow::x, 1),
                                        VCalcField<TextRow>::Name("Y", &TextRow::y, 2)};

} // namespace

// A name that widens the X column too, and X and Y of one width: the widths depend on the order
// the texts are measured in, so a base printed first and measured last keeps the widths it has
// when listed last.
TEST(VCalcTable, RowsMeasuredLastKeepTheirPlaceInTheList)
{
    VSurvCompTestCalc e;
    const TextRow base{"ABCDEFGHI", "", ""};
    const TextRow point{"", "12345678", "1234567"};
    const std::vector<int> nameAndX = {0, 1};
    VCalcTable<TextRow> t;
    t.fields = kTextRow;
    t.cols = {VCalcCol(&TextRow::name).Width(4), VCalcCol(&TextRow::x).Width(4, 0), VCalcCol(&TextRow::y).Width(4, 0)};
    t.cell = [&nameAndX](const TextRow&, int c, bool) {
        VCalcTableCell cell;
        if (c == 0) cell.group = &nameAndX;
        return cell;
    };
    const double h = 2.0; // base 4 at 0.25 a unit: 2; 9, 8 and 7 bytes need 10, 9 and 8
    const auto widths = [&](const std::vector<const TextRow*>& rows, bool baseLast) {
        VCalcTable<TextRow> u = t;
        if (baseLast) u.measuredLast = [&base](const TextRow& r) { return &r == &base; };
        VCalcSheet sheet;
        sheet.forms.resize(1);
        EXPECT_EQ(VCalcTableSheet(e, u, rows, &sheet, 0, 0), 1);
        EXPECT_EQ(sheet.CellText(0, 0, 0), rows[0]->name);
        return sheet.Widths(h)[0];
    };
    EXPECT_EQ(widths({&base, &point}, false), (std::vector<double>{10, 10, 8}));
    EXPECT_EQ(widths({&point, &base}, false), (std::vector<double>{10, 10, 9}));
    EXPECT_EQ(widths({&base, &point}, true), (std::vector<double>{10, 10, 9}));
}

// A column may print otherwise than the report writes it (a station in its № form), and a table of
// the element's own values gives records of no data row.
TEST(VCalcTable, SheetTextsAndRecordsOfNoDataRow)
{
    VCalcTable<NamedRow> t;
    t.fields = kNamedRow;
    t.cols = {VCalcCol(&NamedRow::name).Width(20).SheetText([](const NamedRow& r, int) { return "№" + r.name; })};
    const std::vector<NamedRow> rows = {{"1+5"}};
    VSurvCompTestCalc e;
    VCalcReportTable report;
    ASSERT_EQ(VCalcTableReport(e, t, rows, &report), 1);
    EXPECT_EQ(report.rows.at(0).cells.at(0).text, CString("1+5"));
    for (bool noData : {false, true}) {
        t.noData = noData;
        VCalcSheet sheet;
        sheet.forms.assign(1, VCalcSheetForm());
        ASSERT_EQ(VCalcTableSheet(e, t, rows, &sheet, 0, 0), 1);
        EXPECT_EQ(sheet.forms[0].main, (std::vector<int>{noData ? -1 : 0}));
        EXPECT_EQ(sheet.CellText(0, 0, 0), CString("№1+5"));
    }
}

// A row measured only widens its columns by what it holds and takes no record, labels included;
// a listed row's record stands for the data index its table gives it.
TEST(VCalcTable, RowsMeasuredOnlyAndTheirRecordsDataIndex)
{
    VSurvCompTestCalc e;
    const TextRow listed{"A", "1", "2"};
    const TextRow sum{"", "123456789", ""}; // a total no row prints
    VCalcTable<TextRow> t;
    t.fields = kTextRow;
    t.cols = {VCalcCol(&TextRow::name).Width(4), VCalcCol(&TextRow::x).Width(4, 0), VCalcCol(&TextRow::y).Width(4, 0)};
    t.lists = [&listed](const TextRow& r) { return &r == &listed; };
    t.measures = [&sum](const TextRow& r) { return &r == &sum; };
    t.dataIndex = [](const TextRow&) { return -7; };
    t.cell = [&sum](const TextRow& r, int c, bool) {
        return &r == &sum && c == 0 ? VCalcTableCell::Label("計") : VCalcTableCell();
    };
    VCalcSheet sheet;
    sheet.forms.resize(1);
    const std::vector<const TextRow*> rows = {&sum, &listed};
    ASSERT_EQ(VCalcTableSheet(e, t, rows, &sheet, 0, 0), 1);
    EXPECT_EQ(sheet.forms[0].main, (std::vector<int>{-7}));
    ASSERT_EQ(sheet.forms[0].records.size(), 1u);
    EXPECT_EQ(sheet.CellText(0, 0, 0), CString("A"));
    EXPECT_EQ(sheet.CellText(0, 0, 1), CString("1"));
    // 9 bytes at h 2 need 10 for X and Y alike; the name keeps its base width.
    EXPECT_EQ(sheet.Widths(2.0)[0], (std::vector<double>{2, 10, 10}));
}
