#include "VDxfSplineCurve.h"

#include "VDxfSpline.h"
#include "VSpline.h"

#include <algorithm>
#include <cmath>

namespace {

struct P4 {
    double x, y, z, w;
};

// The point of parameter u by de Boor's rule in homogeneous coordinates; span: the knot span
// holding u.
P4 DeBoor(const std::vector<P4>& cp, const std::vector<double>& U, int p, int span, double u)
{
    std::vector<P4> d(static_cast<size_t>(p + 1));
    for (int j = 0; j <= p; ++j) d[static_cast<size_t>(j)] = cp[static_cast<size_t>(j + span - p)];
    for (int r = 1; r <= p; ++r)
        for (int j = p; j >= r; --j) {
            const double lo = U[static_cast<size_t>(j + span - p)], hi = U[static_cast<size_t>(j + 1 + span - r)];
            const double a = hi > lo ? (u - lo) / (hi - lo) : 0.0;
            P4& q = d[static_cast<size_t>(j)];
            const P4& o = d[static_cast<size_t>(j - 1)];
            q = {(1 - a) * o.x + a * q.x, (1 - a) * o.y + a * q.y, (1 - a) * o.z + a * q.z, (1 - a) * o.w + a * q.w};
        }
    return d[static_cast<size_t>(p)];
}

} // namespace

int VDxfSplineCurvePoints(const VDxfSpline& s, VSpline* out, std::vector<double>* z)
{
    const int n = s.PtCnt(), p = s.Degree;
    if (p < 1 || p > 11 || n < p + 1 || s.NotCnt() != n + p + 1) return 0;
    const std::vector<double>& U = s.KnotArray;
    for (size_t i = 1; i < U.size(); ++i)
        if (!(U[i] >= U[i - 1]) || !std::isfinite(U[i])) return 0;
    std::vector<P4> cp(static_cast<size_t>(n));
    double length = 0.0;
    for (int i = 0; i < n; ++i) {
        double w = s.W(i);
        if (!(w > 0) || !std::isfinite(w)) w = 1.0;
        cp[static_cast<size_t>(i)] = {s.X(i) * w, s.Y(i) * w, s.Z(i) * w, w};
        if (i > 0) length += std::hypot(s.X(i) - s.X(i - 1), s.Y(i) - s.Y(i - 1));
    }
    const double u0 = U[static_cast<size_t>(p)], u1 = U[static_cast<size_t>(n)];
    if (!(u1 > u0) || !std::isfinite(length)) return 0;
    // About a millimetre apart along the control polygon, at least eight to a knot span, and
    // never more than the drawing can hold comfortably.
    int spans = 0;
    for (int i = p; i < n; ++i) spans += U[static_cast<size_t>(i + 1)] > U[static_cast<size_t>(i)] ? 1 : 0;
    const int total = std::min(4000, std::max(8 * spans, static_cast<int>(std::ceil(length))));
    std::vector<VPt> pts;
    std::vector<double> zs;
    for (int i = p; i < n; ++i) {
        const double a = U[static_cast<size_t>(i)], b = U[static_cast<size_t>(i + 1)];
        if (!(b > a)) continue;
        const int steps = std::max(8, static_cast<int>(std::ceil(total * (b - a) / (u1 - u0))));
        for (int k = 0; k < steps; ++k) {
            const P4 q = DeBoor(cp, U, p, i, a + (b - a) * k / steps);
            if (!(std::fabs(q.w) > 1e-300)) return 0;
            pts.push_back({q.x / q.w, q.y / q.w});
            zs.push_back(q.z / q.w);
        }
    }
    // The end itself: the last span evaluated at its upper knot.
    int last = n - 1;
    while (last > p && !(U[static_cast<size_t>(last + 1)] > U[static_cast<size_t>(last)])) --last;
    const P4 q = DeBoor(cp, U, p, last, u1);
    if (!(std::fabs(q.w) > 1e-300)) return 0;
    pts.push_back({q.x / q.w, q.y / q.w});
    zs.push_back(q.z / q.w);
    for (const VPt& v : pts)
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) return 0;
    const bool closes = pts.size() > 3 && std::hypot(pts.front().x - pts.back().x, pts.front().y - pts.back().y) < 1e-9;
    if (closes) {
        pts.pop_back();
        zs.pop_back();
        out->closed = 1;
    }
    for (size_t i = 0; i < pts.size(); ++i) {
        out->AddPt(pts[i], 0);
        z->push_back(zs[i]);
    }
    out->ResetDivPt(-1);
    return 1;
}
