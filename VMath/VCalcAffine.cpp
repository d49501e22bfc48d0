/*
 * Fits an affine transform to point pairs by least squares and applies it to single points. Pairs
 * are collected first, CalcPrm then turns them into the six parameters, and CalcAffine reads
 * those. Adding or deleting pairs does not refit, so CalcPrm must run again after a change.
 */
#include "VCalcAffine.h"

#include "VGeom.h"

#include <cmath>

namespace {
bool NearZero(double v) { return -VGetZero() < v && v < VGetZero(); }
} // namespace

int VCalcAffine::Init(int capacity)
{
    m_list.Reset(capacity);
    // Until a fit succeeds, these zeros make CalcAffine map every finite point to (0, 0).
    a = b = c = d = x0 = y0 = 0;
    return 1;
}

int VCalcAffine::ClearRec()
{
    m_list.Reset(0);
    return 1;
}

int VCalcAffine::GetRecNum() const { return m_list.Count(); }

int VCalcAffine::AddRec(const double& x, const double& y, const double& x2, const double& y2)
{
    m_list.Add(VCalcAffineRec{x, y, x2, y2});
    return 1;
}

int VCalcAffine::AddRec(const VCalcAffineRec& r)
{
    m_list.Add(r);
    return 1;
}

const VCalcAffineRec* VCalcAffine::GetRec(int i) const { return m_list.At(i); }
VCalcAffineRec* VCalcAffine::Rec(int i) { return m_list.At(i); }
int VCalcAffine::DelRec(int i) { return m_list.Delete(i); }

int VCalcAffine::CalcPrm()
{
    const int n = m_list.Count();
    if (n == 0) return 0;
    double sx = 0, sy = 0, sx2 = 0, sy2 = 0;
    for (int i = 0; i < n; ++i) {
        const VCalcAffineRec& r = *m_list.At(i);
        // A pair that is not a finite point can give no finite fit.
        if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.x2) || !std::isfinite(r.y2)) return 0;
        sx += r.x;
        sy += r.y;
        sx2 += r.x2;
        sy2 += r.y2;
    }
    // Targets are centred as well as sources: far from the origin the uncentred offsets swamp the
    // small sums that a nearly collinear set rests on.
    const double mx = sx / n, my = sy / n, mx2 = sx2 / n, my2 = sy2 / n;
    double suu = 0, svv = 0, suv = 0, sxu = 0, sxv = 0, syu = 0, syv = 0;
    for (int i = 0; i < n; ++i) {
        const VCalcAffineRec& r = *m_list.At(i);
        // dx and dy are what remains after a pure shift, so the sums solve for a - 1 and d - 1;
        // the 1 is added back below.
        const double u = r.x - mx, v = r.y - my, dx = (r.x2 - mx2) - u, dy = (r.y2 - my2) - v;
        suu += u * u;
        svv += v * v;
        suv += u * v;
        sxu += dx * u;
        sxv += dx * v;
        syu += dy * u;
        syv += dy * v;
    }
    if (NearZero(svv) || NearZero(suu)) return 0;
    // Collinear sources stop here: (0,0), (1,1), (2,2) give suu = svv = suv = 2, so h = 2 - 1 * 2
    // = 0.
    const double h = suu - (suv / svv) * suv;
    if (NearZero(h)) return 0;
    c = (syu - (suv / svv) * syv) / h;
    const double k = svv - (suv / suu) * suv;
    if (NearZero(k)) return 0;
    b = (sxv - (suv / suu) * sxu) / k;
    d = 1 - (suv / svv) * c + syv / svv;
    a = 1 - (suv / suu) * b + sxu / suu;
    // The offsets come last because they need the final a to d; they map the source centroid
    // exactly onto the target centroid.
    x0 = mx2 - a * mx - b * my;
    y0 = my2 - d * my - c * mx;
    return 1;
}

int VCalcAffine::CalcAffine(const double& x, const double& y, double* x2, double* y2)
{
    // x2 must not point to the variable passed as x, which the next line reads again.
    if (x2) *x2 = a * x + b * y + x0;
    if (y2) *y2 = c * x + d * y + y0;
    return 1;
}
