// The division reports: the two base points with the radius (on an arc) and the count, then the
// division points; as CSV and HTML tables and as the printed sheet, whose first form also gives
// the chord direction (or the radius) and the length of one part.

#include "ShiftData.h"
#include "VCalcReport.h"
#include "VCalcSheet.h"

namespace {

CString Int(int v)
{
    CString s;
    s.Format("%d", v);
    return s;
}

} // namespace

int DivPtData::CreateCalcReport(VCalcReport* report)
{
    *report = VCalcReport(ReportTitle());
    BaseTable(report, "分割数", 8, Int(DivNum[0]));

    VCalcReportTable& pts = report->AddTable();
    pts.NumberCol().Col("求点", 0, "left").Col("X座標", 3, "right").Col("Y座標", 3, "right");
    for (size_t i = 0; i < Rows.size(); ++i)
        pts.NumberedRow(i).Text(Rows[i].Name).Text(ZText(Rows[i].X)).Text(ZText(Rows[i].Y));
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

    const char* const cols[] = {"番号", "求点", "X座標", "Y座標"};
    pts.Head(cols);
    for (size_t i = 0; i < Rows.size(); ++i) {
        const int k = static_cast<int>(i);
        pts.main.push_back(k);
        sheet->Add(1, k, 0, VCALCSHEET_NUMBER, Int(k + 1));
        sheet->Add(1, k, 1, VCALCSHEET_NAME, Rows[i].Name);
        sheet->Add(1, k, 2, VCALCSHEET_NUMBER, ZText(Rows[i].X));
        sheet->Add(1, k, 3, VCALCSHEET_NUMBER, ZText(Rows[i].Y));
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
            VCalcSheetWidenGroup(&w1, {1}, 1, Rows[i].Name, h);
            VCalcSheetWidenGroup(&w1, {2, 3}, 2, ZText(Rows[i].X), h);
            VCalcSheetWidenGroup(&w1, {2, 3}, 2, ZText(Rows[i].Y), h);
        }
    };
    return 1;
}
