// The stake reports: the curve direction, the intervals (and the clothoid's parameters), the
// fixed points and every computed stake, as CSV and HTML tables and as the printed list forms.
// The circle and the clothoid differ in their parameters and in which fixed points they have.

#include "KuiData.h"
#include "VCalcReport.h"
#include "VCalcSheet.h"
#include "VCalcTable.h"

#include <functional>
#include <optional>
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
    const int sideCol = side ? 0 : -1;
    const auto groupOf = [&e](const double* v) {
        return v == &e.interval || v == &e.calc ? 0 : v == &e.leftWidth || v == &e.rightWidth ? 1 : -1;
    };
    for (const VKuiData::Setting& s : e.Settings()) {
        const VCalcFieldDesc& f = *s.field;
        const bool own = f.title == f.ReportTitle();
        if (g < 0 || s.group == g)
            t.cols.push_back(VCalcHeadCol<VKuiData>(f.ReportTitle())
                                 .Html(0, own ? "120" : "150")
                                 .Width(own ? 30 : 50, groupOf(s.value))
                                 .Text([&e, kind = f.kind, v = s.value](const VKuiData&, int m) {
                                     return VCalcFieldNumText(e, kind, *v, m);
                                 }));
    }
    t.labelStyle = VCALCSHEET_ROW;
    t.cell = [sideCol, left = e.IsLeft()](const VKuiData&, int c, bool) {
        return c == sideCol ? VCalcTableCell::Label(left ? "左" : "右") : VCalcTableCell();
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
    std::vector<VVertFixRow> fixRows = VVertFixStartRows(*this, circle ? "始点" : "始点1", false);
    const KuiFixPt& e = fix[KUI_FIX_END];
    if (circle) {
        const bool done = (e.flags & VERT_FIX_DONE) != 0;
        // The circle's end direction is not a result of the calculation: the field stays empty.
        // The line's is, and the CSV gives it; the page leaves it grey. An end not computed shows
        // its name and its station as typed.
        const auto show = [done, line](const VCalcFieldDesc& f) {
            if (!done) return VCalcFieldIsText(f.kind) ? VCalcShow::Text : VCalcShow::Absent;
            if (f.kind != VCalcFieldKind::Angle) return VCalcShow::Text;
            return line ? VCalcShow::CsvOnly : VCalcShow::Kept;
        };
        fixRows.push_back({"終点", &e, show, done ? std::nullopt : std::optional<CString>(e.station)});
    } else {
        fixRows.back().htmlOnly = true;
        fixRows.push_back({"始点", &fix[KUI_FIX_START]});
        fixRows.back().csvOnly = true;
        const char* labels[] = {"終点1", "始点2", "終点2"};
        // A point not computed is its label alone.
        const std::function<VCalcShow(const VCalcFieldDesc&)> absent = [](const VCalcFieldDesc&) {
            return VCalcShow::Absent;
        };
        for (int k = KUI_FIX_END; k <= KUI_FIX_END2; ++k) {
            const KuiFixPt& p = fix[static_cast<size_t>(k)];
            fixRows.push_back({labels[k - KUI_FIX_END], &p, (p.flags & VERT_FIX_DONE) ? nullptr : absent});
        }
    }
    VCalcTableReport(*this, VVertFixPtsTable(*this), fixRows, &report->AddTable());

    return VCalcTableReport(*this, KuiStakes(*this), rows, &report->AddTable());
}

// Three forms: the parameters, the fixed points and the computed stakes, widened to their texts.
int VKuiData::CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    const bool line = GetID() == KUI_ID_LINE;
    const bool circle = line || GetID() == KUI_ID_CIRCLE;
    sheet->unit = 0.125;
    sheet->forms.assign(3, VCalcSheetForm());
    const std::vector<const VKuiData*> self = {this};
    // The fixed points: each named; a point not computed shows no position, on a circle its name and
    // its station as typed; the start's direction and the clothoid's directions where computed.
    const char* const labels[] = {"IP", circle ? "始点" : "始点1", circle ? "終点" : "終点1", "始点2", "終点2"};
    std::vector<VVertFixRow> fixRows = VVertFixStartRows(*this, labels[KUI_FIX_START], true);
    for (size_t k = KUI_FIX_END; k < fix.size(); ++k) {
        const KuiFixPt& p = fix[k];
        const bool done = (p.flags & VERT_FIX_DONE) != 0;
        // A clothoid's point not computed is its label alone.
        fixRows.push_back({labels[k], done || circle ? &p : nullptr,
                           [done, circle](const VCalcFieldDesc& f) {
                               if (done)
                                   return circle && f.kind == VCalcFieldKind::Angle ? VCalcShow::Absent
                                                                                    : VCalcShow::Text;
                               return VCalcFieldIsText(f.kind) ? VCalcShow::Text : VCalcShow::Absent;
                           },
                           done ? std::nullopt : std::optional<CString>(p.station)});
    }
    if (!VCalcTableSheet(*this, KuiSettings(*this, -1), self, sheet, 0, angForm + 10, shapeOnly != 0) ||
        !VCalcTableSheet(*this, VVertFixPtsTable(*this), fixRows, sheet, 1, angForm + 10, shapeOnly != 0) ||
        !VCalcTableSheet(*this, KuiStakes(*this), rows, sheet, 2, angForm + 10, shapeOnly != 0))
        return 0;
    return 1;
}
