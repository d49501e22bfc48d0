// The route's figure: its points, stake lines and the centre line element by element, from which
// the frame draws the children of its calc work and the printable figure.

#include "RosenData.h"
#include "RosenGeom.h"

#include "VArc.h"
#include "VCalcFigDraw.h"
#include "VClo.h"
#include "VClothoid.h"
#include "VCmdCalcPrintElmJkn.h"
#include "VGeom.h"
#include "VLine.h"
#include "VPoly.h"

void RouteFigCurve(VCalcFig* fig, const RosenElmRec& row, const VPt& to, const double& d1, const double& d2,
                   const double& r0, int tag)
{
    const VPt at{row.m_X, row.m_Y};
    const bool left = (row.m_Flag & ROSENELM_LEFT) != 0;
    if (row.m_Kind == ROSEN_KIND_ARC) {
        double mx = 0.0, my = 0.0;
        VCloEnC(at.x, at.y, row.m_Len / 2.0, row.m_R, row.m_Dir, left ? -1.0 : 1.0, &mx, &my);
        fig->Shape(VCALCFIG_ARC, new VArc(at, VPt{mx, my}, to), VCMDCALCPRINT_LINE1, tag);
        return;
    }
    const bool exit = row.m_Kind == ROSEN_KIND_CLOOUT;
    auto* c = new VClothoid(at.x, at.y, d1, d2, row.m_Dir, row.m_A, r0, exit ? !left : left);
    if (exit) c->flags |= 0x02;
    fig->Shape(VCALCFIG_CLOTHOID, c, VCMDCALCPRINT_LINE1, tag);
}

// The centre line element by element, each part tagged with its row or with none.
static void RouteShapes(RosenData& d, VCalcFig* fig, bool tag)
{
    if (d.m_ElmList.size() <= 2 || !d.IsCalc()) return;
    for (int i = 1; d.Elm(i) && d.Elm(i + 1); ++i) {
        const RosenElmRec& r = *d.Elm(i);
        const RosenElmRec& n = *d.Elm(i + 1);
        if (r.m_Kind > ROSEN_KIND_CLOOUT) break;
        if (d.m_SelElm != -1 && d.m_SelElm != i) continue;
        const VPt at{r.m_X, r.m_Y}, to{n.m_X, n.m_Y};
        const int row = tag ? i : VCALCFIG_NOTAG;
        if (r.m_Kind == ROSEN_KIND_LINE) {
            fig->Shape(VCALCFIG_LINE, new VLine(at, to), VCMDCALCPRINT_LINE1, row);
            continue;
        }
        // The section's own length, so that a BP station typed while the distances are the
        // running sum does not stretch the first clothoid.
        const double d1 = VCloKyoriL(d.m_StaPitch, r.m_Sta, nullptr, nullptr);
        RouteFigCurve(fig, r, to, d1, d1 + r.m_Len, r.m_Kind == ROSEN_KIND_CLOOUT ? r.m_R : 0.0, row);
    }
}

// The given IP and the valid points as named points (the points tagged with their row), the
// stake lines once computed, and the centre line, tagged with its rows while there are no points.
VCalcFig RosenData::FigureParts(bool)
{
    VCalcFig fig;
    if (const RosenElmRec* ip = Elm(0); ip && (ip->m_Flag & ROSENELM_GIVEN))
        fig.Point(ip->m_Name, VPt{ip->m_X, ip->m_Y});
    VPoly stakes[3];
    for (size_t k = 0; k < m_PtList.size(); ++k) {
        const RosenPtRec& r = *m_PtList[k];
        if (!(r.m_Flag & ROSENPT_VALID)) continue;
        const VPt p{r.m_X, r.m_Y};
        fig.Point(r.m_Name, p, static_cast<int>(k));
        if (r.m_Kind <= ROSENPT_LEFT) stakes[r.m_Kind].AddPt(p);
    }
    if (IsCalc())
        for (int k : {ROSENPT_RIGHT, ROSENPT_LEFT})
            if (stakes[k].GetPtNum() >= 2) fig.Shape(VCALCFIG_POLY, new VPoly(stakes[k]), VCMDCALCPRINT_LINE1);
    RouteShapes(*this, &fig, m_PtList.empty());
    return fig;
}
