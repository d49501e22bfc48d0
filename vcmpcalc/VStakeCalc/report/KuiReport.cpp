// The stake reports: the curve direction, the intervals (and the clothoid's parameters), the
// fixed points and every computed stake, as CSV and HTML tables and as the printed list forms.
// The circle and the clothoid differ in their parameters and in which fixed points they have.

#include "KuiData.h"
#include "VCalcReport.h"
#include "VCalcSheet.h"
#include "VCalcTable.h"

#include <vector>

namespace {

// The computed stakes, their stations with the width stakes' side and width.
VCalcTable<KuiStakeRow> KuiStakes(VKuiData& e)
{
    return VCalcStakeRows<KuiStakeRow>(
        kKuiStakeTable, [](const KuiStakeRow& r) { return r.IsDone(); },
        [&e](const KuiStakeRow& r) {
            return VVertStationLabel(r.station) + VKuiWidthSuffix(e.GetDocMgr(), r.kind, e.rightWidth, e.leftWidth);
        });
}

// The settings of group g (-1: all of them after the curve's side, as the sheet lists them) in one
// row: the columns 120 wide on the page and 30 on the sheet, the parameters A, which the grid
// titles apart, 150 and 50; on the sheet the two intervals keep one width, and so do the widths.
VCalcTable<VKuiData> KuiSettings(VKuiData& e, int g)
{
    VCalcTable<VKuiData> t;
    const bool side = g < 0 && e.GetID() != KUI_ID_LINE;
    if (side) t.cols.push_back(VCalcHeadCol<VKuiData>("曲線方向").Width(30));
    int k = 0;
    for (const VKuiData::Setting& s : e.Settings()) {
        const VCalcFieldDesc& f = *s.field;
        const bool own = f.title == f.ReportTitle();
        if (g < 0 || s.group == g)
            t.cols.push_back(VCalcHeadCol<VKuiData>(f.ReportTitle())
                                 .Html(0, own ? "120" : "150")
                                 .Width(own ? 30 : 50, k < 4 ? k / 2 : -1)
                                 .Text([&e, kind = f.kind, v = s.value](const VKuiData&, int m) {
                                     return VCalcFieldNumText(e, kind, *v, m);
                                 }));
        ++k;
    }
    t.labelStyle = VCALCSHEET_ROW;
    t.cell = [side, left = e.IsLeft()](const VKuiData&, int c, bool) {
        return side && c == 0 ? VCalcTableCell::Label(left ? "左" : "右") : VCalcTableCell();
    };
    return t;
}

} // namespace

int VKuiData::CreateCalcReport(VCalcReport* report)
{
    *report = VCalcReport(ReportTitle());
    const bool line = GetID() == KUI_ID_LINE;
    // The line is drawn like the circle without its radius and its side.
    const bool circle = line || GetID() == KUI_ID_CIRCLE;
    if (!line) report->AddItems().Item("曲線方向", IsLeft() ? "左" : "右", 0, "center").Width("150").TableWidth("150");

    const std::vector<const VKuiData*> self = {this};
    for (int g = 0; g <= Settings().back().group; ++g)
        VCalcTableReport(*this, KuiSettings(*this, g), self, &report->AddTable().TableWidth(g == 0 ? "600" : "660"));

    // The CSV labels the first start 始点 on both curves; the clothoid's page numbers it.
    VCalcReportTable& pts = VVertFixReportTable(report, *this, *this, circle ? "始点" : "始点1");
    // A computed point's cells after its label.
    const auto cells = [this, &pts](const KuiFixPt& p) {
        VVertFixRowCells(pts, *this, p, [](const VCalcFieldDesc&) { return VCalcShow::Text; });
    };
    const KuiFixPt& e = fix[KUI_FIX_END];
    if (circle) {
        pts.Row().Text("終点");
        const bool done = (e.flags & VERT_FIX_DONE) != 0;
        // The circle's end direction is not a result of the calculation: the field stays empty.
        // The line's is, and the CSV gives it; the page leaves it grey. An end not computed shows
        // its name and its station as typed.
        VVertFixRowCells(
            pts, *this, e,
            [done, line](const VCalcFieldDesc& f) {
                if (!done) return VCalcFieldIsText(f.kind) ? VCalcShow::Text : VCalcShow::Absent;
                if (f.kind != VCalcFieldKind::Angle) return VCalcShow::Text;
                return line ? VCalcShow::CsvOnly : VCalcShow::Kept;
            },
            !done);
    } else {
        pts.rows.back().htmlOnly = true;
        pts.Row().Text("始点");
        cells(fix[KUI_FIX_START]);
        pts.rows.back().csvOnly = true;
        const char* labels[] = {"終点1", "始点2", "終点2"};
        for (int k = KUI_FIX_END; k <= KUI_FIX_END2; ++k) {
            const KuiFixPt& p = fix[static_cast<size_t>(k)];
            pts.Row().Text(labels[k - KUI_FIX_END]);
            if (p.flags & VERT_FIX_DONE)
                cells(p);
            else
                pts.Absent(5);
        }
    }

    return VCalcTableReport(*this, KuiStakes(*this), rows, &report->AddTable());
}

// Three forms: the parameters, the fixed points and the computed stakes, widened to their texts.
int VKuiData::CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    const bool line = GetID() == KUI_ID_LINE;
    const bool circle = line || GetID() == KUI_ID_CIRCLE;
    sheet->unit = 0.125;
    sheet->forms.assign(3, VCalcSheetForm());
    sheet->forms[1].baseWidths = {30, 40, 40, 30, 30, 30};
    const std::vector<const VKuiData*> self = {this};
    if (!VCalcTableSheet(*this, KuiSettings(*this, -1), self, sheet, 0, angForm + 10, shapeOnly != 0) ||
        !VCalcTableSheet(*this, KuiStakes(*this), rows, sheet, 2, angForm + 10, shapeOnly != 0))
        return 0;
    if (shapeOnly) return 1;

    const char* const labels[] = {"IP", circle ? "始点" : "始点1", circle ? "終点" : "終点1", "始点2", "終点2"};
    VVertFixSheetForm(sheet, 1, *this, *this, angForm, labels, [this, circle](int row) {
        const KuiFixPt& p = fix[static_cast<size_t>(row)];
        if (row != KUI_FIX_START && !(p.flags & VERT_FIX_DONE))
            return VVertFixSheetRow{circle ? p.station : CString(), false, false};
        return VVertFixSheetRow{VVertStationLabel(p.station), true, !circle || row == KUI_FIX_START};
    });

    return 1;
}
