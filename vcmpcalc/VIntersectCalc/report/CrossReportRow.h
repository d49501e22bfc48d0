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

// A row of either kind: its label, name and coordinates.
template <class R>
VCalcReportTable& VCrossPointRow(VCrossData& e, VCalcReportTable& t, const char* label, const R& r, bool shown)
{
    const VPt p = VCrossPt(r);
    return t.Row().Text(label).Text(r.name).TextIf(shown, e.ZText(p.x)).TextIf(shown, e.ZText(p.y));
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
    sheet->Add(0, k, 1, VCALCSHEET_NAME, r->name);
    if (!coords) return;
    const VPt p = VCrossPt(*r);
    sheet->Add(0, k, 2, VCALCSHEET_NUMBER, e.ZText(p.x));
    sheet->Add(0, k, 3, VCALCSHEET_NUMBER, e.ZText(p.y));
}

// The measured texts of a shown row: name and coordinates, and a value in its own column.
struct VCrossWiden {
    VCrossData& e;
    std::vector<double>* w;
    const double& h;

    template <class R> void Point(const R& r) const
    {
        const VPt p = VCrossPt(r);
        VCalcSheetWidenGroup(w, {1, 2}, 1, r.name, h);
        VCalcSheetWidenGroup(w, {2, 3}, 2, e.ZText(p.x), h);
        VCalcSheetWidenGroup(w, {2, 3}, 3, e.ZText(p.y), h);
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
