// The figure "横断成果図" of a cross-section: the ground line through the break points, the
// centre line with its mark, the DL lines and values, the GH value and the title. Distances from
// the centre run along survey Y (left to smaller Y), heights along survey X relative to GH.

#include "SDanData.h"

#include "VCElmAttr.h"
#include "VCMat.h"
#include "VCalcFigDraw.h"
#include "VCmdCalcPrintElmJkn.h"
#include "VDocMgr.h"
#include "VGeom.h"
#include "VPoly.h"
#include "VStringPrm.h"
#include "VSurvDataHelper.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

// A position as (height axis, distance axis), survey X and Y.
struct HD {
    double h;
    double d;
};

struct SideWalk {
    std::vector<HD> pts;
    std::vector<int> rows; // the rows of the points that stay within the drawing range
    bool cut = false;
    double cutD = 0.0;
};

} // namespace

VCalcFig SDanData::Figure(const VCmdCalcPrintElmJkn& c, bool print, std::vector<SDanGround>* ground)
{
    VCalcFig fig;
    VDocMgr* mgr = GetDocMgr();
    const double XS = VIsZero(XScaleA) ? 1.0 : XScaleA;
    const double YS = VIsZero(YScaleA) ? 1.0 : YScaleA;
    double s = 1.0, e = 1.0;
    if (mgr)
        if (VCMat* m = mgr->GetMat(-1, -2)) {
            const double sx = m->GetVGMat().GetScaleX();
            const double ex = (~m->GetVGMat()).GetScaleX();
            if (std::isfinite(sx) && std::isfinite(ex) && sx > 0 && ex > 0) s = sx, e = ex;
        }

    // The ground line ends at the first point beyond the drawing range; the rows on from there
    // still have their ground points.
    auto walk = [&](const Side& side, double sign, BYTE rangeFlag, double range) {
        SideWalk w;
        double dist = 0.0, height = BaseH;
        for (int i = 0; i < static_cast<int>(side.size()); ++i) {
            const SDanRec* r = side[static_cast<size_t>(i)].get();
            if (!(r->Flag & SDANREC_DATA)) continue;
            dist = DMode == 1 ? r->Dist : dist + r->Dist;
            height = HMode == 1 ? height + r->Height : r->Height;
            const HD p{PosX + (height - GH) * YS, PosY + sign * dist * XS};
            if (ground) ground->push_back({sign < 0, i, {p.h, p.d}});
            if (w.cut) continue;
            w.pts.push_back(p);
            if (rangeFlag & 0x01) {
                const bool paper = (rangeFlag & 0x02) != 0;
                if (paper ? dist * XS * s > range : dist > range) {
                    w.cut = true;
                    w.cutD = PosY + sign * (paper ? e * range : XS * range);
                    continue;
                }
            }
            w.rows.push_back(i);
        }
        return w;
    };
    if (ground) ground->clear();
    const SideWalk L = walk(LData, -1.0, LRangeFlag, LRange);
    const SideWalk R = walk(RData, 1.0, RRangeFlag, RRange);
    if (L.pts.empty() && R.pts.empty()) return fig;

    std::vector<HD> G;
    if (L.pts.empty() && !print) G.push_back({PosX, PosY});
    for (auto it = L.pts.rbegin(); it != L.pts.rend(); ++it) G.push_back(*it);
    G.insert(G.end(), R.pts.begin(), R.pts.end());
    if (R.pts.empty() && !print) G.push_back({PosX, PosY});
    auto cutEnd = [](HD* end, const HD& next, double d) {
        double h = 0, dd = 0;
        if (VGetCrossSS(0.0, d, 10.0, d, end->h, end->d, next.h, next.d, &h, &dd)) *end = {h, dd};
    };
    if (G.size() >= 2) {
        if (L.cut) cutEnd(&G.front(), G[1], L.cutD);
        if (R.cut) cutEnd(&G.back(), G[G.size() - 2], R.cutD);
    }

    const double xDL = PosX + (DL - GH) * YS;
    const HD dlRef{xDL, G.front().d - (DLDist + DLOff) * e};
    // Placement: the outer start of the left DL line on the placement point, or the centre line's
    // foot at GH there.
    const HD shift = PosMode == 0 ? HD{PosX - dlRef.h, PosY - dlRef.d} : HD{0.0, 0.0};
    auto at = [&](const HD& p) { return VPt{p.h + shift.h, p.d + shift.d}; };
    if (ground)
        for (SDanGround& g : *ground) g.at = at({g.at.x, g.at.y});

    // Break points; the printed figure shows only the named ones, with names in the marks' colour.
    VCmdCalcPrintElmJkn defaults;
    const double nameGap = VSurvDataElmJkn(mgr, GetID(), &defaults).plot.size * 0.5 + 0.5;
    const bool named = (HFlag2 & 0x01) != 0;
    int k = 0;
    auto points = [&](const SideWalk& w, const Side& side) {
        for (size_t j = 0; j < w.rows.size(); ++j) {
            const SDanRec* r = side[static_cast<size_t>(w.rows[j])].get();
            const VPt q = at(w.pts[j]);
            if (!print) {
                fig.Point(named ? r->PtName : CString(), q, k++);
                continue;
            }
            if (r->PtName.IsEmpty() || !named) continue;
            fig.Point(CString(), q);
            fig.Text(r->PtName, q, VCMDCALCPRINT_PTNAME, {0, nameGap}).attrItem = VCMDCALCPRINT_PLOT;
        }
    };
    points(L, LData);
    points(R, RData);

    // Ground line. None of the lines and texts carries a record type.
    auto poly = std::make_unique<VPoly>();
    for (const HD& p : G) poly->AddPt(at(p));
    fig.Shape(VCALCFIG_POLY, poly.release(), VCMDCALCPRINT_LINE1).typeNo = VCALCFIG_NOTYPE;
    auto line = [&](const HD& a, const HD& b, int item) { fig.Line(at(a), at(b), item).typeNo = VCALCFIG_NOTYPE; };
    auto text = [&](const CString& t, const HD& a, const HD& b, int item, const VCalcFigPlace& place) -> VCalcFigPart& {
        VCalcFigPart& p = fig.SegText(t, at(a), at(b), item, place);
        p.typeNo = VCALCFIG_NOTYPE;
        return p;
    };

    // Centre line and its mark: "C" and an italic "L" over it make the centre-line symbol.
    const double top = PosX + e * CenDist * 0.5;
    if (HFlag1 & 0x02) line({top, PosY}, {PosX - e * CenDist * 0.5, PosY}, VCMDCALCPRINT_LINE2);
    if (HFlag1 & 0x80) {
        const HD m{top + e * CenOff, PosY};
        text("C", m, m, VCMDCALCPRINT_LINE2, {1, 0.0}).sizeItem = VCMDCALCPRINT_DIST;
        const HD l{m.h - c.dist.size * e * 0.1, m.d};
        VCalcFigPart& italic = text("L", l, l, VCMDCALCPRINT_LINE2, {1, 0.0});
        italic.sizeItem = VCMDCALCPRINT_DIST;
        italic.attrFlags = VCELMATTR_ITALIC;
    }

    // DL lines and values beside the outer ends of the ground line.
    const CString dlText = "DL=" + (mgr ? mgr->HRndText(DL) : CString());
    const HD lEnd{xDL, G.front().d - DLOff * e};
    if (HFlag1 & 0x04) line(dlRef, lEnd, VCMDCALCPRINT_LINE1);
    if (HFlag1 & 0x10) text(dlText, dlRef, lEnd, VCMDCALCPRINT_HEIGHT, {0, 0.1});
    const HD rStart{xDL, G.back().d + DLOff * e};
    const HD rEnd{xDL, G.back().d + (DLOff + DLDist) * e};
    if (HFlag1 & 0x08) line(rStart, rEnd, VCMDCALCPRINT_LINE1);
    if (HFlag1 & 0x20) text(dlText, rStart, rEnd, VCMDCALCPRINT_HEIGHT, {2, 0.1});

    // Title, underlined, and GH value over the centre line.
    const HD T{PosX + (CenDist * 0.5 + TOff) * e, PosY};
    if (HFlag1 & 0x01)
        text(Name.IsEmpty() ? CString("横断成果図") : Name, T, T, VCMDCALCPRINT_OTHER,
             {1, 0.1, 0.0, 0, false, VSTRSOU_UNDER});
    if (HFlag1 & 0x40) text("GH=" + (mgr ? mgr->HRndText(GH) : CString()), T, T, VCMDCALCPRINT_HEIGHT, {6, 0.1});
    return fig;
}

std::vector<SDanGround> SDanData::GroundPoints()
{
    std::vector<SDanGround> ground;
    Figure(VCmdCalcPrintElmJkn(), false, &ground);
    return ground;
}

int SDanData::SetVGdbRecCalcVShape(VGdbRec* rec)
{
    return VCalcFigSetWork(this, rec, [this](VCalcFig& fig, const VCmdCalcPrintElmJkn& c) { fig = Figure(c, false); });
}

VGdbRec* SDanData::CreateVGdbRecPrintElm(VCmdCalcPrintElmJkn* jkn, BYTE mode)
{
    return VCalcFigCreatePrint(this, jkn, mode,
                               [this](VCalcFig& fig, const VCmdCalcPrintElmJkn& c) { fig = Figure(c, true); });
}
