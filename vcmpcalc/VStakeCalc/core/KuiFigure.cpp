// The stake figure, stated once as parts: the start and its direction (the IP, or 10 units along a
// typed direction) while nothing current is computed; every computed stake, tagged with its row;
// once current, the curve and the right and left width lines. The print shows the IP and the
// stakes only, and a curve only through two stakes or more.

#include "KuiData.h"

#include "VCmdCalcPrintElmJkn.h"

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

void KuiAData::CurveParts(VCalcFig* fig, const std::vector<VPt>& centre)
{
    if (!centre.empty()) ArcPart(fig, Start(), fix[KUI_FIX_START].angle, radius, centre.front(), centre.back());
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
    const KuiFixPt& e1 = fix[KUI_FIX_END];
    const KuiFixPt& s2 = fix[KUI_FIX_START2];
    ClothoidPart(fig, fix[KUI_FIX_START], e1, a1);
    ArcPart(fig, VPt{e1.x, e1.y}, e1.angle, rmin, VPt{e1.x, e1.y}, VPt{s2.x, s2.y});
    ClothoidPart(fig, s2, fix[KUI_FIX_END2], a2, rmin);
}
