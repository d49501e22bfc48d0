/*
 * Turns a drawing curve into one chain of cubic pieces, builds the knots for such a chain, and
 * recognises a spline of that shape. Spans and straight runs alike go through Chain, which adds
 * three points per piece after a shared first point. VDxfIsBezierSpline compares against the
 * output of VDxfBezierKnots, so a change to the knot layout changes what is recognised too.
 */
#include "VDxfBezierPieces.h"

#include "VBezier.h"
#include "VDxfSpline.h"

#include <cmath>

namespace {

VPt Mid(const VPt& a, const VPt& b) { return VPt{(a.x + b.x) * 0.5, (a.y + b.y) * 0.5}; }

// Compares exactly, so Cubic bridges even a rounding-sized gap with a line piece.
bool Same(const VPt& a, const VPt& b) { return a.x == b.x && a.y == b.y; }

// Joins pieces: each starts where the last ended.
struct Chain {
    std::vector<VPt> pts;

    void Start(const VPt& p)
    {
        if (pts.empty()) pts.push_back(p);
    }
    void Cubic(const VPt& a, const VPt& b, const VPt& c, const VPt& d)
    {
        if (pts.empty()) pts.push_back(a);
        if (!Same(pts.back(), a)) Line(a);
        pts.push_back(b);
        pts.push_back(c);
        pts.push_back(d);
    }
    // A quadratic span from a through b to c, as the cubic of the same curve.
    void Quad(const VPt& a, const VPt& b, const VPt& c)
    {
        // Raising the degree keeps the shape: x values 0, 3, 9 give the cubic 0, 2, 5, 9.
        Cubic(a, a + (b - a) * (2.0 / 3.0), c + (b - c) * (2.0 / 3.0), c);
    }
    void Line(const VPt& to)
    {
        if (pts.empty()) {
            pts.push_back(to);
            return;
        }
        // A copy, because push_back may reallocate and leave a reference into pts dangling.
        const VPt from = pts.back();
        if (Same(from, to)) return;
        pts.push_back(from + (to - from) * (1.0 / 3.0));
        pts.push_back(from + (to - from) * (2.0 / 3.0));
        pts.push_back(to);
    }
};

} // namespace

std::vector<VPt> VDxfBezierPieces(const VBezier& b)
{
    const int n = b.GetPtNum();
    std::vector<VPt> p;
    for (int i = 0; i < n; ++i)
        if (const VPt* v = b.Pt(i)) p.push_back(*v);
    // A null point refuses the whole curve; the indexing of p below relies on p holding all n
    // points.
    if (static_cast<int>(p.size()) != n) return {};
    Chain c;
    const bool closed = b.closed != 0;
    if (b.mode) {
        if (n < 2) return {};
        // Too few points for a span: the points joined by lines, as the curve draws them.
        if ((!closed && n <= 3) || (closed && n == 2)) {
            for (const VPt& v : p) c.Line(v);
            return c.pts.size() >= 4 ? c.pts : std::vector<VPt>{};
        }
        const int spans = b.GetSpanNum();
        for (int s = 0; s < spans; ++s) {
            VPt q[4];
            if (b.GetSpan(s, q) == 4) c.Cubic(q[0], q[1], q[2], q[3]);
        }
        // With n = 8 this adds lines to p[7] and back to p[0], with n = 7 only the line back.
        if (closed) {
            if (n % 3 == 2) c.Line(p[static_cast<size_t>(n - 1)]);
            if (n % 3 != 0) c.Line(p[0]);
        } else {
            // The spans use up 3 * spans + 1 points; with n = 6 and one span, p[4] and p[5] are
            // joined by lines.
            for (int i = 3 * spans + 1; i < n; ++i) c.Line(p[static_cast<size_t>(i)]);
        }
        return c.pts;
    }
    // The uniform quadratic B-spline: each span runs from the middle of its first two points
    // through the second to the middle of its last two.
    if (n < 3) return {};
    const VPt m = Mid(p[0], p[1]);
    c.Start(closed ? m : p[0]);
    for (int i = 0; i < b.GetSpanNum(); ++i) {
        VPt q[4];
        if (b.GetSpan(i, q) == 3) c.Quad(Mid(q[0], q[1]), q[1], Mid(q[1], q[2]));
    }
    // The open curve runs straight from the last midpoint to its end point; the closed one returns
    // to its starting midpoint.
    c.Line(closed ? m : p[static_cast<size_t>(n - 1)]);
    return c.pts.size() >= 4 ? c.pts : std::vector<VPt>{};
}

std::vector<double> VDxfBezierKnots(int pieces)
{
    std::vector<double> k;
    if (pieces < 1) return k;
    for (int j = 0; j < 4; ++j) k.push_back(0.0);
    // Two pieces give 0 0 0 0 1 1 1 2 2 2 2, which is 3 * 2 + 5 = 11 knots.
    for (int s = 1; s < pieces; ++s)
        for (int j = 0; j < 3; ++j) k.push_back(s);
    for (int j = 0; j < 4; ++j) k.push_back(pieces);
    return k;
}

bool VDxfIsBezierSpline(const VDxfSpline& s)
{
    const int n = s.PtCnt();
    if (s.Degree != 3 || s.FPtCnt() > 0 || n < 4 || (n - 1) % 3 != 0) return false;
    // A weight missing from the array counts as 1.
    for (int i = 0; i < n; ++i)
        if (i < static_cast<int>(s.WArray.size()) && std::fabs(s.W(i) - 1.0) > 1e-12) return false;
    const int pieces = (n - 1) / 3;
    if (s.NotCnt() != 3 * pieces + 5) return false;
    const double k0 = s.Not(0), k1 = s.Not(s.NotCnt() - 1);
    // Negated so that a NaN knot is refused as well.
    if (!(k1 > k0)) return false;
    const std::vector<double> want = VDxfBezierKnots(pieces);
    // Knots from 10 to 14 over two pieces give scale 2, so the inner three must lie at 12.
    const double scale = (k1 - k0) / pieces;
    for (int i = 0; i < s.NotCnt(); ++i)
        if (std::fabs((s.Not(i) - k0) - want[static_cast<size_t>(i)] * scale) > 1e-9 * (k1 - k0)) return false;
    return true;
}
