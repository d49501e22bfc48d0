/*
 * Computes angles, distances, crossings, feet of perpendiculars, moves and circle centres in the
 * plane on plain doubles. The crossing functions are wrappers: internal helpers write candidate
 * points as x, y pairs into a local array and return their count, and the wrapper copies out that
 * many. A null output pointer is skipped, and outputs without a result are left untouched. One
 * tolerance, set through VSetZero, steers the comparisons throughout, so changing it affects later
 * calls of nearly all these functions.
 */
#include "VGeom.h"

#include <cmath>

namespace {

// The same number is compared with lengths, with radians and with products of lengths, so its
// practical strictness depends on the size of the figures.
double g_zero = 1e-6;
constexpr double kPi = 3.141592653589793;
constexpr double k2Pi = 6.283185307179586;

void Put(double* out, double v)
{
    if (out) *out = v;
}

// Values within the tolerance of 0 or a full turn snap to 0; the fmod remainder is left as it comes.
double N2pi(double a)
{
    const double t = g_zero;
    // Without this, an angle of −1e-9 from rounding would come out as almost a full turn.
    if (t > std::fabs(a)) return 0.0;
    if (0.0 < a && a <= k2Pi) return (t > std::fabs(a - k2Pi)) ? 0.0 : a;
    // Less than a turn below zero, as every angle atan2 gives: the remainder is the angle itself.
    if (a < 0.0 && a > -k2Pi) return a + k2Pi;
    // fmod keeps the sign of a: −5π/2 leaves −π/2, and the added turn makes it 3π/2.
    double r = std::fmod(a, k2Pi);
    if (r < 0.0) r += k2Pi;
    return r;
}

// Compares each coordinate on its own, so points that differ diagonally by slightly more than the
// tolerance still count as the same.
bool Same(double x1, double y1, double x2, double y2)
{
    return std::fabs(x1 - x2) < g_zero && std::fabs(y1 - y2) < g_zero;
}

// Candidates of a line through two points with a circle, first ahead of the foot; -1 for a degenerate line.
int LineCircle(double x1, double y1, double x2, double y2, double cx, double cy, double r, double pts[4])
{
    const double t = g_zero;
    const double l2 = (y1 - y2) * (y1 - y2) + (x1 - x2) * (x1 - x2);
    // Coinciding end points give no direction, and the count is then 0.
    if (l2 == 0.0) return 0;
    const double dx = x2 - x1, dy = y2 - y1;
    // b is the line's length times the signed distance of the centre from it, so the sign of m
    // tells a miss, a touch and a cut apart without a division. For the line (0,0)–(10,0) and a
    // circle at (5,3) with radius 5, b = 30 and m = 2500 − 900 = 1600.
    const double b = (x1 - cx) * dy - (y1 - cy) * dx;
    const double m = r * r * l2 - b * b;
    if (m < -t) return 0;
    // The foot of the perpendicular from the centre, (5, 0) in that example.
    const double fx = cx + dy * b / l2, fy = cy - dx * b / l2;
    // Within the tolerance on both sides of zero the line counts as touching, and the foot is the
    // single point.
    if (t > m) {
        pts[0] = fx;
        pts[1] = fy;
        return 1;
    }
    // Half the chord as a fraction of the line's length: 40 / 100 = 0.4 puts the points at (9, 0)
    // and (1, 0), the first one in the direction of the second end point.
    const double k = std::sqrt(m) / l2;
    pts[0] = fx + k * dx;
    pts[1] = fy + k * dy;
    pts[2] = fx - k * dx;
    pts[3] = fy - k * dy;
    return 2;
}

int LineCircleOnSegment(double x1, double y1, double x2, double y2, double cx, double cy, double r, double out[4])
{
    double pts[4];
    const int n = LineCircle(x1, y1, x2, y2, cx, cy, r, pts);
    int kept = 0;
    for (int i = 0; i < n; ++i) {
        // Points kept move to the front, so when only the second candidate lies on the segment it
        // is returned as the first.
        if (VGetDistLine(x1, y1, x2, y2, pts[2 * i], pts[2 * i + 1]) < g_zero) {
            out[2 * kept] = pts[2 * i];
            out[2 * kept + 1] = pts[2 * i + 1];
            ++kept;
        }
    }
    return kept;
}

// Meeting point of the two carrier lines; false when parallel within the tolerance.
bool LineLine(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4, double* x,
              double* y)
{
    // o and the subtracted term are cross products that measure how far points 1 and 2 lie from
    // the other line, and t is the fraction of the way from 1 to 2. For (0,0)–(4,4) and
    // (0,4)–(4,0), o = −16 and den = −32, so t = 0.5 and the point is (2, 2).
    const double o = (x1 - x3) * (y3 - y4) - (y1 - y3) * (x3 - x4);
    const double den = o - ((x2 - x3) * (y3 - y4) - (y2 - y3) * (x3 - x4));
    // Written as a negated comparison so that a not-a-number determinant is refused too.
    if (!(g_zero < std::fabs(den))) return false;
    const double t = o / den;
    *x = x1 + t * (x2 - x1);
    *y = y1 + t * (y2 - y1);
    return std::isfinite(*x) && std::isfinite(*y);
}

// Crosses the carrier lines first and then asks for the point to lie within the tolerance of both
// segments, so segments that just touch at an end count. x and y may be written even when the
// result is false.
bool SegSeg(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4, double* x,
            double* y)
{
    if (!LineLine(x1, y1, x2, y2, x3, y3, x4, y4, x, y)) return false;
    return VGetDistLine(x1, y1, x2, y2, *x, *y) < g_zero && VGetDistLine(x3, y3, x4, y4, *x, *y) < g_zero;
}

int CircleCircle(double cx1, double cy1, double r1, double cx2, double cy2, double r2, double pts[4])
{
    const double t = g_zero;
    // Circles with the same centre or with a radius near zero have no crossing points here.
    if (Same(cx1, cy1, cx2, cy2) || std::fabs(r1) < t || std::fabs(r2) < t) return 0;
    // The circle with the greater radius argument is P; on a tie the second one.
    const bool firstIsP = r1 > r2;
    const double px = firstIsP ? cx1 : cx2, py = firstIsP ? cy1 : cy2;
    const double qx = firstIsP ? cx2 : cx1, qy = firstIsP ? cy2 : cy1;
    const double rp = std::fabs(firstIsP ? r1 : r2), rq = std::fabs(firstIsP ? r2 : r1);
    const double ddx = qx - px, ddy = qy - py;
    const double o = std::sqrt(ddx * ddx + ddy * ddy);
    // A touch within the tolerance counts even when the centres lie a little too far apart.
    if (t > std::fabs(rp + rq - o)) {
        // Outer touch: the point lies on the circle of Q, in the direction of P.
        const double a = N2pi(std::atan2(py - qy, px - qx));
        pts[0] = qx + rq * std::cos(a);
        pts[1] = qy + rq * std::sin(a);
        return 1;
    }
    if (o > rp + rq) return 0;
    if (rp - rq < o && o < rp + rq) {
        const double tt = ddx * ddx + ddy * ddy;
        // u is the fraction of the way from P to Q at which the common chord crosses, and v is
        // half the chord in units of the centre distance. With centres 8 apart and both radii 5, u
        // = 0.5 and v = 0.375, so the points lie 4 along and 3 to each side.
        const double u = (rp * rp - rq * rq + tt) / (2.0 * tt);
        double v2 = rp * rp / tt - u * u;
        // Close to a touch rounding can leave a small negative value, whose root would be
        // not-a-number.
        if (v2 < 0.0) v2 = 0.0;
        const double v = std::sqrt(v2);
        pts[0] = px + u * ddx + v * (-ddy);
        pts[1] = py + u * ddy + v * ddx;
        pts[2] = px + u * ddx - v * (-ddy);
        pts[3] = py + u * ddy - v * ddx;
        return 2;
    }
    // Inner touch: the smaller circle reaches the larger one from inside, on the far side of Q as
    // seen from P.
    if (t > rp - rq - o) {
        const double a = N2pi(std::atan2(qy - py, qx - px));
        pts[0] = qx + rq * std::cos(a);
        pts[1] = qy + rq * std::sin(a);
        return 1;
    }
    return 0;
}

} // namespace

// Returns a reference to the live tolerance, so a caller that keeps the reference sees later
// changes by VSetZero.
const double& VGetZero() { return g_zero; }
void VSetZero(const double& v) { g_zero = v; }
int VIsZero(const double& v) { return g_zero > std::fabs(v) ? 1 : 0; }
double VGetPi() { return kPi; }
double VGetPi(const double& k) { return k * kPi; }
// Because of the added term 0 gives 1e-15 and not 0; near 180 it is too small to change the
// double.
double VRadToDeg(const double& a) { return a * 180.0 / kPi + 1e-15; }
double VDegToRad(const double& a) { return a * kPi / 180.0 + 1e-15; }

double VGetAngle2Pi(const double& a) { return N2pi(a); }

double VGetAngle(const double& x1, const double& y1, const double& x2, const double& y2)
{
    return N2pi(std::atan2(y2 - y1, x2 - x1));
}

// The sweep from start to end in the given direction: from 350° to 10° it is 20° counterclockwise
// and 340° clockwise. Equal angles give 0, not a full turn.
double VGetInAngle(const double& start, const double& end, int ccw)
{
    return ccw ? N2pi(end - start) : N2pi(start - end);
}

double VGetInAngle(const double& x1, const double& y1, const double& x2, const double& y2, const double& cx,
                   const double& cy, int ccw)
{
    const double a1 = N2pi(std::atan2(y1 - cy, x1 - cx));
    const double a2 = N2pi(std::atan2(y2 - cy, x2 - cx));
    return ccw ? N2pi(a2 - a1) : N2pi(a1 - a2);
}

// The sweep of the arc that runs from point 1 to point 2 through point 3. When point 3 comes first
// going counterclockwise, that direction is taken, otherwise the clockwise one: with the points at
// 0°, 90° and 180° the result is 270°.
double VGetInAngle(const double& x1, const double& y1, const double& x2, const double& y2, const double& x3,
                   const double& y3)
{
    // An arc that ends where it starts but passes through another point is a whole circle.
    if (Same(x1, y1, x2, y2) && !Same(x3, y3, x1, y1)) return k2Pi;
    double cx, cy;
    // Points on one straight line have no centre, and the angle is then 0.
    if (!VGetCirCenter(x1, y1, x2, y2, x3, y3, &cx, &cy)) return 0.0;
    const double c = VGetInAngle(x1, y1, x2, y2, cx, cy, 1);
    const double t = VGetInAngle(x1, y1, x3, y3, cx, cy, 1);
    if (c >= t) return c;
    return VGetInAngle(x1, y1, x2, y2, cx, cy, 0);
}

// Measures both a and the far limit counterclockwise from one limit, so crossing zero needs no
// special case: from 350° to 10°, an angle of 0° has d = 10° and s = 20°. Both limits count as
// inside. For a clockwise range the limits change places.
int VIsInAngle(const double& start, const double& end, int ccw, const double& a)
{
    double d, s;
    if (ccw) {
        d = N2pi(a - start);
        s = N2pi(end - start);
    } else {
        d = N2pi(a - end);
        s = N2pi(start - end);
    }
    return (s >= d) ? 1 : 0;
}

double VGetDistSQ(const double& x1, const double& y1, const double& x2, const double& y2)
{
    return (y1 - y2) * (y1 - y2) + (x1 - x2) * (x1 - x2);
}

double VGetDist(const double& x1, const double& y1, const double& x2, const double& y2)
{
    return std::sqrt(VGetDistSQ(x1, y1, x2, y2));
}

// Distance to the segment, not to its endless line. p is how far along the segment the point
// projects: for (0,0)–(10,0) the point (4,3) is 3 away, while (13,4) projects past the end and is
// 5 away from it.
double VGetDistLine(const double& x1, const double& y1, const double& x2, const double& y2, const double& x,
                    const double& y)
{
    const double a = N2pi(std::atan2(y - y1, x - x1));
    const double b = N2pi(std::atan2(y2 - y1, x2 - x1));
    const double d = VGetDist(x1, y1, x, y);
    const double p = std::cos(a - b) * d;
    if (g_zero > p) return d;
    if (p > VGetDist(x1, y1, x2, y2)) return VGetDist(x2, y2, x, y);
    return std::fabs(std::sin(a - b) * d);
}

// The line counts as endless here, so the projection is not checked against the ends.
double VGetDistStraight(const double& x1, const double& y1, const double& x2, const double& y2, const double& x,
                        const double& y)
{
    const double a = N2pi(std::atan2(y - y1, x - x1));
    const double b = N2pi(std::atan2(y2 - y1, x2 - x1));
    return std::fabs(std::sin(a - b) * VGetDist(x1, y1, x, y));
}

int VIsCrossSS(const double& x1, const double& y1, const double& x2, const double& y2, const double& x3,
               const double& y3, const double& x4, const double& y4)
{
    double x, y;
    return LineLine(x1, y1, x2, y2, x3, y3, x4, y4, &x, &y) ? 1 : 0;
}

int VGetCrossSS(const double& x1, const double& y1, const double& x2, const double& y2, const double& x3,
                const double& y3, const double& x4, const double& y4, double* x, double* y)
{
    // Local results keep the caller's outputs unchanged when there is no crossing.
    double px, py;
    if (!LineLine(x1, y1, x2, y2, x3, y3, x4, y4, &px, &py)) return 0;
    Put(x, px);
    Put(y, py);
    return 1;
}

int VIsCrossLL(const double& x1, const double& y1, const double& x2, const double& y2, const double& x3,
               const double& y3, const double& x4, const double& y4)
{
    double x, y;
    return SegSeg(x1, y1, x2, y2, x3, y3, x4, y4, &x, &y) ? 1 : 0;
}

int VGetCrossLL(const double& x1, const double& y1, const double& x2, const double& y2, const double& x3,
                const double& y3, const double& x4, const double& y4, double* x, double* y)
{
    double px, py;
    if (!SegSeg(x1, y1, x2, y2, x3, y3, x4, y4, &px, &py)) return 0;
    Put(x, px);
    Put(y, py);
    return 1;
}

int VIsCrossSC(const double& x1, const double& y1, const double& x2, const double& y2, const double& cx,
               const double& cy, const double& r)
{
    double pts[4];
    return LineCircle(x1, y1, x2, y2, cx, cy, r, pts) > 0 ? 1 : 0;
}

// Returns the number of points and writes just as many pairs, so with one point xb and yb keep
// what they held.
int VGetCrossSC(const double& x1, const double& y1, const double& x2, const double& y2, const double& cx,
                const double& cy, const double& r, double* xa, double* ya, double* xb, double* yb)
{
    double pts[4];
    const int n = LineCircle(x1, y1, x2, y2, cx, cy, r, pts);
    if (n >= 1) {
        Put(xa, pts[0]);
        Put(ya, pts[1]);
    }
    if (n == 2) {
        Put(xb, pts[2]);
        Put(yb, pts[3]);
    }
    return n;
}

int VIsCrossLC(const double& x1, const double& y1, const double& x2, const double& y2, const double& cx,
               const double& cy, const double& r)
{
    double pts[4];
    return LineCircleOnSegment(x1, y1, x2, y2, cx, cy, r, pts) > 0 ? 1 : 0;
}

// With one point on the segment the first pair is filled, whichever candidate it was.
int VGetCrossLC(const double& x1, const double& y1, const double& x2, const double& y2, const double& cx,
                const double& cy, const double& r, double* xa, double* ya, double* xb, double* yb)
{
    double pts[4];
    const int n = LineCircleOnSegment(x1, y1, x2, y2, cx, cy, r, pts);
    if (n >= 1) {
        Put(xa, pts[0]);
        Put(ya, pts[1]);
    }
    if (n == 2) {
        Put(xb, pts[2]);
        Put(yb, pts[3]);
    }
    return n;
}

int VIsCrossCC(const double& cx1, const double& cy1, const double& r1, const double& cx2, const double& cy2,
               const double& r2)
{
    double pts[4];
    return CircleCircle(cx1, cy1, r1, cx2, cy2, r2, pts) > 0 ? 1 : 0;
}

int VGetCrossCC(const double& cx1, const double& cy1, const double& r1, const double& cx2, const double& cy2,
                const double& r2, double* xa, double* ya, double* xb, double* yb)
{
    double pts[4];
    const int n = CircleCircle(cx1, cy1, r1, cx2, cy2, r2, pts);
    if (n >= 1) {
        Put(xa, pts[0]);
        Put(ya, pts[1]);
    }
    if (n == 2) {
        Put(xb, pts[2]);
        Put(yb, pts[3]);
    }
    return n;
}

// Gives the foot only when it falls on the segment. dot / l2 is the fraction along it: for
// (0,0)–(10,0) and (4,3) that is 40 / 100, so the foot is (4, 0).
int VGetVert(const double& x1, const double& y1, const double& x2, const double& y2, const double& x, const double& y,
             double* fx, double* fy)
{
    const double dx = x2 - x1, dy = y2 - y1;
    const double dot = (x - x1) * dx + (y - y1) * dy;
    const double l2 = dx * dx + dy * dy;
    // With a positive tolerance this also refuses coinciding end points, where l2 would be a zero
    // divisor. A foot at the first end is refused, while one at the second end is accepted.
    if (g_zero > dot || dot > l2) return 0;
    Put(fx, x1 + dot / l2 * dx);
    Put(fy, y1 + dot / l2 * dy);
    return 1;
}

// The foot may lie outside the two points: for (0,0)–(10,0) and (13,4), k is 1.3 and the foot (13,
// 0).
void VGetVertS(const double& x1, const double& y1, const double& x2, const double& y2, const double& x, const double& y,
               double* fx, double* fy)
{
    const double dx = x2 - x1, dy = y2 - y1;
    const double dot = (x - x1) * dx + (y - y1) * dy;
    const double l2 = dx * dx + dy * dy;
    // A degenerate line has every point at its one point.
    const double k = l2 > 0.0 ? dot / l2 : 0.0;
    Put(fx, x1 + k * dx);
    Put(fy, y1 + k * dy);
}

// Where VGetVert refuses, this takes the nearer end point, so there is a result for each position
// of the point.
void VGetNear(const double& x1, const double& y1, const double& x2, const double& y2, const double& x, const double& y,
              double* nx, double* ny)
{
    const double dx = x2 - x1, dy = y2 - y1;
    const double dot = (x - x1) * dx + (y - y1) * dy;
    const double l2 = dx * dx + dy * dy;
    if (g_zero > dot) {
        Put(nx, x1);
        Put(ny, y1);
    } else if (dot > l2) {
        Put(nx, x2);
        Put(ny, y2);
    } else {
        Put(nx, x1 + dot / l2 * dx);
        Put(ny, y1 + dot / l2 * dy);
    }
}

void VMove(const double& x, const double& y, const double& dist, const double& angle, double* ox, double* oy)
{
    // Both results are computed before either is written, because the inputs are references and
    // the outputs may point to the same variables.
    const double px = x + dist * std::cos(angle);
    const double py = y + dist * std::sin(angle);
    Put(ox, px);
    Put(oy, py);
}

// Shifts both ends by the same vector, whose direction is that of the line plus turn. (0,0)–(10,0)
// with dist 2 and turn π/2 moves to (0,2)–(10,2).
void VMove(const double& x1, const double& y1, const double& x2, const double& y2, const double& dist,
           const double& turn, double* ox1, double* oy1, double* ox2, double* oy2)
{
    const double a = N2pi(std::atan2(y2 - y1, x2 - x1)) + turn;
    const double mx = dist * std::cos(a), my = dist * std::sin(a);
    const double p1x = x1 + mx, p1y = y1 + my, p2x = x2 + mx, p2y = y2 + my;
    Put(ox1, p1x);
    Put(oy1, p1y);
    Put(ox2, p2x);
    Put(oy2, p2y);
}

void VMoveC(const double& cx, const double& cy, const double& x, const double& y, const double& arc, double* ox,
            double* oy)
{
    const double r = VGetDist(cx, cy, x, y);
    if (r == 0.0) {
        // A point at the centre has nowhere to go.
        Put(ox, x);
        Put(oy, y);
        return;
    }
    // The factor comes down to arc / r, the angle that an arc of this length covers. With radius
    // 2, an arc of π turns the point by π/2; a negative arc goes the other way round.
    const double a = N2pi(std::atan2(y - cy, x - cx)) + k2Pi / (r * k2Pi) * arc;
    const double px = cx + r * std::cos(a), py = cy + r * std::sin(a);
    Put(ox, px);
    Put(oy, py);
}

int VJudgePos(const double& x1, const double& y1, const double& x2, const double& y2, const double& x, const double& y)
{
    // b is the length of the line times the distance of the point from it. With x to the right and
    // y up, the result is 1 on the right of the direction 1 to 2, −1 on the left and 0 within the
    // tolerance.
    const double b = (y2 - y1) * (x - x1) - (x2 - x1) * (y - y1);
    if (g_zero < b) return 1;
    if (b < -g_zero) return -1;
    return 0;
}

int VGetCirCenter(const double& x1, const double& y1, const double& x2, const double& y2, const double& x3,
                  const double& y3, double* cx, double* cy)
{
    const bool s12 = Same(x1, y1, x2, y2), s13 = Same(x1, y1, x3, y3), s23 = Same(x2, y2, x3, y3);
    double ox, oy;
    // Coinciding points leave fewer conditions: with two distinct points left the centre is their
    // midpoint, and with a single one it is that point.
    if (s12 && s13) {
        ox = x1;
        oy = y1;
    } else if (s12) {
        ox = (x1 + x3) / 2.0;
        oy = (y1 + y3) / 2.0;
    } else if (s13 || s23) {
        ox = (x1 + x2) / 2.0;
        oy = (y1 + y2) / 2.0;
    } else {
        // Solves for the centre relative to point 1. For (0,0), (4,0) and (0,2), m = 16, n = 4 and
        // den = −16, which gives (2, 1).
        const double a = x2 - x1, b = y2 - y1, c = x3 - x1, e = y3 - y1;
        const double m = a * a + b * b, n = c * c + e * e;
        const double den = 2.0 * (b * c - a * e);
        // A zero determinant means the points lie on one line; nearly straight ones can still
        // overflow and are caught below.
        if (den == 0.0) return 0;
        ox = x1 + (n * b - m * e) / den;
        oy = y1 + (m * c - n * a) / den;
        if (!std::isfinite(ox) || !std::isfinite(oy)) return 0;
    }
    Put(cx, ox);
    Put(cy, oy);
    return 1;
}

// A centre lies at distance r from both points, so the centres are the crossings of two circles of
// radius r around them.
int VGetCirCenter(const double& x1, const double& y1, const double& x2, const double& y2, const double& r, double* cx1,
                  double* cy1, double* cx2, double* cy2)
{
    return VGetCrossCC(x1, y1, r, x2, y2, r, cx1, cy1, cx2, cy2);
}

int VGetCirCenter(const double& x1, const double& y1, const double& x2, const double& y2, const double& r, int side,
                  double* cx, double* cy)
{
    double pts[4];
    const int n = CircleCircle(x1, y1, r, x2, y2, r, pts);
    if (n == 1) {
        Put(cx, pts[0]);
        Put(cy, pts[1]);
        return 1;
    }
    if (n == 2) {
        // The two candidates mirror each other across the line through the points, so judging the
        // first one is enough.
        const int s = VJudgePos(x1, y1, x2, y2, pts[0], pts[1]);
        int pick = 0;
        if (s != 0) {
            // A non-zero side with positive r asks for the centre where VJudgePos gives 1.
            // Changing either of them asks for the opposite one, and changing both leads back to
            // the same.
            const int wanted = ((side != 0) == (r > 0.0)) ? 1 : -1;
            pick = (s == wanted) ? 0 : 1;
        }
        Put(cx, pts[2 * pick]);
        Put(cy, pts[2 * pick + 1]);
        return 1;
    }
    // Accepts a radius slightly too short to reach. This compares half the distance, so it allows
    // twice the gap of the touch test: with tolerance 1e-6, points 10 apart and r = 4.9999993 find
    // no crossing but still give the midpoint.
    if (g_zero > std::fabs(VGetDist(x1, y1, x2, y2) / 2.0 - std::fabs(r))) {
        Put(cx, (x1 + x2) / 2.0);
        Put(cy, (y1 + y2) / 2.0);
        return 1;
    }
    return 0;
}
