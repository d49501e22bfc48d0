#include "VCadDocReach.h"

#include "VCBuff.h"
#include "VCCdb.h"
#include "VCElm.h"
#include "VCMat.h"
#include "VCadDocRect.h"
#include "VCadPage.h"
#include "VCoordRange.h"
#include "VGInside.h"
#include "VGMatrix.h"
#include "VGdbRect.h"
#include "VGdbTbl.h"
#include "VPaper.h"

#include <algorithm>
#include <cmath>

namespace {

// The corners of a paper rectangle in user coordinates, and the user point at the paper's origin.
struct UserCorners {
    VPt at[4];
    VPt origin;
    UserCorners(const VRect& paper, const VGMatrix& up)
    {
        const VGMatrix pu = ~up;
        const VPt c[4] = {{paper.x1, paper.y1}, {paper.x2, paper.y1}, {paper.x2, paper.y2}, {paper.x1, paper.y2}};
        for (int i = 0; i < 4; ++i) {
            at[i] = c[i];
            pu.ConvXYPU(&at[i].x, &at[i].y);
        }
        origin = VPt{0.0, 0.0};
        pu.ConvXYPU(&origin.x, &origin.y);
    }
};

// A box unit (a thousandth of a paper unit) in user units.
double UnitOf(const VGMatrix& up)
{
    const VGMatrix pu = ~up;
    const double s = std::max(std::fabs(pu.GetScaleX()), std::fabs(pu.GetScaleY()));
    return std::isfinite(s) ? 0.001 * s : 0.0;
}

// The old sides' edge: the largest value a 32-bit side held short of the empty mark.
constexpr double kOldEdge = 2147483.646;

// A box with a side where the boxes stop, which then says nothing of how far the record reaches.
bool AtTheLimit(const VRect& r)
{
    const double edge = VGdbRectLtoD(VGDBRECT_LIMIT);
    return !(std::fabs(r.x1) < edge && std::fabs(r.x2) < edge && std::fabs(r.y1) < edge && std::fabs(r.y2) < edge);
}

void Unite(VRect* out, bool* found, const VRect& r)
{
    if (*found)
        *out |= r;
    else
        *out = r;
    *found = true;
}

// What VCadDocGetCalcDrawDataRect walks, each element's box taken from its shape where it stops at
// the limit.
void TrueWalk(const VGdbRec* rec, VRect* out, bool* found)
{
    if (IsVCElmGrp(rec)) {
        VRect r;
        if (!rec->GetRect().Get(&r)) return;
        r.Sort();
        const auto* elm = dynamic_cast<const VCElm*>(rec);
        if (AtTheLimit(r) && elm && elm->ShapeRect(&r)) r.Sort();
        Unite(out, found, r);
        return;
    }
    if (!IsVCTblGrp(rec)) return;
    const auto* tbl = static_cast<const VGdbTbl*>(rec);
    const int inherited = tbl->GetTypeNo(0);
    for (const VGdbRec* c = tbl->TopData(); c; c = tbl->NextData(c)) {
        if (!c->IsOwnOKRec()) continue;
        const int own = c->TypeNo();
        if (VCadDocIsCalcDrawNoData(own != -1 ? own : inherited) || (c->GetFlag(0) & 1)) continue;
        TrueWalk(c, out, found);
    }
}

} // namespace

int VCadDocTrueExtent(const VGdbRec* rec, VRect* out, const VRect* drawn)
{
    VRect ext;
    if (drawn)
        ext = *drawn;
    else if (!out || !VCadDocGetCalcDrawDataRect(rec, &ext, nullptr))
        return 0;
    if (!out) return 0;
    ext.Sort();
    if (AtTheLimit(ext)) {
        bool found = false;
        TrueWalk(rec, &ext, &found);
        if (!found) return 0;
    }
    *out = ext;
    return 1;
}

VCadDocReach VCadDocReachOf(const VRect& paper, const VGMatrix& up)
{
    const UserCorners u(paper, up);
    VCadDocReach r;
    r.user = VRect(u.at[0], u.at[0]);
    const double limit = VCOORD_LIMIT + UnitOf(up);
    for (const VPt& p : u.at) {
        r.user = r.user | p;
        // Not-a-number is past every range.
        if (!(std::fabs(p.x) <= limit && std::fabs(p.y) <= limit)) r.past = true;
    }
    r.user.Sort();
    return r;
}

double VCadDocFitScale(const VRect& paper, const VGMatrix& up)
{
    const double sx = up.GetScaleX();
    if (!(sx > 0) || !std::isfinite(sx)) return 0;
    const UserCorners u(paper, up);
    // The coordinates scale about the origin's by k = (new N) / (present N).
    double k = HUGE_VAL;
    const auto fit = [&k](double o, double v) {
        if (std::fabs(o) > VCOORD_LIMIT) k = 0;
        const double d = v - o;
        if (d > 0) k = std::min(k, (VCOORD_LIMIT - o) / d);
        if (d < 0) k = std::min(k, (VCOORD_LIMIT + o) / -d);
    };
    for (const VPt& p : u.at) {
        fit(u.origin.x, p.x);
        fit(u.origin.y, p.y);
    }
    // Tenths of the present scale, as a file in decimetres, centimetres or millimetres needs.
    if (!(k > 0) || !std::isfinite(k)) return 0;
    const double steps = std::max(1.0, std::ceil(-std::log10(k) - 1e-12));
    const double scale = 1000.0 / sx * std::pow(10.0, -steps);
    // The sheet's scale is measured through its translation, to about a part in 10^12.
    return scale >= 0.001 * (1 - 1e-9) ? scale : 0;
}

VGMatrix VCadDocPageSheet(const VCadPage& page)
{
    const VCMat* mat = page.cdb && page.curMatNo >= 0 ? page.cdb->GetVCMat(page.curMatNo) : nullptr;
    return mat ? mat->GetVGMat() : VGMatrix();
}

int VCadDocPageReach(const VCadPage& page, VCadDocReach* out)
{
    VRect ext;
    if (!out || !page.cdb || !VCadDocTrueExtent(page.cdb.get(), &ext)) return 0;
    *out = VCadDocReachOf(ext, VCadDocPageSheet(page));
    return 1;
}

int VCadDocLostInWholeView(const VCadPage& page, const VRect& extent, int w, int h)
{
    if (!(page.flags & VCADPAGE_FLAG_DISPAREA) || !page.paper || w <= 0 || h <= 0) return 0;
    VRect a = page.dispArea;
    a.Sort();
    if (!(a.GetDx() > 0) || !(a.GetDy() > 0)) return 0;
    // The fit of the whole view: as large as fits, without distortion.
    const double s = std::min(w / a.GetDx(), h / a.GetDy());
    const auto across = [s](VRect r) {
        r.Sort();
        return std::max(r.GetDx(), r.GetDy()) * s;
    };
    return across(extent) < 2.0 && across(page.paper->GetOutRect(VPAPERRECTMODE_ALL)) < 2.0 ? 1 : 0;
}

int VCadDocMendFarDispArea(VCadPage* page)
{
    if (!page || !page->cdb || !page->paper) return 0;
    VRect ext;
    if (!VCadDocGetCalcDrawDataRect(page->cdb.get(), &ext, nullptr)) return 0;
    ext.Sort();
    if (ext.x1 >= -kOldEdge && ext.y1 >= -kOldEdge && ext.x2 <= kOldEdge && ext.y2 <= kOldEdge) return 0;
    VRect shown = (page->flags & VCADPAGE_FLAG_DISPAREA) ? page->dispArea : page->paper->GetOutRect(VPAPERRECTMODE_ALL);
    shown.Sort();
    if (VGAreaIn(&ext, &shown)) return 0;
    VRect area;
    VCadDocGetDispArea(page, &area);
    return 1;
}
