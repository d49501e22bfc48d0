#include "CrossCalc.h"

#include "VClo.h"
#include "VGeom.h"

#include <cmath>
#include <limits>

VCrossCCResult VCrossCircles(const VPt& c1, const double& r1, const VPt& c2, const double& r2)
{
    VCrossCCResult out;
    double xa = 0, ya = 0, xb = 0, yb = 0;
    const int n = VGetCrossCC(c1.x, c1.y, r1, c2.x, c2.y, r2, &xa, &ya, &xb, &yb);
    if (n >= 1) out.p[0] = VPt{xa, ya};
    if (n == 2) out.p[1] = VPt{xb, yb};
    out.count = n < 0 ? 0 : n > 2 ? 2 : n;
    for (int i = 0; i < out.count; ++i)
        if (!std::isfinite(out.p[i].x) || !std::isfinite(out.p[i].y)) out.count = 0;
    return out;
}

VPt VCrossCloModel::At(const double& L) const
{
    const double tau = L * L / A / A * 0.5;
    const double u = VCloX(A, tau);
    const double v = VCloY(A, tau);
    const double theta = -alpha;
    return VPt{start.x + u * std::cos(theta) + sign * v * std::sin(theta),
               start.y + sign * v * std::cos(theta) - u * std::sin(theta)};
}

bool VCrossCloModel::IsValid() const
{
    return std::isfinite(A) && A > 0.0 && std::isfinite(start.x) && std::isfinite(start.y) && std::isfinite(alpha);
}

namespace {

bool Finite(const VPt& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Signed distance of p from the line through q at direction beta (left of the direction positive).
double LineSide(const VPt& p, const VPt& q, const double& beta)
{
    return (p.y - q.y) * std::cos(beta) - (p.x - q.x) * std::sin(beta);
}

// Settles a found length onto the exact root of g near L by a few secant steps, so the point lies
// on both figures and not only within the stopping tolerance; the found result stands when the
// steps do not settle close by.
template <class G> double Settle(const G& g, double L, const double& lmax)
{
    double a = L, b = L + 1e-3;
    double ga = g(a), gb = g(b);
    for (int i = 0; i < 50 && std::isfinite(ga) && std::isfinite(gb); ++i) {
        if (std::fabs(gb) < 1e-12) break;
        if (gb == ga) break;
        const double c = b - gb * (b - a) / (gb - ga);
        if (!std::isfinite(c) || c < 0.0 || c > lmax || std::fabs(c - L) > 1.0) return L;
        a = b;
        ga = gb;
        b = c;
        gb = g(b);
    }
    return std::isfinite(gb) && std::fabs(gb) <= std::fabs(g(L)) ? b : L;
}

} // namespace

VCrossCloResult VCrossCloLine(const VCrossCloModel& clo, const VPt& q, const double& beta)
{
    VCrossCloResult out;
    if (!clo.IsValid() || !Finite(q) || !std::isfinite(beta)) return out;
    const double betaDeg = VRadToDeg(beta);
    const double lmax = VCROSSCLO_LMAX * clo.A;
    double L = 0.0, prev = std::numeric_limits<double>::infinity();
    VPt p = clo.start, foot;
    double d = 0.0;
    for (int n = 1;; ++n) {
        if (VIsZero(betaDeg - 90.0) || VIsZero(betaDeg - 270.0)) {
            d = std::fabs(p.x - q.x);
            foot = VPt{q.x, p.y};
        } else if (VIsZero(betaDeg) || VIsZero(betaDeg - 180.0)) {
            d = std::fabs(p.y - q.y);
            foot = VPt{p.x, q.y};
        } else {
            const double t = std::tan(beta);
            foot.x = (t * q.x + p.x / t - q.y + p.y) / (t + 1.0 / t);
            foot.y = (foot.x - q.x) * t + q.y;
            d = VGetDist(p.x, p.y, foot.x, foot.y);
        }
        if (!std::isfinite(d) || d > prev) return out.L = L, out;
        prev = d;
        L += d;
        // Past the longest curve the calculations follow, the series no longer holds.
        if (L > lmax) return out.L = L, out;
        p = clo.At(L);
        if (n > VCROSSCLO_MAXITER || !Finite(p)) return out.L = L, out;
        if (d <= VCROSSCLO_TOL) break;
    }
    // The clothoid point at L - d lies within the tolerance of the line; settle it onto the line.
    const double at = Settle([&](const double& l) { return LineSide(clo.At(l), q, beta); }, L - d, lmax);
    out.found = true;
    if (at == L - d) {
        // Not settled: the foot of the perpendicular, as the stepping left it.
        out.L = L;
        out.pt = foot;
    } else {
        out.L = at;
        out.pt = clo.At(at);
    }
    return out;
}

VCrossCloResult VCrossCloCircle(const VCrossCloModel& clo, const VPt& centre, const double& R)
{
    VCrossCloResult out;
    if (!clo.IsValid() || !Finite(centre) || !std::isfinite(R)) return out;
    auto dist = [&](const VPt& p) { return VGetDist(centre.x, centre.y, p.x, p.y); };
    double L = 0.0;
    VPt p = clo.start;
    if (!(dist(clo.start) > R)) {
        L = R;
        p = clo.At(R);
        const double d1 = dist(p);
        if (0.7 * R > d1) {
            L = d1 + R;
            p = clo.At(L);
        }
    }
    const double s = 0.1 * clo.A;
    const double lmax = VCROSSCLO_LMAX * clo.A;
    bool found = false;
    for (int i = 1; i <= VCROSSCLO_MAXITER + 1; ++i) {
        const double d = dist(p);
        const double e = std::fabs(d - R);
        const double d2 = dist(clo.At(L + 0.1));
        double v = (R - d) / ((d2 - d) / 0.1);
        if (!(std::fabs(v) <= s)) v = v < 1e-5 ? -s : v > 1e-5 ? s : 0.0;
        L += v;
        if (L > lmax) L = lmax;
        // A curve length runs forward from the start only.
        if (L < 0.0) L = 0.0;
        p = clo.At(L);
        if (!Finite(p)) break;
        if (std::isfinite(e) && e <= VCROSSCLO_TOL) {
            found = true;
            break;
        }
    }
    out.L = L;
    if (!found) return out;
    const double at = Settle([&](const double& l) { return dist(clo.At(l)) - R; }, L, lmax);
    out.found = true;
    out.L = at;
    out.pt = clo.At(at);
    return out;
}
