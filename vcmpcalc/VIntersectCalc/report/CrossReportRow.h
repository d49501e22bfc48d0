#pragma once
// What the intersections' reports share: the point columns every table starts with, the row that
// fills them (coordinates left blank while the point is not shown: an intersection not found or
// stale), and a printed sheet's one form, point records and measured widths.

#include "CrossData.h"
#include "CrossRec.h"
#include "VCalcReport.h"
#include "VCalcSheet.h"

#include <initializer_list>
#include <vector>

// A table with the label, point name and coordinate columns.
inline VCalcReportTable& VCrossPointTable(VCalcReport* report)
{
    // The columns every row kind begins with: its label, name and point.
    VCalcReportTable& t = report->AddTable();
    const VCalcFields<CrossPtRec> fields = VCrossPtTable();
    for (int c = 0; c < 4; ++c) VCalcFieldReportCol(t, fields[fields.Column(c)]);
    return t;
}

// A row of either kind: its label, name and coordinates.
template <class R>
VCalcReportTable& VCrossPointRow(VCrossData& e, VCalcReportTable& t, const char* label, const R& r, bool shown)
{
    const VPt p = VCrossPt(r);
    return t.Row().Text(label).Text(r.name).TextIf(shown, e.ZText(p.x)).TextIf(shown, e.ZText(p.y));
}

// The sheet's one form of the given base widths, its heads from column 1 on.
inline VCalcSheetForm& VCrossSheetForm(VCalcSheet* sheet, std::vector<double> widths,
                                       std::initializer_list<const char*> heads)
{
    sheet->unit = 0.125;
    sheet->forms.assign(1, VCalcSheetForm());
    VCalcSheetForm& f = sheet->forms[0];
    f.baseWidths = std::move(widths);
    f.Head(heads, 1);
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
