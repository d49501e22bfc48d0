#include "VCalcReport.h"

#include "VCmdCalcOutputHtml.h"
#include "VFileIO.h"
#include "VFilePath.h"
#include "VSurvCompCsv.h"

namespace {

int Put(CFile* file, const CString& text)
{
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
    return line + "\r\n";
}

// A row as CSV fields: HTML-only columns left out and trailing cells without a text dropped, as
// a row that lacks its last values ends early.
std::vector<CString> CsvRow(const VCalcReportTable& t, const VCalcReportRow& r)
{
    std::vector<CString> out;
    size_t kept = 0;
    for (size_t c = 0; c < t.cols.size() && c < r.cells.size(); ++c) {
        if (t.cols[c].htmlOnly) continue;
        const VCalcReportCell& cell = r.cells[c];
        out.push_back(cell.kind == VCALCREPORT_TEXT ? cell.text : CString());
        if (cell.kind == VCALCREPORT_TEXT) kept = out.size();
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
    const CString width = !c.width.IsEmpty() ? c.width : c.widthKind ? VCOutputHtmlWidth(c.widthKind) : CString();
    h.AddTableHeader(c.title, "center", width, "#00cccc", "#000000", "bottom", 1);
}

void DataCell(VCmdCalcOutputHtml& h, const VCalcReportCell& cell, const char* align)
{
    switch (cell.kind) {
    case VCALCREPORT_BLANK: h.AddTableSpaceRow(); break;
    case VCALCREPORT_ABSENT: h.AddTableNotRow(); break;
    default: h.AddTableRow(cell.text, align, CString(), "#ffffff", "#000000", "middle", 0); break;
    }
}

void HtmlTable(VCmdCalcOutputHtml& h, const VCalcReportTable& t)
{
    CString width = "95%";
    if (t.items) {
        UINT sum = 0;
        for (const VCalcReportCol& c : t.cols) sum += VCOutputHtmlGetWidth(c.widthKind);
        width.Format("%u", sum);
    }
    if (!t.tableWidth.IsEmpty()) width = t.tableWidth;
    StartTable(h, width);
    h.StartTableHeader();
    for (const VCalcReportCol& c : t.cols) HeaderCell(h, c);
    h.EndTableHeader();
    for (const VCalcReportRow& r : t.rows) {
        h.StartTableRow();
        for (size_t c = 0; c < t.cols.size(); ++c) {
            static const VCalcReportCell kBlank{VCALCREPORT_BLANK, CString()};
            DataCell(h, c < r.cells.size() ? r.cells[c] : kBlank, t.cols[c].align);
        }
        h.EndTableRow();
    }
    EndTable(h);
}

} // namespace

VCalcReportTable& VCalcReportTable::Col(const CString& title, UINT widthKind, const char* align, bool htmlOnly)
{
    cols.push_back({title, widthKind, align, htmlOnly, CString(), CString()});
    return *this;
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

VCalcReportTable& VCalcReportTable::TableWidth(const CString& width)
{
    tableWidth = width;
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

VCalcReportTable& VCalcReportTable::Absent(int count)
{
    if (rows.empty()) Row();
    for (int i = 0; i < count; ++i) rows.back().cells.push_back({VCALCREPORT_ABSENT, CString()});
    return *this;
}

VCalcReportTable& VCalcReportTable::Item(const CString& label, const CString& value, UINT widthKind, const char* align)
{
    items = true;
    Col(label, widthKind, align);
    if (rows.empty()) Row();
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
                const CString value = t.rows.empty() || c >= t.rows[0].cells.size() ? CString() : t.rows[0].cells[c].text;
                if ((c && !Put(file, "\r\n")) || !Put(file, Fields({t.cols[c].title, value}))) return 0;
            }
            continue;
        }
        std::vector<CString> head;
        for (const VCalcReportCol& c : t.cols)
            if (!c.htmlOnly) head.push_back(c.csvTitle.IsEmpty() ? c.title : c.csvTitle);
        if (!Put(file, Fields(head))) return 0;
        for (const VCalcReportRow& r : t.rows)
            if (!r.htmlOnly && !Put(file, Fields(CsvRow(t, r)))) return 0;
    }
    return 1;
}

int VCalcReport::WriteHtml(CFile* file, const CString& image) const
{
    if (!file) return 0;
    VCmdCalcOutputHtml h;
    h.SetHEAD(title);
    h.StartBODY("#ffffff", "#000000", "#0000ff", "#000099", "#ff0000");
    h.AddText(heading, CString(), "center", "#000000", 2);
    for (size_t i = 0; i < tables.size(); ++i) {
        if (i) h.AddSpace(1);
        HtmlTable(h, tables[i]);
    }
    if (!image.IsEmpty()) h.AddImg(VFileGetPathFromFileName(image), "center", CString(), CString(), "0");
    h.EndBODY();
    return h.Write(file);
}
