#pragma once
// What the intersections' reports share: the point columns every table starts with, the row that
// fills them (coordinates left blank while the point is not shown: an intersection not found or
// stale), and a printed sheet's one form, point records and measured widths.

#include "CrossData.h"
#include "CrossRec.h"
#include "VCalcReport.h"
#include "VCalcSheet.h"

#include <algorithm>
#include <initializer_list>
#include <type_traits>
#include <vector>

// The point columns every table and sheet begins with: the circle row's but its radius.
inline int VCrossPointCols() { return VCrossPtTable().Columns() - 1; }

// A command's columns after the point columns, in the order of its report table or sheet.
using VCrossCols = std::vector<VCrossCol>;

// A table with the label, point name and coordinate columns, then cols.
inline VCalcReportTable& VCrossPointTable(VCalcReport* report, const VCrossCols& cols = {})
{
    VCalcReportTable& t = report->AddTable();
    const VCalcFields<CrossPtRec> fields = VCrossPtTable();
    for (int c = 0; c < VCrossPointCols(); ++c) VCalcFieldReportCol(t, fields[fields.Column(c)]);
    for (VCrossCol c : cols) {
        const VCrossColDesc& d = VCrossColOf(c);
        VCalcFieldReportCol(t, d.field);
        if (d.htmlWidth) t.Width(d.htmlWidth);
    }
    return t;
}

// The row kind whose table a row of type R reads (a clothoid row is a line row).
template <class R> using VCrossKindOf =
    std::conditional_t<std::is_base_of_v<CrossLinePtRec, R>, CrossLinePtRec, CrossPtRec>;

// Each point column of row r after its label (its name and coordinates): fn(column, field, text),
// the column counted as the tables count it (the label's 0).
template <class R, class Fn> void VCrossEachPointCol(VCrossData& e, const R& r, Fn fn)
{
    using Kind = VCrossKindOf<R>;
    const VCalcFields<Kind> fields = VCrossTableOf(static_cast<const Kind*>(nullptr));
    for (int c = 1; c < VCrossPointCols(); ++c) {
        const VCalcField<Kind>& f = fields[fields.Column(c)];
        fn(c, f, VCalcFieldText(e, f, static_cast<const Kind&>(r)));
    }
}

// A row of either kind: its label, name and coordinates (blank while not shown, their fields kept
// in the CSV).
template <class R>
VCalcReportTable& VCrossPointRow(VCrossData& e, VCalcReportTable& t, const char* label, const R& r, bool shown)
{
    t.Row().Text(label);
    VCrossEachPointCol(e, r, [&](int, const VCalcFieldDesc& f, const CString& text) {
        t.TextOrEmpty(shown || VCalcFieldIsText(f.kind), text);
    });
    return t;
}

// The sheet's one form of the given base widths: the heads of the circle row's columns from its
// name on up to column last (the point's), then those of cols.
inline VCalcSheetForm& VCrossSheetForm(VCalcSheet* sheet, std::vector<double> widths, const VCrossCols& cols,
                                       int last = VCrossPointCols() - 1)
{
    std::vector<const char*> heads;
    const VCalcFields<CrossPtRec> fields = VCrossPtTable();
    for (int c = 1; c <= last; ++c) heads.push_back(fields[fields.Column(c)].ReportTitle());
    for (VCrossCol c : cols) heads.push_back(VCrossColOf(c).SheetHead());
    sheet->unit = 0.125;
    sheet->forms.assign(1, VCalcSheetForm());
    VCalcSheetForm& f = sheet->forms[0];
    f.baseWidths = std::move(widths);
    f.Head(heads.begin(), heads.end(), 1);
    return f;
}

// Record k: its label, then the name and, when shown, the coordinates of r (null: the label alone).
template <class R>
void VCrossSheetPoint(VCrossData& e, VCalcSheet* sheet, int k, const CString& label, const R* r, bool coords)
{
    sheet->forms[0].main.push_back(k);
    sheet->Add(0, k, 0, VCALCSHEET_NAME, label);
    if (!r) return;
    VCrossEachPointCol(e, *r, [&](int c, const VCalcFieldDesc& f, const CString& text) {
        if (VCalcFieldIsText(f.kind))
            sheet->Add(0, k, c, VCALCSHEET_NAME, text);
        else if (coords)
            sheet->Add(0, k, c, VCALCSHEET_NUMBER, text);
    });
}

// The measured texts of a shown row: name and coordinates, and a value in its own column.
struct VCrossWiden {
    VCrossData& e;
    std::vector<double>* w;
    const double& h;

    // The coordinates keep one width; the name widens the column after it too.
    template <class R> void Point(const R& r) const
    {
        std::vector<int> coords;
        VCrossEachPointCol(e, r, [&](int c, const VCalcFieldDesc& f, const CString&) {
            if (f.kind == VCalcFieldKind::Coord) coords.push_back(c);
        });
        VCrossEachPointCol(e, r, [&](int c, const VCalcFieldDesc& f, const CString& text) {
            VCalcSheetWidenGroup(w, VCalcFieldIsText(f.kind) ? std::vector<int>{c, c + 1} : coords, c, text, h);
        });
    }
    void Value(int col, const CString& text) const { VCalcSheetWidenGroup(w, {col}, col, text, h); }
};

// A line command's sheet columns after the point columns (cols, in order), and the texts of its
// rows' cells in the reports and in the sheet (angles in the sheet's form angForm).
struct VCrossLineCols {
    VCrossData& e;
    VCrossCols cols;
    int angForm = 0;

    CString Text(VCrossCol c, const CrossLinePtRec& r) const { return VCalcFieldText(e, VCrossLineField(c), r); }
    CString SheetText(VCrossCol c, const CrossLinePtRec& r) const
    {
        return VCalcFieldText(e, VCrossLineField(c), r, angForm + 10);
    }
    int SheetCol(VCrossCol c) const
    {
        return VCrossPointCols() + static_cast<int>(std::find(cols.begin(), cols.end(), c) - cols.begin());
    }
    // Record k's cell of column c: row r's text.
    void Put(VCalcSheet* sheet, int k, VCrossCol c, const CrossLinePtRec& r) const
    {
        sheet->Add(0, k, SheetCol(c), VCALCSHEET_NUMBER, SheetText(c, r));
    }
    // Column c measured with row r's text.
    void Widen(const VCrossWiden& w, VCrossCol c, const CrossLinePtRec& r) const
    {
        w.Value(SheetCol(c), SheetText(c, r));
    }
};
