// The reports of the clothoid intersections: the curve length and turn side, then the rows, as CSV
// and HTML tables and as the printed sheet. Rows whose input is not in use are left out (the sheet
// keeps their label); an intersection not found is listed without coordinates.

#include "CrossCloData.h"
#include "CrossReportRow.h"

namespace {

const char* Side(const VCrossCloData& e) { return e.IsLeft() ? "左" : "右"; }

void Items(VCrossCloData& e, VCalcReport* report)
{
    VCalcReportTable& items = report->AddItems();
    items.Item("曲線長さ", e.DText(e.curveLength), 0, "right").Width("150");
    items.Item("曲線方向", Side(e), 0, "center").Width("150");
}

// The sheet's columns after the point columns; the distance column also holds the curve length.
VCrossLineCols SheetCols(VCrossCloData& e, VCrossCol value, int angForm)
{
    return {e, {value, VCrossCol::Angle, VCrossCol::Dist}, angForm};
}

} // namespace

int CrossCloLData::CreateCalcReport(VCalcReport* report)
{
    *report = VCalcReport(ReportTitle());
    Items(*this, report);
    const VCrossLineCols c{*this, {VCrossCol::CloA, VCrossCol::Angle, VCrossCol::Dist}};
    VCalcReportTable& t = VCrossPointTable(report, c.cols);
    const CrossCloPtRec& clo = rows[CROSSCLOL_ROW_CLO];
    const CrossCloPtRec& line = rows[CROSSCLOL_ROW_LINE];
    if (!IsCloAngle()) VCrossPointRow(*this, t, "IP1", rows[CROSSCLOL_ROW_IP1], true).Absent(3);
    VCrossPointRow(*this, t, "ｸﾛｿｲﾄﾞ1", clo, true)
        .Text(c.Text(VCrossCol::CloA, clo))
        .Text(c.Text(VCrossCol::Angle, clo))
        .Absent();
    if (!IsLineAngle()) VCrossPointRow(*this, t, "IP2", rows[CROSSCLOL_ROW_IP2], true).Absent(3);
    VCrossPointRow(*this, t, "直線2", line, true).Absent().Text(c.Text(VCrossCol::Angle, line));
    t.TextIf(IsFound(), c.Text(VCrossCol::Dist, line));
    VCrossPointRow(*this, t, "交点", rows[CROSSCLOL_ROW_CROSS], IsFound()).Absent(3);
    return 1;
}

int CrossCloLData::CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    const VCrossLineCols c = SheetCols(*this, VCrossCol::CloA, angForm);
    VCrossSheetForm(sheet, {40, 30, 30, 30, 40, 40, 40}, c.cols);
    if (shapeOnly) return 1;
    const CrossCloPtRec& clo = rows[CROSSCLOL_ROW_CLO];
    const CrossCloPtRec& line = rows[CROSSCLOL_ROW_LINE];
    const int lengthCol = c.SheetCol(VCrossCol::Dist);
    VCrossSheetPoint(*this, sheet, 0, "IP1", !IsCloAngle() ? &rows[CROSSCLOL_ROW_IP1] : nullptr, true);
    VCrossSheetPoint(*this, sheet, 1, CString("ｸﾛｿｲﾄﾞ1") + (IsLeft() ? "(左)" : "(右)"), &clo, true);
    c.Put(sheet, 1, VCrossCol::CloA, clo);
    c.Put(sheet, 1, VCrossCol::Angle, clo);
    sheet->Add(0, 1, lengthCol, VCALCSHEET_NUMBER, DText(curveLength));
    VCrossSheetPoint(*this, sheet, 2, "IP2", !IsLineAngle() ? &rows[CROSSCLOL_ROW_IP2] : nullptr, true);
    VCrossSheetPoint(*this, sheet, 3, "直線2", &line, true);
    c.Put(sheet, 3, VCrossCol::Angle, line);
    if (IsFound()) c.Put(sheet, 3, VCrossCol::Dist, line);
    VCrossSheetPoint(*this, sheet, 4, "交点", &rows[CROSSCLOL_ROW_CROSS], IsFound());
    sheet->widen = [this, c, lengthCol](const double& h, std::vector<std::vector<double>>* widths) {
        const VCrossWiden w{*this, &(*widths)[0], h};
        for (int i = 0; i < CROSSCLOL_ROWS; ++i)
            if (i == CROSSCLOL_ROW_CROSS ? IsFound() : IsUsed(i)) w.Point(rows[i]);
        const CrossCloPtRec& k = rows[CROSSCLOL_ROW_CLO];
        const CrossCloPtRec& l = rows[CROSSCLOL_ROW_LINE];
        c.Widen(w, VCrossCol::CloA, k);
        c.Widen(w, VCrossCol::Angle, k);
        w.Value(lengthCol, DText(curveLength));
        c.Widen(w, VCrossCol::Angle, l);
        c.Widen(w, VCrossCol::Dist, l);
    };
    return 1;
}

int CrossCloCData::CreateCalcReport(VCalcReport* report)
{
    *report = VCalcReport(ReportTitle());
    Items(*this, report);
    const VCrossLineCols c{*this, {VCrossCol::CloAR, VCrossCol::Angle}};
    VCalcReportTable& t = VCrossPointTable(report, c.cols);
    const CrossCloPtRec& clo = rows[CROSSCLOC_ROW_CLO];
    const CrossCloPtRec& circle = rows[CROSSCLOC_ROW_CIRCLE];
    if (!IsCloAngle()) VCrossPointRow(*this, t, "IP", rows[CROSSCLOC_ROW_IP], true).Absent(2);
    VCrossPointRow(*this, t, "ｸﾛｿｲﾄﾞ", clo, true)
        .Text(c.Text(VCrossCol::CloAR, clo))
        .Text(c.Text(VCrossCol::Angle, clo));
    VCrossPointRow(*this, t, "円", circle, true).Text(c.Text(VCrossCol::CloAR, circle)).Absent();
    VCrossPointRow(*this, t, "交点", rows[CROSSCLOC_ROW_CROSS], IsFound()).Absent(2);
    return 1;
}

int CrossCloCData::CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    const VCrossLineCols c = SheetCols(*this, VCrossCol::CloAR, angForm);
    VCrossSheetForm(sheet, {40, 30, 30, 30, 40, 40, 40}, c.cols);
    if (shapeOnly) return 1;
    const CrossCloPtRec& clo = rows[CROSSCLOC_ROW_CLO];
    const CrossCloPtRec& circle = rows[CROSSCLOC_ROW_CIRCLE];
    const int lengthCol = c.SheetCol(VCrossCol::Dist);
    VCrossSheetPoint(*this, sheet, 0, "IP", !IsCloAngle() ? &rows[CROSSCLOC_ROW_IP] : nullptr, true);
    VCrossSheetPoint(*this, sheet, 1, CString("ｸﾛｿｲﾄﾞ") + (IsLeft() ? "(左)" : "(右)"), &clo, true);
    c.Put(sheet, 1, VCrossCol::CloAR, clo);
    c.Put(sheet, 1, VCrossCol::Angle, clo);
    sheet->Add(0, 1, lengthCol, VCALCSHEET_NUMBER, DText(curveLength));
    VCrossSheetPoint(*this, sheet, 2, "円", &circle, true);
    c.Put(sheet, 2, VCrossCol::CloAR, circle);
    VCrossSheetPoint(*this, sheet, 3, "交点", &rows[CROSSCLOC_ROW_CROSS], IsFound());
    sheet->widen = [this, c, lengthCol](const double& h, std::vector<std::vector<double>>* widths) {
        const VCrossWiden w{*this, &(*widths)[0], h};
        for (int i = 0; i < CROSSCLOC_ROWS; ++i)
            if (i == CROSSCLOC_ROW_CROSS ? IsFound() : IsUsed(i)) w.Point(rows[i]);
        const CrossCloPtRec& k = rows[CROSSCLOC_ROW_CLO];
        c.Widen(w, VCrossCol::CloAR, k);
        c.Widen(w, VCrossCol::Angle, k);
        w.Value(lengthCol, DText(curveLength));
        c.Widen(w, VCrossCol::CloAR, rows[CROSSCLOC_ROW_CIRCLE]);
    };
    return 1;
}
