// The route as CSV and HTML: its settings, its element rows (the main points) and its computed
// points, as three tables of the calculation report.

#include "RosenData.h"
#include "RouteReport.h"

#include "VCalcReport.h"
#include "VCalcTable.h"
#include "VClo.h"
#include "VRound.h"

CString RosenData::PtStaText(const RosenPtRec& r)
{
    CString s = "№" + VCloCreateQSokuten(r.m_Sta);
    if (r.m_Kind == ROSENPT_RIGHT) s += "R" + VRoundTextDelete0(DText(m_RightWidth));
    if (r.m_Kind == ROSENPT_LEFT) s += "L" + VRoundTextDelete0(DText(m_LeftWidth));
    return s;
}

VCalcTable<RosenPtRec> RosenData::PtTable()
{
    return VCalcStakeRows<RosenPtRec>(
        kRosenPtTable, [](const RosenPtRec& r) { return (r.m_Flag & ROSENPT_VALID) != 0; },
        [this](const RosenPtRec& r) { return PtStaText(r); });
}

namespace {

// An element row in the report: the start row is its name and position; an end row has no element
// after it, a line no side, radius or parameter, a clothoid typed by L and A its radius in the CSV
// only.
VCalcTableCell RosenElmShows(const RosenElmRec& r, bool start, RouteElmPart part, const RouteElmField* f)
{
    const bool field = part == RouteElmPart::Field;
    if (start)
        return field && (f->kind == VCalcFieldKind::Name || f->kind == VCalcFieldKind::Coord) ? VCalcShow::Text
                                                                                              : VCalcShow::Absent;
    const bool end = r.m_Kind >= ROSEN_KIND_END;
    const bool clo = r.m_Kind == ROSEN_KIND_CLOIN || r.m_Kind == ROSEN_KIND_CLOOUT;
    const bool curve = !end && r.m_Kind != ROSEN_KIND_LINE;
    const auto when = [](bool shown) { return shown ? VCalcShow::Text : VCalcShow::Absent; };
    switch (part) {
    case RouteElmPart::Kind: return when(!end);
    case RouteElmPart::Mode: return when(!end && clo);
    case RouteElmPart::Side: return when(curve);
    case RouteElmPart::Field: break;
    }
    if (f->dbl == &RosenElmRec::m_Len) return when(!end);
    if (f->dbl == &RosenElmRec::m_A) return when(clo);
    if (f->dbl != &RosenElmRec::m_R) return VCalcShow::Text;
    const bool typedLA = r.m_Kind == ROSEN_KIND_CLOIN && r.m_InMode == ROSEN_INMODE_LA;
    return !curve ? VCalcShow::Absent : typedLA ? VCalcShow::CsvOnly : VCalcShow::Text;
}

} // namespace

int RosenData::CreateCalcReport(VCalcReport* report)
{
    if (!report) return 0;
    report->title = report->heading = ReportTitle();
    const std::vector<const RosenPrmRec*> self = {this};
    if (!VCalcTableReport(*this, RoutePitchTable(), self, &RoutePitchIn(report))) return 0;

    // The given rows up to the first of an end kind, the direction point's included: a stored
    // route whose row 0 carries an end kind lists nothing behind it.
    const auto index = VCalcTableIndex<RosenElmRec>(m_ElmList);
    int last = static_cast<int>(m_ElmList.size());
    for (int i = 0; i < static_cast<int>(m_ElmList.size()); ++i) {
        const RosenElmRec* r = Elm(i);
        if (r && (r->m_Flag & ROSENELM_GIVEN) && r->m_Kind >= ROSEN_KIND_END) {
            last = i;
            break;
        }
    }
    VCalcTable<RosenElmRec> elm =
        RouteElmTable(true, [start = Elm(0)](const RosenElmRec& r, RouteElmPart part, const RouteElmField* f, bool) {
            return RosenElmShows(r, &r == start, part, f);
        });
    elm.lists = [index, last](const RosenElmRec& r) { return (r.m_Flag & ROSENELM_GIVEN) && index(r) <= last; };
    VCalcColumn<RosenElmRec>& sta = elm.ColOf(&RosenElmRec::m_Sta);
    sta = sta.Text([](const RosenElmRec& r, int) { return "№" + VCloCreateQSokuten(r.m_Sta); });
    return VCalcTableReport(*this, elm, m_ElmList, &report->AddTable()) &&
           VCalcTableReport(*this, PtTable(), m_PtList, &report->AddTable());
}
