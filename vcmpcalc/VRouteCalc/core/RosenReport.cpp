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

int RosenData::CreateCalcReport(VCalcReport* report)
{
    if (!report) return 0;
    report->title = report->heading = ReportTitle();

    RoutePitchRow(RoutePitchTable(report), *this, *this);

    VCalcReportTable& elm = report->AddTable();
    RouteElmCols(elm, true);
    for (size_t i = 0; i < m_ElmList.size(); ++i) {
        const RosenElmRec& r = *m_ElmList[i];
        if (!(r.m_Flag & ROSENELM_GIVEN)) continue;
        elm.NumberedRow(i);
        const bool end = r.m_Kind >= ROSEN_KIND_END;
        const bool line = r.m_Kind == ROSEN_KIND_LINE;
        const bool clo = r.m_Kind == ROSEN_KIND_CLOIN || r.m_Kind == ROSEN_KIND_CLOOUT;
        const CString sta = "№" + VCloCreateQSokuten(r.m_Sta);
        // The start row is its name and position; an end row has no element after it, a line
        // no side, radius or parameter, a clothoid typed by L and A its radius in the CSV only.
        RouteElmRow(elm, *this, r, true, &sta, [&](RouteElmPart part, const RouteElmField* f) {
            const bool field = part == RouteElmPart::Field;
            if (i == 0)
                return field && (f->kind == VCalcFieldKind::Name || f->kind == VCalcFieldKind::Coord)
                           ? VCalcShow::Text
                           : VCalcShow::Absent;
            const bool curve = !end && !line;
            switch (part) {
            case RouteElmPart::Kind: return end ? VCalcShow::Absent : VCalcShow::Text;
            case RouteElmPart::Mode: return !end && clo ? VCalcShow::Text : VCalcShow::Absent;
            case RouteElmPart::Side: return curve ? VCalcShow::Text : VCalcShow::Absent;
            case RouteElmPart::Field: break;
            }
            if (f->dbl == &RosenElmRec::m_Len) return end ? VCalcShow::Absent : VCalcShow::Text;
            if (f->dbl == &RosenElmRec::m_A) return clo ? VCalcShow::Text : VCalcShow::Absent;
            if (f->dbl == &RosenElmRec::m_R) {
                if (!curve) return VCalcShow::Absent;
                const bool typedLA = r.m_Kind == ROSEN_KIND_CLOIN && r.m_InMode == ROSEN_INMODE_LA;
                return typedLA ? VCalcShow::CsvOnly : VCalcShow::Text;
            }
            return VCalcShow::Text;
        });
        // The element block ends with the first row of an end kind it writes, the direction
        // point's included: a stored route whose row 0 carries an end kind lists nothing behind it.
        if (end) break;
    }

    return VCalcTableReport(*this, PtTable(), m_PtList, &report->AddTable());
}
