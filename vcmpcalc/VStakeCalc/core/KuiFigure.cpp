// The stake figure, stated once as parts: the start and its direction (the IP, or 10 units along a
// typed direction) while nothing current is computed; every computed stake, tagged with its row;
// once current, the curve and the right and left width lines. The print shows the IP and the
// stakes only, and a curve only through two stakes or more.

#include "KuiData.h"

#include "VArc.h"
#include "VCalcFigDraw.h"
#include "VClothoid.h"
#include "VCmdCalcPrintElmJkn.h"
#include "VGeom.h"

#include <cmath>

VCalcFig VKuiData::FigureParts(bool print)
{
    VCalcFig fig;
    const KuiFixPt& s = fix[KUI_FIX_START];
    const VPt start = Start();
    const bool shown = print || (!rows.empty() && IsCalc());
    if (!shown) fig.Point(s.name, start);
    const VPt ahead = Ahead();
    if (!IsAngle()) fig.Point(fix[KUI_FIX_IP].name, ahead);
    if (!shown) fig.Line(start, ahead, VCMDCALCPRINT_LINE1);
    std::vector<VPt> side[3];
    for (size_t i = 0; i < rows.size(); ++i) {
        const KuiStakeRow& r = rows[i];
        if (!r.IsDone()) continue;
        const VPt p{r.x, r.y};
        if (r.kind <= KUI_STAKE_LEFT) side[r.kind].push_back(p);
        fig.Point(r.name, p, static_cast<int>(i));
    }
    if (IsCalc()) {
        if (!(start == ahead) && (!print || side[KUI_STAKE_CENTRE].size() >= 2))
            CurveParts(&fig, side[KUI_STAKE_CENTRE]);
        for (int k : {KUI_STAKE_RIGHT, KUI_STAKE_LEFT})
            if (side[k].size() >= 2) fig.Polyline(side[k], VCMDCALCPRINT_LINE1);
    }
    return fig;
}

int VKuiData::SetVGdbRecCalcVShape(VGdbRec* rec) { return VCalcFigSetWork(this, rec, FigureParts()); }

VGdbRec* VKuiData::CreateVGdbRecPrintElm(VCmdCalcPrintElmJkn* jkn, BYTE mode)
{
    return VCalcFigCreatePrint(this, jkn, mode, FigureParts(true));
}

void KuiAData::CurveParts(VCalcFig* fig, const std::vector<VPt>& centre)
{
    if (centre.empty()) return;
    const double a = fix[KUI_FIX_START].angle + Side() * VGetPi(0.5);
    const VPt s = Start();
    const VPt c{s.x + radius * std::cos(a), s.y + radius * std::sin(a)};
    const VPt& first = centre.front();
    const VPt& last = centre.back();
    fig->Shape(VCALCFIG_ARC,
               new VArc(c.x, c.y, VGetDist(c.x, c.y, last.x, last.y), VGetAngle(c.x, c.y, first.x, first.y),
                        VGetAngle(c.x, c.y, last.x, last.y), static_cast<unsigned char>(IsLeft() ? 0 : 1)),
               VCMDCALCPRINT_LINE1);
}

void KuiLData::CurveParts(VCalcFig* fig, const std::vector<VPt>& centre)
{
    if (centre.empty()) return;
    const VPt s = Start();
    if (!(s == centre.back())) fig->Line(s, centre.back(), VCMDCALCPRINT_LINE1);
}

void KuiCData::CurveParts(VCalcFig* fig, const std::vector<VPt>& centre)
{
    if (centre.size() < 2) return;
    const KuiFixPt& s1 = fix[KUI_FIX_START];
    const KuiFixPt& e1 = fix[KUI_FIX_END];
    const KuiFixPt& s2 = fix[KUI_FIX_START2];
    const KuiFixPt& e2 = fix[KUI_FIX_END2];
    fig->Shape(
        VCALCFIG_CLOTHOID,
        new VClothoid(s1.x, s1.y, Chainage(s1.station), Chainage(e1.station), s1.angle, a1, 0.0, IsLeft() ? 1 : 0),
        VCMDCALCPRINT_LINE1);
    const double a = e1.angle + Side() * VGetPi(0.5);
    const VPt c{e1.x + rmin * std::cos(a), e1.y + rmin * std::sin(a)};
    fig->Shape(VCALCFIG_ARC,
               new VArc(c.x, c.y, VGetDist(s2.x, s2.y, c.x, c.y), VGetAngle(c.x, c.y, e1.x, e1.y),
                        VGetAngle(c.x, c.y, s2.x, s2.y), static_cast<unsigned char>(IsLeft() ? 0 : 1)),
               VCMDCALCPRINT_LINE1);
    auto* exit =
        new VClothoid(s2.x, s2.y, Chainage(s2.station), Chainage(e2.station), s2.angle, a2, rmin, IsLeft() ? 0 : 1);
    exit->flags = static_cast<BYTE>(exit->flags | 0x02);
    fig->Shape(VCALCFIG_CLOTHOID, exit, VCMDCALCPRINT_LINE1);
}
