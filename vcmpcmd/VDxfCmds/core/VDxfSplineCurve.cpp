#include "VDxfSplineCurve.h"

#include "VDxfSpline.h"
#include "VGeom.h"

#include <algorithm>
#include <cmath>

namespace {

// A point in homogeneous coordinates: position and height times the weight, and the weight.
struct P4 {
    double x, y, z, w;
};

P4 HomLerp(const P4& a, const P4& b, double t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
}

// Beyond these a curve is no longer taken as pieces: no file's spline needs them.
constexpr size_t kMaxPieces = 200000;
constexpr int kMaxHalvings = 12;

// The Bezier points of the span from U[i] to U[i + 1]: point k is the blossom of p - k arguments
// U[i] and k arguments U[i + 1], de Boor's rule taking one argument a level.
std::vector<P4> SpanPiece(const std::vector<P4>& cp, const std::vector<double>& U, int p, int i)
{
    std::vector<P4> piece(static_cast<size_t>(p + 1)), d(static_cast<size_t>(p + 1));
    for (int k = 0; k <= p; ++k) {
        for (int j = 0; j <= p; ++j) d[static_cast<size_t>(j)] = cp[static_cast<size_t>(j + i - p)];
        for (int r = 1; r <= p; ++r) {
            const double t = r <= p - k ? U[static_cast<size_t>(i)] : U[static_cast<size_t>(i + 1)];
            for (int j = p; j >= r; --j) {
                const double lo = U[static_cast<size_t>(j + i - p)], hi = U[static_cast<size_t>(j + 1 + i - r)];
                d[static_cast<size_t>(j)] = HomLerp(d[static_cast<size_t>(j - 1)], d[static_cast<size_t>(j)],
                                                    hi > lo ? (t - lo) / (hi - lo) : 0.0);
            }
        }
        piece[static_cast<size_t>(k)] = d[static_cast<size_t>(p)];
    }
    return piece;
}

P4 HomAt(std::vector<P4> b, double t)
{
    for (size_t r = 1; r < b.size(); ++r)
        for (size_t j = 0; j + r < b.size(); ++j) b[j] = HomLerp(b[j], b[j + 1], t);
    return b[0];
}

// The halves of a piece at t = 1/2.
void HomHalve(const std::vector<P4>& b, std::vector<P4>* left, std::vector<P4>* right)
{
    std::vector<P4> w = b;
    const size_t n = b.size();
    left->assign(n, P4{});
    right->assign(n, P4{});
    for (size_t r = 0; r < n; ++r) {
        (*left)[r] = w[0];
        (*right)[n - 1 - r] = w[n - 1 - r];
        for (size_t j = 0; j + r + 1 < n; ++j) w[j] = HomLerp(w[j], w[j + 1], 0.5);
    }
}

struct Plain {
    double x, y, z;
};

Plain Projected(const P4& q) { return {q.x / q.w, q.y / q.w, q.z / q.w}; }

// The curve's derivative at an end of a piece (t 0 or 1), in ordinary coordinates.
Plain EndDerivative(const std::vector<P4>& b, bool atEnd)
{
    const size_t p = b.size() - 1;
    const P4& e = atEnd ? b[p] : b[0];
    const P4& n = atEnd ? b[p - 1] : b[1];
    // The homogeneous derivative p (n - e) taken towards the inside, its sign set by the end.
    const double s = atEnd ? static_cast<double>(p) : -static_cast<double>(p);
    const P4 d{(e.x - n.x) * s, (e.y - n.y) * s, (e.z - n.z) * s, (e.w - n.w) * s};
    const double w2 = e.w * e.w;
    return {(d.x * e.w - e.x * d.w) / w2, (d.y * e.w - e.y * d.w) / w2, (d.z * e.w - e.z * d.w) / w2};
}

struct PieceChain {
    std::vector<VPt>* pts;
    std::vector<double>* z;

    void Put(const Plain& o)
    {
        pts->push_back(VPt{o.x, o.y});
        z->push_back(o.z);
    }
};

// A piece of degree up to 3 without weights is a cubic one as it stands, raised when lower.
void PutExact(const std::vector<P4>& b, PieceChain* c)
{
    Plain q[4];
    const Plain e0 = Projected(b.front()), e1 = Projected(b.back());
    if (b.size() == 2) {
        q[1] = {e0.x + (e1.x - e0.x) / 3, e0.y + (e1.y - e0.y) / 3, e0.z + (e1.z - e0.z) / 3};
        q[2] = {e0.x + (e1.x - e0.x) * 2 / 3, e0.y + (e1.y - e0.y) * 2 / 3, e0.z + (e1.z - e0.z) * 2 / 3};
    } else if (b.size() == 3) {
        const Plain m = Projected(b[1]);
        q[1] = {e0.x + (m.x - e0.x) * 2 / 3, e0.y + (m.y - e0.y) * 2 / 3, e0.z + (m.z - e0.z) * 2 / 3};
        q[2] = {e1.x + (m.x - e1.x) * 2 / 3, e1.y + (m.y - e1.y) * 2 / 3, e1.z + (m.z - e1.z) * 2 / 3};
    } else {
        q[1] = Projected(b[1]);
        q[2] = Projected(b[2]);
    }
    q[3] = e1;
    for (int k = 1; k < 4; ++k) c->Put(q[k]);
}

// The cubic's point and its first two derivatives at u.
void CubicAt(const Plain* q, double u, Plain* p, Plain* d1, Plain* d2)
{
    const double v = 1 - u;
    const double b[4] = {v * v * v, 3 * u * v * v, 3 * u * u * v, u * u * u};
    const double e[4] = {-3 * v * v, 3 * v * v - 6 * u * v, 6 * u * v - 3 * u * u, 3 * u * u};
    const double f[4] = {6 * v, 6 * u - 12 * v, 6 * v - 12 * u, 6 * u};
    *p = *d1 = *d2 = Plain{0, 0, 0};
    for (int k = 0; k < 4; ++k) {
        p->x += b[k] * q[k].x, p->y += b[k] * q[k].y;
        d1->x += e[k] * q[k].x, d1->y += e[k] * q[k].y;
        d2->x += f[k] * q[k].x, d2->y += f[k] * q[k].y;
    }
}

// How far c lies from the cubic, found from the parameter guess u by Newton's rule.
double OffCubic(const Plain* q, const Plain& c, double u)
{
    Plain p, d1, d2;
    for (int it = 0; it < 4; ++it) {
        CubicAt(q, u, &p, &d1, &d2);
        const double f = (p.x - c.x) * d1.x + (p.y - c.y) * d1.y;
        const double df = d1.x * d1.x + d1.y * d1.y + (p.x - c.x) * d2.x + (p.y - c.y) * d2.y;
        if (!(df > 0)) break;
        u = std::max(0.0, std::min(1.0, u - f / df));
    }
    CubicAt(q, u, &p, &d1, &d2);
    return std::hypot(p.x - c.x, p.y - c.y);
}

// Any other piece as cubics that share its ends and end directions, the lengths along those
// directions fitted to the piece by least squares; halved until each keeps within tol of it.
bool PutNear(const std::vector<P4>& b, double tol, int depth, PieceChain* c)
{
    constexpr int kSamples = 16;
    Plain on[kSamples + 1];
    double u[kSamples + 1], length = 0;
    for (int k = 0; k <= kSamples; ++k) {
        on[k] = Projected(HomAt(b, static_cast<double>(k) / kSamples));
        u[k] = k ? (length += std::hypot(on[k].x - on[k - 1].x, on[k].y - on[k - 1].y)) : 0.0;
    }
    for (double& v : u) v = length > 0 ? v / length : 0.0;
    const Plain s = on[0], e = on[kSamples];
    const Plain d0 = EndDerivative(b, false), d3 = EndDerivative(b, true);
    // Q1 = s + a d0 and Q2 = e - b d3 with a and b of the least squares over the samples.
    double m11 = 0, m12 = 0, m22 = 0, r1 = 0, r2 = 0;
    for (int k = 1; k < kSamples; ++k) {
        const double t = u[k], v = 1 - t;
        const double b0 = v * v * v, b1 = 3 * t * v * v, b2 = 3 * t * t * v, b3 = t * t * t;
        const double rx = on[k].x - (b0 + b1) * s.x - (b2 + b3) * e.x, ry = on[k].y - (b0 + b1) * s.y - (b2 + b3) * e.y;
        const double dd = d0.x * d3.x + d0.y * d3.y;
        m11 += b1 * b1 * (d0.x * d0.x + d0.y * d0.y);
        m12 -= b1 * b2 * dd;
        m22 += b2 * b2 * (d3.x * d3.x + d3.y * d3.y);
        r1 += b1 * (d0.x * rx + d0.y * ry);
        r2 -= b2 * (d3.x * rx + d3.y * ry);
    }
    const double det = m11 * m22 - m12 * m12;
    double la = 1.0 / 3.0, lb = 1.0 / 3.0;
    if (std::fabs(det) > 1e-12 * std::fabs(m11 * m22)) {
        la = (r1 * m22 - r2 * m12) / det;
        lb = (m11 * r2 - m12 * r1) / det;
        if (!(la > 0) || !(lb > 0)) la = lb = 1.0 / 3.0;
    }
    const Plain q[4] = {
        s, {s.x + la * d0.x, s.y + la * d0.y, s.z + la * d0.z}, {e.x - lb * d3.x, e.y - lb * d3.y, e.z - lb * d3.z}, e};
    double worst = 0;
    for (int k = 1; k < kSamples; ++k) worst = std::max(worst, OffCubic(q, on[k], u[k]));
    if (!std::isfinite(worst)) return false;
    if (worst > tol && depth < kMaxHalvings) {
        std::vector<P4> left, right;
        HomHalve(b, &left, &right);
        return PutNear(left, tol, depth + 1, c) && PutNear(right, tol, depth + 1, c);
    }
    for (int k = 1; k < 4; ++k) c->Put(q[k]);
    return c->pts->size() / 3 <= kMaxPieces;
}

} // namespace

bool VDxfSplineBezierPoints(const VDxfSpline& s, double tol, std::vector<VPt>* pts, std::vector<double>* z)
{
    const int n = s.PtCnt(), p = s.Degree;
    if (p < 1 || p > 11 || n < p + 1 || s.NotCnt() != n + p + 1) return false;
    const std::vector<double>& U = s.KnotArray;
    for (size_t i = 1; i < U.size(); ++i)
        if (!(U[i] >= U[i - 1]) || !std::isfinite(U[i])) return false;
    if (!(U[static_cast<size_t>(n)] > U[static_cast<size_t>(p)])) return false;
    std::vector<P4> cp(static_cast<size_t>(n));
    bool weighted = false;
    double extent = 0;
    for (int i = 0; i < n; ++i) {
        double w = s.W(i);
        if (!(w > 0) || !std::isfinite(w)) w = 1.0;
        if (!std::isfinite(s.X(i)) || !std::isfinite(s.Y(i)) || !std::isfinite(s.Z(i))) return false;
        cp[static_cast<size_t>(i)] = {s.X(i) * w, s.Y(i) * w, s.Z(i) * w, w};
        weighted |= std::fabs(w - cp[0].w) > 1e-12 * cp[0].w;
        extent = std::max({extent, std::fabs(s.X(i)), std::fabs(s.Y(i))});
    }
    // Far from the origin the doubles themselves are coarser than a small tolerance.
    const double near = std::max(tol, extent * 1e-12);
    std::vector<VPt> outPts;
    std::vector<double> outZ;
    PieceChain c{&outPts, &outZ};
    for (int i = p; i < n; ++i) {
        if (!(U[static_cast<size_t>(i + 1)] > U[static_cast<size_t>(i)])) continue;
        const std::vector<P4> piece = SpanPiece(cp, U, p, i);
        for (const P4& q : piece)
            if (!(std::fabs(q.w) > 1e-300) || !std::isfinite(q.x) || !std::isfinite(q.y)) return false;
        if (outPts.empty()) c.Put(Projected(piece.front()));
        if (!weighted && p <= 3)
            PutExact(piece, &c);
        else if (!PutNear(piece, near, 0, &c))
            return false;
    }
    for (const VPt& v : outPts)
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) return false;
    pts->insert(pts->end(), outPts.begin(), outPts.end());
    z->insert(z->end(), outZ.begin(), outZ.end());
    return true;
}

bool VDxfSplineFollowing(const VDxfSpline& spline, const std::vector<VPt>& now, double tol, VDxfSpline* out)
{
    std::vector<VPt> was;
    std::vector<double> z;
    if (!VDxfSplineBezierPoints(spline, tol, &was, &z)) return false;
    // A closed curve was made without the piece point that repeats its first.
    if (was.size() == now.size() + 1 && was.size() >= 7 && VIsZero(was.front().x - was.back().x) &&
        VIsZero(was.front().y - was.back().y))
        was.pop_back();
    if (was.size() != now.size() || was.empty()) return false;
    const size_t n = was.size();
    VPt pc{0, 0}, qc{0, 0};
    for (size_t i = 0; i < n; ++i) pc = pc + was[i], qc = qc + now[i];
    pc = pc * (1.0 / n), qc = qc * (1.0 / n);
    // The least squares of q - qc = A (p - pc); points on one line fix no turn, and keep A at one.
    double sxx = 0, sxy = 0, syy = 0, ux = 0, uy = 0, vx = 0, vy = 0, extent = 0;
    for (size_t i = 0; i < n; ++i) {
        const VPt d = was[i] - pc, e = now[i] - qc;
        sxx += d.x * d.x, sxy += d.x * d.y, syy += d.y * d.y;
        ux += e.x * d.x, uy += e.x * d.y, vx += e.y * d.x, vy += e.y * d.y;
        extent = std::max({extent, std::fabs(now[i].x), std::fabs(now[i].y)});
    }
    double a = 1, b = 0, c = 0, d = 1;
    const double det = sxx * syy - sxy * sxy;
    if (det > 1e-12 * (sxx + syy) * (sxx + syy)) {
        a = (ux * syy - uy * sxy) / det, b = (uy * sxx - ux * sxy) / det;
        c = (vx * syy - vy * sxy) / det, d = (vy * sxx - vx * sxy) / det;
    }
    auto map = [&](const VPt& p) {
        const VPt q = p - pc;
        return VPt{qc.x + a * q.x + b * q.y, qc.y + c * q.x + d * q.y};
    };
    const double hair = 1e-9 * (1.0 + extent);
    for (size_t i = 0; i < n; ++i) {
        const VPt m = map(was[i]);
        if (!(std::hypot(m.x - now[i].x, m.y - now[i].y) <= hair)) return false;
    }
    *out = spline;
    for (int i = 0; i < spline.PtCnt(); ++i) {
        const VPt m = map(VPt{spline.X(i), spline.Y(i)});
        out->XArray[static_cast<size_t>(i)] = m.x;
        out->YArray[static_cast<size_t>(i)] = m.y;
    }
    return true;
}
