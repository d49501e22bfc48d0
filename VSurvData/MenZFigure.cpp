// The figures of the coordinate-method areas, stated once as figure parts: the corners as named
// points tagged by row, each ring's outline, its area (or the open ring's name, notes and total)
// and every side's length and direction.

#include "MenZBase.h"

#include "VArc.h"
#include "VCalcFigDraw.h"
#include "VCmdCalcPrintElmJkn.h"
#include "VDocMgr.h"
#include "VGBounds.h"
#include "VGDist.h"
#include "VGMatrix.h"
#include "VGMenseki.h"
#include "VString.h"
#include "VSurvDataHelper.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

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

VCalcFig MenZBase::Figure(const VCmdCalcPrintElmJkn& c, bool print, bool swap)
{
    VCalcFig fig;
    StateFigure(fig, c, print, swap, nullptr);
    return fig;
}

void MenZBase::StateFigure(VCalcFig& fig, const VCmdCalcPrintElmJkn& c, bool print, bool swap,
                           const std::function<void()>& flush)
{
    VDocMgr* mgr = GetDocMgr();
    if (!mgr) return;
    const double halfInfo = TextHeight(Info, c.other.size) * 0.5;
    const std::vector<Ring> rings = GetRings();
    const bool lastOpen = !rings.empty() && !rings.back().closed();
    auto text = [&fig](const CString& t, const VPt& at, int item, const VCalcFigPlace& place, int typeNo) {
        fig.Text(t, at, item, place).typeNo = typeNo;
    };

    // A long parcel's parts run to hundreds of thousands: grown by doubling, each step would copy
    // them all into memory fresh from the system. Drawn as they come, they are handed over a
    // batch at a time, which stays in the caches and keeps no memory beyond the batch.
    size_t parts = 0;
    for (const Ring& ring : rings) parts += 3 * ring.rows.size() + 5;
    constexpr size_t kBatch = 4096;
    // Between two looks at the batch a side adds two parts, a ring's outline and texts four.
    fig.parts.reserve(flush ? std::min(parts, kBatch + 8) : parts);
    const auto batchFull = [&fig, &flush] {
        if (flush && fig.parts.size() >= kBatch) flush();
    };
    for (size_t ri = 0; ri < rings.size(); ++ri) {
        const Ring& ring = rings[ri];
        for (int i : ring.rows) {
            batchFull();
            fig.Point(Rec(i)->PtName, VPt{Rec(i)->X, Rec(i)->Y}, i);
        }
        const bool last = lastOpen && ri + 1 == rings.size();
        const VPoly area = RingPoly(ring, false, -1.0);
        const VPt mid = VSurvDataCenter(area);
        // Arc sides on exchanged axes are bent from the exchanged corners, as the printed figure has
        // always drawn them; they are stated with the axes put back, which the print undoes exactly.
        const VPoly drawn = swap ? RingPoly(ring, true, 1.0) : area;
        auto survey = [swap](const VPt& p) { return swap ? VPt{p.y, p.x} : p; };
        VShape* outline = drawn.Clone();
        if (swap) {
            VGMatrix back;
            back.swapXY = 1;
            outline->MatrixUP(back);
        }
        // The stored outline carries no record type.
        fig.Shape(VCALCFIG_POLY, outline, VCMDCALCPRINT_LINE1).typeNo = print ? 0 : VCALCFIG_NOTYPE;
        if (!last) {
            text(mgr->MRndText(VGMenseki(area, HasArcs() ? 0 : 1)) + "㎡", mid, VCMDCALCPRINT_AREA, {5, 0.0}, 0);
        } else {
            if (!Name.IsEmpty()) text(Name, mid, VCMDCALCPRINT_OTHER, {1, halfInfo}, VSURVDATA_FIG_NAME);
            if (!Info.IsEmpty()) text(Info, mid, VCMDCALCPRINT_OTHER, {8, 0.0}, VSURVDATA_FIG_INFO);
            text(mgr->MRndText(std::fabs(Menseki)) + "㎡", mid, VCMDCALCPRINT_AREA, {5, halfInfo}, 0);
        }
        const int n = area.GetPtNum();
        for (int k = 0; k < n; ++k) {
            batchFull();
            const VPt a = *area.Pt(k);
            const VPt b = *area.Pt((k + 1) % n);
            VArc arc;
            if (drawn.IsHalf(k) && drawn.GetArc(k, &arc)) {
                // An arc side's length stands along the chord moved out to the arc's middle.
                const double len = VGGetDist(arc.start, arc.end);
                const double half = len / 2.0;
                const VPt u = len > 0.0 ? VPt{(arc.end.x - arc.start.x) / len, (arc.end.y - arc.start.y) / len} : VPt{};
                fig.Dist(VGGetLength(&arc), survey(VPt{arc.mid.x + half * u.x, arc.mid.y + half * u.y}),
                         survey(VPt{arc.mid.x - half * u.x, arc.mid.y - half * u.y}));
                continue;
            }
            fig.Dist(VGGetDist(a, b), a, b);
            fig.Dir(VGGetAngle(a, b), a, b);
        }
    }
}

int MenZBase::SetVGdbRecCalcVShape(VGdbRec* rec)
{
    return VCalcFigSetWorkStreamed(
        this, rec, [this](VCalcFig& fig, const VCmdCalcPrintElmJkn& c, const std::function<void()>& flush) {
            StateFigure(fig, c, false, false, flush);
        });
}

VGdbRec* MenZBase::CreateVGdbRecPrintElm(VCmdCalcPrintElmJkn* jkn, BYTE mode)
{
    const bool swap = !(mode & 0x01);
    return VCalcFigCreatePrint(
        this, jkn, mode, [this, swap](VCalcFig& fig, const VCmdCalcPrintElmJkn& c) { fig = Figure(c, true, swap); });
}
