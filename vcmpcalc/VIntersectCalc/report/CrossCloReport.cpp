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

void SheetForm(VCalcSheet* sheet, const char* valueHead)
{
    VCrossSheetForm(sheet, {40, 30, 30, 30, 40, 40, 40}, {"点名", "X座標", "Y座標", valueHead, "方向角", "交点距離"});
}

} // namespace

int CrossCloLData::CreateCalcReport(VCalcReport* report)
{
    *report = VCalcReport(ReportTitle());
    Items(*this, report);
    VCalcReportTable& t = VCrossPointTable(report);
    t.Col("パラメータA", 0, "right").Width("150").Col("方向角", 5, "right").Col("交点距離", 4, "right");
    const CrossCloPtRec& clo = rows[CROSSCLOL_ROW_CLO];
    const CrossCloPtRec& line = rows[CROSSCLOL_ROW_LINE];
    if (!IsCloAngle()) VCrossPointRow(*this, t, "IP1", rows[CROSSCLOL_ROW_IP1], true).Absent(3);
    VCrossPointRow(*this, t, "ｸﾛｿｲﾄﾞ1", clo, true).Text(DText(clo.value)).Text(AText(clo.angle)).Absent();
    if (!IsLineAngle()) VCrossPointRow(*this, t, "IP2", rows[CROSSCLOL_ROW_IP2], true).Absent(3);
    VCrossPointRow(*this, t, "直線2", line, true).Absent().Text(AText(line.angle));
    t.TextIf(IsFound(), DText(line.value));
    VCrossPointRow(*this, t, "交点", rows[CROSSCLOL_ROW_CROSS], IsFound()).Absent(3);
    return 1;
}

int CrossCloLData::CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    SheetForm(sheet, "ﾊﾟﾗﾒｰﾀA");
    if (shapeOnly) return 1;
    const CrossCloPtRec& clo = rows[CROSSCLOL_ROW_CLO];
    const CrossCloPtRec& line = rows[CROSSCLOL_ROW_LINE];
    VCrossSheetPoint(*this, sheet, 0, "IP1", !IsCloAngle() ? &rows[CROSSCLOL_ROW_IP1] : nullptr, true);
    VCrossSheetPoint(*this, sheet, 1, CString("ｸﾛｿｲﾄﾞ1") + (IsLeft() ? "(左)" : "(右)"), &clo, true);
    sheet->Add(0, 1, 4, VCALCSHEET_NUMBER, DText(clo.value));
    sheet->Add(0, 1, 5, VCALCSHEET_NUMBER, AText(clo.angle, angForm + 10));
    sheet->Add(0, 1, 6, VCALCSHEET_NUMBER, DText(curveLength));
    VCrossSheetPoint(*this, sheet, 2, "IP2", !IsLineAngle() ? &rows[CROSSCLOL_ROW_IP2] : nullptr, true);
    VCrossSheetPoint(*this, sheet, 3, "直線2", &line, true);
    sheet->Add(0, 3, 5, VCALCSHEET_NUMBER, AText(line.angle, angForm + 10));
    if (IsFound()) sheet->Add(0, 3, 6, VCALCSHEET_NUMBER, DText(line.value));
    VCrossSheetPoint(*this, sheet, 4, "交点", &rows[CROSSCLOL_ROW_CROSS], IsFound());
    sheet->widen = [this, angForm](const double& h, std::vector<std::vector<double>>* widths) {
        const VCrossWiden w{*this, &(*widths)[0], h};
        for (int i = 0; i < CROSSCLOL_ROWS; ++i)
            if (i == CROSSCLOL_ROW_CROSS ? IsFound() : IsUsed(i)) w.Point(rows[i]);
        const CrossCloPtRec& c = rows[CROSSCLOL_ROW_CLO];
        const CrossCloPtRec& l = rows[CROSSCLOL_ROW_LINE];
        w.Value(4, DText(c.value));
        w.Value(5, AText(c.angle, angForm + 10));
        w.Value(6, DText(curveLength));
        w.Value(5, AText(l.angle, angForm + 10));
        w.Value(6, DText(l.value));
    };
    return 1;
}

int CrossCloCData::CreateCalcReport(VCalcReport* report)
{
    *report = VCalcReport(ReportTitle());
    Items(*this, report);
    VCalcReportTable& t = VCrossPointTable(report);
    t.Col("パラメータA/半径", 0, "right").Width("150").Col("方向角", 5, "right");
    const CrossCloPtRec& clo = rows[CROSSCLOC_ROW_CLO];
    const CrossCloPtRec& circle = rows[CROSSCLOC_ROW_CIRCLE];
    if (!IsCloAngle()) VCrossPointRow(*this, t, "IP", rows[CROSSCLOC_ROW_IP], true).Absent(2);
    VCrossPointRow(*this, t, "ｸﾛｿｲﾄﾞ", clo, true).Text(DText(clo.value)).Text(AText(clo.angle));
    VCrossPointRow(*this, t, "円", circle, true).Text(DText(circle.value)).Absent();
    VCrossPointRow(*this, t, "交点", rows[CROSSCLOC_ROW_CROSS], IsFound()).Absent(2);
    return 1;
}

int CrossCloCData::CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    SheetForm(sheet, "ﾊﾟﾗﾒｰﾀA/半径");
    if (shapeOnly) return 1;
    const CrossCloPtRec& clo = rows[CROSSCLOC_ROW_CLO];
    const CrossCloPtRec& circle = rows[CROSSCLOC_ROW_CIRCLE];
    VCrossSheetPoint(*this, sheet, 0, "IP", !IsCloAngle() ? &rows[CROSSCLOC_ROW_IP] : nullptr, true);
    VCrossSheetPoint(*this, sheet, 1, CString("ｸﾛｿｲﾄﾞ") + (IsLeft() ? "(左)" : "(右)"), &clo, true);
    sheet->Add(0, 1, 4, VCALCSHEET_NUMBER, DText(clo.value));
    sheet->Add(0, 1, 5, VCALCSHEET_NUMBER, AText(clo.angle, angForm + 10));
    sheet->Add(0, 1, 6, VCALCSHEET_NUMBER, DText(curveLength));
    VCrossSheetPoint(*this, sheet, 2, "円", &circle, true);
    sheet->Add(0, 2, 4, VCALCSHEET_NUMBER, DText(circle.value));
    VCrossSheetPoint(*this, sheet, 3, "交点", &rows[CROSSCLOC_ROW_CROSS], IsFound());
    sheet->widen = [this, angForm](const double& h, std::vector<std::vector<double>>* widths) {
        const VCrossWiden w{*this, &(*widths)[0], h};
        for (int i = 0; i < CROSSCLOC_ROWS; ++i)
            if (i == CROSSCLOC_ROW_CROSS ? IsFound() : IsUsed(i)) w.Point(rows[i]);
        const CrossCloPtRec& c = rows[CROSSCLOC_ROW_CLO];
        w.Value(4, DText(c.value));
        w.Value(5, AText(c.angle, angForm + 10));
        w.Value(6, DText(curveLength));
        w.Value(4, DText(rows[CROSSCLOC_ROW_CIRCLE].value));
    };
    return 1;
}
