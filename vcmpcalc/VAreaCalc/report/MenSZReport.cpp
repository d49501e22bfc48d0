// The CSV and HTML tables and the printed list "法面面積計算" of the slope faces: the total, then
// one row per triangle with its three slope sides, side A again as the base, the height and the
// area; a row not computed is an empty line.

#include "MenSZData.h"

#include "VCalcReport.h"
#include "VCalcSheet.h"
#include "VCalcTable.h"
#include "VCmdCalcPrintJkn.h"
#include "VDocMgr.h"
#include "VSurvDataHelper.h"

namespace {

// The reports' table: the row number, the label, the sides, the base (side A again), the height
// and the area, the lengths at one width on the sheet. A row shows its values once computed.
VCalcTable<MenSZRec> MenSZTable()
{
    VCalcTable<MenSZRec> t;
    t.fields = VMenSZFields();
    t.numbered = true;
    const VCalcField<MenSZRec>* label = &t.fields[t.fields.Nth(VCalcFieldKind::Name, 0)];
    const double widths[] = {20, 30, 30, 30, 30, 30, 40};
    for (const VCalcField<MenSZRec>& f : t.fields)
        if (&f == label || f.kind == VCalcFieldKind::Dist || f.kind == VCalcFieldKind::Area)
            t.cols.push_back(VCalcCol(f).Width(widths[t.cols.size()], f.kind == VCalcFieldKind::Dist ? 0 : -1));
    t.shows = [](const MenSZRec& r, int) { return r.IsData() && r.IsCalc() ? VCalcShow::Text : VCalcShow::Absent; };
    return t;
}

} // namespace

int MenSZData::CreateCalcReport(VCalcReport* report)
{
    if (!report) return 0;
    *report = VCalcReport(ReportTitle());
    report->AddItems().TableWidth("200").Item("面積", MText(Menseki), 0, "right").Width("200");
    return VCalcTableReport(*this, MenSZTable(), RecBuff, &report->AddTable());
}

// The sheet lists the data rows, a row not computed as a blank line, but a last row still being
// entered not at all.
int MenSZData::CreateCalcSheet(VCalcSheet* sheet, int, int shapeOnly)
{
    VDocMgr* m = GetDocMgr();
    if (!sheet || !m) return 0;
    sheet->unit = 0.125;
    sheet->forms.assign(1, VCalcSheetForm());
    VCalcTable<MenSZRec> t = MenSZTable();
    t.lists = VCalcTableListedLessLone<MenSZRec>(
        RecBuff, [](const MenSZRec& r) { return r.IsData(); }, [](const MenSZRec& r) { return !r.IsCalc(); });
    if (!VCalcTableSheet(*this, t, RecBuff, sheet, 0, 0, shapeOnly != 0)) return 0;
    if (shapeOnly) return 1;
    const std::vector<int> areas =
        t.ColsWhere([](const VCalcField<MenSZRec>& f) { return f.kind == VCalcFieldKind::Area; });
    if (areas.empty()) return 1;
    // The total under the area, 合 計 in the column before it.
    const int area = t.SheetCol(areas.front());
    sheet->Need({{0, area}}, {0, area}, m->MRndText(Menseki, 0));
    sheet->forms[0].footer.push_back(
        VCalcSheetTotalLine(area - 1, VCALCSHEET_HEAD, "合 計", area, m->MRndText(Menseki, 0)));
    return 1;
}
