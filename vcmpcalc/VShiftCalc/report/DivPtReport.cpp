// The division reports: the two base points with the radius (on an arc) and the count, then the
// division points; as CSV and HTML tables and as the printed sheet, whose first form also gives
// the chord direction (or the radius) and the length of one part.

#include "ShiftData.h"
#include "VCalcReport.h"
#include "VCalcSheet.h"

#include <vector>

namespace {

CString Int(int v)
{
    CString s;
    s.Format("%d", v);
    return s;
}

// A division point's columns: its name and coordinates, as its table has them.
std::vector<const VCalcField<DivPtPoint>*> DivPointFields()
{
    static const VCalcFields<DivPtPoint> t = DivPtPoint::Table();
    std::vector<const VCalcField<DivPtPoint>*> out;
    for (const VCalcField<DivPtPoint>& f : t)
        if (f.HasColumn() && f.kind != VCalcFieldKind::Label) out.push_back(&f);
    return out;
}

int DivStyle(const VCalcFieldDesc& f) { return VCalcFieldIsText(f.kind) ? VCALCSHEET_NAME : VCALCSHEET_NUMBER; }

} // namespace

int DivPtData::CreateCalcReport(VCalcReport* report)
{
    *report = VCalcReport(ReportTitle());
    BaseTable(report, "分割数", 8, Int(DivNum[0]));

    VCalcReportTable& pts = report->AddTable();
    pts.NumberCol();
    for (const VCalcField<DivPtPoint>* f : DivPointFields()) VCalcFieldReportCol(pts, *f);
    for (size_t i = 0; i < Rows.size(); ++i) {
        pts.NumberedRow(i);
        for (const VCalcField<DivPtPoint>* f : DivPointFields()) pts.Text(VCalcFieldText(*this, *f, Rows[i]));
    }
    return 1;
}

int DivPtData::CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    sheet->unit = 0.125;
    sheet->forms.assign(2, VCalcSheetForm());
    VCalcSheetForm& given = sheet->forms[0];
    VCalcSheetForm& pts = sheet->forms[1];
    pts.baseWidths.assign(4, 30.0);
    given.baseWidths.assign(9, 30.0);
    if (shapeOnly) return 1;
    const CString col6 = BaseSheet(sheet, angForm);
    given.header.push_back({7, VCALCSHEET_HEAD, "分割数"});
    given.header.push_back({8, VCALCSHEET_HEAD, "分割距離"});
    sheet->Add(0, 0, 7, VCALCSHEET_NUMBER, Int(DivNum[0]));
    sheet->Add(0, 0, 8, VCALCSHEET_NUMBER, DText(Step()));

    const std::vector<const VCalcField<DivPtPoint>*> fields = DivPointFields();
    std::vector<const char*> cols = {"番号"};
    for (const VCalcField<DivPtPoint>* f : fields) cols.push_back(f->ReportTitle());
    pts.Head(cols.begin(), cols.end());
    for (size_t i = 0; i < Rows.size(); ++i) {
        const int k = static_cast<int>(i);
        pts.main.push_back(k);
        sheet->Add(1, k, 0, VCALCSHEET_NUMBER, Int(k + 1));
        for (size_t c = 0; c < fields.size(); ++c)
            sheet->Add(1, k, static_cast<int>(c) + 1, DivStyle(*fields[c]), VCalcFieldText(*this, *fields[c], Rows[i]));
    }
    sheet->widen = [this, col6](const double& h, std::vector<std::vector<double>>* widths) {
        std::vector<double>& w0 = (*widths)[0];
        std::vector<double>& w1 = (*widths)[1];
        WidenBase(&w0, h, col6);
        VCalcSheetWidenGroup(&w0, {7}, 7, Int(DivNum[0]), h);
        VCalcSheetWidenGroup(&w0, {8}, 8, DText(Step()), h);
        // The points are computed ones, so they are fitted too.
        for (size_t i = 0; i < Rows.size(); ++i) {
            VCalcSheetWidenGroup(&w1, {0}, 0, Int(static_cast<int>(i) + 1), h);
            // The name alone, the coordinates together.
            for (const VCalcField<DivPtPoint>* f : DivPointFields())
                if (VCalcFieldIsText(f->kind))
                    VCalcSheetWidenGroup(&w1, {1}, 1, VCalcFieldText(*this, *f, Rows[i]), h);
                else
                    VCalcSheetWidenGroup(&w1, {2, 3}, 2, VCalcFieldText(*this, *f, Rows[i]), h);
        }
    };
    return 1;
}
