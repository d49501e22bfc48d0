#pragma once
// A table of a calculation's report and printed sheet, stated once: its columns (a field of the
// row's table under an optional head and width of its own, or a named computed column with the
// value it takes of a row), the rows it lists and what a listed row has in each column. One
// writer fills the CSV and HTML table (VCalcTableReport) and the printed sheet's form
// (VCalcTableSheet) from it, so the outputs cannot disagree and no cell can go to a column the
// table lacks: a column whose member no field of the row's table holds makes both writers fail.

#include "CString.h"
#include "VCalcField.h"
#include "VCalcReport.h"
#include "VCalcSheet.h"
#include "VSurvCompElm.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

template <class R> struct VCalcTableCol {
    // A field of the row's table, found by its member or given itself (one of two over one member),
    double R::*dbl = nullptr;
    CString R::*str = nullptr;
    const VCalcField<R>* ref = nullptr;
    // or a computed column, whose value a row gives (texted by the column's own rounding; a record
    // builder may give the values itself),
    const VCalcComputedCol* computed = nullptr;
    std::function<double(const R&)> value;
    // or the sheet's record numbers (1 up), or each row's place in the list (1 up) in the format
    // given ("(%d)"), or a head over no cells;
    bool counter = false;
    const char* position = nullptr;
    // or a field of another row type, of a record the row refers to (a list of records each under
    // a label of its own), which heads, aligns and styles the column as in its own table; the text
    // gives the cells (VCalcColOf).
    const VCalcFieldDesc* desc = nullptr;
    // The text where it is not the field's (or the computed value's); angleMode is the sheet's
    // angle form, 0 in the report.
    std::function<CString(const R&, int angleMode)> text;
    // The sheet's text where it is not the report's (a station the sheet prints in its № form).
    std::function<CString(const R&, int angleMode)> sheetText;
    // The head where it is not the field's report title, and the sheet's where it differs from it.
    const char* head = nullptr;
    const char* sheetHead = nullptr;
    // The HTML header cell's width kind (-1: the field kind's) or a width of its own, and the data
    // cells' alignment where it is not the kind's (names left, numbers right).
    int widthKind = -1;
    const char* htmlWidth = nullptr;
    const char* align = nullptr;
    // The sheet's base width; the columns of one group keep one width, a fixed column starts from
    // its base width unscaled (its texts still widen it), a vanishing one has no head and no width
    // while no row prints in it. A sheet-only column is not in the report.
    double width = 0.0;
    int group = -1;
    bool fixed = false;
    bool vanishes = false;
    bool sheetOnly = false;
    // A column of one of the report's outputs alone, the HTML table's (a row's mark in brackets) or
    // the CSV's, which the sheet has not either; the CSV header's text where it is not the head;
    // and the HTML header cell's width in pixels where it is the row field's own (0: none).
    bool htmlOnly = false;
    bool csvOnly = false;
    const char* csvHead = nullptr;
    int htmlPixels = 0;

    // A column of a table the caller fills itself: a field's or a computed column's, its base width
    // and a head of its own.
    static VCalcTableCol Of(double R::*m, double width, const char* head = nullptr)
    {
        return VCalcTableCol().With([&](VCalcTableCol& c) { c.dbl = m, c.width = width, c.head = head; });
    }
    static VCalcTableCol Of(CString R::*m, double width, const char* head = nullptr)
    {
        return VCalcTableCol().With([&](VCalcTableCol& c) { c.str = m, c.width = width, c.head = head; });
    }
    static VCalcTableCol Of(const VCalcComputedCol& computed, double width, const char* head = nullptr)
    {
        return VCalcTableCol().With([&](VCalcTableCol& c) { c.computed = &computed, c.width = width, c.head = head; });
    }
    // The column's field in table t (null when none holds the member), its head there, and row r's
    // text as the reports show the field.
    const VCalcField<R>* Field(const VCalcFields<R>& t) const
    {
        if (ref) return ref;
        for (const VCalcField<R>& f : t)
            if ((dbl && f.dbl == dbl) || (str && f.str == str)) return &f;
        return nullptr;
    }
    const char* Title(const VCalcFields<R>& t) const
    {
        const VCalcField<R>* f = Field(t);
        return head ? head : computed ? computed->title : f ? f->ReportTitle() : desc ? desc->ReportTitle() : "";
    }
    CString Text(VSurvCompElm& e, const VCalcFields<R>& t, const R& r, int angleMode = 0) const
    {
        const VCalcField<R>* f = Field(t);
        return f ? VCalcFieldText(e, *f, r, angleMode) : CString();
    }

    VCalcTableCol SheetHead(const char* h) const
    {
        return With([h](VCalcTableCol& c) { c.sheetHead = h; });
    }
    VCalcTableCol Html(int kind, const char* w = nullptr) const
    {
        return With([kind, w](VCalcTableCol& c) { c.widthKind = kind, c.htmlWidth = w; });
    }
    VCalcTableCol Align(const char* a) const
    {
        return With([a](VCalcTableCol& c) { c.align = a; });
    }
    VCalcTableCol Width(double w, int g = -1) const
    {
        return With([w, g](VCalcTableCol& c) { c.width = w, c.group = g; });
    }
    // The column in group g of columns that keep one width, at its base width.
    VCalcTableCol Group(int g) const
    {
        return With([g](VCalcTableCol& c) { c.group = g; });
    }
    VCalcTableCol Text(std::function<CString(const R&, int)> t) const
    {
        return With([t](VCalcTableCol& c) { c.text = t; });
    }
    VCalcTableCol SheetText(std::function<CString(const R&, int)> t) const
    {
        return With([t](VCalcTableCol& c) { c.sheetText = t; });
    }
    VCalcTableCol Fixed() const
    {
        return With([](VCalcTableCol& c) { c.fixed = true; });
    }
    VCalcTableCol Vanishes() const
    {
        return With([](VCalcTableCol& c) { c.vanishes = true; });
    }
    VCalcTableCol SheetOnly() const
    {
        return With([](VCalcTableCol& c) { c.sheetOnly = true; });
    }
    VCalcTableCol HtmlOnly() const
    {
        return With([](VCalcTableCol& c) { c.htmlOnly = true; });
    }
    VCalcTableCol CsvOnly() const
    {
        return With([](VCalcTableCol& c) { c.csvOnly = true; });
    }
    VCalcTableCol CsvHead(const char* h) const
    {
        return With([h](VCalcTableCol& c) { c.csvHead = h; });
    }
    VCalcTableCol HtmlPixels(int w) const
    {
        return With([w](VCalcTableCol& c) { c.htmlPixels = w; });
    }
    VCalcTableCol Position(const char* format) const
    {
        return With([format](VCalcTableCol& c) { c.position = format; });
    }
    // The text of the row at index i of the list in a position column.
    CString PositionText(size_t i) const
    {
        CString s;
        s.Format(position, static_cast<int>(i) + 1);
        return s;
    }
    bool InReport() const { return !sheetOnly && !counter; }
    bool InSheet() const { return !htmlOnly && !csvOnly; }

    template <class Fn> VCalcTableCol With(Fn fn) const
    {
        VCalcTableCol c = *this;
        fn(c);
        return c;
    }
};

// The column type every report table and printed sheet states its columns with.
template <class R> using VCalcColumn = VCalcTableCol<R>;

// The columns, one statement each.
template <class R> VCalcTableCol<R> VCalcCol(double R::*m) { return VCalcTableCol<R>::Of(m, 0.0); }
template <class R> VCalcTableCol<R> VCalcCol(CString R::*m) { return VCalcTableCol<R>::Of(m, 0.0); }
template <class R> VCalcTableCol<R> VCalcCol(const VCalcField<R>& f)
{
    VCalcTableCol<R> c = f.dbl ? VCalcCol(f.dbl) : VCalcCol(f.str);
    c.ref = &f;
    return c;
}
template <class R> VCalcTableCol<R> VCalcCol(const VCalcComputedCol& computed, std::function<double(const R&)> value)
{
    VCalcTableCol<R> c = VCalcTableCol<R>::Of(computed, 0.0);
    c.value = std::move(value);
    return c;
}
// A column of field f of the record rec gives a row (null: no text), as f's own table shows it; e
// and f outlive the table.
template <class R, class S>
VCalcTableCol<R> VCalcColOf(VSurvCompElm& e, const VCalcField<S>& f, std::function<const S*(const R&)> rec)
{
    VCalcTableCol<R> c;
    c.desc = &f;
    c.text = [&e, &f, rec](const R& r, int angleMode) {
        const S* s = rec(r);
        return s ? VCalcFieldText(e, f, *s, angleMode) : CString();
    };
    return c;
}
template <class R> VCalcTableCol<R> VCalcCounterCol(const char* head)
{
    return VCalcTableCol<R>().With([head](VCalcTableCol<R>& c) { c.counter = true, c.head = head; });
}
template <class R> VCalcTableCol<R> VCalcHeadCol(const char* head)
{
    return VCalcTableCol<R>().With([head](VCalcTableCol<R>& c) { c.head = head; });
}

// What a listed row has in a column: how its report cell shows (the sheet prints the Text ones),
// a label that stands in place of the column's text (a subtotal's 計, which measures nothing), and
// whether the sheet measures the text: as it prints it (-1), never (0) or always (1), with the
// columns of group (the table's) in place of its column's.
struct VCalcTableCell {
    VCalcShow show = VCalcShow::Text;
    const char* label = nullptr;
    int measure = -1;
    const std::vector<int>* group = nullptr;
    // The last column the sheet's cell runs over (-1: its own alone), where the sheet joins them.
    int through = -1;
    VCalcTableCell(VCalcShow s = VCalcShow::Text) : show(s) {}
    static VCalcTableCell Label(const char* text)
    {
        VCalcTableCell c;
        c.label = text;
        return c;
    }
    // A value the row was not given: an empty field the CSV keeps, a white cell, nothing printed.
    static VCalcTableCell Unset() { return Label(""); }
};

template <class R> struct VCalcTable {
    using Col = VCalcTableCol<R>;
    VCalcFields<R> fields;
    std::vector<Col> cols;
    // The HTML report leads with the row number column "№", each row numbered by its position.
    bool numbered = false;
    // The rows listed (null: every row), and the listed rows the CSV leaves out and those the HTML
    // table leaves out (null: none).
    std::function<bool(const R&)> lists;
    std::function<bool(const R&)> htmlOnlyRows;
    std::function<bool(const R&)> csvOnlyRows;
    // What a listed row has in column c (sheet: for the printed sheet): null, a field its row shows
    // as its text and any other a blank cell, or as shows says.
    std::function<VCalcTableCell(const R&, int c, bool sheet)> cell;
    std::function<VCalcShow(const R&, int c)> shows;
    // The rows the sheet measures though it lists them not (a single subtotal the total line
    // stands for still widens its column; what a computation gives beside what its rows print):
    // each text such a row has in a column widens the column as a listed row's would; it has no
    // record and no label.
    std::function<bool(const R&)> measures;
    // The sheet's number column widens by every row of the list, listed or not.
    bool counterAll = false;
    // The rows whose texts the sheet measures after every other row's (a list's base, printed at
    // its head and measured last); a group's widths can differ with the order its texts come in.
    std::function<bool(const R&)> measuredLast;
    // The sheet's records stand for no data row (their data index -1): rows of the element's own
    // values rather than of a list.
    bool noData = false;
    // The data index a listed row's record stands for, where it is not the row's place in the list
    // (null: its place; -1 for a record of no data row).
    std::function<int(const R&)> dataIndex;
    // Other forms of the sheet whose columns keep this form's widths: every text measured widens
    // theirs alike (the two sides of a section, listed apart).
    std::vector<int> alike;
    // The sheet's styles of names, numbers, labels and heads.
    int nameStyle = VCALCSHEET_NAME;
    int numberStyle = VCALCSHEET_NUMBER;
    int labelStyle = VCALCSHEET_TITLE;
    int headStyle = VCALCSHEET_HEAD;

    // The field of column c in the row's table; null for a computed column and for one whose member
    // no field holds (which Valid reports).
    const VCalcField<R>* Field(int c) const { return cols[static_cast<size_t>(c)].Field(fields); }
    // Every column over a member has its field.
    bool Valid() const
    {
        for (int c = 0; c < static_cast<int>(cols.size()); ++c)
            if ((cols[c].dbl || cols[c].str) && !Field(c)) return false;
        return true;
    }
    // The columns whose fields pred takes.
    template <class Pred> std::vector<int> ColsWhere(Pred pred) const
    {
        std::vector<int> out;
        for (int c = 0; c < static_cast<int>(cols.size()); ++c)
            if (const VCalcField<R>* f = Field(c))
                if (pred(*f)) out.push_back(c);
        return out;
    }
    // The field of every column (null where none), for a cell rule to hold.
    std::vector<const VCalcField<R>*> ColFields() const
    {
        std::vector<const VCalcField<R>*> out;
        for (int c = 0; c < static_cast<int>(cols.size()); ++c) out.push_back(Field(c));
        return out;
    }
    // The column over member m, or of the computed column, or the head column of that head, or
    // the label column (-1: none), so that a rule names the columns it means, not their places.
    int Find(double R::*m) const
    {
        return FindWhere([m](const Col& c) { return c.dbl == m; });
    }
    int Find(CString R::*m) const
    {
        return FindWhere([m](const Col& c) { return c.str == m; });
    }
    int Find(const VCalcComputedCol& computed) const
    {
        return FindWhere([&computed](const Col& c) { return c.computed == &computed; });
    }
    int FindHead(const char* head) const
    {
        return FindWhere([head](const Col& c) { return c.head && CString(c.head) == head; });
    }
    int FindLabel() const
    {
        return FindWhere([this](const Col& c) {
            const VCalcField<R>* f = c.Field(fields);
            return f && f->kind == VCalcFieldKind::Label;
        });
    }
    // The column over member m, which the table has (at throws on a rule naming one it has not).
    template <class M> Col& ColOf(M R::*m) { return cols.at(static_cast<size_t>(Find(m))); }
    template <class Pred> int FindWhere(Pred pred) const
    {
        for (int c = 0; c < static_cast<int>(cols.size()); ++c)
            if (pred(cols[static_cast<size_t>(c)])) return c;
        return -1;
    }
    // The sheet's column of column c (-1: none, a column of the report alone).
    int SheetCol(int c) const
    {
        if (c < 0 || c >= static_cast<int>(cols.size()) || !cols[static_cast<size_t>(c)].InSheet()) return -1;
        int s = 0;
        for (int k = 0; k < c; ++k) s += cols[static_cast<size_t>(k)].InSheet() ? 1 : 0;
        return s;
    }
    const char* Head(int c) const { return cols[static_cast<size_t>(c)].Title(fields); }
    VCalcFieldKind Kind(int c) const
    {
        if (const VCalcField<R>* f = Field(c)) return f->kind;
        const Col& col = cols[static_cast<size_t>(c)];
        if (col.desc) return col.desc->kind;
        if (col.computed && col.computed->names) return VCalcFieldKind::Name;
        return col.computed && VCalcFieldIsNumber(col.computed->kind) ? col.computed->kind : VCalcFieldKind::Dist;
    }
    bool Names(int c) const { return VCalcFieldIsText(Kind(c)) || Kind(c) == VCalcFieldKind::Label; }
    // Row r's text in column c, in the angle form angleMode; sheet: as the sheet prints it.
    CString Text(VSurvCompElm& e, const R& r, int c, int angleMode, bool sheet = false) const
    {
        const Col& col = cols[static_cast<size_t>(c)];
        if (sheet && col.sheetText) return col.sheetText(r, angleMode);
        if (col.text) return col.text(r, angleMode);
        if (col.computed) return col.value ? col.computed->Text(e, col.value(r), angleMode) : CString();
        return col.Text(e, fields, r, angleMode);
    }
    VCalcTableCell Cell(const R& r, int c, bool sheet) const
    {
        if (cell) return cell(r, c, sheet);
        if (shows) return shows(r, c);
        const VCalcField<R>* f = Field(c);
        return !f || fields.Shows(*f, r) ? VCalcShow::Text : VCalcShow::Blank;
    }
    bool Lists(const R& r) const { return !lists || lists(r); }
};

// A table of a column for every field of t that has one, in the table's order, each the field
// itself; the caption's column (no head, the row's label) only where labels is set.
template <class R> VCalcTable<R> VCalcFieldsTable(const VCalcFields<R>& t, bool labels = false)
{
    VCalcTable<R> out;
    out.fields = t;
    for (const VCalcField<R>& f : t)
        if (f.HasColumn() && (labels || f.kind != VCalcFieldKind::Label)) out.cols.push_back(VCalcCol(f));
    return out;
}

namespace vcalctable {
template <class T> const T& Deref(const T& r) { return r; }
template <class T, class D> const T& Deref(const std::unique_ptr<T, D>& r) { return *r; }
template <class T> const T& Deref(const T* r) { return *r; }
// Whether a row holds a record: a list of pointers may hold none, which no writer lists.
template <class T> bool Held(const T&) { return true; }
template <class T, class D> bool Held(const std::unique_ptr<T, D>& r) { return r != nullptr; }
template <class T> bool Held(const T* r) { return r != nullptr; }
} // namespace vcalctable

// A row filter of the rows keep takes, less the last of them when it is the only one lone takes (a
// sub-total that says what the total line says, a last row still being typed).
template <class R, class Rows, class Keep, class Lone>
std::function<bool(const R&)> VCalcTableListedLessLone(const Rows& rows, Keep keep, Lone lone)
{
    std::vector<const R*> listed;
    int lones = 0;
    for (const auto& row : rows) {
        if (!vcalctable::Held(row)) continue;
        const R& r = vcalctable::Deref(row);
        if (!keep(r)) continue;
        listed.push_back(&r);
        lones += lone(r) ? 1 : 0;
    }
    if (lones == 1 && !listed.empty() && lone(*listed.back())) listed.pop_back();
    return [listed](const R& r) { return std::find(listed.begin(), listed.end(), &r) != listed.end(); };
}

// The index of a row in rows (-1: none), for rules that ask the element by row number where the rows
// are held apart (a list of owned rows).
template <class R, class Rows> std::function<int(const R&)> VCalcTableIndex(const Rows& rows)
{
    auto at = std::make_shared<std::unordered_map<const R*, int>>();
    for (size_t i = 0; i < rows.size(); ++i)
        if (vcalctable::Held(rows[i])) at->emplace(&vcalctable::Deref(rows[i]), static_cast<int>(i));
    return [at](const R& r) {
        const auto it = at->find(&r);
        return it == at->end() ? -1 : it->second;
    };
}

// The CSV and HTML table of the description over rows: its columns, then a row per listed row with
// the cell each column has. 0 (nothing added) when a column has no field.
template <class R, class Rows>
int VCalcTableReport(VSurvCompElm& e, const VCalcTable<R>& t, const Rows& rows, VCalcReportTable* out)
{
    if (!t.Valid()) return 0;
    if (t.numbered) out->NumberCol();
    std::vector<int> cols;
    for (int c = 0; c < static_cast<int>(t.cols.size()); ++c) {
        const VCalcTableCol<R>& col = t.cols[static_cast<size_t>(c)];
        if (!col.InReport()) continue;
        cols.push_back(c);
        const UINT kind = col.widthKind >= 0 ? static_cast<UINT>(col.widthKind) : VCalcFieldWidthKind(t.Kind(c));
        out->Col(t.Head(c), kind, col.align ? col.align : t.Names(c) ? "left" : "right", col.htmlOnly);
        if (col.htmlWidth) out->Width(col.htmlWidth);
        if (col.htmlPixels > 0) {
            CString w;
            w.Format("%d", col.htmlPixels);
            out->Width(w);
        }
        if (col.csvHead) out->CsvTitle(col.csvHead);
        if (col.csvOnly) out->CsvOnly();
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!vcalctable::Held(rows[i])) continue;
        const R& r = vcalctable::Deref(rows[i]);
        if (!t.Lists(r)) continue;
        const bool htmlOnly = t.htmlOnlyRows && t.htmlOnlyRows(r);
        if (t.numbered)
            out->NumberedRow(i, htmlOnly);
        else
            out->Row(htmlOnly);
        if (t.csvOnlyRows && t.csvOnlyRows(r)) out->rows.back().csvOnly = true;
        for (int c : cols) {
            const VCalcTableCell cell = t.Cell(r, c, false);
            const VCalcTableCol<R>& col = t.cols[static_cast<size_t>(c)];
            out->Cell(cell.show, cell.label     ? CString(cell.label)
                                 : col.position ? col.PositionText(i)
                                                : t.Text(e, r, c, 0));
        }
    }
    return 1;
}

// Form f of the sheet (a form without columns yet) from the description over rows: the columns'
// base widths and heads (those of the report alone left out), a record per listed row with the
// texts it prints, and the widths the texts it measures ask for (a group's columns together, and
// the same columns of the forms alike). 0 (nothing added) when a column has no field; headsOnly
// lays out the form's columns alone.
template <class R, class Rows> int VCalcTableSheet(VSurvCompElm& e, const VCalcTable<R>& t, const Rows& rows,
                                                   VCalcSheet* sheet, int f, int angleMode, bool headsOnly = false)
{
    if (!t.Valid() || f < 0 || f >= sheet->FormNum()) return 0;
    VCalcSheetForm& form = sheet->forms[static_cast<size_t>(f)];
    // The form's columns in the table's order, and the form column of each of the table's (-1: none).
    std::vector<int> of, at(t.cols.size(), -1);
    for (int c = 0; c < static_cast<int>(t.cols.size()); ++c)
        if (t.cols[static_cast<size_t>(c)].InSheet()) {
            at[static_cast<size_t>(c)] = static_cast<int>(of.size());
            of.push_back(c);
        }
    const int n = static_cast<int>(of.size());
    for (int c : of) form.baseWidths.push_back(t.cols[static_cast<size_t>(c)].width);
    if (headsOnly) return 1;
    const auto columns = [f, &at, &t](const std::vector<int>& table) {
        std::vector<VCalcSheetCol> out;
        for (int c : table)
            if (at[static_cast<size_t>(c)] >= 0) {
                out.push_back({f, at[static_cast<size_t>(c)]});
                for (int g : t.alike) out.push_back({g, at[static_cast<size_t>(c)]});
            }
        return out;
    };
    std::vector<std::vector<VCalcSheetCol>> own;
    for (int c : of) {
        std::vector<int> group;
        for (int g : of)
            if (g == c || (t.cols[c].group >= 0 && t.cols[g].group == t.cols[c].group)) group.push_back(g);
        own.push_back(columns(group));
    }
    std::vector<bool> printed(of.size(), false);
    std::vector<VCalcSheetNeed> last;
    int k = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!vcalctable::Held(rows[i])) continue;
        const R& r = vcalctable::Deref(rows[i]);
        const bool listed = t.Lists(r);
        const bool measuredOnly = !listed && t.measures && t.measures(r);
        const size_t needs = sheet->needs.size();
        if (listed) {
            form.main.push_back(t.noData ? -1 : t.dataIndex ? t.dataIndex(r) : static_cast<int>(i));
            form.records.resize(std::max(form.records.size(), static_cast<size_t>(k) + 1));
        }
        for (int s = 0; s < n; ++s) {
            const int c = of[static_cast<size_t>(s)];
            const VCalcTableCol<R>& col = t.cols[static_cast<size_t>(c)];
            const VCalcSheetCol me{f, s};
            if (col.counter) {
                CString no, measured;
                no.Format("%d", k + 1);
                measured.Format("%d", static_cast<int>(i) + 1);
                if (listed || t.counterAll) sheet->Need(own[s], me, t.counterAll ? measured : no);
                if (listed) sheet->Add(f, k, s, t.numberStyle, no);
                continue;
            }
            if (!listed && !measuredOnly) continue;
            const VCalcTableCell cell = t.Cell(r, c, true);
            const int through = cell.through >= 0 ? at[static_cast<size_t>(cell.through)] : -1;
            if (cell.label) {
                if (listed) sheet->Join(f, k, s, through, t.labelStyle, cell.label);
                continue;
            }
            const bool shows = cell.show == VCalcShow::Text && (col.dbl || col.str || col.ref || col.computed ||
                                                                col.text || col.sheetText || col.position);
            const bool prints = listed && shows;
            const bool measures = cell.measure < 0 ? shows : cell.measure > 0;
            if (!prints && !measures) continue;
            const CString text = col.position ? col.PositionText(i) : t.Text(e, r, c, angleMode, true);
            if (listed && prints && (!text.IsEmpty() || through > s)) {
                sheet->Join(f, k, s, through, t.Names(c) ? t.nameStyle : t.numberStyle, text);
                printed[static_cast<size_t>(s)] = !text.IsEmpty() || printed[static_cast<size_t>(s)];
            }
            if (measures) sheet->Need(cell.group ? columns(*cell.group) : own[s], me, text);
        }
        k += listed ? 1 : 0;
        if (t.measuredLast && t.measuredLast(r)) {
            last.insert(last.end(), sheet->needs.begin() + static_cast<std::ptrdiff_t>(needs), sheet->needs.end());
            sheet->needs.resize(needs);
        }
    }
    sheet->needs.insert(sheet->needs.end(), last.begin(), last.end());
    std::vector<const char*> heads;
    std::vector<std::pair<int, double>> widths;
    for (int s = 0; s < n; ++s) {
        const VCalcTableCol<R>& col = t.cols[static_cast<size_t>(of[static_cast<size_t>(s)])];
        const bool gone = col.vanishes && !printed[static_cast<size_t>(s)];
        heads.push_back(gone ? "" : col.sheetHead ? col.sheetHead : t.Head(of[static_cast<size_t>(s)]));
        if (gone || col.fixed) widths.emplace_back(s, gone ? 0.0 : col.width);
    }
    form.Head(heads.begin(), heads.end(), 0, t.headStyle);
    if (!widths.empty()) {
        sheet->widen = [before = sheet->widen, widths, f](const double& h, std::vector<std::vector<double>>* w) {
            if (before) before(h, w);
            for (const auto& [col, width] : widths) (*w)[static_cast<size_t>(f)][static_cast<size_t>(col)] = width;
        };
    }
    return 1;
}
