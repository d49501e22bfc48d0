// The part every base-point report shares: the two base points in the report's first table and
// in the first form of the printed sheet.

#include "ShiftData.h"
#include "VCalcReport.h"
#include "VCalcSheet.h"
#include "VGeom.h"

void VShiftBaseData::BaseTable(VCalcReport* report, const char* extra, UINT extraKind, const CString& extraValue)
{
    // The radius is base point 1's, and counts only on an arc.
    const bool arc = IsArc();
    const VCalcFields<VMoveBaseRec> fields = VMoveBaseRec::Table();
    const auto shown = [arc](const VCalcField<VMoveBaseRec>& f) {
        return f.HasColumn() && (arc || f.dbl != &VMoveBaseRec::radius);
    };
    VCalcReportTable& t = report->AddTable();
    for (const VCalcField<VMoveBaseRec>& f : fields)
        if (shown(f)) VCalcFieldReportCol(t, f);
    if (extra) t.Col(extra, extraKind, "right");
    for (int k = 0; k < 2; ++k) {
        t.Row().Text(k == 0 ? "測点1" : "測点2");
        for (const VCalcField<VMoveBaseRec>& f : fields) {
            if (!shown(f) || f.kind == VCalcFieldKind::Label) continue;
            if (k == 1 && f.dbl == &VMoveBaseRec::radius)
                t.Absent();
            else
                t.Text(VCalcFieldText(*this, f, Base[static_cast<size_t>(k)]));
        }
        if (extra && k == 0) t.Text(extraValue);
        if (extra && k == 1) t.Absent();
    }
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
