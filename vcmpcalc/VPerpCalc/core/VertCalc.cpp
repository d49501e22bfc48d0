#include "VertCalc.h"

#include "VClo.h"
#include "VCloSearch.h"
#include "VGeom.h"

#include <algorithm>
#include <cmath>

namespace {

const double kPi = std::acos(-1.0);

// The clothoid in its start's frame: u along the start tangent, v to its right.
struct CloLocal {
    double A;
    double side;
    double x = 0.0, y = 0.0, phi = 0.0;
    void At(double L)
    {
        const double tau = L * L / (A * A) * 0.5;
        x = VCloX(A, tau);
        y = side * VCloY(A, tau);
        phi = side * tau;
    }
};

} // namespace

VVertFoot VVertFootOnLine(const VPt& start, double dir, const VPt& p)
{
    const double c = std::cos(dir), s = std::sin(dir);
    const double dx = p.x - start.x, dy = p.y - start.y;
    VVertFoot out;
    out.found = true;
    out.dist = dx * c + dy * s;
    out.offset = dy * c - dx * s;
    out.foot = VPt{start.x + out.dist * c, start.y + out.dist * s};
    return out;
}

VVertFoot VVertFootOnCircle(const VPt& start, double dir, double R, double side, const VPt& p)
{
    VVertFoot out;
    const VPt c = VVertCircleCentre(start, dir, R, side);
    const double d = VGetDist(c.x, c.y, p.x, p.y);
    if (VIsZero(d) || !std::isfinite(d)) return out;
    const double a = VGetAngle(c.x, c.y, p.x, p.y);
    const double phi0 = dir - side * 0.5 * kPi;
    out.found = true;
    out.offset = (R - d) * side;
    out.foot = VPt{c.x + R * std::cos(a), c.y + R * std::sin(a)};
    out.dist = R * VGetAngle2Pi(side > 0 ? a - phi0 : phi0 - a);
    return out;
}

VPt VVertCircleAt(const VPt& start, double dir, double R, double side, double len)
{
    const VPt c = VVertCircleCentre(start, dir, R, side);
    const double a = dir - side * 0.5 * kPi + len * side / R;
    return VPt{c.x + R * std::cos(a), c.y + R * std::sin(a)};
}

VPt VVertClothoidAt(const VPt& start, double dir, double A, double side, double L, double* tangent)
{
    CloLocal k{A, side};
    k.At(L);
    const double c = std::cos(dir), s = std::sin(dir);
    if (tangent) *tangent = VGetAngle2Pi(dir + k.phi);
    return VPt{start.x + k.x * c - k.y * s, start.y + k.y * c + k.x * s};
}

double VVertClothoidSearchLength(double A) { return std::fabs(A) * std::sqrt(4.0 * kPi); }

VVertFoot VVertFootOnClothoid(const VPt& start, double dir, double A, double side, const VPt& p)
{
    VVertFoot out;
    if (!(A > 0.0) || !std::isfinite(A)) return out;
    const double c = std::cos(dir), s = std::sin(dir);
    const double dx = p.x - start.x, dy = p.y - start.y;
    const double u = dx * c + dy * s;
    const double v = dy * c - dx * s;
    const double r0 = std::hypot(u, v);
    if (!std::isfinite(r0)) return out;
    const double lmax = VVertClothoidSearchLength(A);
    // The gap is the component of P - C(L) along the tangent, g' = -1 + κ (P - C)·n; scaled by a
    // bound of |g'| over the searched length so that it changes by at most the length walked.
    const double scale = 1.0 + lmax / (A * A) * (r0 + lmax);
    CloLocal k{A, side};
    auto gap = [&](double L) {
        k.At(L);
        const double ex = u - k.x, ey = v - k.y;
        const double tc = std::cos(k.phi), ts = std::sin(k.phi);
        const double along = ex * tc + ey * ts;
        const double normal = (ey * tc - ex * ts) * side;
        return VCloGap{along / scale, (-1.0 + L / (A * A) * normal) / scale};
    };
    const double sinTol = std::sin(VVERT_ANGLE_TOL_DEG * kPi / 180.0);
    double L = 0.0;
    if (u <= sinTol * r0) {
        // Behind the start the distance grows along the curve: no foot, unless the point lies
        // square to the start within the angle tolerance.
        if (u < -sinTol * r0) return out;
    } else {
        const VCloHit hit = VCloSearchFirst(gap, lmax, std::max(A / 64.0, 1e-9), 1e-12 * std::max(1.0, r0) / scale);
        if (!hit.found) return out;
        L = hit.L;
    }
    k.At(L);
    const double ex = u - k.x, ey = v - k.y;
    const double d = std::hypot(ex, ey);
    // The foot found must stand square to the tangent within the tolerance.
    const double along = ex * std::cos(k.phi) + ey * std::sin(k.phi);
    if (std::fabs(along) > sinTol * d + 1e-9 * std::max(1.0, r0)) return out;
    out.found = true;
    out.dist = L;
    out.foot = VPt{start.x + k.x * c - k.y * s, start.y + k.y * c + k.x * s};
    const double right = ey * std::cos(k.phi) - ex * std::sin(k.phi);
    out.offset = d == 0.0 ? 0.0 : (right >= 0.0 ? d : -d);
    return out;
}
