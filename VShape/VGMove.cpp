/*
 * Finds the point reached by travelling a distance along a direction, line, arc or polyline. The
 * polyline form adds up segment lengths until the distance falls inside one, then hands the
 * remainder to the line or arc form through InSegment. Those two forms do not clamp the distance,
 * so a negative or overlong one carries on past the end; the polyline form relies on this for
 * negative distances on open outlines.
 */
#include "VGMove.h"

#include "VArc.h"
#include "VGBounds.h"
#include "VGeom.h"
#include "VLine.h"
#include "VPoly.h"

#include <cmath>

void VGMove(const VPt& p, const double& dist, const double& angle, VPt* out)
{
    *out = VPt{p.x + dist * std::cos(angle), p.y + dist * std::sin(angle)};
}

void VGMove(const VPt& a, const VPt& b, const double& dist, const double& angleOffset, VPt* outA, VPt* outB)
{
    const double al = VGetAngle(a.x, a.y, b.x, b.y) + angleOffset;
    const double mx = dist * std::cos(al), my = dist * std::sin(al);
    // Both results are worked out before either is written, so outA and outB may point at a and b.
    // With a = (0,0), b = (10,0), dist 2 and an offset of a quarter turn they are (0,2) and
    // (10,2).
    const VPt na{a.x + mx, a.y + my}, nb{b.x + mx, b.y + my};
    if (outA) *outA = na;
    if (outB) *outB = nb;
}

void VGMove(const VLine& line, const double& dist, int fromStart, VPt* out)
{
    if (!out) return;
    const double al = VGetAngle(line.start.x, line.start.y, line.end.x, line.end.y);
    const double c = std::cos(al), s = std::sin(al);
    if (fromStart)
        *out = VPt{line.start.x + dist * c, line.start.y + dist * s};
    else
        *out = VPt{line.end.x - dist * c, line.end.y - dist * s};
}

namespace {

// Travels along a circle from a base point; an arc without length stays at its base point.
void AlongCircle(const VPt& c, double r, double sweep, double len, double baseAngle, int ccw, double dist,
                 int fromStart, VPt* out)
{
    // sweep / len is the angle turned per unit of length, so half the length turns half the sweep.
    // The finite test also catches a length so small that the quotient overflows.
    const double delta = (len > 0.0 && std::isfinite(sweep / len)) ? sweep / len * dist : 0.0;
    const double fwd = ccw ? 1.0 : -1.0;
    const double a = fromStart ? baseAngle + fwd * delta : baseAngle - fwd * delta;
    *out = VPt{c.x + r * std::cos(a), c.y + r * std::sin(a)};
}

} // namespace

void VGMove(const VArc& arc, const double& dist, int fromStart, VPt* out)
{
    const VPt c = arc.GetCenter();
    const double r = VGetDist(c.x, c.y, arc.start.x, arc.start.y);
    const double sweep = arc.GetInAngle();
    const VPt& base = fromStart ? arc.start : arc.end;
    AlongCircle(c, r, sweep, VGGetLength(&arc), VGetAngle(c.x, c.y, base.x, base.y), arc.IsTurnLeft(), dist, fromStart,
                out);
}

void VGMove(const VArcAng& arc, const double& dist, int fromStart, VPt* out)
{
    const double sweep = arc.IsCircle() ? VGetPi(2.0) : arc.GetInAngle();
    AlongCircle(arc.center, arc.radius, sweep, VGGetLength(&arc), fromStart ? arc.sa : arc.ea, arc.ccw, dist, fromStart,
                out);
}

namespace {

double SegmentLength(const VPoly& poly, int i)
{
    VArc a;
    if (poly.GetArc(i, &a)) return VGGetLength(&a);
    VLine l;
    // A segment that is neither arc nor line counts as length 0, and the walks step over it.
    if (!poly.GetLine(i, &l)) return 0.0;
    return VGetDist(l.start.x, l.start.y, l.end.x, l.end.y);
}

// The point t inside segment i: forwards from its start vertex or backwards from its end vertex.
void InSegment(const VPoly& poly, int i, double t, int forwards, VPt* out)
{
    VArc a;
    if (poly.GetArc(i, &a)) {
        VGMove(a, t, forwards, out);
        return;
    }
    VLine l;
    poly.GetLine(i, &l);
    VGMove(l, t, forwards, out);
}

} // namespace

int VGMove(const VPoly& poly, const double& dist, int fromStart, VPt* out)
{
    const int n = poly.GetPtNum();
    if (n == 0) return 0;
    const VPt* first = poly.Pt(0);
    const VPt* last = poly.Pt(n - 1);
    if (VIsZero(dist)) {
        const VPt* v = fromStart ? first : last;
        if (v) *out = *v;
        return 1;
    }
    if (n == 1) {
        if (first) *out = *first;
        return 0;
    }
    if (poly.closed) {
        int fwd = fromStart ? 1 : 0;
        double d = dist;
        // A negative distance on a ring is the same walk the other way round: on a square of side
        // 10, -5 from the start ends 5 short of vertex 0 on the closing side.
        if (d < 0.0) {
            fwd = !fwd;
            d = -d;
        }
        double total = 0.0;
        for (int i = 0; i < n; ++i) total += SegmentLength(poly, i);
        if (!(total > 0.0) || !std::isfinite(total)) {
            // A ring without length never reaches the distance.
            if (first) *out = *first;
            return 0;
        }
        // Whole turns change nothing; taking them off keeps the walk to one round.
        if (d >= total) d = std::fmod(d, total);
        double sum = 0.0;
        // Forwards sets out on segment 0 and backwards on the closing segment, both from vertex 0.
        // Backwards adds the lengths in another order than total did, so rounding can leave the
        // first round just short of d; the second round covers that.
        for (int step = 0; step < 2 * n; ++step) {
            const int i = fwd ? step % n : n - 1 - step % n;
            const double len = SegmentLength(poly, i);
            // The test is strict, so a distance ending exactly on a vertex belongs to the next
            // segment, at 0.
            if (sum + len > d) {
                InSegment(poly, i, d - sum, fwd, out);
                return 1;
            }
            sum += len;
        }
        // Rounding left the distance at the very end: it is the starting vertex again.
        InSegment(poly, fwd ? 0 : n - 1, 0.0, fwd, out);
        return 1;
    }
    const int segs = n - 1;
    if (dist >= VGetZero()) {
        double sum = 0.0;
        for (int step = 0; step < segs; ++step) {
            const int i = fromStart ? step : segs - 1 - step;
            const double len = SegmentLength(poly, i);
            if (sum + len > dist) {
                InSegment(poly, i, dist - sum, fromStart, out);
                return 1;
            }
            sum += len;
        }
        const double e = dist - sum;
        if (fromStart)
            InSegment(poly, segs - 1, e, 0, out);
        else
            InSegment(poly, 0, e, 1, out);
        return 1;
    }
    // A negative distance leaves an open outline, back along the first segment's line or circle or
    // onward along the last one's. On a single line (0,0) to (10,0), -3 gives (-3,0) from the
    // start and (13,0) from the end.
    if (fromStart) {
        InSegment(poly, 0, dist, 1, out);
    } else {
        VArc a;
        if (poly.GetArc(segs - 1, &a)) {
            VGMove(a, dist, 0, out);
        } else {
            VLine l;
            poly.GetLine(segs - 1, &l);
            // Beyond the last vertex along the last segment's direction.
            const double al = VGetAngle(l.start.x, l.start.y, l.end.x, l.end.y);
            *out = VPt{l.end.x + std::fabs(dist) * std::cos(al), l.end.y + std::fabs(dist) * std::sin(al)};
        }
    }
    return 1;
}
