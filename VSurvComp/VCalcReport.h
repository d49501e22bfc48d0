#pragma once
// What a calculation reports, stated once: a title, and tables of columns and rows. The CSV and
// the HTML report are both written from it, so the two can never disagree about which rows and
// values a calculation has; each calculation only says what goes into the tables.

#include "CString.h"
#include "VTypes.h"

#include <cstddef>
#include <vector>

class CFile;

// How a cell is filled.
enum VCalcReportCellKind : int {
    VCALCREPORT_TEXT = 0,   // its text, aligned as its column
    VCALCREPORT_BLANK = 1,  // a value not known yet: an empty white cell, an empty field
    VCALCREPORT_ABSENT = 2, // a value the row does not have: a grey cell, an empty field
};

// How a row shows a cell it has a text for: the text; the text in the CSV only, the HTML cell grey
// or white; the text in the HTML only, an empty CSV field kept; an empty CSV field kept and a grey HTML cell; an empty CSV field kept and an empty white cell (a
// value not known yet, on a line that keeps its fields); an empty white cell (known later); or
// absent (grey). Blank and absent cells at a line's end give no CSV field.
enum class VCalcShow { Text, CsvOnly, CsvBlank, HtmlOnly, Kept, Empty, Blank, Absent };

struct VCalcReportCell {
    int kind = VCALCREPORT_TEXT;
    CString text;
    // Columns the cell covers: in the HTML one merged cell, in the CSV its text and empty fields.
    int span = 1;
    // How the HTML shows a text cell, when not as its text: VCALCREPORT_BLANK or _ABSENT (-1: as kind).
    int htmlKind = -1;
    // A text cell whose CSV field is kept but left empty.
    bool csvEmpty = false;
};

struct VCalcReportCol {
    CString title;
    // The report's column-width kind of the HTML header cell (VCOutputHtmlWidth); 0 none.
    UINT widthKind = 0;
    const char* align = "left"; // HTML data cells: "left", "right", "center"
    // Shown in the HTML report only (the row number column).
    bool htmlOnly = false;
    // A width of its own for the HTML header cell, in place of the kind's.
    CString width;
    // An item's unit: in the CSV a further field after the value, in the HTML written straight
    // after the value.
    CString unit;
    // The CSV header's text where it is not the HTML heading's.
    CString csvTitle;
    // Written to the CSV only: the HTML table has no such column.
    bool csvOnly = false;
};

struct VCalcReportRow {
    std::vector<VCalcReportCell> cells; // one per column
    bool htmlOnly = false;              // a row the CSV leaves out
    bool csvOnly = false;               // a row the HTML leaves out
};

// A table of the report. An item table is a list of labelled values: in the CSV a "label,value"
// line each, in the HTML one table whose header holds the labels and whose one row the values.
struct VCalcReportTable {
    std::vector<VCalcReportCol> cols;
    std::vector<VCalcReportRow> rows;
    bool items = false;
    // The HTML table's width; empty: "95%" (an item table: the sum of its column widths).
    CString width;
    // An item table whose CSV lines follow each other without an empty line between them.
    bool tightItems = false;
    // A line naming the table: in the CSV before its header, in the HTML a paragraph inside the
    // table before the header row. Empty for none.
    CString caption;

    VCalcReportTable& Col(const CString& title, UINT widthKind, const char* align, bool htmlOnly = false);
    // The row number column "№" the HTML report leads a row table with, and a row whose first
    // cell is that number (index counted from 0, shown from 1).
    VCalcReportTable& NumberCol();
    VCalcReportTable& NumberedRow(size_t index, bool htmlOnly = false);
    // The last column's HTML header width, given as it stands.
    VCalcReportTable& Width(const CString& width);
    // The last column's CSV header text.
    VCalcReportTable& CsvTitle(const CString& title);
    // The last column goes to the CSV only.
    VCalcReportTable& CsvOnly();
    VCalcReportTable& TableWidth(const CString& width);
    // A new row; the cells follow with Text, Blank and Absent.
    VCalcReportTable& Row(bool htmlOnly = false);
    VCalcReportTable& Text(const CString& text);
    VCalcReportTable& Blank(int count = 1);
    // The text of a value the row knows, else a blank cell (known later).
    VCalcReportTable& TextIf(bool known, const CString& text);
    // The same, but a value not known keeps its empty field in the CSV.
    VCalcReportTable& TextOrEmpty(bool known, const CString& text);
    VCalcReportTable& Absent(int count = 1);
    // One text over count columns.
    VCalcReportTable& Span(const CString& text, int count);
    // A value the CSV writes while the HTML shows the cell as htmlKind (empty or grey).
    VCalcReportTable& CsvText(const CString& text, int htmlKind);
    // A cell shown as show says, of text where it shows one.
    VCalcReportTable& Cell(VCalcShow show, const CString& text);
    // An item of an item table: a column whose title is the label and the value in the one row.
    VCalcReportTable& Item(const CString& label, const CString& value, UINT widthKind, const char* align);
};

class VCalcReport {
public:
    // title heads the CSV and names the HTML page; heading is the HTML page's centred heading.
    VCalcReport() = default;
    VCalcReport(const CString& title, const CString& heading) : title(title), heading(heading) {}
    // A page headed by its title.
    explicit VCalcReport(const CString& title) : VCalcReport(title, title) {}

    CString title;
    CString heading;
    std::vector<VCalcReportTable> tables;
    // A line under the heading: in the CSV before the first table's header, in the HTML a
    // paragraph of its own. Empty for none.
    CString subtitle;
    // The HTML page keeps a blank paragraph before its first table.
    bool spaceBeforeTables = false;

    VCalcReportTable& AddTable();
    VCalcReportTable& AddItems();

    // 1 when every byte was written.
    int WriteCsv(CFile* file) const;
    // image: the figure's image file beside the page, empty for none.
    int WriteHtml(CFile* file, const CString& image) const;
};
