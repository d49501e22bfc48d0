// The part every base-point report shares: the two base points in the report's first table and
// in the first form of the printed sheet.

#include "ShiftData.h"
#include "VCalcReport.h"
#include "VCalcSheet.h"
#include "VGeom.h"

void VShiftBaseData::BaseTable(VCalcReport* report, const char* extra, UINT extraKind, const CString& extraValue)
{
    const bool arc = IsArc();
    VCalcReportTable& t = report->AddTable();
    t.Col("", 2, "left").Col("測点名", 0, "left").Col("X座標", 3, "right").Col("Y座標", 3, "right");
    if (arc) t.Col("半径", 4, "right");
    if (extra) t.Col(extra, extraKind, "right");
    t.Row().Text("測点1").Text(Base[0].name).Text(ZText(Base[0].x)).Text(ZText(Base[0].y));
    if (arc) t.Text(DText(Base[0].radius));
    if (extra) t.Text(extraValue);
    t.Row().Text("測点2").Text(Base[1].name).Text(ZText(Base[1].x)).Text(ZText(Base[1].y));
    const int rest = (arc ? 1 : 0) + (extra ? 1 : 0);
    if (rest) t.Absent(rest);
}

CString VShiftBaseData::BaseSheet(VCalcSheet* sheet, int angForm)
{
    VCalcSheetForm& f = sheet->forms[0];
    const bool radius = Base[0].HasRadius() && !VIsZero(Base[0].radius);
    const char* const heads[] = {"測点名", "X座標", "Y座標", "測点名", "X座標", "Y座標", radius ? "半径" : "方向角"};
    f.Head(heads);
    const CString col6 = radius ? DText(Base[0].radius) : AText(Geom().ChordDir(), angForm + 10);
    f.main = {0};
    for (int k = 0; k < 2; ++k) {
        sheet->Add(0, 0, 3 * k, VCALCSHEET_NAME, Base[k].name);
        sheet->Add(0, 0, 3 * k + 1, VCALCSHEET_NUMBER, ZText(Base[k].x));
        sheet->Add(0, 0, 3 * k + 2, VCALCSHEET_NUMBER, ZText(Base[k].y));
    }
    sheet->Add(0, 0, 6, VCALCSHEET_NUMBER, col6);
    return col6;
}

void VShiftBaseData::WidenBase(std::vector<double>* w, const double& h, const CString& col6)
{
    for (const VMoveBaseRec& b : Base) {
        VCalcSheetWidenGroup(w, {0, 3}, 0, b.name, h);
        VCalcSheetWidenGroup(w, {1, 2, 4, 5}, 1, ZText(b.x), h);
        VCalcSheetWidenGroup(w, {1, 2, 4, 5}, 1, ZText(b.y), h);
    }
    VCalcSheetWidenGroup(w, {6}, 6, col6, h);
}
