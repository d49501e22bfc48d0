#include "CrossCalc.h"

#include "VClo.h"
#include "VCloSearch.h"
#include "VGeom.h"

#include <algorithm>
#include <cmath>
#include <functional>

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

namespace {

bool Finite(const VPt& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

} // namespace

bool VCrossLine::IsValid() const { return Finite(a) && Finite(b) && (a.x != b.x || a.y != b.y); }

VCrossLine VCrossLineOf(CrossLinePtRec& base, const CrossLinePtRec& ip, bool byDirection)
{
    VCrossLine l;
    l.a = VPt{base.x, base.y};
    if (byDirection) {
        l.b = VPt{base.x + VCROSSLINE_STEP * std::cos(base.angle), base.y + VCROSSLINE_STEP * std::sin(base.angle)};
        return l;
    }
    l.b = VPt{ip.x, ip.y};
    base.angle = l.IsValid() ? VGetAngle(l.a.x, l.a.y, l.b.x, l.b.y) : 0.0;
    return l;
}

VCrossPtResult VCrossLines(const VCrossLine& l1, const VCrossLine& l2)
{
    VCrossPtResult out;
    if (!l1.IsValid() || !l2.IsValid()) return out;
    double x = 0, y = 0;
    if (!VGetCrossSS(l1.a.x, l1.a.y, l1.b.x, l1.b.y, l2.a.x, l2.a.y, l2.b.x, l2.b.y, &x, &y)) return out;
    out.p = VPt{x, y};
    out.found = Finite(out.p);
    return out;
}

VCrossCCResult VCrossLineCircle(const VCrossLine& line, const VPt& centre, const double& r)
{
    VCrossCCResult out;
    if (!line.IsValid() || !Finite(centre) || !std::isfinite(r)) return out;
    double xa = 0, ya = 0, xb = 0, yb = 0;
    const int n = VGetCrossSC(line.a.x, line.a.y, line.b.x, line.b.y, centre.x, centre.y, r, &xa, &ya, &xb, &yb);
    out.count = n < 0 ? 0 : n > 2 ? 2 : n;
    out.p[0] = VPt{xa, ya};
    out.p[1] = VPt{xb, yb};
    for (int i = 0; i < out.count; ++i)
        if (!Finite(out.p[i])) out.count = 0;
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

double VCrossCloModel::Dir(const double& L) const { return alpha + sign * (L * L / A / A * 0.5); }

namespace {

// The searches bracket the first crossing over the whole length the commands follow; the gaps are
// distances, so that the search may step by them where the curve is far from the other figure.
VCrossCloResult CrossCloSearch(const VCrossCloModel& clo, const std::function<VCloGap(double)>& gap, double step,
                               bool skipStart)
{
    VCrossCloResult out;
    const VCloHit hit = VCloSearchFirst(gap, VCROSSCLO_LMAX * clo.A, step, VCROSSCLO_TOUCH, skipStart);
    out.L = hit.L;
    if (!hit.found) return out;
    out.pt = clo.At(hit.L);
    out.found = Finite(out.pt);
    return out;
}

} // namespace

VCrossCloResult VCrossCloLine(const VCrossCloModel& clo, const VPt& q, const double& beta)
{
    if (!clo.IsValid() || !Finite(q) || !std::isfinite(beta)) return VCrossCloResult{};
    const double cb = std::cos(beta), sb = std::sin(beta);
    // Signed distance from the line, left of its direction positive; its rate is the sine of the
    // angle between the tangent and the line.
    auto gap = [&](double L) {
        const VPt p = clo.At(L);
        return VCloGap{(p.y - q.y) * cb - (p.x - q.x) * sb, std::sin(clo.Dir(L) - beta)};
    };
    // The tangent turns by at most 2.5 / A a metre, so a quarter of A sees the line's gap turn at
    // most once.
    return CrossCloSearch(clo, gap, 0.25 * clo.A, false);
}

VCrossCloResult VCrossCloCircle(const VCrossCloModel& clo, const VPt& centre, const double& R)
{
    // A circle without a positive radius has no rim to meet.
    if (!clo.IsValid() || !Finite(centre) || !std::isfinite(R) || !(R > 0.0)) return VCrossCloResult{};
    auto gap = [&](double L) {
        const VPt p = clo.At(L);
        const double dx = p.x - centre.x, dy = p.y - centre.y;
        const double d = std::hypot(dx, dy);
        const double phi = clo.Dir(L);
        return VCloGap{d - R, d > 0.0 ? (dx * std::cos(phi) + dy * std::sin(phi)) / d : 0.0};
    };
    // A start on the rim is where the curve leaves from: the meeting sought is the next one.
    return CrossCloSearch(clo, gap, 0.125 * std::min(clo.A, R), true);
}
