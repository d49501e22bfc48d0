#include "OffsetData.h"
#include "RouteCalcNamed.h"
#include "RouteReport.h"

#include "VArc.h"
#include "VCalcFigDraw.h"
#include "VCalcGridRows.h"
#include "VCalcReport.h"
#include "VCmdCalcPrintElmJkn.h"
#include "VGeom.h"

#include <cmath>
#include <utility>

namespace {

// The arc of the arc form, running from the origin to the IP.
VArc BaseArc(const OffsetData& d)
{
    return VArc(VPt{d.m_Org.m_X, d.m_Org.m_Y}, VPt{d.m_IP.m_X, d.m_IP.m_Y}, d.m_IP.m_B, 0);
}

} // namespace

OffsetData::OffsetData() = default;
OffsetData::~OffsetData() { OffsetData::Clear(); }

OffsetForm OffsetData::Form() const
{
    if (m_Org.m_Flag & OFFSETPT_DIRFORM) return OffsetForm::DirAngle;
    return VIsZero(m_IP.m_B) ? OffsetForm::Straight : OffsetForm::Arc;
}

OffsetPtRec* OffsetData::PtAt(int i)
{
    if (i < 0) return nullptr;
    return VCalcGridAt(m_PtList, i).get();
}

void OffsetData::Clear() { m_PtList.clear(); }

// The offset is the true signed perpendicular distance from the baseline, also for a point
// whose foot is the origin itself; the distance is the foot's along the baseline, positive
// ahead of the origin. On an arc, "ahead" is up to half the circumference along its running
// direction, and the offset is positive on the side reached by turning that direction by +90°.
CString OffsetData::Calc()
{
    m_Opt &= static_cast<BYTE>(~OFFSET_CALCED);
    const VPt o{m_Org.m_X, m_Org.m_Y};
    const OffsetForm form = Form();
    double theta = m_Org.m_A;
    VArc arc;
    VPt centre;
    double radius = 0.0;
    if (form != OffsetForm::DirAngle) {
        theta = VGetAngle(o.x, o.y, m_IP.m_X, m_IP.m_Y);
        if (form == OffsetForm::Arc) {
            radius = std::fabs(m_IP.m_B);
            const double chord = VGetDist(o.x, o.y, m_IP.m_X, m_IP.m_Y);
            if (VIsZero(chord)) return "基線の原点とIPが同じ位置にあるため、円弧の基線を作れません。";
            if (chord > 2.0 * radius + 1e-9)
                return "基線の原点とIPの距離が半径の2倍を超えているため、円弧の基線を作れません。";
            arc = BaseArc(*this);
            centre = arc.GetCenter();
        }
        m_Org.m_A = theta;
    }
    const double ux = std::cos(theta), uy = std::sin(theta);
    const double circ = 2.0 * VGetPi() * radius;
    const bool ccw = form == OffsetForm::Arc && arc.IsTurnLeft();
    for (auto& row : m_PtList) {
        OffsetPtRec& r = *row;
        r.m_Flag &= static_cast<BYTE>(~OFFSETPT_VALID);
        if (!(r.m_Flag & OFFSETPT_HASXY)) continue;
        double h = 0.0, off = 0.0;
        if (form == OffsetForm::Arc) {
            const double pc = VGetDist(centre.x, centre.y, r.m_X, r.m_Y);
            // A point at the centre has no foot: every point of the circle is as near.
            if (!VIsZero(pc)) {
                // The angle swept from the origin to the foot in the arc's running direction.
                const double a0 = VGetAngle(centre.x, centre.y, o.x, o.y);
                const double a1 = VGetAngle(centre.x, centre.y, r.m_X, r.m_Y);
                double sweep = VGetAngle2Pi(ccw ? a1 - a0 : a0 - a1);
                if (sweep >= 2.0 * VGetPi()) sweep = 0.0;
                const double len = sweep * radius;
                h = len <= circ - len ? len : -(circ - len);
                if (VIsZero(h)) h = 0.0;
                // Turning the running direction by +90° points to the centre on a left-hand arc.
                off = (ccw ? -1.0 : 1.0) * (pc - radius);
            }
        } else {
            const double dx = r.m_X - o.x, dy = r.m_Y - o.y;
            h = dx * ux + dy * uy;
            off = -dx * uy + dy * ux;
        }
        if (VIsZero(off)) off = 0.0;
        r.m_A = h;
        r.m_B = off;
        r.m_Flag |= OFFSETPT_VALID;
    }
    m_Opt |= OFFSET_CALCED;
    return CString();
}

VCalcFig OffsetData::FigureParts(bool)
{
    VCalcFig fig;
    const VPt o{m_Org.m_X, m_Org.m_Y};
    const OffsetForm form = Form();
    fig.Point(m_Org.m_Name, o);
    VArc arc;
    bool arcOk = false;
    if (form == OffsetForm::DirAngle) {
        fig.Line(o, VPt{o.x + 10.0 * std::cos(m_Org.m_A), o.y + 10.0 * std::sin(m_Org.m_A)}, VCMDCALCPRINT_LINE1);
    } else {
        const VPt ip{m_IP.m_X, m_IP.m_Y};
        fig.Point(m_IP.m_Name, ip);
        const double chord = VGetDist(o.x, o.y, ip.x, ip.y);
        arcOk = form == OffsetForm::Arc && !VIsZero(chord) && chord <= 2.0 * std::fabs(m_IP.m_B) + 1e-9;
        if (arcOk) {
            arc = VArc(o, ip, m_IP.m_B, 0);
            fig.Shape(VCALCFIG_ARC, new VArc(arc), VCMDCALCPRINT_LINE1);
        } else {
            fig.Line(o, ip, VCMDCALCPRINT_LINE1);
        }
    }
    const double theta = form == OffsetForm::DirAngle ? m_Org.m_A : VGetAngle(o.x, o.y, m_IP.m_X, m_IP.m_Y);
    const double ux = std::cos(theta), uy = std::sin(theta);
    for (size_t i = 0; i < m_PtList.size(); ++i) {
        const OffsetPtRec& r = *m_PtList[i];
        if (!(r.m_Flag & OFFSETPT_HASXY)) continue;
        const int tag = static_cast<int>(i);
        const VPt p{r.m_X, r.m_Y};
        fig.Point(r.m_Name, p, tag);
        VPt foot;
        if (arcOk) {
            const VPt c = arc.GetCenter();
            const double pc = VGetDist(c.x, c.y, p.x, p.y);
            if (VIsZero(pc)) continue;
            const double k = std::fabs(m_IP.m_B) / pc;
            foot = VPt{c.x + (p.x - c.x) * k, c.y + (p.y - c.y) * k};
        } else {
            const double h = (p.x - o.x) * ux + (p.y - o.y) * uy;
            foot = VPt{o.x + h * ux, o.y + h * uy};
        }
        fig.Line(p, foot, VCMDCALCPRINT_LINE1, tag);
        if ((r.m_Flag & OFFSETPT_VALID) && !VIsZero(r.m_B)) {
            fig.Dist((m_Opt & OFFSET_UNSIGNED) ? std::fabs(r.m_B) : r.m_B, p, foot, tag);
            fig.Dir(VGetAngle(p.x, p.y, foot.x, foot.y), p, foot, tag);
        }
    }
    return fig;
}

// The baseline and the points as two tables, from which the frame writes the CSV, the HTML page
// and the printed report.
int OffsetData::CreateCalcReport(VCalcReport* report)
{
    if (!report) return 0;
    *report = VCalcReport(ReportTitle());
    const OffsetForm form = Form();

    VCalcReportTable& base = report->AddTable();
    base.Col("", 0, "left").Width("90").Col("測点名", 0, "left").Col("X座標", 3, "right").Col("Y座標", 3, "right");
    base.Col("方向角", 5, "right");
    const bool arc = form == OffsetForm::Arc;
    if (arc) base.Col("半径", 4, "right");
    // The direction-angle form has no IP to show.
    if (form != OffsetForm::DirAngle) {
        base.Row().Text("IP").Text(m_IP.m_Name).Text(ZText(m_IP.m_X)).Text(ZText(m_IP.m_Y)).Absent(1);
        if (arc) base.Text(DText(m_IP.m_B));
    }
    base.Row().Text("基線の原点").Text(m_Org.m_Name).Text(ZText(m_Org.m_X)).Text(ZText(m_Org.m_Y));
    base.Text(AText(m_Org.m_A));
    if (arc) base.Absent(1);

    VCalcReportTable& pts = report->AddTable();
    pts.NumberCol().Col("測点名", 0, "left").Col("X座標", 3, "right").Col("Y座標", 3, "right");
    pts.Col("距離", 4, "right").Col("支距", 4, "right");
    for (size_t i = 0; i < m_PtList.size(); ++i) {
        const OffsetPtRec& r = *m_PtList[i];
        if (!(r.m_Flag & OFFSETPT_HASXY)) continue;
        pts.NumberedRow(i).Text(r.m_Name).Text(ZText(r.m_X)).Text(ZText(r.m_Y));
        if (r.m_Flag & OFFSETPT_VALID)
            pts.Text(DText(r.m_A)).Text(DText((m_Opt & OFFSET_UNSIGNED) ? std::fabs(r.m_B) : r.m_B));
        else
            pts.Absent(2);
    }
    return 1;
}

int OffsetData::IsPtName(const CString& name)
{
    if (!name.IsEmpty() && (m_IP.m_Name == name || m_Org.m_Name == name)) return 1;
    return RouteCalcNamed(name, m_PtList);
}

unsigned int OffsetData::GetID() { return OFFSET_ID; }
CString OffsetData::GetCalcName() { return "オフセット"; }
CString OffsetData::GetPrintListTitle() { return "オフセット計算"; }
