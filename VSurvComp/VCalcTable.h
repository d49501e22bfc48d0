#pragma once
// A table of a calculation's report and printed sheet, stated once: its columns (a field of the
// row's table under an optional head and width of its own, or a named computed column with the
// value it takes of a row), the rows it lists and what a listed row shows in each column. One
// writer fills the CSV and HTML table (VCalcTableReport) and the printed sheet's form
// (VCalcTableSheet) from it, so the outputs cannot disagree and no cell can go to a column the
// table lacks: a column whose field the row's table does not hold makes both writers fail.

#include "CString.h"
#include "VCalcField.h"
#include "VCalcReport.h"
#include "VCalcSheet.h"
#include "VSurvCompElm.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

template <class R> struct VCalcTableCol {
    // A field of the row's table, found by its member,
    double R::*dbl = nullptr;
    CString R::*str = nullptr;
    // or a computed column, whose value a row gives (and which texts it by its own rounding),
    const VCalcComputedCol* computed = nullptr;
    std::function<double(const R&)> value;
    // or a column of the sheet's record numbers (1 up), or a head over no cells.
    bool counter = false;
    // The text where it is not the field's (or the computed value's): angleMode is the sheet's angle
    // form, 0 in the report.
    std::function<CString(const R&, int angleMode)> text;
    // The head where it is not the field's title, and the CSV's and the sheet's where they differ.
    const char* head = nullptr;
    const char* csvHead = nullptr;
    const char* sheetHead = nullptr;
    // The HTML header cell's width kind (-1: the field kind's) or width of its own.
    int widthKind = -1;
    const char* htmlWidth = nullptr;
    // The HTML data cells' alignment where it is not the kind's (names left, numbers right).
    const char* align = nullptr;
    // The sheet's base width; columns of one group keep one width, a fixed one its base width
    // unscaled (its texts still widen it), a vanishing one no head and no width while no row shows it.
    double width = 0.0;
    int group = -1;
    bool fixed = false;
    bool vanishes = false;
    // A column of one output only.
    bool htmlOnly = false;
    bool csvOnly = false;
    bool sheetOnly = false;
    bool reportOnly = false;

    VCalcTableCol Head(const char* h) const { return With([h](VCalcTableCol& c) { c.head = h; }); }
    VCalcTableCol CsvHead(const char* h) const { return With([h](VCalcTableCol& c) { c.csvHead = h; }); }
    VCalcTableCol SheetHead(const char* h) const { return With([h](VCalcTableCol& c) { c.sheetHead = h; }); }
    VCalcTableCol Html(int kind, const char* w = nullptr) const
    {
        return With([kind, w](VCalcTableCol& c) {
            c.widthKind = kind;
            c.htmlWidth = w;
        });
    }
    VCalcTableCol Align(const char* a) const { return With([a](VCalcTableCol& c) { c.align = a; }); }
    VCalcTableCol Width(double w, int g = -1) const
    {
        return With([w, g](VCalcTableCol& c) {
            c.width = w;
            c.group = g;
        });
    }
    VCalcTableCol Text(std::function<CString(const R&, int)> t) const
    {
        return With([t](VCalcTableCol& c) { c.text = t; });
    }
    VCalcTableCol Fixed() const { return With([](VCalcTableCol& c) { c.fixed = true; }); }
    VCalcTableCol Vanishes() const { return With([](VCalcTableCol& c) { c.vanishes = true; }); }
    VCalcTableCol HtmlOnly() const { return With([](VCalcTableCol& c) { c.htmlOnly = true; }); }
    VCalcTableCol SheetOnly() const { return With([](VCalcTableCol& c) { c.sheetOnly = true; }); }
    VCalcTableCol ReportOnly() const { return With([](VCalcTableCol& c) { c.reportOnly = true; }); }

    template <class Fn> VCalcTableCol With(Fn fn) const
    {
        VCalcTableCol c = *this;
        fn(c);
        return c;
    }
};

// The columns, one statement each.
template <class R> VCalcTableCol<R> VCalcCol(double R::*m)
{
    VCalcTableCol<R> c;
    c.dbl = m;
    return c;
}
template <class R> VCalcTableCol<R> VCalcCol(CString R::*m)
{
    VCalcTableCol<R> c;
    c.str = m;
    return c;
}
template <class R> VCalcTableCol<R> VCalcCol(const VCalcComputedCol& computed, std::function<double(const R&)> value)
{
    VCalcTableCol<R> c;
    c.computed = &computed;
    c.value = std::move(value);
    return c;
}
template <class R> VCalcTableCol<R> VCalcCounterCol(const char* head)
{
    VCalcTableCol<R> c;
    c.counter = true;
    c.head = head;
    return c;
}
template <class R> VCalcTableCol<R> VCalcHeadCol(const char* head)
{
    VCalcTableCol<R> c;
    c.head = head;
    return c;
}

template <class R> struct VCalcTable {
    using Col = VCalcTableCol<R>;
    VCalcFields<R> fields;
    std::vector<Col> cols;
    // The HTML report leads with the row number column "№", each row numbered by its position.
    bool numbered = false;
    // The rows listed; null: every row. The sheet's number column counts every row of the list
    // when counterAll is set (its widths), only the listed ones otherwise.
    std::function<bool(const R&)> lists;
    // Listed rows the CSV leaves out (null: none).
    std::function<bool(const R&)> htmlOnlyRows;
    // What a listed row shows in column c (null: a field its row shows, else a blank cell). A row
    // the sheet prints shows its Text cells there; the others print nothing.
    std::function<VCalcShow(const R&, int c)> shows;
    // Whether the sheet measures a text it does not print (null: only those it prints).
    std::function<bool(const R&, int c)> measures;
    // The sheet's number column widens by every row of the list, listed or not.
    bool counterAll = false;
    // The sheet's styles of names and numbers, and of its heads.
    int nameStyle = VCALCSHEET_NAME;
    int numberStyle = VCALCSHEET_NUMBER;
    int headStyle = VCALCSHEET_HEAD;

    // The field of column c in the row's table; null for a computed column and for one whose member
    // no field holds (which Valid reports).
    const VCalcField<R>* Field(int c) const
    {
        const Col& col = cols[static_cast<size_t>(c)];
        if (!col.dbl && !col.str) return nullptr;
        for (const VCalcField<R>& f : fields)
            if ((col.dbl && f.dbl == col.dbl) || (col.str && f.str == col.str)) return &f;
        return nullptr;
    }
    // Every column over a member has its field.
    bool Valid() const
    {
        for (int c = 0; c < static_cast<int>(cols.size()); ++c)
            if ((cols[c].dbl || cols[c].str) && !Field(c)) return false;
        return true;
    }
    const char* Head(int c) const
    {
        const Col& col = cols[static_cast<size_t>(c)];
        if (col.head) return col.head;
        if (col.computed) return col.computed->title;
        const VCalcField<R>* f = Field(c);
        return f ? f->ReportTitle() : "";
    }
    VCalcFieldKind Kind(int c) const
    {
        const VCalcField<R>* f = Field(c);
        if (f) return f->kind;
        const Col& col = cols[static_cast<size_t>(c)];
        if (col.computed && col.computed->names) return VCalcFieldKind::Name;
        return col.computed && VCalcFieldIsNumber(col.computed->kind) ? col.computed->kind : VCalcFieldKind::Dist;
    }
    bool Names(int c) const { return VCalcFieldIsText(Kind(c)) || (Kind(c) == VCalcFieldKind::Label); }
    // Row r's text in column c, in the angle form angleMode; a field its row does not show has none.
    CString Text(VSurvCompElm& e, const R& r, int c, int angleMode) const
    {
        const Col& col = cols[static_cast<size_t>(c)];
        if (col.text) return col.text(r, angleMode);
        if (col.computed) return col.value ? col.computed->Text(e, col.value(r), angleMode) : CString();
        const VCalcField<R>* f = Field(c);
        return f && fields.Shows(*f, r) ? VCalcFieldText(e, *f, r, angleMode) : CString();
    }
    VCalcShow Shows(const R& r, int c) const
    {
        if (shows) return shows(r, c);
        const VCalcField<R>* f = Field(c);
        return !f || fields.Shows(*f, r) ? VCalcShow::Text : VCalcShow::Blank;
    }
    bool Lists(const R& r) const { return !lists || lists(r); }
};

namespace vcalctable {
template <class T> const T& Deref(const T& r) { return r; }
template <class T, class D> const T& Deref(const std::unique_ptr<T, D>& r) { return *r; }
template <class T> const T& Deref(const T* r) { return *r; }
} // namespace vcalctable

// The CSV and HTML table of the description over rows: its columns, then a row per listed row with
// the cell each column shows. 0 (nothing added) when a column has no field.
template <class R, class Rows>
int VCalcTableReport(VSurvCompElm& e, const VCalcTable<R>& t, const Rows& rows, VCalcReportTable* out)
{
    if (!t.Valid()) return 0;
    if (t.numbered) out->NumberCol();
    std::vector<int> cols;
    for (int c = 0; c < static_cast<int>(t.cols.size()); ++c) {
        const VCalcTableCol<R>& col = t.cols[static_cast<size_t>(c)];
        if (col.sheetOnly || col.counter) continue;
        cols.push_back(c);
        const UINT kind = col.widthKind >= 0 ? static_cast<UINT>(col.widthKind) : VCalcFieldWidthKind(t.Kind(c));
        out->Col(t.Head(c), kind, col.align ? col.align : t.Names(c) ? "left" : "right", col.htmlOnly);
        if (col.htmlWidth) out->Width(col.htmlWidth);
        if (col.csvHead) out->CsvTitle(col.csvHead);
        if (col.csvOnly) out->CsvOnly();
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        const R& r = vcalctable::Deref(rows[i]);
        if (!t.Lists(r)) continue;
        const bool htmlOnly = t.htmlOnlyRows && t.htmlOnlyRows(r);
        if (t.numbered)
            out->NumberedRow(i, htmlOnly);
        else
            out->Row(htmlOnly);
        for (int c : cols) out->Cell(t.Shows(r, c), t.Text(e, r, c, 0));
    }
    return 1;
}

// Form f of the sheet from the description over rows: the columns' base widths and heads, a record
// per listed row with the texts it shows, and the widths those texts ask for (a group's columns
// together). 0 (nothing added) when a column has no field. headsOnly lays out the form's columns
// alone.
template <class R, class Rows>
int VCalcTableSheet(VSurvCompElm& e, const VCalcTable<R>& t, const Rows& rows, VCalcSheet* sheet, int f,
                    int angleMode, bool headsOnly = false)
{
    if (!t.Valid() || f < 0 || f >= sheet->FormNum()) return 0;
    VCalcSheetForm& form = sheet->forms[static_cast<size_t>(f)];
    std::vector<int> cols;
    std::vector<std::vector<VCalcSheetCol>> groups;
    for (int c = 0; c < static_cast<int>(t.cols.size()); ++c) {
        const VCalcTableCol<R>& col = t.cols[static_cast<size_t>(c)];
        if (col.reportOnly) continue;
        const int at = static_cast<int>(cols.size());
        cols.push_back(c);
        form.baseWidths.push_back(col.width);
        if (col.group >= static_cast<int>(groups.size())) groups.resize(static_cast<size_t>(col.group) + 1);
        if (col.group >= 0) groups[static_cast<size_t>(col.group)].push_back({f, at});
    }
    if (headsOnly) return 1;
    std::vector<bool> shown(cols.size(), false);
    int k = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const R& r = vcalctable::Deref(rows[i]);
        const bool listed = t.Lists(r);
        for (size_t at = 0; at < cols.size(); ++at) {
            const int c = cols[at];
            const VCalcTableCol<R>& col = t.cols[static_cast<size_t>(c)];
            const VCalcSheetCol me{f, static_cast<int>(at)};
            const auto need = [&](const CString& text) {
                sheet->Need(col.group >= 0 ? groups[static_cast<size_t>(col.group)] : std::vector<VCalcSheetCol>{me}, me,
                            text);
            };
            if (col.counter) {
                CString no, measured;
                no.Format("%d", k + 1);
                measured.Format("%d", static_cast<int>(i) + 1);
                if (listed || t.counterAll) need(t.counterAll ? measured : no);
                if (listed) sheet->Add(f, k, me.col, t.numberStyle, no);
                continue;
            }
            if (!listed) continue;
            const bool prints = t.Shows(r, c) == VCalcShow::Text && (col.dbl || col.str || col.computed || col.text);
            const CString text = prints || (t.measures && t.measures(r, c)) ? t.Text(e, r, c, angleMode) : CString();
            if (prints && !text.IsEmpty()) {
                sheet->Add(f, k, me.col, t.Names(c) ? t.nameStyle : t.numberStyle, text);
                shown[at] = true;
            }
            if (!text.IsEmpty()) need(text);
        }
        if (listed) form.main.push_back(static_cast<int>(i));
        if (listed && static_cast<int>(form.records.size()) <= k) form.records.resize(static_cast<size_t>(k) + 1);
        k += listed ? 1 : 0;
    }
    // A fixed column starts from its base width whatever the row height (its texts still widen
    // it), a vanished one has none.
    std::vector<const char*> heads;
    std::vector<std::pair<size_t, double>> widths;
    for (size_t at = 0; at < cols.size(); ++at) {
        const VCalcTableCol<R>& col = t.cols[static_cast<size_t>(cols[at])];
        const bool gone = col.vanishes && !shown[at];
        heads.push_back(gone ? "" : col.sheetHead ? col.sheetHead : t.Head(cols[at]));
        if (gone || col.fixed) widths.emplace_back(at, gone ? 0.0 : col.width);
    }
    form.Head(heads.begin(), heads.end(), 0, t.headStyle);
    if (!widths.empty()) {
        auto before = sheet->widen;
        sheet->widen = [before, widths, f](const double& h, std::vector<std::vector<double>>* w) {
            if (before) before(h, w);
            for (const auto& [at, width] : widths) (*w)[static_cast<size_t>(f)][at] = width;
        };
    }
    return 1;
}
