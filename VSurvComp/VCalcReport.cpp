/*
 * Builds a report from tables of columns, rows and cells through chained calls, then writes the
 * same tables as CSV or HTML. The calls work on the last column or row added, so their order is
 * the layout: Width, CsvTitle and CsvOnly follow the column they change, and cells follow their
 * Row. A cell may show differently in the two outputs: CsvRow goes by its kind and csvEmpty,
 * DataCell by its htmlKind where one is set. An item table holds its labels as columns and its
 * values in the first row, which WriteCsv turns into a line for each item.
 */
#include "VCalcReport.h"

#include "VCmdCalcOutputHtml.h"
#include "VFileIO.h"
#include "VFilePath.h"
#include "VSurvCompCsv.h"

namespace {

int Put(CFile* file, const CString& text)
{
    // Nothing to write counts as success, so 0 is left to mean a failure.
    if (text.IsEmpty()) return 1;
    return VFileWrite(file, text.GetString(), static_cast<UINT>(text.GetLength()));
}

CString Fields(const std::vector<CString>& fields)
{
    CString line;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i) line += ',';
        line += VCsvField(fields[i]);
    }
    // A row without fields still gives a bare line end, so it shows as an empty line.
    return line + "\r\n";
}

// A row as CSV fields: HTML-only columns left out, a merged cell as its text and empty fields,
// and trailing cells without a text dropped, as a row that lacks its last values ends early.
std::vector<CString> CsvRow(const VCalcReportTable& t, const VCalcReportRow& r)
{
    std::vector<CString> out;
    // The length up to the last text cell. Text, Blank, Text, Blank sets it to 1 and then 3, and
    // the resize below drops the fourth field.
    size_t kept = 0;
    size_t c = 0;
    for (size_t k = 0; k < r.cells.size() && c < t.cols.size(); ++k) {
        const VCalcReportCell& cell = r.cells[k];
        const size_t span = static_cast<size_t>(cell.span > 1 ? cell.span : 1);
        // A cell of span 3 takes three columns: its text goes to the first and empty fields to the
        // other two. Columns beyond the table's are not filled.
        for (size_t j = 0; j < span && c < t.cols.size(); ++j, ++c) {
            if (t.cols[c].htmlOnly) continue;
            const bool text = j == 0 && cell.kind == VCALCREPORT_TEXT;
            out.push_back(text && !cell.csvEmpty ? cell.text : CString());
            // Counted by the cell's kind, not by its content: an empty text or a csvEmpty cell
            // still holds its place at the end of the line, where a blank one is dropped.
            if (text) kept = out.size();
        }
    }
    out.resize(kept);
    return out;
}

void StartTable(VCmdCalcOutputHtml& h, const CString& width)
{
    h.StartTable(width, "1", "2", "2", "#ffffcc", CString());
    h.StartTBODY();
}

void EndTable(VCmdCalcOutputHtml& h)
{
    h.EndTBODY();
    h.EndTable();
}

void HeaderCell(VCmdCalcOutputHtml& h, const VCalcReportCol& c)
{
    // The column's own width comes first, then the one its kind stands for; kind 0 leaves the
    // width open.
    const CString width = !c.width.IsEmpty() ? c.width : c.widthKind ? VCOutputHtmlWidth(c.widthKind) : CString();
    h.AddTableHeader(c.title, "center", width, "#00cccc", "#000000", "bottom", 1);
}

void DataCell(VCmdCalcOutputHtml& h, const VCalcReportCell& cell, const char* align)
{
    // An htmlKind of 0 or more replaces the kind here only, so a cell can carry text for the CSV
    // and be drawn blank or absent.
    switch (cell.htmlKind >= 0 ? cell.htmlKind : cell.kind) {
    case VCALCREPORT_BLANK: h.AddTableSpaceRow(); break;
    case VCALCREPORT_ABSENT: h.AddTableNotRow(); break;
    default: h.AddTableRow(cell.text, align, CString(), "#ffffff", "#000000", "middle", 0); break;
    }
}

// A merged data cell, which the writer has no call for.
void SpanCell(VCmdCalcOutputHtml& h, const VCalcReportCell& cell, const char* align)
{
    CString td;
    td.Format("<TD colspan='%d' rowspan='1' bgcolor='#ffffff' align='%s'>", cell.span, align);
    // The text is escaped here because the cell's markup is put together by hand, and joined after
    // Format so that a percent sign in it is not read as a format.
    h.AddCString(td + VCmdCalcOutputHtmlEscape(cell.text) + "<BR></TD>");
}

void HtmlTable(VCmdCalcOutputHtml& h, const VCalcReportTable& t)
{
    CString width = !t.width.IsEmpty() ? t.width : CString("95%");
    // An item table without a width of its own is as wide as its HTML columns together; other
    // tables take 95%.
    if (t.items && t.width.IsEmpty()) {
        UINT sum = 0;
        for (const VCalcReportCol& c : t.cols)
            if (!c.csvOnly) sum += VCOutputHtmlGetWidth(c.widthKind);
        width.Format("%u", sum);
    }
    StartTable(h, width);
    if (!t.caption.IsEmpty()) h.AddText(t.caption, CString(), "left", "#000000", 2);
    h.StartTableHeader();
    for (const VCalcReportCol& c : t.cols)
        if (!c.csvOnly) HeaderCell(h, c);
    h.EndTableHeader();
    // Stands in for the cells a short row lacks, so that the row still reaches the last column.
    static const VCalcReportCell kBlank{VCALCREPORT_BLANK, CString()};
    for (const VCalcReportRow& r : t.rows) {
        if (r.csvOnly) continue;
        h.StartTableRow();
        size_t k = 0;
        // k steps through cells and c through columns. With four columns and the cells text, span
        // 2, text, c goes 0, 1, 3, 4 while k goes 0 to 3. Each branch has to advance c, or the
        // loop would not end.
        for (size_t c = 0; c < t.cols.size(); ++k) {
            const VCalcReportCell& cell = k < r.cells.size() ? r.cells[k] : kBlank;
            // The column is not drawn but its cell is used up, which keeps the later cells under
            // their own headers.
            if (t.cols[c].csvOnly) {
                ++c;
                continue;
            }
            // HTML joins the unit to the value in one cell, where the CSV gives it a field of its
            // own.
            if (t.items && !t.cols[c].unit.IsEmpty()) {
                DataCell(h, {cell.kind, cell.text + t.cols[c].unit, 1}, t.cols[c].align);
                ++c;
                continue;
            }
            if (cell.span > 1) {
                SpanCell(h, cell, "right");
                c += static_cast<size_t>(cell.span);
                continue;
            }
            DataCell(h, cell, t.cols[c].align);
            ++c;
        }
        h.EndTableRow();
    }
    EndTable(h);
}

} // namespace

VCalcReportTable& VCalcReportTable::Col(const CString& title, UINT widthKind, const char* align, bool htmlOnly)
{
    cols.push_back({title, widthKind, align, htmlOnly, CString(), CString(), CString()});
    return *this;
}

VCalcReportTable& VCalcReportTable::NumberCol() { return Col("№", 1, "right", true); }

// The index counts from 0 and the number shown from 1. The number is the row's first cell, so the
// table's first column should be the one from NumberCol.
VCalcReportTable& VCalcReportTable::NumberedRow(size_t index, bool htmlOnly)
{
    CString no;
    no.Format("%d", static_cast<int>(index) + 1);
    return Row(htmlOnly).Text(no);
}

VCalcReportTable& VCalcReportTable::Width(const CString& width)
{
    if (!cols.empty()) cols.back().width = width;
    return *this;
}

VCalcReportTable& VCalcReportTable::CsvTitle(const CString& title)
{
    if (!cols.empty()) cols.back().csvTitle = title;
    return *this;
}

VCalcReportTable& VCalcReportTable::CsvOnly()
{
    if (!cols.empty()) cols.back().csvOnly = true;
    return *this;
}

VCalcReportTable& VCalcReportTable::TableWidth(const CString& text)
{
    width = text;
    return *this;
}

VCalcReportTable& VCalcReportTable::Row(bool htmlOnly)
{
    rows.emplace_back();
    rows.back().htmlOnly = htmlOnly;
    return *this;
}

VCalcReportTable& VCalcReportTable::Text(const CString& text)
{
    // The first cell opens a row by itself, so a table of one row needs no Row call.
    if (rows.empty()) Row();
    rows.back().cells.push_back({VCALCREPORT_TEXT, text});
    return *this;
}

VCalcReportTable& VCalcReportTable::Blank(int count)
{
    if (rows.empty()) Row();
    for (int i = 0; i < count; ++i) rows.back().cells.push_back({VCALCREPORT_BLANK, CString()});
    return *this;
}

// An unknown value looks the same in HTML through TextIf and TextOrEmpty. At the end of a CSV row
// TextIf drops the field ("a") and TextOrEmpty keeps it ("a,").
VCalcReportTable& VCalcReportTable::TextIf(bool known, const CString& text) { return known ? Text(text) : Blank(); }

VCalcReportTable& VCalcReportTable::TextOrEmpty(bool known, const CString& text)
{
    return known ? Text(text) : Cell(VCalcShow::Empty, CString());
}

VCalcReportTable& VCalcReportTable::Absent(int count)
{
    if (rows.empty()) Row();
    for (int i = 0; i < count; ++i) rows.back().cells.push_back({VCALCREPORT_ABSENT, CString()});
    return *this;
}

VCalcReportTable& VCalcReportTable::Span(const CString& text, int count)
{
    if (rows.empty()) Row();
    rows.back().cells.push_back({VCALCREPORT_TEXT, text, count});
    return *this;
}

VCalcReportTable& VCalcReportTable::CsvText(const CString& text, int htmlKind)
{
    if (rows.empty()) Row();
    // The kind stays text, so CsvRow writes the field and counts it, while htmlKind alone decides
    // what the page shows.
    rows.back().cells.push_back({VCALCREPORT_TEXT, text, 1, htmlKind});
    return *this;
}

VCalcReportTable& VCalcReportTable::Cell(VCalcShow show, const CString& text)
{
    switch (show) {
    case VCalcShow::Text: return Text(text);
    case VCalcShow::CsvOnly: return CsvText(text, VCALCREPORT_ABSENT);
    case VCalcShow::CsvBlank: return CsvText(text, VCALCREPORT_BLANK);
    case VCalcShow::HtmlOnly:
        Text(text);
        // Text has just added the cell at the back of the last row, so the mark lands on it. HTML
        // shows the text and the CSV an empty field.
        rows.back().cells.back().csvEmpty = true;
        return *this;
    // Kept and Empty hold an empty CSV field even at the row's end; Absent and Blank give the same
    // look in HTML but let a trailing field go.
    case VCalcShow::Kept: return CsvText(CString(), VCALCREPORT_ABSENT);
    case VCalcShow::Empty: return CsvText(CString(), VCALCREPORT_BLANK);
    case VCalcShow::Blank: return Blank();
    case VCalcShow::Absent: break;
    }
    return Absent();
}

VCalcReportTable& VCalcReportTable::Item(const CString& label, const CString& value, UINT widthKind, const char* align)
{
    items = true;
    Col(label, widthKind, align);
    if (rows.empty()) Row();
    // Label and value are paired by position alone: column c belongs to cell c of the first row,
    // so a column added without its cell would shift the values after it.
    rows.front().cells.push_back({VCALCREPORT_TEXT, value});
    return *this;
}

VCalcReportTable& VCalcReport::AddTable()
{
    tables.emplace_back();
    return tables.back();
}

VCalcReportTable& VCalcReport::AddItems()
{
    tables.emplace_back();
    tables.back().items = true;
    return tables.back();
}

// The title, then the tables, each after a blank line; an item table gives each item its own
// line, followed by a blank one. Written line by line, so that a file that fails part way keeps
// whole lines.
int VCalcReport::WriteCsv(CFile* file) const
{
    if (!file) return 0;
    if (!Put(file, VCsvField(title) + "\r\n")) return 0;
    for (const VCalcReportTable& t : tables) {
        if (!Put(file, "\r\n")) return 0;
        if (t.items) {
            for (size_t c = 0; c < t.cols.size(); ++c) {
                // An item without a cell gets an empty value, and its label is still written.
                const CString value =
                    t.rows.empty() || c >= t.rows[0].cells.size() ? CString() : t.rows[0].cells[c].text;
                std::vector<CString> line{t.cols[c].title, value};
                if (!t.cols[c].unit.IsEmpty()) line.push_back(t.cols[c].unit);
                // The table's own blank line already stands before the first item, so only later
                // ones get one, and none with tightItems.
                if ((c && !t.tightItems && !Put(file, "\r\n")) || !Put(file, Fields(line))) return 0;
            }
            continue;
        }
        std::vector<CString> head;
        for (const VCalcReportCol& c : t.cols)
            if (!c.htmlOnly) head.push_back(c.csvTitle.IsEmpty() ? c.title : c.csvTitle);
        // The subtitle goes only above the first table, found by its address, so t has to stay a
        // reference. Item tables have left through the continue above and get neither subtitle nor
        // caption.
        if (&t == &tables.front() && !subtitle.IsEmpty() && !Put(file, VCsvField(subtitle) + "\r\n")) return 0;
        if (!t.caption.IsEmpty() && !Put(file, VCsvField(t.caption) + "\r\n")) return 0;
        if (!Put(file, Fields(head))) return 0;
        for (const VCalcReportRow& r : t.rows)
            if (!r.htmlOnly && !Put(file, Fields(CsvRow(t, r)))) return 0;
    }
    return 1;
}

int VCalcReport::WriteHtml(CFile* file, const CString& image) const
{
    if (!file) return 0;
    // The page is put together in memory and reaches the file in the single Write at the end,
    // unlike the CSV's line by line output.
    VCmdCalcOutputHtml h;
    h.SetHEAD(title);
    h.StartBODY("#ffffff", "#000000", "#0000ff", "#000099", "#ff0000");
    h.AddText(heading, CString(), "center", "#000000", 2);
    if (!subtitle.IsEmpty()) {
        h.AddSpace(1);
        h.AddText(subtitle, CString(), "left", "#000000", 1);
    }
    if (spaceBeforeTables && !tables.empty()) h.AddSpace(1);
    for (size_t i = 0; i < tables.size(); ++i) {
        // Space goes between tables only; the gap before the first one is spaceBeforeTables'
        // choice.
        if (i) h.AddSpace(1);
        HtmlTable(h, tables[i]);
    }
    if (!image.IsEmpty()) h.AddImg(VFileGetPathFromFileName(image), "center", CString(), CString(), "0");
    h.EndBODY();
    return h.Write(file);
}
