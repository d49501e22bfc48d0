// The route's figure: its points, stake lines and the centre line element by element, from which
// the frame draws the children of its calc work and the printable figure.

#include "RosenData.h"

#include "VArc.h"
#include "VCalcFigDraw.h"
#include "VClo.h"
#include "VClothoid.h"
#include "VCmdCalcPrintElmJkn.h"
#include "VGeom.h"
#include "VLine.h"
#include "VPoly.h"

// The centre line element by element; item tags each shape with its row (-1: none).
static void RouteShapes(RosenData& d, const std::function<void(int kind, VShape*, int row)>& put)
{
    if (d.m_ElmList.size() <= 2 || !d.IsCalc()) return;
    for (int i = 1; d.Elm(i) && d.Elm(i + 1); ++i) {
        const RosenElmRec& r = *d.Elm(i);
        const RosenElmRec& n = *d.Elm(i + 1);
        if (r.m_Kind > ROSEN_KIND_CLOOUT) break;
        if (d.m_SelElm != -1 && d.m_SelElm != i) continue;
        switch (r.m_Kind) {
        case ROSEN_KIND_LINE: put(VCALCFIG_LINE, new VLine(VPt{r.m_X, r.m_Y}, VPt{n.m_X, n.m_Y}), i); break;
        case ROSEN_KIND_ARC: {
            double mx = 0.0, my = 0.0;
            VCloEnC(r.m_X, r.m_Y, r.m_Len / 2.0, r.m_R, r.m_Dir, (r.m_Flag & ROSENELM_LEFT) ? -1.0 : 1.0, &mx, &my);
            put(VCALCFIG_ARC, new VArc(VPt{r.m_X, r.m_Y}, VPt{mx, my}, VPt{n.m_X, n.m_Y}), i);
            break;
        }
        default: {
            // The section's own length, so that a BP station typed while the distances are the
            // running sum does not stretch the first clothoid.
            const double d1 = VCloKyoriL(d.m_StaPitch, r.m_Sta, nullptr, nullptr);
            const bool left = (r.m_Flag & ROSENELM_LEFT) != 0;
            const bool exit = r.m_Kind == ROSEN_KIND_CLOOUT;
            const double r0 = exit ? r.m_R : 0.0;
            auto* c = new VClothoid(r.m_X, r.m_Y, d1, d1 + r.m_Len, r.m_Dir, r.m_A, r0, exit ? !left : left);
            if (exit) c->flags |= 0x02;
            put(VCALCFIG_CLOTHOID, c, i);
            break;
        }
        }
    }
}

// The given IP and the valid points as named points (the points tagged with their row), the
// stake lines once computed, and the centre line, tagged with its rows while there are no points.
static VCalcFig RosenFigureParts(RosenData& d)
{
    VCalcFig fig;
    if (const RosenElmRec* ip = d.Elm(0); ip && (ip->m_Flag & ROSENELM_GIVEN))
        fig.Point(ip->m_Name, VPt{ip->m_X, ip->m_Y});
    VPoly stakes[3];
    for (size_t k = 0; k < d.m_PtList.size(); ++k) {
        const RosenPtRec& r = *d.m_PtList[k];
        if (!(r.m_Flag & ROSENPT_VALID)) continue;
        const VPt p{r.m_X, r.m_Y};
        fig.Point(r.m_Name, p, static_cast<int>(k));
        if (r.m_Kind <= ROSENPT_LEFT) stakes[r.m_Kind].AddPt(p);
    }
    if (d.IsCalc())
        for (int k : {ROSENPT_RIGHT, ROSENPT_LEFT})
            if (stakes[k].GetPtNum() >= 2) fig.Shape(VCALCFIG_POLY, new VPoly(stakes[k]), VCMDCALCPRINT_LINE1);
    const bool tag = d.m_PtList.empty();
    RouteShapes(
        d, [&](int kind, VShape* s, int row) { fig.Shape(kind, s, VCMDCALCPRINT_LINE1, tag ? row : VCALCFIG_NOTAG); });
    return fig;
}

int RosenData::SetVGdbRecCalcVShape(VGdbRec* rec) { return VCalcFigSetWork(this, rec, RosenFigureParts(*this)); }

VGdbRec* RosenData::CreateVGdbRecPrintElm(VCmdCalcPrintElmJkn* jkn, BYTE mode)
{
    return VCalcFigCreatePrint(this, jkn, mode, RosenFigureParts(*this));
}
