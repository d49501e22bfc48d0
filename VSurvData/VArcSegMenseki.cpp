/*
 * Turns a ring's corners into a signed double area, and an arc side into the signed segment
 * between chord and arc.
 */
#include "VArcSegMenseki.h"

#include "VArc.h"
#include "VDocMgr.h"
#include "VGDist.h"
#include "VGeom.h"
#include "VPoly.h"

#include <cmath>

double VPolyBaiMenseki(const VPoly* poly)
{
    if (!poly) return 0.0;
    const int n = poly->GetPtNum();
    if (n < 3) return 0.0;
    double d = 0.0;
    for (int r = 0; r < n; ++r) {
        const VPt& p = *poly->Pt(r);
        const VPt& next = *poly->Pt((r + 1) % n);
        const VPt& prev = *poly->Pt((r + n - 1) % n);
        d += p.y * (next.x - prev.x);
    }
    return d;
}

double VArcSegMenseki(double S, const VArc* arc)
{
    if (!arc) return 0.0;
    // With radius 2 and an angle of π, e0 is 4×(π-0)/2, about 6.283, the half disc.
    const double theta = VGGetInAngle(arc->start, arc->end, arc->mid);
    const double rho = arc->GetR();
    const double e0 = rho * rho * (theta - std::sin(theta)) / 2.0;
    if (!std::isfinite(e0)) return 0.0;
    const int side = VJudgePos(arc->start.x, arc->start.y, arc->end.x, arc->end.y, arc->mid.x, arc->mid.y);
    // Side -1 gives plus and side 1 minus whatever S is; S decides only for other results, -e0
    // from VGetZero() up and +e0 below.
    if (S >= VGetZero()) return side == -1 ? e0 : -e0;
    return side == 1 ? -e0 : e0;
}

CString VArcSegMensekiText(double R, const VArc* arc, VDocMgr* mgr)
{
    if (!arc || !mgr) return CString();
    const CString r = mgr->ZRndText(R);
    const CString a = mgr->ARndText(VGGetInAngle(arc->start, arc->end, arc->mid), 12);
    CString text;
    text.Format("(%s×%s)×(%s×π／180-sin(%s))", r.GetString(), r.GetString(), a.GetString(), a.GetString());
    return text;
}
