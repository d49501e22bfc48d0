// The IP route's reports, stated once: its parameters, its valid IP rows and its element rows,
// as three tables from which the frame writes the CSV and the HTML page, and as the three forms
// of the printed sheet.

#include "RosenIPData.h"
#include "RosenRecIO.h"
#include "RouteReport.h"

#include "VCalcReport.h"
#include "VCalcSheet.h"
#include "VCalcTable.h"

#include <algorithm>
#include <vector>

namespace {

// How an element row of kind k shows a column in the report and the sheet: the name, the station
// and the position always (every element listed reaches the end), the kind and the length on an
// element's own row, the direction from an arc on (a line's in the CSV only), the side and the
// radius on a curve, the parameter on a clothoid.
VCalcShow IPElmShows(BYTE k, RouteElmPart part, const RouteElmField* f)
{
    const bool curve = k >= ROSEN_KIND_ARC && k <= ROSEN_KIND_CLOOUT;
    const auto when = [](bool shown) { return shown ? VCalcShow::Text : VCalcShow::Absent; };
    switch (part) {
    case RouteElmPart::Kind: return when(k <= ROSEN_KIND_CLOOUT);
    case RouteElmPart::Side: return when(curve);
    case RouteElmPart::Mode: return VCalcShow::Absent;
    case RouteElmPart::Field: break;
    }
    if (f->dbl == &RosenElmRec::m_Len) return when(k <= ROSEN_KIND_CLOOUT);
    if (f->kind == VCalcFieldKind::Coord) return when(k <= ROSEN_KIND_END);
    if (f->dbl == &RosenElmRec::m_Dir) return k == ROSEN_KIND_LINE ? VCalcShow::CsvOnly : when(k <= ROSEN_KIND_END);
    if (f->dbl == &RosenElmRec::m_R) return when(curve);
    if (f->dbl == &RosenElmRec::m_A) return when(k == ROSEN_KIND_CLOIN || k == ROSEN_KIND_CLOOUT);
    return VCalcShow::Text;
}

// The settings with the start station after them.
VCalcTable<RosenPrmRec> IPPitch(const CString& start)
{
    static constexpr VCalcComputedCol kStart = VCalcComputedCol::Names("スタート測点");
    VCalcTable<RosenPrmRec> t = RoutePitchTable();
    t.cols.push_back(
        VCalcColumn<RosenPrmRec>::Of(kStart, 50).Html(6).Text([start](const RosenPrmRec&, int) { return start; }));
    return t;
}

// The IP rows: the name and the position, then from the second row on the type and the values it
// has; the report leaves out rows of a type past the end point's. On the sheet X and Y keep one
// width, and so do the values.
VCalcTable<RosenIPRec> IPRows(const RosenIPRec* first)
{
    static constexpr VCalcComputedCol kType = VCalcComputedCol::Names(ROSEN_TITLE_KIND);
    // The values in the order TypeHas takes them.
    static constexpr double RosenIPRec::*kValues[] = {&RosenIPRec::m_R1, &RosenIPRec::m_R2, &RosenIPRec::m_A1,
                                                      &RosenIPRec::m_A2, &RosenIPRec::m_TL};
    VCalcTable<RosenIPRec> t = VCalcFieldsTable(RosenIPFields());
    t.numbered = true;
    for (size_t c = 0; c < t.cols.size(); ++c) {
        const VCalcFieldKind kind = t.Field(static_cast<int>(c))->kind;
        const bool name = kind == VCalcFieldKind::Name;
        t.cols[c] = t.cols[c].Width(name ? 40 : 30, name ? -1 : kind == VCalcFieldKind::Coord ? 0 : 1);
    }
    t.cols.insert(t.cols.begin() + t.Find(&RosenIPRec::m_Y) + 1,
                  VCalcColumn<RosenIPRec>::Of(kType, 50).Html(0, "100").Text(
                      [](const RosenIPRec& r, int) { return CString(RosenIPData::TypeText(r.m_Type)); }));
    t.lists = [first](const RosenIPRec& r) {
        return (r.m_Flag & ROSENIP_VALID) && (&r == first || r.m_Type <= ROSENIP_EP);
    };
    std::vector<int> values;
    for (double RosenIPRec::*m : kValues) values.push_back(t.Find(m));
    t.cell = [first, type = t.Find(kType), values](const RosenIPRec& r, int c, bool) -> VCalcTableCell {
        const auto value = std::find(values.begin(), values.end(), c);
        if (c != type && value == values.end()) return VCalcShow::Text;
        if (&r == first) return VCalcShow::Absent;
        VCalcTableCell cell;
        if (c == type) cell.measure = 0;
        if (value != values.end() && !RosenIPData::TypeHas(r.m_Type, static_cast<int>(value - values.begin())))
            cell.show = VCalcShow::Absent;
        return cell;
    };
    return t;
}

// The element rows up to the last clothoid; the sheet lists every row, its name and station
// whatever its kind.
VCalcTable<RosenElmRec> IPElms()
{
    VCalcTable<RosenElmRec> t = RouteElmTable(
        false, [](const RosenElmRec& r, RouteElmPart part, const RouteElmField* f, bool sheet) -> VCalcTableCell {
            const bool field = part == RouteElmPart::Field;
            if (sheet && field && (f->kind == VCalcFieldKind::Name || f->str == &RosenElmRec::m_Sta))
                return VCalcShow::Text;
            const VCalcShow shows = IPElmShows(r.m_Kind, part, f);
            if (!sheet) return shows;
            if (shows != VCalcShow::Text) return VCalcShow::Blank;
            if (part == RouteElmPart::Side) return VCalcTableCell::Label((r.m_Flag & ROSENELM_LEFT) ? "左" : "右");
            VCalcTableCell cell;
            if (part == RouteElmPart::Kind) cell.measure = 0;
            return cell;
        });
    VCalcTableCol<RosenElmRec>& station = t.cols[static_cast<size_t>(t.Find(&RosenElmRec::m_Sta))];
    station = station.SheetText([](const RosenElmRec& r, int) { return RoutePrintedStation(r.m_Sta); });
    t.lists = [](const RosenElmRec& r) { return r.m_Kind <= ROSEN_KIND_CLOOUT; };
    t.labelStyle = VCALCSHEET_ROW;
    return t;
}

// The sheet sets names left and numbers right between the cells' edges.
template <class R> VCalcTable<R> Printed(VCalcTable<R> t)
{
    t.nameStyle = VCALCSHEET_LEFT;
    t.numberStyle = VCALCSHEET_RIGHT;
    t.lists = nullptr;
    return t;
}

} // namespace

int RosenIPData::CreateCalcReport(VCalcReport* report)
{
    if (!report) return 0;
    *report = VCalcReport(ReportTitle());
    const std::vector<const RosenPrmRec*> self = {this};
    return VCalcTableReport(*this, IPPitch(m_StartSta), self, &RoutePitchIn(report)) &&
           VCalcTableReport(*this, IPRows(m_IPList.empty() ? nullptr : m_IPList[0].get()), m_IPList,
                            &report->AddTable()) &&
           VCalcTableReport(*this, IPElms(), m_ElmList, &report->AddTable());
}

int RosenIPData::CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    if (!sheet) return 0;
    // The widths are stated for a row height of 8.
    sheet->unit = 0.125;
    sheet->forms.assign(3, VCalcSheetForm());
    const bool heads = shapeOnly != 0;
    const std::vector<const RosenPrmRec*> self = {this};
    VCalcTable<RosenIPRec> ips = Printed(IPRows(m_IPList.empty() ? nullptr : m_IPList[0].get()));
    ips.lists = [](const RosenIPRec& r) { return (r.m_Flag & ROSENIP_VALID) != 0; };
    return VCalcTableSheet(*this, Printed(IPPitch(m_StartSta)), self, sheet, 0, 10 + angForm, heads) &&
           VCalcTableSheet(*this, ips, m_IPList, sheet, 1, 10 + angForm, heads) &&
           VCalcTableSheet(*this, Printed(IPElms()), m_ElmList, sheet, 2, 10 + angForm, heads);
}
