// The figure "横断成果図" of a cross-section: the ground line through the break points, the
// centre line with its mark, the DL lines and values, the GH value and the title. Distances from
// the centre run along survey Y (left to smaller Y), heights along survey X relative to GH.

#include "SDanData.h"

#include "VCElm.h"
#include "VCMat.h"
#include "VCadCalcGrp.h"
#include "VCmdCalcHelper.h"
#include "VCmdCalcPrintElmJkn.h"
#include "VDocMgr.h"
#include "VGdbTbl.h"
#include "VGeom.h"
#include "VLine.h"
#include "VPoly.h"
#include "VString.h"
#include "VSurvDataHelper.h"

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
    std::vector<int> rows;  // the rows of the points that stay within the drawing range
    bool cut = false;
    double cutD = 0.0;
};

} // namespace

void SDanData::Figure(const VSurvDataFigure& f)
{
    VDocMgr* mgr = GetDocMgr();
    const VCmdCalcPrintElmJkn& c = f.c;
    auto on = [&](int item) { return !f.print || VCmdIsCalcPrintElmJknSw(&c, item) != 0; };
    const int matNo = GetMatNo();
    const double XS = VIsZero(XScaleA) ? 1.0 : XScaleA;
    const double YS = VIsZero(YScaleA) ? 1.0 : YScaleA;
    double s = 1.0, e = 1.0;
    if (mgr)
        if (VCMat* m = mgr->GetMat(-1, -2)) {
            const double sx = m->GetVGMat().GetScaleX();
            const double ex = (~m->GetVGMat()).GetScaleX();
            if (std::isfinite(sx) && std::isfinite(ex) && sx > 0 && ex > 0) s = sx, e = ex;
        }

    auto walk = [&](const Side& side, double sign, BYTE rangeFlag, double range) {
        SideWalk w;
        double dist = 0.0, height = BaseH;
        for (int i = 0; i < static_cast<int>(side.size()); ++i) {
            const SDanRec* r = side[static_cast<size_t>(i)].get();
            if (!(r->Flag & SDANREC_DATA)) continue;
            dist = DMode == 1 ? r->Dist : dist + r->Dist;
            height = HMode == 1 ? height + r->Height : r->Height;
            w.pts.push_back({PosX + (height - GH) * YS, PosY + sign * dist * XS});
            if (rangeFlag & 0x01) {
                const bool paper = (rangeFlag & 0x02) != 0;
                if (paper ? dist * XS * s > range : dist > range) {
                    w.cut = true;
                    w.cutD = PosY + sign * (paper ? e * range : XS * range);
                    break;
                }
            }
            w.rows.push_back(i);
        }
        return w;
    };
    const SideWalk L = walk(LData, -1.0, LRangeFlag, LRange);
    const SideWalk R = walk(RData, 1.0, RRangeFlag, RRange);
    if (L.pts.empty() && R.pts.empty()) return;

    std::vector<HD> G;
    if (L.pts.empty() && !f.print) G.push_back({PosX, PosY});
    for (auto it = L.pts.rbegin(); it != L.pts.rend(); ++it) G.push_back(*it);
    G.insert(G.end(), R.pts.begin(), R.pts.end());
    if (R.pts.empty() && !f.print) G.push_back({PosX, PosY});
    auto cutEnd = [&G](HD* end, const HD& next, double d) {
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
    auto at = [&](const HD& p) {
        const double h = p.h + shift.h, d = p.d + shift.d;
        return f.swap ? VPt{d, h} : VPt{h, d};
    };

    const VCElmAttr plotAttr = VSurvDataAttr(c.plot.attr, 2);
    const VCElmAttr line1 = VSurvDataAttr(c.line1.attr, 3);
    const VCElmAttr line2 = VSurvDataAttr(c.line2.attr, 4);
    const VCElmAttr etc = VSurvDataAttr(c.other.attr, 9);
    const VCElmAttr coord = VSurvDataAttr(c.coord.attr, 11);

    // Break points.
    int k = 0;
    auto points = [&](const SideWalk& w, const Side& side) {
        for (size_t j = 0; j < w.rows.size(); ++j) {
            const SDanRec* r = side[static_cast<size_t>(w.rows[j])].get();
            const VPt q = at(w.pts[j]);
            const bool named = (HFlag2 & 0x01) != 0;
            if (!f.print) {
                VGdbRec* pt = VCadCreateZahyo(0, named ? r->PtName : CString(), matNo, &q, nullptr, &plotAttr,
                                              &c.plot.layer);
                if (pt) VSurvCompElmSetNo(pt, k++);
                VSurvDataAdd(f.work, pt);
                continue;
            }
            if (r->PtName.IsEmpty() || !named) continue;
            if (on(VCMDCALCPRINT_PLOT))
                if (VGdbRec* mark = VCmdCalcPrintCreatePlot(c.plot.kind, c.plot.size, plotAttr, q.x, q.y)) {
                    mark->SetMatNo(matNo);
                    mark->SetLayerNo(c.plot.layer);
                    mark->SetTypeNo(VSURVDATA_FIG_PLOT);
                    VSurvDataAdd(f.work, mark);
                }
            if (on(VCMDCALCPRINT_PTNAME))
                VSurvDataAdd(f.work, VSurvDataText(r->PtName, q, q, c.pt.size, f.nameGap, 0, 0, plotAttr,
                                                   c.plot.layer, matNo, VSURVDATA_FIG_PTNAME));
        }
    };
    points(L, LData);
    points(R, RData);

    // Ground line.
    if (on(VCMDCALCPRINT_LINE1)) {
        auto poly = std::make_unique<VPoly>();
        for (const HD& p : G) poly->AddPt(at(p));
        VSurvDataAdd(f.work, VSurvDataShape(poly.release(), line1, c.line1.layer, matNo, 0));
    }
    auto line = [&](const HD& a, const HD& b, const VCElmAttr& attr, int layer) {
        VSurvDataAdd(f.work, VSurvDataShape(new VLine(at(a), at(b)), attr, layer, matNo, 0));
    };
    auto text = [&](const CString& t, const HD& a, const HD& b, const double& size, const double& gap, int mode,
                    BYTE flag, const VCElmAttr& attr, int layer, std::int32_t sou) {
        auto str = std::make_unique<VString>();
        str->text = t;
        str->p1 = at(a);
        str->p2 = at(b);
        str->prm.height = str->prm.width = size;
        str->prm.baseGap = gap;
        VGSetVStrPosMode(mode, &str->prm);
        str->prm.flag = flag;
        if (sou) str->prm.sou = sou;
        VSurvDataAdd(f.work, VSurvDataShape(str.release(), attr, layer, matNo, 0));
    };

    // Centre line and its mark: "C" and an italic "L" over it make the centre-line symbol.
    const double top = PosX + e * CenDist * 0.5;
    if ((HFlag1 & 0x02) && on(VCMDCALCPRINT_LINE2))
        line({top, PosY}, {PosX - e * CenDist * 0.5, PosY}, line2, c.line2.layer);
    if ((HFlag1 & 0x80) && on(VCMDCALCPRINT_LINE2)) {
        const HD m{top + e * CenOff, PosY};
        VCElmAttr italic = line2;
        italic.flags |= VCELMATTR_ITALIC;
        text("C", m, m, c.dist.size, 0.0, 1, 0, line2, c.line2.layer, 0);
        const HD l{m.h - c.dist.size * e * 0.1, m.d};
        text("L", l, l, c.dist.size, 0.0, 1, 0, italic, c.line2.layer, 0);
    }

    // DL lines and values beside the outer ends of the ground line.
    const CString dlText = "DL=" + (mgr ? mgr->HRndText(DL) : CString());
    const HD lEnd{xDL, G.front().d - DLOff * e};
    if ((HFlag1 & 0x04) && on(VCMDCALCPRINT_LINE1)) line(dlRef, lEnd, line1, c.line1.layer);
    if ((HFlag1 & 0x10) && on(VCMDCALCPRINT_HEIGHT))
        text(dlText, dlRef, lEnd, c.coord.size, 0.1, 0, 0, coord, c.coord.layer, 0);
    const HD rStart{xDL, G.back().d + DLOff * e};
    const HD rEnd{xDL, G.back().d + (DLOff + DLDist) * e};
    if ((HFlag1 & 0x08) && on(VCMDCALCPRINT_LINE1)) line(rStart, rEnd, line1, c.line1.layer);
    if ((HFlag1 & 0x20) && on(VCMDCALCPRINT_HEIGHT))
        text(dlText, rStart, rEnd, c.coord.size, 0.1, 2, 0, coord, c.coord.layer, 0);

    // Title and GH value over the centre line.
    const HD T{PosX + (CenDist * 0.5 + TOff) * e, PosY};
    if ((HFlag1 & 0x01) && on(VCMDCALCPRINT_OTHER))
        text(Name.IsEmpty() ? CString("横断成果図") : Name, T, T, c.other.size, 0.1, 1, 0, etc, c.other.layer, 3);
    if ((HFlag1 & 0x40) && on(VCMDCALCPRINT_HEIGHT))
        text("GH=" + (mgr ? mgr->HRndText(GH) : CString()), T, T, c.coord.size, 0.1, 6, 0, coord, c.coord.layer, 0);
}

int SDanData::SetVGdbRecCalcVShape(VGdbRec* rec)
{
    return VSurvDataWorkFigure(this, rec, [this](const VSurvDataFigure& f) { Figure(f); });
}

VGdbRec* SDanData::CreateVGdbRecPrintElm(VCmdCalcPrintElmJkn* jkn, BYTE mode)
{
    return VSurvDataPrintFigure(this, jkn, mode, [this](const VSurvDataFigure& f) { Figure(f); });
}
