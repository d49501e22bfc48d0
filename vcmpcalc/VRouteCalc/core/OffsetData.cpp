#include "OffsetData.h"
#include "RouteCalcNamed.h"

#include "VArc.h"
#include "VCalcFigDraw.h"
#include "VCalcGridRows.h"
#include "VCmdCalcPrintElmJkn.h"
#include "VGeom.h"

#include <cmath>
#include <utility>

namespace {

using OffsetF = VCalcField<OffsetPtRec>;
using OffsetK = VCalcFieldKind;

// A point typed holds a point; its results belong to the coordinates they were computed from.
const OffsetF kOffsetPt[] = {
    OffsetF::Label(),
    OffsetF::PtNo(&OffsetPtRec::m_PtNo, 0),
    OffsetF::Name("測点名", &OffsetPtRec::m_Name, 1),
    OffsetF::Value("X座標", OffsetK::Coord, &OffsetPtRec::m_X, 2).Input(OFFSETPT_HASXY, OFFSETPT_VALID),
    OffsetF::Value("Y座標", OffsetK::Coord, &OffsetPtRec::m_Y, 3).Input(OFFSETPT_HASXY, OFFSETPT_VALID),
    OffsetF::Value("距離", OffsetK::Dist, &OffsetPtRec::m_A, 4).Result(OFFSETPT_VALID),
    OffsetF::Value("支距", OffsetK::Dist, &OffsetPtRec::m_B, 5).Result(OFFSETPT_VALID),
    OffsetF::Flags(&OffsetPtRec::m_Flag, 6),
};
// The IP and the origin: the row's label, the point, the origin's direction, the IP's radius.
const OffsetF kOffsetBase[] = {
    OffsetF::Label(),
    OffsetF::PtNo(&OffsetPtRec::m_PtNo, 0),
    OffsetF::Name("測点名", &OffsetPtRec::m_Name, 1),
    OffsetF::Value("X座標", OffsetK::Coord, &OffsetPtRec::m_X, 2),
    OffsetF::Value("Y座標", OffsetK::Coord, &OffsetPtRec::m_Y, 3),
    OffsetF::Value("方向角", OffsetK::Angle, &OffsetPtRec::m_A, 4),
    OffsetF::Value("半径", OffsetK::Dist, &OffsetPtRec::m_B, 5),
    OffsetF::Flags(&OffsetPtRec::m_Flag, 6),
};
const OffsetF kOffsetBase1[] = {
    OffsetF::Label(),
    OffsetF::PtNo(&OffsetPtRec::m_PtNo, 0),
    OffsetF::Name("測点名", &OffsetPtRec::m_Name, 1),
    OffsetF::Value("X座標", OffsetK::Coord, &OffsetPtRec::m_X, 2),
    OffsetF::Value("Y座標", OffsetK::Coord, &OffsetPtRec::m_Y, 3),
    OffsetF::Value("方向角", OffsetK::Angle, &OffsetPtRec::m_A, 4),
    OffsetF::Value("半径", OffsetK::Dist, &OffsetPtRec::m_B, 5).Unstored(),
    OffsetF::Flags(&OffsetPtRec::m_Flag, 5),
};

// The arc of the arc form, running from the origin to the IP.
VArc BaseArc(const OffsetData& d)
{
    return VArc(VPt{d.m_Org.m_X, d.m_Org.m_Y}, VPt{d.m_IP.m_X, d.m_IP.m_Y}, d.m_IP.m_B, 0);
}

} // namespace

VCalcFields<OffsetPtRec> OffsetPtFields() { return kOffsetPt; }
VCalcFields<OffsetPtRec> OffsetBaseFields(std::int32_t version)
{
    return version >= 2 ? VCalcFields<OffsetPtRec>(kOffsetBase) : kOffsetBase1;
}

CString OffsetData::PtText(const VCalcField<OffsetPtRec>& f, const OffsetPtRec& r)
{
    if (f.dbl == &OffsetPtRec::m_B && (m_Opt & OFFSET_UNSIGNED)) return DText(std::fabs(r.m_B));
    return VCalcFieldText(*this, f, r);
}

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

int OffsetData::IsPtName(const CString& name)
{
    if (!name.IsEmpty() && (m_IP.m_Name == name || m_Org.m_Name == name)) return 1;
    return RouteCalcNamed(name, m_PtList);
}

unsigned int OffsetData::GetID() { return OFFSET_ID; }
CString OffsetData::GetCalcName() { return "オフセット"; }
CString OffsetData::GetPrintListTitle() { return "オフセット計算"; }
