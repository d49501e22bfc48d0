#pragma once
// The printed calculation sheet of a calculation, stated once as forms: the columns with their
// base widths, the header record repeated at the top of every page the form runs over, and the
// cells of each main record. The element's report operations place these cells as page records;
// a calculation builds its sheet once per print and says nothing about pages, lines or text
// placement.

#include "CString.h"

#include <functional>
#include <initializer_list>
#include <vector>

class VCParts;
class VSurvCompElm;
struct VCmdCalcPrintListJkn;

// How a cell's text is set.
enum VCalcSheetStyle : int {
    VCALCSHEET_HEAD = 0,        // header title: centred, item-title size
    VCALCSHEET_LABEL = 1,       // summary label: right, item-title size
    VCALCSHEET_ROW = 2,         // row label: centred, item-data size
    VCALCSHEET_NAME = 3,        // name: left, 0.2 rows in
    VCALCSHEET_NUMBER = 4,      // number: right, 0.2 rows in
    VCALCSHEET_TITLE = 5,       // header title centred on the cell, in the title's layer
    VCALCSHEET_LEFT = 6,        // data text between edges 0.2 rows in, left middle
    VCALCSHEET_RIGHT = 7,       // data text between edges 0.2 rows in, right middle
    VCALCSHEET_BASE = 8,        // item-title text from the left edge, on the row's lower edge
    VCALCSHEET_UNIT = 9,        // item-title text, right, 0.2 rows in (a unit beside a value)
    VCALCSHEET_BASE_RIGHT = 10, // item-title text to the right edge, on the row's lower edge
    VCALCSHEET_BASE_IN = 11,    // item-title text 0.2 rows in from the left, on the row's lower edge
    VCALCSHEET_HEAD_ALONG = 12, // header title centred, then moved 0.2 rows along its line
};

// Where a cell stands when not over its columns: a block's lead (the left part of its first
// column, holding the row captions), or its columns' span moved right by the lead (what follows
// the captions). The element whose forms have a lead gives its width when it places the cells.
enum : int { VCALCSHEET_OVER = 0, VCALCSHEET_IN_LEAD = 1, VCALCSHEET_AFTER_LEAD = 2 };

// A header row of such texts alone is a title over the table, not ruled.
inline bool VCalcSheetOnBase(int style)
{
    return style == VCALCSHEET_BASE || style == VCALCSHEET_BASE_RIGHT || style == VCALCSHEET_BASE_IN;
}

struct VCalcSheetCell {
    int col = 0;
    int style = VCALCSHEET_NUMBER;
    CString text;
    // The last column the cell runs over (-1: its own alone): no rule line parts them, and the
    // text is set between the first one's left edge and the last one's right edge.
    int last = -1;
    // Half characters of the item data kept free at the anchored end beyond its 0.2 rows, so
    // that a value of fewer decimals keeps its decimal point under the others'.
    int pad = 0;
    // The row of a header of several rows the cell is in (0: the first).
    int row = 0;
    int lead = VCALCSHEET_OVER;
    // A cell of a chain of cells as wide as its column each, step such widths right of the
    // column's left edge (-1: none), where a row's cells follow one another off the grid.
    int step = -1;

    int Last() const { return last > col ? last : col; }
};

// The cells of one record as a record builder gathers them: an empty text adds nothing. A cell for
// a column the sheet lacks (one below 0) is kept, so that the sheet it goes into fails (Stray).
struct VCalcSheetCells {
    std::vector<VCalcSheetCell> v;
    void Add(int col, int style, const CString& text)
    {
        if (!text.IsEmpty()) v.push_back({col, style, text});
    }
};

struct VCalcSheetForm {
    // Column widths in base units (VCalcSheet::unit row heights each), before any widening.
    std::vector<double> baseWidths;
    // The header record; empty for a form without one.
    std::vector<VCalcSheetCell> header;
    // Data index of every main record (-1 for a record of no data row).
    std::vector<int> main;
    // The cells of every main record; a record without cells prints as a blank row.
    std::vector<std::vector<VCalcSheetCell>> records;
    // Rule lines between the rows and columns of the main records (else the frame only).
    bool innerLines = true;
    // No rule line but one under the header's titles (lists set as text, without a grid).
    bool headRule = false;
    // The rows of a header that the element draws itself (-1: one row when there is a header).
    int headerRows = -1;
    // The form prints as one block, its header record alone, kept whole on a page.
    bool block = false;
    // Once every form has widened, this form takes the widths of form widthsFrom (-1: its own).
    int widthsFrom = -1;
    // The records printed under the last main record (the totals), framed row by row.
    std::vector<std::vector<VCalcSheetCell>> footer;

    // The rows of the header record (0 without one).
    int HeadRows() const
    {
        int rows = 0;
        for (const VCalcSheetCell& c : header) rows = c.row + 1 > rows ? c.row + 1 : rows;
        return rows;
    }

    // A main record for data row data (-1 for one of no data row), blank until cells go into it:
    // its index among the main records.
    int AddRecord(int data = -1)
    {
        main.push_back(data);
        if (records.size() < main.size()) records.resize(main.size());
        return static_cast<int>(main.size()) - 1;
    }

    // The header record: the titles in turn head the columns from first on, in style; an empty
    // title leaves its column without a cell.
    template <class It> void Head(It begin, It end, int first = 0, int style = VCALCSHEET_HEAD)
    {
        for (int c = first; begin != end; ++begin, ++c) {
            CString title(*begin);
            if (!title.IsEmpty()) header.push_back({c, style, title});
        }
    }
    template <class T, size_t N> void Head(T (&titles)[N], int first = 0, int style = VCALCSHEET_HEAD)
    {
        Head(titles, titles + N, first, style);
    }
    void Head(std::initializer_list<const char*> titles, int first = 0, int style = VCALCSHEET_HEAD)
    {
        Head(titles.begin(), titles.end(), first, style);
    }
};

// A column of one of a sheet's forms.
struct VCalcSheetCol {
    int form = 0;
    int col = 0;
};

// A text that asks for room: the columns first..last (or those of group, when given: columns of
// the form or of several forms that keep one width) widen to it when the test column of the form
// is narrower.
struct VCalcSheetNeed {
    int form = 0;
    int first = 0;
    int last = 0;
    int test = 0;
    CString text;
    std::vector<VCalcSheetCol> group;
};

class VCalcSheet {
public:
    std::vector<VCalcSheetForm> forms;
    // A base width unit in row heights.
    double unit = 0.25;
    // Widens the scaled widths for the texts measured; widths never shrink.
    std::function<void(const double& h, std::vector<std::vector<double>>* widths)> widen;
    // Texts that widen their columns, after widen.
    std::vector<VCalcSheetNeed> needs;

    int FormNum() const { return static_cast<int>(forms.size()); }
    // A cell of a record or a header in a column its form lacks (null: none). Such a sheet is a
    // builder's fault and is not printed.
    const VCalcSheetCell* Stray() const;
    int ColNum(int form) const;
    // A cell added to record k of form (made when missing); empty texts add nothing.
    void Add(int form, int k, int col, int style, const CString& text);
    // A cell of record k over columns first..last; without a text it only joins them, and adds
    // nothing over one column.
    void Join(int form, int k, int first, int last, int style = VCALCSHEET_NUMBER, const CString& text = CString());
    // The text of column col in record k of form; empty when there is none.
    CString CellText(int form, int k, int col) const;
    // The text widens the columns first..last when it does not fit the test column.
    void Need(int form, int first, int last, int test, const CString& text);
    // The text widens the columns of group, tested against the first of them.
    void NeedGroup(int form, const std::vector<int>& group, const CString& text);
    // The text widens every column of group, over forms, when it does not fit the test column.
    void Need(const std::vector<VCalcSheetCol>& group, VCalcSheetCol test, const CString& text);
    // A cell added, whose text widens its own column, or with a group every column of the group.
    void AddFit(int form, int k, int col, int style, const CString& text);
    void AddFit(int form, int k, int col, int style, const CString& text, const std::vector<VCalcSheetCol>& group);
    // A cell added, whose text widens its column or, where one of groups holds the column, every
    // column of that group (columns of one width, so tested against the first); a row label
    // widens nothing.
    void AddInGroups(int form, int k, int col, int style, const CString& text,
                     const std::vector<std::vector<int>>& groups);
    // Scales the given widths by h * unit and widens them.
    void Widen(const double& h, std::vector<std::vector<double>>* widths) const;
    // The widths for row height h: the base widths scaled, then widened.
    std::vector<std::vector<double>> Widths(const double& h) const;
};

// The space a text of b bytes needs at row height h: (b + 1) half rows.
double VCalcSheetTextWidth(const CString& text, const double& h);
// Widens every column of group to what text needs when that exceeds the test column's width.
void VCalcSheetWidenGroup(std::vector<double>* widths, const std::vector<int>& group, int test, const CString& text,
                          const double& h);

// Left edges of the columns from a table's left edge x.
std::vector<double> VCalcSheetColStarts(const std::vector<double>& widths, const double& x);

// The cells of a record or of a header row of form on the row's centre line yc, from the form's
// left end x; lead is the width of the form's lead where its cells have one.
void VCalcSheetPlaceCells(VSurvCompElm* elm, VCParts* page, const std::vector<VCalcSheetCell>& cells, int form,
                          const double& x, const double& yc, const VCmdCalcPrintListJkn& jkn, const double& lead = 0.0);

// The page records of the sheet, as the element's report operations place them.
int VCalcSheetHeader(const VCalcSheet& sheet, VSurvCompElm* elm, VCParts* page, double& x, double& y,
                     VCmdCalcPrintListJkn* jkn, int form);
int VCalcSheetMain(const VCalcSheet& sheet, VSurvCompElm* elm, VCParts* page, double& x, double& y,
                   VCmdCalcPrintListJkn* jkn, int form, int from, int to);
// A total line: the label in column label, the total in column value, the columns before the
// label one open cell.
std::vector<VCalcSheetCell> VCalcSheetTotalLine(int label, int labelStyle, const CString& text, int value,
                                                const CString& total);

// The footer records of a form under its last main record: each row framed, the columns a cell
// joins left unparted.
int VCalcSheetFooter(const VCalcSheet& sheet, VSurvCompElm* elm, VCParts* page, double& x, double& y,
                     VCmdCalcPrintListJkn* jkn, int form);
