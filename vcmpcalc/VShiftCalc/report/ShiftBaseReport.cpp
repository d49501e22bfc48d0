// The part every base-point report shares: the two base points in the report's first table and
// in the first form of the printed sheet.

#include "ShiftData.h"
#include "VCalcReport.h"
#include "VCalcSheet.h"
#include "VGeom.h"

#include <vector>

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

namespace {

// A base point's cells in the printed sheet: its name and coordinates, as the base table has them.
std::vector<const VCalcField<VMoveBaseRec>*> BasePointFields()
{
    static const VCalcFields<VMoveBaseRec> t = VMoveBaseRec::Table();
    std::vector<const VCalcField<VMoveBaseRec>*> out;
    for (const VCalcField<VMoveBaseRec>& f : t)
        if (f.kind == VCalcFieldKind::Name || f.kind == VCalcFieldKind::Coord) out.push_back(&f);
    return out;
}

} // namespace

CString VShiftBaseData::BaseSheet(VCalcSheet* sheet, int angForm)
{
    VCalcSheetForm& f = sheet->forms[0];
    const bool radius = Base[0].HasRadius() && !VIsZero(Base[0].radius);
    const VCalcFields<VMoveBaseRec> t = VMoveBaseRec::Table();
    const VCalcField<VMoveBaseRec>& radiusField = t[t.Find(&VMoveBaseRec::radius)];
    const std::vector<const VCalcField<VMoveBaseRec>*> point = BasePointFields();
    std::vector<const char*> heads;
    for (int k = 0; k < 2; ++k)
        for (const VCalcField<VMoveBaseRec>* p : point) heads.push_back(p->ReportTitle());
    // After the points: base point 1's radius on an arc, else the chord's direction.
    heads.push_back(radius ? radiusField.ReportTitle() : "方向角");
    f.Head(heads.begin(), heads.end());
    const CString col6 = radius ? VCalcFieldText(*this, radiusField, Base[0]) : AText(Geom().ChordDir(), angForm + 10);
    f.main = {0};
    const int n = static_cast<int>(point.size());
    for (int k = 0; k < 2; ++k)
        for (int j = 0; j < n; ++j)
            sheet->Add(0, 0, n * k + j, VCalcFieldIsText(point[j]->kind) ? VCALCSHEET_NAME : VCALCSHEET_NUMBER,
                       VCalcFieldText(*this, *point[j], Base[k]));
    sheet->Add(0, 0, 2 * n, VCALCSHEET_NUMBER, col6);
    return col6;
}

void VShiftBaseData::WidenBase(std::vector<double>* w, const double& h, const CString& col6)
{
    // The names keep one width, and so do the coordinates of both points.
    for (const VMoveBaseRec& b : Base)
        for (const VCalcField<VMoveBaseRec>* p : BasePointFields())
            if (VCalcFieldIsText(p->kind))
                VCalcSheetWidenGroup(w, {0, 3}, 0, VCalcFieldText(*this, *p, b), h);
            else
                VCalcSheetWidenGroup(w, {1, 2, 4, 5}, 1, VCalcFieldText(*this, *p, b), h);
    VCalcSheetWidenGroup(w, {6}, 6, col6, h);
}
