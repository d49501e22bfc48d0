// The IP route's figure: its valid IP points, each tagged with its row, and the route element by
// element once computed (the polyline through the IP points before), from which the frame draws
// the children of its calc work and the printable figure.

#include "RosenGeom.h"
#include "RosenIPData.h"

#include "VCalcFigDraw.h"
#include "VCmdCalcPrintElmJkn.h"
#include "VPoly.h"

VCalcFig RosenIPData::FigureParts(bool)
{
    VCalcFig fig;
    VPoly poly;
    VPt last{0.0, 0.0};
    for (size_t i = 0; i < m_IPList.size(); ++i) {
        const RosenIPRec& ip = *m_IPList[i];
        if (!(ip.m_Flag & ROSENIP_VALID)) continue;
        last = VPt{ip.m_X, ip.m_Y};
        poly.AddPt(last);
        fig.Point(ip.m_Name, last, static_cast<int>(i));
    }
    if (m_ElmList.empty()) {
        if (poly.GetPtNum() >= 2) fig.Shape(VCALCFIG_POLY, new VPoly(poly), VCMDCALCPRINT_LINE1);
        return fig;
    }
    const size_t n = m_ElmList.size();
    for (size_t i = 0; i < n; ++i) {
        const RosenIPElmRec& r = *m_ElmList[i];
        if (r.m_Kind > ROSEN_KIND_CLOOUT) break;
        const VPt at{r.m_X, r.m_Y};
        if (i + 1 == n) {
            fig.Line(at, last, VCMDCALCPRINT_LINE1);
            break;
        }
        const RosenIPElmRec& next = *m_ElmList[i + 1];
        const VPt to{next.m_X, next.m_Y};
        if (r.m_Kind == ROSEN_KIND_LINE)
            fig.Line(at, to, VCMDCALCPRINT_LINE1);
        else
            RouteFigCurve(&fig, r, to, StaDist(r.m_Sta), StaDist(next.m_Sta), r.m_R, VCALCFIG_NOTAG);
    }
    return fig;
}
