// The figures of the coordinate-method areas: the stored one under the calc work, drawn in survey
// coordinates with point records tagged by row, and the printed one, which follows the item
// switches of the figure conditions and may swap the axes.

#include "MenZBase.h"

#include "VArc.h"
#include "VCElm.h"
#include "VCadCalcGrp.h"
#include "VCmdCalcPrintElmJkn.h"
#include "VDocMgr.h"
#include "VGBounds.h"
#include "VGDist.h"
#include "VGMenseki.h"
#include "VGdbTbl.h"
#include "VRect.h"
#include "VString.h"
#include "VSurvDataHelper.h"

#include <cmath>
#include <memory>

namespace {

VPt Center(const VPoly& poly)
{
    VRect r;
    if (!VShapeToVRect(&poly, &r)) return poly.GetPtNum() ? *poly.Pt(0) : VPt{};
    return r.GetCenter();
}

// The height of a text of several lines as the figure's templates set it.
double TextHeight(const CString& text, const double& size)
{
    if (text.IsEmpty()) return 0.0;
    VString s;
    s.text = text;
    s.prm.height = size;
    s.prm.width = size;
    return s.GetDy(-1);
}

} // namespace

void MenZBase::BuildFigure(VCParts* work, const VCmdCalcPrintElmJkn& c, bool print, bool swap, const double& plotSize)
{
    VDocMgr* mgr = GetDocMgr();
    if (!work || !mgr) return;
    const int matNo = GetMatNo();
    auto on = [&](int item) { return !print || VCmdIsCalcPrintElmJknSw(&c, item) != 0; };
    const VCElmAttr lineAttr = VSurvDataAttr(c.line1.attr, 3);
    const VCElmAttr plotAttr = VSurvDataAttr(c.plot.attr, 2);
    const VCElmAttr distAttr = VSurvDataAttr(c.dist.attr, 5);
    const VCElmAttr dirAttr = VSurvDataAttr(c.dirAng.attr, 6);
    const VCElmAttr areaAttr = VSurvDataAttr(c.area.attr, 8);
    const VCElmAttr etcAttr = VSurvDataAttr(c.other.attr, 9);
    const double halfInfo = TextHeight(Info, c.other.size) * 0.5;
    const std::vector<Ring> rings = GetRings();
    const bool lastOpen = !rings.empty() && !rings.back().closed();

    for (size_t ri = 0; ri < rings.size(); ++ri) {
        const Ring& ring = rings[ri];
        for (int i : ring.rows) {
            const MenZRRec* r = Rec(i);
            const VPt at = swap ? VPt{r->Y, r->X} : VPt{r->X, r->Y};
            if (!print) {
                VGdbRec* pt = VCadCreateZahyo(0, r->PtName, matNo, &at, nullptr, &plotAttr, &c.plot.layer);
                if (pt) VSurvCompElmSetNo(pt, i);
                VSurvDataAdd(work, pt);
                continue;
            }
            VSurvDataPrintPoint(work, c, at, r->PtName, plotSize * 0.5 + 0.5, matNo);
        }
        const bool last = lastOpen && ri + 1 == rings.size();
        const VPoly drawn = RingPoly(ring, swap, print && swap ? 1.0 : -1.0);
        const VPoly area = RingPoly(ring, false, -1.0);
        const VPt mid = Center(drawn);
        if (on(VCMDCALCPRINT_LINE1))
            VSurvDataAdd(work, VSurvDataShape(drawn.Clone(), lineAttr, c.line1.layer, matNo,
                                              print ? VSURVDATA_FIG_LINE : 0));
        if (!last) {
            if (on(VCMDCALCPRINT_AREA))
                VSurvDataAdd(work, VSurvDataText(mgr->MRndText(VGMenseki(area, HasArcs() ? 0 : 1)) + "㎡", mid, mid,
                                                 c.area.size, 0.0, 5, 0, areaAttr, c.area.layer, matNo,
                                                 VSURVDATA_FIG_AREA));
        } else {
            if (on(VCMDCALCPRINT_OTHER) && !Name.IsEmpty())
                VSurvDataAdd(work, VSurvDataText(Name, mid, mid, c.other.size, halfInfo, 1, 0, etcAttr, c.other.layer,
                                                 matNo, VSURVDATA_FIG_NAME));
            if (on(VCMDCALCPRINT_OTHER) && !Info.IsEmpty())
                VSurvDataAdd(work, VSurvDataText(Info, mid, mid, c.other.size, 0.0, 8, 0, etcAttr, c.other.layer,
                                                 matNo, VSURVDATA_FIG_INFO));
            if (on(VCMDCALCPRINT_AREA))
                VSurvDataAdd(work, VSurvDataText(mgr->MRndText(std::fabs(Menseki)) + "㎡", mid, mid, c.area.size,
                                                 halfInfo, 5, 0, areaAttr, c.area.layer, matNo, VSURVDATA_FIG_AREA));
        }
        const int n = drawn.GetPtNum();
        for (int k = 0; k < n; ++k) {
            const VPt a = *drawn.Pt(k);
            const VPt b = *drawn.Pt((k + 1) % n);
            VArc arc;
            if (drawn.IsHalf(k) && drawn.GetArc(k, &arc)) {
                if (!on(VCMDCALCPRINT_DIST)) continue;
                const double half = VGGetDist(arc.start, arc.end) / 2.0;
                const double len = VGGetDist(arc.start, arc.end);
                const VPt u = len > 0.0 ? VPt{(arc.end.x - arc.start.x) / len, (arc.end.y - arc.start.y) / len} : VPt{};
                const VPt p1{arc.mid.x + half * u.x, arc.mid.y + half * u.y};
                const VPt p2{arc.mid.x - half * u.x, arc.mid.y - half * u.y};
                VSurvDataAdd(work, VSurvDataText(mgr->DRndText(VGGetLength(&arc)), p1, p2, c.dist.size, 0.1, 1,
                                                 VSTRF_READABLE, distAttr, c.dist.layer, matNo, VSURVDATA_FIG_DIST));
                continue;
            }
            const VPt sa = *area.Pt(k);
            const VPt sb = *area.Pt((k + 1) % n);
            if (on(VCMDCALCPRINT_DIST))
                VSurvDataAdd(work, VSurvDataText(mgr->DRndText(VGGetDist(sa, sb)), a, b, c.dist.size, 0.1, 1,
                                                 VSTRF_READABLE, distAttr, c.dist.layer, matNo, VSURVDATA_FIG_DIST));
            if (on(VCMDCALCPRINT_DIRANG)) {
                const double dir = VGGetAngle(sa, sb);
                VSurvDataAdd(work, VSurvDataText(print ? mgr->ARndText2(dir) : mgr->ARndText(dir), a, b,
                                                 c.dirAng.size, 0.1, 5, VSTRF_READABLE, dirAttr, c.dirAng.layer, matNo,
                                                 VSURVDATA_FIG_DIR));
            }
        }
    }
}

int MenZBase::SetVGdbRecCalcVShape(VGdbRec* rec)
{
    auto* work = dynamic_cast<VCParts*>(rec);
    if (!work) return 0;
    VCadDeleteCalcWork(work);
    VCmdCalcPrintElmJkn defaults;
    const VCmdCalcPrintElmJkn& c = VSurvDataElmJkn(GetDocMgr(), GetID(), &defaults);
    BuildFigure(work, c, false, false, c.plot.size);
    return 1;
}

VGdbRec* MenZBase::CreateVGdbRecPrintElm(VCmdCalcPrintElmJkn* jkn, BYTE mode)
{
    std::unique_ptr<VCParts> work(VCadCreateCalcWork(GetID()));
    if (!work) return nullptr;
    VCmdCalcPrintElmJkn defaults;
    const VCmdCalcPrintElmJkn& doc = VSurvDataElmJkn(GetDocMgr(), GetID(), &defaults);
    const VCmdCalcPrintElmJkn& c = jkn ? *jkn : doc;
    BuildFigure(work.get(), c, true, !(mode & 0x01), doc.plot.size);
    return work.release();
}
