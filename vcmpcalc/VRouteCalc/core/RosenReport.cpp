// The route as CSV and HTML: its settings, its element rows (the main points) and its computed
// points, as three tables of the calculation report.

#include "RosenData.h"
#include "RouteReport.h"

#include "VCalcReport.h"
#include "VClo.h"
#include "VRound.h"

namespace {

const char* InModeText(BYTE mode)
{
    switch (mode) {
    case ROSEN_INMODE_LA: return "LA";
    case ROSEN_INMODE_LR: return "LR";
    case ROSEN_INMODE_AR: return "RA";
    default: return "";
    }
}

} // namespace

CString RosenData::PtStaText(const RosenPtRec& r)
{
    CString s = "№" + VCloCreateQSokuten(r.m_Sta);
    if (r.m_Kind == ROSENPT_RIGHT) s += "R" + VRoundTextDelete0(DText(m_RightWidth));
    if (r.m_Kind == ROSENPT_LEFT) s += "L" + VRoundTextDelete0(DText(m_LeftWidth));
    return s;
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
        elm.NumberedRow(i).Text(r.m_Name);
        if (i == 0) {
            elm.Absent(4).Text(ZText(r.m_X)).Text(ZText(r.m_Y)).Absent(4);
            continue;
        }
        const bool end = r.m_Kind >= ROSEN_KIND_END;
        const bool clo = r.m_Kind == ROSEN_KIND_CLOIN || r.m_Kind == ROSEN_KIND_CLOOUT;
        elm.Text("№" + VCloCreateQSokuten(r.m_Sta));
        if (end)
            elm.Absent(3);
        else {
            elm.Text(RouteKindText(r.m_Kind));
            if (clo)
                elm.Text(InModeText(r.m_InMode));
            else
                elm.Absent();
            elm.Text(DText(r.m_Len));
        }
        elm.Text(ZText(r.m_X)).Text(ZText(r.m_Y)).Text(AText(r.m_Dir));
        if (end || r.m_Kind == ROSEN_KIND_LINE) {
            elm.Absent(3);
        } else {
            elm.Text((r.m_Flag & ROSENELM_LEFT) ? "左" : "右");
            if (r.m_Kind == ROSEN_KIND_CLOIN && r.m_InMode == ROSEN_INMODE_LA)
                elm.CsvText(DText(r.m_R), VCALCREPORT_ABSENT);
            else
                elm.Text(DText(r.m_R));
            if (clo)
                elm.Text(DText(r.m_A));
            else
                elm.Absent();
        }
        if (end) break;
    }

    VCalcStakeReportTable(
        report, *this, m_PtList, kRosenPtTable, [](const RosenPtRec& r) { return (r.m_Flag & ROSENPT_VALID) != 0; },
        [this](const RosenPtRec& r) { return PtStaText(r); });
    return 1;
}
