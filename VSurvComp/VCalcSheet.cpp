/*
 * Keeps a calculation's table as forms of text cells, works out column widths that fit the texts,
 * and draws header, records and footer on a page. Cells go into numbered records, while separate
 * needs note which texts the columns must hold; Widths turns the base widths and those needs into
 * real widths for a given row height. The drawing functions take their column positions from the
 * VSurvCompElm, not from the sheet, so its list forms must match the sheet's forms. Each of them
 * lowers y by the height it used, so calling header, main and footer in that order stacks them
 * down the page.
 */
#include "VCalcSheet.h"

#include "VCElm.h"
#include "VCmdCalcPrintJkn.h"
#include "VDocMgr.h"
#include "VGdbTbl.h"
#include "VString.h"
#include "VSurvCompElm.h"

#include <algorithm>
#include <memory>
#include <utility>

int VCalcSheet::ColNum(int form) const
{
    if (form < 0 || form >= FormNum()) return 0;
    return static_cast<int>(forms[form].baseWidths.size());
}

// Finds the first cell that starts before column 0 or ends past its form's last column, or returns
// nullptr when all cells fit. With 4 base widths a cell may cover columns 0 to 3. The pointer
// leads into the sheet's own vectors, so it does not outlive a change to them.
const VCalcSheetCell* VCalcSheet::Stray() const
{
    for (const VCalcSheetForm& f : forms) {
        const int cols = static_cast<int>(f.baseWidths.size());
        const auto outside = [cols](const VCalcSheetCell& c) { return c.col < 0 || c.Last() >= cols; };
        for (const VCalcSheetCell& c : f.header)
            if (outside(c)) return &c;
        for (const auto* records : {&f.records, &f.footer})
            for (const auto& record : *records)
                for (const VCalcSheetCell& c : record)
                    if (outside(c)) return &c;
    }
    return nullptr;
}

// An empty text leaves the sheet untouched, so it does not create record k either. Cells are
// appended without a look for duplicates: two texts for the same column are both kept and both
// drawn.
void VCalcSheet::Add(int form, int k, int col, int style, const CString& text)
{
    if (form < 0 || form >= FormNum() || k < 0 || text.IsEmpty()) return;
    auto& records = forms[form].records;
    // Records skipped over are created empty: adding to k = 5 when there are 2 records gives 6,
    // and records 2 to 4 hold no cells.
    if (static_cast<int>(records.size()) <= k) records.resize(static_cast<size_t>(k) + 1);
    records[k].push_back({col, style, text});
}

void VCalcSheet::Join(int form, int k, int first, int last, int style, const CString& text)
{
    // An empty text is still accepted when the cell covers several columns, because the joined
    // cell also removes the rule lines between those columns.
    if (form < 0 || form >= FormNum() || k < 0 || (text.IsEmpty() && last <= first)) return;
    auto& records = forms[form].records;
    if (static_cast<int>(records.size()) <= k) records.resize(static_cast<size_t>(k) + 1);
    VCalcSheetCell c{first, style, text};
    c.last = last;
    records[k].push_back(c);
}

// Takes widths in base units and changes them in place, so running it twice on the same vector
// would scale twice. The order matters: scaling, then the widen hook, then the needs, then the
// forms that copy another form's widths.
void VCalcSheet::Widen(const double& h, std::vector<std::vector<double>>* widths) const
{
    for (auto& form : *widths)
        for (double& c : form) c *= h * unit;
    if (widen && !widths->empty()) widen(h, widths);
    // Gives nullptr for a form or column that does not exist, so a need naming one is passed over.
    auto at = [widths](int form, int col) -> double* {
        if (form < 0 || form >= static_cast<int>(widths->size())) return nullptr;
        std::vector<double>& w = (*widths)[static_cast<size_t>(form)];
        return col >= 0 && col < static_cast<int>(w.size()) ? &w[static_cast<size_t>(col)] : nullptr;
    };
    // Needs are applied in the order they were added, and each is compared with the width as
    // earlier needs have left it.
    for (const VCalcSheetNeed& n : needs) {
        const double* test = at(n.form, n.test);
        const double need = VCalcSheetTextWidth(n.text, h);
        if (!test || need <= *test) continue;
        // Without a group, every column from first to last is raised to the full need; the need is
        // not shared out among them. With a group this loop does not run and the next one raises
        // the group's columns.
        for (int c = n.first; n.group.empty() && c <= n.last; ++c)
            if (double* w = at(n.form, c)) *w = std::max(*w, need);
        for (const VCalcSheetCol& g : n.group)
            if (double* w = at(g.form, g.col)) *w = std::max(*w, need);
    }
    // Copying comes last so that the widened widths are taken over. It replaces the form's own
    // widths whole, so needs that only raised this form's columns have no effect. Forms are
    // handled in rising order: if form 1 copies 0 and form 2 copies 1, form 2 ends with the widths
    // of form 0.
    for (size_t f = 0; f < forms.size() && f < widths->size(); ++f) {
        const int from = forms[f].widthsFrom;
        if (from >= 0 && from < static_cast<int>(widths->size())) (*widths)[f] = (*widths)[static_cast<size_t>(from)];
    }
}

CString VCalcSheet::CellText(int form, int k, int col) const
{
    if (form < 0 || form >= FormNum() || k < 0 || k >= static_cast<int>(forms[form].records.size())) return CString();
    // A joined cell is found by its first column only, and of several cells in one column the
    // first added wins.
    for (const VCalcSheetCell& c : forms[form].records[k])
        if (c.col == col) return c.text;
    return CString();
}

void VCalcSheet::Need(int form, int first, int last, int test, const CString& text)
{
    if (!text.IsEmpty()) needs.push_back({form, first, last, test, text, {}});
}

// The group's first column stands for all when the text is measured, and then all its columns are
// raised to the same need. The two zeros are not used, since Widen ignores the range when a group
// is given.
void VCalcSheet::NeedGroup(int form, const std::vector<int>& group, const CString& text)
{
    if (text.IsEmpty() || group.empty()) return;
    std::vector<VCalcSheetCol> cols;
    for (int c : group) cols.push_back({form, c});
    needs.push_back({form, 0, 0, group.front(), text, std::move(cols)});
}

// The group may span several forms, while one column decides whether widening is needed. An empty
// group falls back to widening the test column alone.
void VCalcSheet::Need(const std::vector<VCalcSheetCol>& group, VCalcSheetCol test, const CString& text)
{
    if (!text.IsEmpty()) needs.push_back({test.form, test.col, test.col, test.col, text, group});
}

void VCalcSheet::AddFit(int form, int k, int col, int style, const CString& text)
{
    Add(form, k, col, style, text);
    Need(form, col, col, col, text);
}

void VCalcSheet::AddInGroups(int form, int k, int col, int style, const CString& text,
                             const std::vector<std::vector<int>>& groups)
{
    Add(form, k, col, style, text);
    // Texts of this style are added but never widen a column.
    if (style == VCALCSHEET_ROW) return;
    // The first group that contains the column is used, even if a later one holds it too.
    // NeedGroup then measures against that group's first column, not against col.
    for (const std::vector<int>& g : groups)
        if (std::find(g.begin(), g.end(), col) != g.end()) return NeedGroup(form, g, text);
    Need(form, col, col, col, text);
}

void VCalcSheet::AddFit(int form, int k, int col, int style, const CString& text,
                        const std::vector<VCalcSheetCol>& group)
{
    Add(form, k, col, style, text);
    Need(group, {form, col}, text);
}

// Works on a copy of the base widths, so it can be called again for another row height.
std::vector<std::vector<double>> VCalcSheet::Widths(const double& h) const
{
    std::vector<std::vector<double>> w;
    for (const VCalcSheetForm& f : forms) w.push_back(f.baseWidths);
    Widen(h, &w);
    return w;
}

// An estimate, not a measurement of the font: half a row height per character, plus one character
// of room. Nine characters at h = 4 need (9 + 1) * 4 / 2 = 20.
double VCalcSheetTextWidth(const CString& text, const double& h) { return (text.GetLength() + 1) * h / 2.0; }

// Applies the same rule as a need to widths that are already scaled. A test column out of range
// changes nothing, and group columns out of range are skipped.
void VCalcSheetWidenGroup(std::vector<double>* widths, const std::vector<int>& group, int test, const CString& text,
                          const double& h)
{
    std::vector<double>& w = *widths;
    const double need = VCalcSheetTextWidth(text, h);
    if (test < 0 || test >= static_cast<int>(w.size()) || need <= w[test]) return;
    for (int c : group)
        if (c >= 0 && c < static_cast<int>(w.size())) w[c] = std::max(w[c], need);
}

std::vector<VCalcSheetCell> VCalcSheetTotalLine(int label, int labelStyle, const CString& text, int value,
                                                const CString& total)
{
    std::vector<VCalcSheetCell> line;
    // The columns before the label become one textless cell, which keeps rule lines out of them.
    // With label = 3 it covers columns 0 to 2; with label = 0 there is nothing to cover.
    if (label > 0) {
        VCalcSheetCell open{0, VCALCSHEET_NUMBER, CString()};
        open.last = label - 1;
        line.push_back(open);
    }
    line.push_back({label, labelStyle, text});
    line.push_back({value, VCALCSHEET_NUMBER, total});
    return line;
}

// Gives left edges only: widths 10, 20, 5 from x = 100 give 100, 110, 130, and the right end 135
// is not included.
std::vector<double> VCalcSheetColStarts(const std::vector<double>& widths, const double& x)
{
    std::vector<double> out;
    double at = x;
    for (double w : widths) {
        out.push_back(at);
        at += w;
    }
    return out;
}

namespace {

// A cell's text on the row's centre line yc, from the cell's left edge to its right edge.
void PlaceCell(VCParts* page, const VCalcSheetCell& cell, const double& left, const double& right, const double& yc,
               const VCmdCalcPrintListJkn& jkn)
{
    if (!page || cell.text.IsEmpty()) return;
    const double h = jkn.rowHeight;
    // The inset from the cell's edge: a fixed margin plus pad half text heights. With h = 4, pad =
    // 2 and a data factor of 0.5 it is 0.8 + 2 = 2.8.
    const double in = 0.2 * h + cell.pad * jkn.itemDataFactor * h / 2.0;
    switch (cell.style) {
    case VCALCSHEET_TITLE:
        VSurvCompElmAddText(page, cell.text, left, right, yc, jkn.itemTitleFactor * h, VSURVCOMP_ANCHOR_CM,
                            jkn.itemTitleLayer, jkn.itemTitleAttr);
        return;
    case VCALCSHEET_LEFT:
    case VCALCSHEET_RIGHT:
        if (right <= left) return;
        // The padding counts only on the side the text is aligned to; the other side keeps the
        // plain margin of 0.2 * h.
        VSurvCompElmAddText(page, cell.text, cell.style == VCALCSHEET_LEFT ? left + in : left + 0.2 * h,
                            cell.style == VCALCSHEET_RIGHT ? right - in : right - 0.2 * h, yc, jkn.itemDataFactor * h,
                            cell.style == VCALCSHEET_LEFT ? VSURVCOMP_ANCHOR_LM : VSURVCOMP_ANCHOR_RM,
                            jkn.itemDataLayer, jkn.itemDataAttr);
        return;
    case VCALCSHEET_BASE:
    case VCALCSHEET_BASE_RIGHT:
    case VCALCSHEET_BASE_IN:
        // These styles stand on the row's lower edge, half a row below the centre line.
        VSurvCompElmAddPlacedText(page, cell.text, left, right, yc - 0.5 * h, jkn.itemTitleFactor * h,
                                  cell.style == VCALCSHEET_BASE_RIGHT ? VSURVCOMP_ANCHOR_RB : VSURVCOMP_ANCHOR_LB,
                                  cell.style == VCALCSHEET_BASE_IN ? 0.2 * h : 0.0, jkn.itemTitleLayer,
                                  jkn.itemTitleAttr);
        return;
    default: break;
    }
    const bool title = cell.style == VCALCSHEET_HEAD || cell.style == VCALCSHEET_LABEL ||
                       cell.style == VCALCSHEET_UNIT || cell.style == VCALCSHEET_HEAD_ALONG;
    int mode = 3;
    double shift = 0.0;
    switch (cell.style) {
    case VCALCSHEET_HEAD:
    case VCALCSHEET_ROW: mode = 8; break;
    case VCALCSHEET_HEAD_ALONG:
        mode = 8;
        shift = 0.2 * h;
        break;
    case VCALCSHEET_LABEL: mode = 3; break;
    case VCALCSHEET_NAME:
        mode = 7;
        shift = in;
        break;
    default:
        mode = 3;
        // The inset is negative here, so it moves the text the opposite way to VCALCSHEET_NAME.
        shift = -in;
        break;
    }
    VSurvCompElmAddPlacedText(page, cell.text, left, right, yc, (title ? jkn.itemTitleFactor : jkn.itemDataFactor) * h,
                              mode, shift, title ? jkn.itemTitleLayer : jkn.itemDataLayer,
                              title ? jkn.itemTitleAttr : jkn.itemDataAttr);
}

} // namespace

void VCalcSheetPlaceCells(VSurvCompElm* elm, VCParts* page, const std::vector<VCalcSheetCell>& cells, int form,
                          const double& x, const double& yc, const VCmdCalcPrintListJkn& jkn, const double& lead)
{
    // Both edges are measured from the form's left end, so that a cell's right edge is the next
    // cell's left edge to the last bit.
    for (const VCalcSheetCell& cell : cells) {
        // Column 0 is handled apart because the range before it is empty, and -1 as a column
        // argument is used elsewhere here to ask for the whole form's width.
        double l = cell.col > 0 ? elm->GetListFormWidth(form, 0, cell.col - 1) : 0.0;
        double r = elm->GetListFormWidth(form, 0, cell.Last());
        // A step moves the cell right by whole widths of its own column and makes it one such
        // width wide. With l = 30, a width of 10 and step = 2 it runs from 50 to 60.
        if (cell.step >= 0) {
            const double w = elm->GetListFormColSize(form, cell.col);
            for (int k = 0; k < cell.step; ++k) l += w;
            r = l + w;
        }
        if (cell.lead == VCALCSHEET_IN_LEAD) r = l + lead;
        // The cell is pushed right by the lead and keeps the full width of its columns, where
        // VCALCSHEET_IN_LEAD confines it to the lead itself. Columns of 10 and 20 from l = 0 with
        // a lead of 5 give 5 to 35 here, but 0 to 5 there.
        if (cell.lead == VCALCSHEET_AFTER_LEAD) {
            l += lead;
            r = l;
            for (int k = cell.col; k <= cell.Last(); ++k) r += elm->GetListFormColSize(form, k);
        }
        PlaceCell(page, cell, x + l, x + r, yc, jkn);
    }
}

namespace {

// Whether the rule line right of each column but the last parts the record's cells: not where a
// cell runs over both sides of it.
std::vector<bool> Parted(const std::vector<VCalcSheetCell>& cells, int cols)
{
    // Entry i is the line between columns i and i + 1. In 5 columns a cell over 1 to 3 clears
    // entries 1 and 2, leaving the lines after columns 0 and 3.
    std::vector<bool> out(static_cast<size_t>(std::max(cols - 1, 0)), true);
    for (const VCalcSheetCell& c : cells)
        for (int i = c.col; i < c.Last() && i < cols - 1; ++i)
            if (i >= 0) out[static_cast<size_t>(i)] = false;
    return out;
}

bool Joins(const std::vector<VCalcSheetCell>& cells)
{
    return std::any_of(cells.begin(), cells.end(), [](const VCalcSheetCell& c) { return c.Last() > c.col; });
}

// The inner column lines of rows of height h from y down, one record each: a line runs down
// over the rows it parts in turn. A column after one of no width has no line, as in the frame.
void PartLines(VSurvCompElm* elm, VCParts* page, const double& x, const double& y, const VCmdCalcPrintListJkn& jkn,
               int form, const double& h, const std::vector<std::vector<VCalcSheetCell>>& rows)
{
    const int n = elm->GetListFormColNum(form);
    std::vector<std::vector<bool>> parted;
    for (const auto& r : rows) parted.push_back(Parted(r, n));
    double cx = x;
    for (int i = 0; i <= n - 2; ++i) {
        cx += elm->GetListFormColSize(form, i);
        // The position has already been advanced, so skipping a line does not shift the ones after
        // it.
        if (elm->GetListFormColSize(form, i + 1) == 0.0) continue;
        // Both branches move r on. For rows parted yes, yes, no, yes this draws two lines: one
        // over rows 0 and 1, one over row 3.
        for (size_t r = 0; r < rows.size();) {
            if (!parted[r][static_cast<size_t>(i)]) {
                ++r;
                continue;
            }
            size_t end = r;
            while (end < rows.size() && parted[end][static_cast<size_t>(i)]) ++end;
            VSurvCompElmAddLine(page, cx, y - r * h, cx, y - end * h, jkn.innerLayer, jkn.innerAttr);
            r = end;
        }
    }
}

void FrameSide(VCParts* page, const double& x, const double& y, const double& height, const VCmdCalcPrintListJkn& jkn)
{
    VSurvCompElmAddLine(page, x, y, x, y - height, jkn.frameLayer, jkn.frameAttr);
}

} // namespace

// Returns 0 and leaves y alone when there is no header to draw; otherwise returns 1 with y at the
// header's lower edge.
int VCalcSheetHeader(const VCalcSheet& sheet, VSurvCompElm* elm, VCParts* page, double& x, double& y,
                     VCmdCalcPrintListJkn* jkn, int form)
{
    if (!jkn || !elm || form < 0 || form >= sheet.FormNum()) return 0;
    const std::vector<VCalcSheetCell>& head = sheet.forms[form].header;
    if (head.empty()) return 0;
    const double h = jkn->rowHeight;
    const int n = sheet.forms[form].HeadRows();
    std::vector<std::vector<VCalcSheetCell>> rows(static_cast<size_t>(n));
    // Each cell's row is used directly as an index, so it must lie in 0 to n - 1.
    for (const VCalcSheetCell& c : head) rows[static_cast<size_t>(c.row)].push_back(c);
    // Title rows above the column heads are not ruled.
    int top = 0;
    // The test for an empty row is needed because all_of is true for no cells; without it an empty
    // row would count as a title row.
    while (top < n && !rows[static_cast<size_t>(top)].empty() &&
           std::all_of(rows[static_cast<size_t>(top)].begin(), rows[static_cast<size_t>(top)].end(),
                       [](const VCalcSheetCell& c) { return VCalcSheetOnBase(c.style); }))
        ++top;
    const double ruled = y - top * h;
    const bool titled =
        std::any_of(head.begin(), head.end(), [](const VCalcSheetCell& c) { return !c.text.IsEmpty(); });
    // With headRule a single line under the header replaces the grid, and a header without any
    // text does not get even that.
    if ((jkn->sw & VCMDCALCLIST_SW_LINE) && sheet.forms[form].headRule) {
        if (titled)
            VSurvCompElmAddLine(page, x, y - n * h, x + elm->GetListFormWidth(form, -1, -1), y - n * h, jkn->innerLayer,
                                jkn->innerAttr);
    } else if ((jkn->sw & VCMDCALCLIST_SW_LINE) && top < n) {
        const double width = elm->GetListFormWidth(form, -1, -1);
        for (int r = top; r < n; ++r) CreateVGdbRecPrintListFormWLine(page, elm, x, y - r * h, jkn, h, width, 1);
        FrameSide(page, x, ruled, (n - top) * h, *jkn);
        // Only the rows below the titles are passed, so that their index 0 matches the height
        // ruled.
        PartLines(elm, page, x, ruled, *jkn, form, h, {rows.begin() + top, rows.end()});
        FrameSide(page, x + width, ruled, (n - top) * h, *jkn);
    }
    for (int r = 0; r < n; ++r)
        VCalcSheetPlaceCells(elm, page, rows[static_cast<size_t>(r)], form, x, y - (r + 0.5) * h, *jkn);
    y -= n * h;
    return 1;
}

int VCalcSheetMain(const VCalcSheet& sheet, VSurvCompElm* elm, VCParts* page, double& x, double& y,
                   VCmdCalcPrintListJkn* jkn, int form, int from, int to)
{
    if (!jkn || !elm || form < 0 || form >= sheet.FormNum() || form >= elm->GetListFormNum()) return 0;
    const VCalcSheetForm& f = sheet.forms[form];
    const double h = jkn->rowHeight;
    // Both ends are included: 3 to 7 is 5 rows, and to = from - 1 is an empty list.
    const int l = to - from + 1;
    if ((jkn->sw & VCMDCALCLIST_SW_LINE) && !f.headRule) {
        const double width = elm->GetListFormWidth(form, -1, -1);
        CreateVGdbRecPrintListFormWLine(page, elm, x, y, jkn, l * h, width, l == 0 ? 1 : 0);
        if (f.innerLines) {
            CreateVGdbRecPrintListFormHLine(page, elm, x, y, jkn, 0, l, h, width, 0, 0, 0, nullptr);
            std::vector<std::vector<VCalcSheetCell>> rows;
            // Row numbers past the last record become empty rows, so the column lines still run
            // through them.
            for (int k = std::max(from, 0); k <= to; ++k)
                rows.push_back(k < static_cast<int>(f.records.size()) ? f.records[k] : std::vector<VCalcSheetCell>());
            // Joined cells need lines broken row by row; without any, the column lines can run the
            // full height.
            if (std::any_of(rows.begin(), rows.end(), Joins))
                PartLines(elm, page, x, y, *jkn, form, h, rows);
            else
                CreateVGdbRecPrintListFormVLine(page, elm, x, y, jkn, form, l * h, 0, 0, 0, nullptr);
        }
    }
    // An empty record still takes its row: the frame lines above were drawn for every row. Each
    // row is placed from the top, so that no rounding gathers down a long page.
    for (int k = std::max(from, 0); k <= to; ++k)
        if (k < static_cast<int>(f.records.size()) && !f.records[k].empty())
            VCalcSheetPlaceCells(elm, page, f.records[k], form, x, y - (k - from + 0.5) * h, *jkn);
    // The limit at 0 keeps a reversed range from moving y back up.
    y -= std::max(l, 0) * h;
    return 1;
}

// Draws all footer rows of the form from y down. A form without footer rows returns 0 and keeps y
// where it was.
int VCalcSheetFooter(const VCalcSheet& sheet, VSurvCompElm* elm, VCParts* page, double& x, double& y,
                     VCmdCalcPrintListJkn* jkn, int form)
{
    if (!jkn || !elm || form < 0 || form >= sheet.FormNum() || form >= elm->GetListFormNum()) return 0;
    const std::vector<std::vector<VCalcSheetCell>>& rows = sheet.forms[form].footer;
    if (rows.empty()) return 0;
    const double h = jkn->rowHeight;
    const int n = static_cast<int>(rows.size());
    if (jkn->sw & VCMDCALCLIST_SW_LINE) {
        const double width = elm->GetListFormWidth(form, -1, -1);
        FrameSide(page, x, y, n * h, *jkn);
        // Footer rows can join columns, as a total line does, so their column lines are broken row
        // by row.
        PartLines(elm, page, x, y, *jkn, form, h, rows);
        FrameSide(page, x + width, y, n * h, *jkn);
        for (int r = 1; r <= n; ++r) CreateVGdbRecPrintListFormWLine(page, elm, x, y - r * h, jkn, h, width, 1);
    }
    for (int r = 0; r < n; ++r)
        VCalcSheetPlaceCells(elm, page, rows[static_cast<size_t>(r)], form, x, y - (r + 0.5) * h, *jkn);
    y -= n * h;
    return 1;
}
