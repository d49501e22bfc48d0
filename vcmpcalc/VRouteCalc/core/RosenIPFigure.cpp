// The IP route's figure: its valid IP points, each tagged with its row, and the route element by
// element once computed (the polyline through the IP points before), from which the frame draws
// the children of its calc work and the printable figure.

#include "RosenIPData.h"

#include "VArc.h"
#include "VCalcFigDraw.h"
#include "VClo.h"
#include "VClothoid.h"
#include "VCmdCalcPrintElmJkn.h"
#include "VPoly.h"

static VCalcFig RosenIPFigureParts(RosenIPData& d)
{
    VCalcFig fig;
    VPoly poly;
    VPt last{0.0, 0.0};
    for (size_t i = 0; i < d.m_IPList.size(); ++i) {
        const RosenIPRec& ip = *d.m_IPList[i];
        if (!(ip.m_Flag & ROSENIP_VALID)) continue;
        last = VPt{ip.m_X, ip.m_Y};
        poly.AddPt(last);
        fig.Point(ip.m_Name, last, static_cast<int>(i));
    }
    if (d.m_ElmList.empty()) {
        if (poly.GetPtNum() >= 2) fig.Shape(VCALCFIG_POLY, new VPoly(poly), VCMDCALCPRINT_LINE1);
        return fig;
    }
    const size_t n = d.m_ElmList.size();
    for (size_t i = 0; i < n; ++i) {
        const RosenIPElmRec& r = *d.m_ElmList[i];
        if (r.m_Kind > ROSEN_KIND_CLOOUT) break;
        const VPt at{r.m_X, r.m_Y};
        if (i + 1 == n) {
            fig.Line(at, last, VCMDCALCPRINT_LINE1);
            break;
        }
        const RosenIPElmRec& next = *d.m_ElmList[i + 1];
        const VPt to{next.m_X, next.m_Y};
        const bool left = (r.m_Flag & ROSENIPELM_LEFT) != 0;
        switch (r.m_Kind) {
        case ROSEN_KIND_LINE: fig.Line(at, to, VCMDCALCPRINT_LINE1); break;
        case ROSEN_KIND_ARC: {
            double mx = 0.0, my = 0.0;
            VCloEnC(r.m_X, r.m_Y, r.m_Len / 2.0, r.m_R, r.m_Dir, left ? -1.0 : 1.0, &mx, &my);
            fig.Shape(VCALCFIG_ARC, new VArc(at, VPt{mx, my}, to), VCMDCALCPRINT_LINE1);
            break;
        }
        default: {
            const bool exit = r.m_Kind == ROSEN_KIND_CLOOUT;
            auto* c = new VClothoid(r.m_X, r.m_Y, d.StaDist(r.m_Sta), d.StaDist(next.m_Sta), r.m_Dir, r.m_A, r.m_R,
                                    exit ? !left : left);
            if (exit) c->flags |= 0x02;
            fig.Shape(VCALCFIG_CLOTHOID, c, VCMDCALCPRINT_LINE1);
            break;
        }
        }
    }
    return fig;
}

int RosenIPData::SetVGdbRecCalcVShape(VGdbRec* rec) { return VCalcFigSetWork(this, rec, RosenIPFigureParts(*this)); }

VGdbRec* RosenIPData::CreateVGdbRecPrintElm(VCmdCalcPrintElmJkn* jkn, BYTE mode)
{
    return VCalcFigCreatePrint(this, jkn, mode, RosenIPFigureParts(*this));
}
