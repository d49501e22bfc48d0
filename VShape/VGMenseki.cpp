/*
 * Computes areas of closed shapes and arc segments, converts between VRect and RECT, and tells
 * which element kinds can take a fill. Arcs reduce to SegmentArea; polylines and point buffers
 * share PolygonArea, whose sign depends on the direction of the run, and the polyline form then
 * corrects that sum arc by arc. The fill test looks the element's kind up in kFace, whose rows
 * must stay in VShapeID order.
 */
#include "VGMenseki.h"

#include "VArc.h"
#include "VBezier.h"
#include "VCircle.h"
#include "VGPieces.h"
#include "VGeom.h"
#include "VRect.h"
#include "VRectAng.h"
#include "VShapeKinds.h"
#include "VString.h"

#include <climits>
#include <cmath>

namespace {

// t is the arc's angle at its centre in radians: the sector r * r * t / 2 less the triangle on the
// chord. Radius 2 with t = pi gives half a disc, about 6.28; past pi the sine is negative and the
// triangle is added.
double SegmentArea(double r, double t) { return r * r * (t - std::sin(t)) / 2.0; }

double ArcArea(const VPt& s, const VPt& m, const VPt& e)
{
    VPt c;
    // Points that give no circle, such as three in a line, have no segment and count as 0.
    if (!VGetCirCenter(s.x, s.y, e.x, e.y, m.x, m.y, &c.x, &c.y)) return 0.0;
    const double t = VGetInAngle(s.x, s.y, e.x, e.y, m.x, m.y);
    return SegmentArea(VGetDist(c.x, c.y, s.x, s.y), t);
}

template <typename Get> double PolygonArea(int n, Get pt)
{
    if (n < 3) return 0.0;
    double sum = 0.0;
    // Both neighbours wrap round the ends, so the first point need not be repeated. The unit
    // square (0,0), (1,0), (1,1), (0,1) sums to -2 and gives -1.
    for (int i = 0; i < n; ++i) sum += pt(i).y * (pt((i + 1) % n).x - pt((i + n - 1) % n).x);
    return 0.5 * sum;
}

// The nearest int, halves away from zero, held within the int range.
LONG Nearest(double v)
{
    // NaN does not equal itself and becomes 0. The bounds are tested on the double because
    // converting an out-of-range one to an integer is undefined.
    if (!(v == v)) return 0;
    const double r = v > 0.0 ? v + 0.5 : v - 0.5;
    if (r >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (r <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<LONG>(r);
}

} // namespace

double VGMenseki(const VRect& r) { return std::fabs(r.x2 - r.x1) * std::fabs(r.y2 - r.y1); }
double VGMenseki(const VRectAng& r) { return r.GetDx() * r.GetDy(); }
double VGMenseki(const VCircle& c) { return VGetPi() * c.radius * c.radius; }

double VGMenseki(const VCir3Pt& c)
{
    VPt m;
    double r;
    return VGCir3Circle(c, &m, &r) ? VGetPi() * r * r : 0.0;
}

double VGMenseki(const VArc& a) { return ArcArea(a.start, a.mid, a.end); }

double VGMenseki(const VArcAng& a)
{
    const VPt s{a.center.x + a.radius * std::cos(a.sa), a.center.y + a.radius * std::sin(a.sa)};
    const VPt e{a.center.x + a.radius * std::cos(a.ea), a.center.y + a.radius * std::sin(a.ea)};
    const double t = VGetInAngle(s.x, s.y, e.x, e.y, a.center.x, a.center.y, a.ccw ? 1 : 0);
    return SegmentArea(a.radius, t);
}

double VGMenseki(const VPoly& p, int chordsOnly)
{
    const int n = p.GetPtNum();
    double area = PolygonArea(n, [&](int i) { return *p.Pt(i); });
    if (chordsOnly || !p.IsRPoly()) return area;
    // A segment counts by the side of its chord it bulges to, whichever way the outline runs:
    // weighing it by the run's direction as well would take an outward arc off a clockwise outline.
    const int o = 1;
    for (int i = 0; i < n; ++i) {
        const VPt* m = p.Half(i);
        if (!m) continue;
        const VPt& s = *p.Pt(i);
        const VPt& e = *p.Pt((i + 1) % n);
        const double seg = ArcArea(s, *m, e);
        if (VJudgePos(s.x, s.y, e.x, e.y, m->x, m->y) == o)
            area -= seg;
        else
            area += seg;
    }
    return area;
}

double VGMenseki(const VPtBuff* pts)
{
    if (!pts) return 0.0;
    return PolygonArea(pts->GetNum(), [&](int i) { return *pts->Get(i); });
}

void RECTToVRect(const RECT& r, VRect* out)
{
    out->x1 = r.left;
    out->y1 = r.bottom;
    out->x2 = r.right;
    out->y2 = r.top;
}

VRect RECTToVRect(const RECT& r)
{
    VRect v;
    RECTToVRect(r, &v);
    return v;
}

void VRectToRECT(const VRect& r, RECT* out)
{
    // fmin and fmax order the corners whichever way r stores them: x1 = 7.5, x2 = 2 gives left 2
    // and right 8.
    out->left = Nearest(std::fmin(r.x1, r.x2));
    out->top = Nearest(std::fmax(r.y1, r.y2));
    out->right = Nearest(std::fmax(r.x1, r.x2));
    out->bottom = Nearest(std::fmin(r.y1, r.y2));
}

RECT VRectToRECT(const VRect& r)
{
    RECT out;
    VRectToRECT(r, &out);
    return out;
}

namespace {

int NoFace(const VShape&) { return 0; }
int Face(const VShape&) { return 1; }
// The cast holds because kFace names T in the row of that same kind.
template <class T> int ClosedFace(const VShape& e) { return static_cast<const T&>(e).closed ? 1 : 0; }

// A text is a face when it has a frame drawn round it.
int StringFace(const VShape& e)
{
    const int sou = static_cast<const VString&>(e).prm.sou;
    return sou == 1 || sou == 2 ? 1 : 0;
}

// Indexed by VShapeID: the kinds that enclose a face.
constexpr int (*kFace[])(const VShape&) = {
    NoFace,
    Face,
    NoFace,
    Face,
    Face,
    NoFace,
    NoFace,
    Face,
    Face,
    ClosedFace<VPoly>,
    ClosedFace<VSpline>,
    ClosedFace<VBezier>,
    Face,
    NoFace,
    StringFace,
    NoFace,
    NoFace,
    NoFace,
    NoFace,
};

} // namespace

int VGIsVShapeFace(const VShape* elm) { return elm ? VShapeKindRow(kFace, elm, NoFace)(*elm) : 0; }
