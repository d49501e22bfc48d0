// The perpendicular-foot reports: the curve direction (curves), the parameters, the fixed points
// and one row per given point, as CSV and HTML tables and as the printed sheet. The three
// calculations differ only in the curve's parameter and in what their end point shows.

#include "VCalcReport.h"
#include "VCalcSheet.h"
#include "VCalcTable.h"
#include "VGeom.h"
#include "VertData.h"

namespace {

const char* SideText(const VVertData& e) { return e.IsLeft() ? "左" : "右"; }

// The calculation's own values: the stake interval, and on a curve its radius or parameter, each
// under its calculation's title.
using StoredF = VCalcField<VVertStored>;
constexpr StoredF kInterval =
    StoredF::Value("測点間隔", VCalcFieldKind::Dist, &VVertStored::interval, VCALCFIELD_NOTSTORED);
StoredF ParamField(const char* title)
{
    return StoredF::Value(title, VCalcFieldKind::Dist, &VVertStored::param, VCALCFIELD_NOTSTORED);
}

// The parameters: on a curve its side (the sheet's, centred, widening nothing), the stake interval
// and the curve's radius or parameter (param, which outlives the table); each value widens its
// column.
VCalcTable<VVertStored> ParamTable(const VVertData& e, const StoredF& param)
{
    VCalcTable<VVertStored> t;
    if (e.HasCurve()) t.cols.push_back(VCalcHeadCol<VVertStored>("曲線方向").Width(40).SheetOnly());
    t.cols.push_back(VCalcCol(kInterval).Html(6).Width(40));
    if (e.HasCurve()) t.cols.push_back(VCalcCol(param).Html(6).Width(40));
    t.cell = [side = t.FindHead("曲線方向"), text = SideText(e)](const VVertStored&, int c, bool) {
        return c == side ? VCalcTableCell::Label(text) : VCalcTableCell();
    };
    t.labelStyle = VCALCSHEET_ROW;
    return t;
}

// The fixed points: the IP, the start and on a curve the end, its position once shown and its
// direction where it has one. The report's CSV keeps an end not shown by its station as typed.
std::vector<VVertFixRow> FixRows(const VVertData& e, bool sheet)
{
    std::vector<VVertFixRow> rows = VVertFixStartRows(e, "始点", sheet);
    if (!e.HasCurve()) return rows;
    const VertFixPt& end = e.fix[VERT_FIX_END];
    const bool shown = e.IsEndShown(), angle = e.HasEndAngle();
    rows.push_back({"終点", &end, [shown, angle](const VCalcFieldDesc& f) {
                        if (VCalcFieldIsText(f.kind)) return VCalcShow::Text;
                        if (!shown) return VCalcShow::Blank;
                        return f.kind != VCalcFieldKind::Angle || angle ? VCalcShow::Text : VCalcShow::Absent;
                    }});
    if (!shown && !sheet) {
        rows.back().htmlOnly = true;
        const auto named = [](const VCalcFieldDesc& f) {
            return VCalcFieldIsText(f.kind) ? VCalcShow::Text : VCalcShow::Absent;
        };
        rows.push_back({"終点", &end, named, CString("№") + end.station});
        rows.back().csvOnly = true;
    }
    return rows;
}

// The given points, their feet once computed, each foot's station as its label; the printed
// sheet adds the direction from the foot to the point, and keeps the four coordinates of the
// points and their feet at one width.
const VCalcComputedCol kDirection = VCalcComputedCol::As("方向角", VCalcFieldKind::Angle);
VCalcTable<VertPtRec> PointTable()
{
    const double widths[] = {40, 30, 30, 30, 40, 30, 30, 30};
    VCalcTable<VertPtRec> t = VCalcFieldsTable(VVertRowTable());
    t.numbered = true;
    for (size_t c = 0; c < t.cols.size(); ++c) {
        const VCalcField<VertPtRec>& f = *t.Field(static_cast<int>(c));
        t.cols[c] = t.cols[c].Width(widths[c], f.kind == VCalcFieldKind::Coord ? 0 : -1);
        if (f.str == &VertPtRec::station)
            t.cols[c] = t.cols[c].Text([](const VertPtRec& r, int) { return VVertStationLabel(r.station); });
    }
    t.cols.push_back(VCalcCol<VertPtRec>(kDirection, [](const VertPtRec& r) { return VGetAngle(r.fx, r.fy, r.x, r.y); })
                         .Width(30)
                         .SheetOnly());
    t.lists = [](const VertPtRec& r) { return r.IsGiven(); };
    t.shows = [of = t.ColFields(), fields = t.fields](const VertPtRec& r, int c) {
        const VCalcField<VertPtRec>* f = of[static_cast<size_t>(c)];
        return (f ? fields.Shows(*f, r) : r.IsDone()) ? VCalcShow::Text : VCalcShow::Blank;
    };
    return t;
}

} // namespace

int VVertData::CreateCalcReport(VCalcReport* report)
{
    *report = VCalcReport(ReportTitle());
    if (HasCurve()) report->AddItems().Item("曲線方向", SideText(*this), 6, "center");

    const StoredF paramField = ParamField(ParamTitle());
    VCalcTableReport(*this, ParamTable(*this, paramField), std::vector<const VVertStored*>{this},
                     &report->AddTable().TableWidth(HasCurve() ? "280" : "140"));

    VCalcTableReport(*this, VVertFixPtsTable(*this), FixRows(*this, false), &report->AddTable());
    return VCalcTableReport(*this, PointTable(), rows, &report->AddTable());
}

int VVertData::CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    sheet->unit = 0.125;
    sheet->forms.assign(3, VCalcSheetForm());
    const StoredF paramField = ParamField(ParamTitle());
    return VCalcTableSheet(*this, ParamTable(*this, paramField), std::vector<const VVertStored*>{this}, sheet, 0,
                           angForm + 10, shapeOnly) &&
           VCalcTableSheet(*this, VVertFixPtsTable(*this), FixRows(*this, true), sheet, 1, angForm + 10, shapeOnly) &&
           VCalcTableSheet(*this, PointTable(), rows, sheet, 2, angForm + 10, shapeOnly);
}
