/*
 * Answers three questions about an element, its bounding rectangle, its polyline and its length,
 * by looking up a handler in a table indexed by the element's kind. A handler casts to its
 * concrete class without a check, so the order of each table must follow VShapeID exactly. The
 * handlers lean on one another: composite elements and text decorations go back through the public
 * entry points for their parts, frames and items turn their box into a polyline, and text, frames
 * and items are measured along that polyline. Several handlers append to the polyline they are
 * given, so it has to start empty.
 */
#include "VGBounds.h"

#include "VArc.h"
#include "VBezier.h"
#include "VCircle.h"
#include "VClothoid.h"
#include "VEllipse.h"
#include "VFrame.h"
#include "VGBuff.h"
#include "VGDist.h"
#include "VGJoin.h"
#include "VGPieces.h"
#include "VGeom.h"
#include "VItem.h"
#include "VLine.h"
#include "VMatrix.h"
#include "VMix.h"
#include "VPoint.h"
#include "VPtBuff.h"
#include "VRectAng.h"
#include "VShapeKinds.h"
#include "VSpline.h"
#include "VString.h"

#include <algorithm>
#include <cmath>

namespace {

VRect CornersBox(const VPt (&pts)[4])
{
    VRect box(pts[0], pts[0]);
    for (const VPt& p : pts) box |= p;
    return box;
}

VRect CircleBox(const VPt& c, double r) { return VRect(c.x - r, c.y - r, c.x + r, c.y + r); }

// The ends alone miss the bulge, so each of the circle's four axis points widens the box when it
// lies on the arc. For a half circle of radius 10 from (10, 0) over (0, 10) to (-10, 0) the ends
// give y from 0 to 0; (0, 10) is on the arc and raises y2 to 10, while (0, -10) is not and y1
// stays 0.
VRect ArcBox(const VArc& a)
{
    const VPt c = a.GetCenter();
    const double r = a.GetR();
    if (a.IsCircle()) return CircleBox(c, r);
    VRect box(std::min(a.start.x, a.end.x), std::min(a.start.y, a.end.y), std::max(a.start.x, a.end.x),
              std::max(a.start.y, a.end.y));
    if (VIsZero(VGGetDist(&a, c.x - r, c.y))) box.x1 = c.x - r;
    if (VIsZero(VGGetDist(&a, c.x + r, c.y))) box.x2 = c.x + r;
    if (VIsZero(VGGetDist(&a, c.x, c.y - r))) box.y1 = c.y - r;
    if (VIsZero(VGGetDist(&a, c.x, c.y + r))) box.y2 = c.y + r;
    return box;
}

// The four corners of a rotated rectangle, starting at its first corner.
void RectAngPoly(const VPt& c1, const VPt& c2, double angle, VPoly* poly)
{
    // The turn about c1 brings the sides parallel to the axes, where the other two corners mix the
    // coordinates of c1 and q; ~m then turns all four back. With c1 at (0, 0) and c2 turned to
    // (10, 5) they are (0, 0), (10, 0), (10, 5) and (0, 5) before the way back.
    VMatrix m;
    m.Move(-c1.x, -c1.y);
    m.Turn(-angle);
    m.Move(c1.x, c1.y);
    VPt q = c2;
    m.ConvXY(&q.x, &q.y);
    VPoly p;
    p.AddPt(c1);
    p.AddPt(q.x, c1.y);
    p.AddPt(q);
    p.AddPt(c1.x, q.y);
    p.closed = 1;
    p.Matrix(~m);
    for (int i = 0; i < p.GetPtNum(); ++i) poly->AddPt(*p.Pt(i));
    poly->closed = 1;
}

int BoxOfPoints(const VPtBuff& pts, VRect* r) { return pts.GetRect(r); }

int PolyBox(const VPoly& p, VRect* r)
{
    VRect box;
    if (!p.PtBuff()->GetRect(&box)) return 0;
    // The vertices alone miss arcs that bulge past them. The loop includes the last vertex, whose
    // segment in a closed polyline leads back to the first.
    for (int k = 0; k < p.GetPtNum(); ++k) {
        VArc a;
        if (p.GetArc(k, &a)) box = box | ArcBox(a);
    }
    *r = box;
    return 1;
}

int PointBox(const VShape& e, VRect* rect)
{
    const VPt& p = static_cast<const VPoint&>(e).pt;
    *rect = VRect(p.x, p.y, p.x, p.y);
    return 1;
}

int LineBox(const VShape& e, VRect* rect)
{
    const auto& l = static_cast<const VLine&>(e);
    VRect r(l.start, l.end);
    r.Sort();
    *rect = r;
    return 1;
}

int CircleRowBox(const VShape& e, VRect* rect)
{
    const auto& c = static_cast<const VCircle&>(e);
    *rect = CircleBox(c.center, c.radius);
    return 1;
}

int Cir3PtBox(const VShape& e, VRect* rect)
{
    const VCircle c(static_cast<const VCir3Pt&>(e));
    *rect = CircleBox(c.center, c.radius);
    return 1;
}

int ArcRowBox(const VShape& e, VRect* rect)
{
    *rect = ArcBox(static_cast<const VArc&>(e));
    return 1;
}

int ArcAngBox(const VShape& e, VRect* rect)
{
    *rect = ArcBox(VArc(static_cast<const VArcAng&>(e)));
    return 1;
}

int RectBox(const VShape& e, VRect* rect)
{
    *rect = static_cast<const VRect&>(e);
    return 1;
}

int RectAngBox(const VShape& e, VRect* rect)
{
    const auto& r = static_cast<const VRectAng&>(e);
    VPoly p;
    RectAngPoly(r.corner1, r.corner2, r.angle, &p);
    return p.PtBuff()->GetRect(rect);
}

int PolyRowBox(const VShape& e, VRect* rect) { return PolyBox(static_cast<const VPoly&>(e), rect); }

int SplineBox(const VShape& e, VRect* rect)
{
    const auto& s = static_cast<const VSpline&>(e);
    VRect box;
    if (!s.PtBuff()->GetRect(&box)) return 0;
    for (int i = 0; i < s.GetPtNum(); ++i) {
        VRect d;
        if (s.DivPtBuff(i)->GetRect(&d)) box = box | d;
    }
    *rect = box;
    return 1;
}

// The points where a coordinate of a span turns: a cubic piece's derivative is a quadratic in t, a
// quadratic span's a line. Ends of the span included.
void SpanExtremes(const VPt* q, int k, VRect* box)
{
    VPt b[4];
    int m = 0;
    // Both forms end up as Bezier points in b. A three-point span starts and ends at the midpoints
    // of its two legs: x values 0, 10, 0 become 5, 10, 5.
    if (k == 4) {
        for (int i = 0; i < 4; ++i) b[i] = q[i];
        m = 4;
    } else {
        b[0] = (q[0] + q[1]) * 0.5, b[1] = q[1], b[2] = (q[1] + q[2]) * 0.5;
        m = 3;
    }
    const auto at = [&](double t) {
        const double u = 1 - t;
        return m == 4 ? b[0] * (u * u * u) + b[1] * (3 * t * u * u) + b[2] * (3 * t * t * u) + b[3] * (t * t * t)
                      : b[0] * (u * u) + b[1] * (2 * t * u) + b[2] * (t * t);
    };
    *box |= b[0];
    *box |= b[m - 1];
    for (int axis = 0; axis < 2; ++axis) {
        const auto c = [&](int i) { return axis ? b[i].y : b[i].x; };
        double roots[2];
        int n = 0;
        if (m == 4) {
            // The derivative divided by 3 is qa * t * t + qb * t + qc. For x values 0, 10, 10, 0
            // qa is 0, qb is -20 and qc is 10, so the curve turns at t = 0.5, where x is 7.5 and
            // not the 10 of the control points.
            const double qa = -c(0) + 3 * c(1) - 3 * c(2) + c(3), qb = 2 * (c(0) - 2 * c(1) + c(2)), qc = c(1) - c(0);
            // A qa that is tiny beside the other terms would be a divisor near zero, so the
            // equation is then solved as a line. When all three are zero the coordinate is
            // constant and there is no root.
            if (std::fabs(qa) > 1e-12 * (std::fabs(qb) + std::fabs(qc))) {
                const double d = qb * qb - 4 * qa * qc;
                if (d >= 0) {
                    roots[n++] = (-qb + std::sqrt(d)) / (2 * qa);
                    roots[n++] = (-qb - std::sqrt(d)) / (2 * qa);
                }
            } else if (qb != 0) {
                roots[n++] = -qc / qb;
            }
        } else {
            // With 5, 10, 5 den is -10 and t is (5 - 10) / -10 = 0.5, giving 7.5. den is 0 when
            // the coordinate changes evenly, and then it has no turning point.
            const double den = c(0) - 2 * c(1) + c(2);
            if (den != 0) roots[n++] = (c(0) - c(1)) / den;
        }
        // Roots at or beyond 0 and 1 are dropped: the ends are in the box already, and points
        // further out belong to no part of the span.
        for (int r = 0; r < n; ++r)
            if (roots[r] > 0 && roots[r] < 1) *box |= at(roots[r]);
    }
}

// The curve's own box: the turning points of its spans, and the division points, which also hold
// the lines beyond the spans. The control points between a span's ends lie off the curve, and a box
// of them would be up to a fifth of the diagonal too wide.
int BezierBox(const VShape& e, VRect* rect)
{
    const auto& b = static_cast<const VBezier&>(e);
    VRect box;
    bool found = b.DivPtBuff()->GetRect(&box) != 0;
    for (int s = 0; s < b.GetSpanNum(); ++s) {
        VPt q[4];
        const int k = b.GetSpan(s, q);
        // Without division points the first span seeds the box; a default rectangle is all zero
        // and would pull the origin into the bounds.
        if (!found && k) box = VRect(q[0].x, q[0].y, q[0].x, q[0].y), found = true;
        if (k) SpanExtremes(q, k, &box);
    }
    if (!found && !b.PtBuff()->GetRect(&box)) return 0;
    *rect = box;
    return 1;
}

// The circumscribed rotated rectangle: larger than a tilted curve, never smaller.
int EllipseBox(const VShape& e, VRect* rect)
{
    const auto& el = static_cast<const VEllipse&>(e);
    VPoly p;
    RectAngPoly(el.corner1, el.corner2, el.tilt, &p);
    return p.PtBuff()->GetRect(rect);
}

int EllipseArcBox(const VShape& e, VRect* rect)
{
    const auto& el = static_cast<const VEllipseArc&>(e);
    VPtBuff pts;
    el.GetPolyPitch(&pts, el.pitch);
    return BoxOfPoints(pts, rect);
}

int ClothoidBox(const VShape& e, VRect* rect)
{
    const auto& c = static_cast<const VClothoid&>(e);
    VPtBuff pts;
    c.GetPolyPitch(&pts, c.pitch);
    return BoxOfPoints(pts, rect);
}

// An empty text has no outline and so no bounds.
int StringBox(const VShape& e, VRect* rect)
{
    const auto& s = static_cast<const VString&>(e);
    VPt pts[4];
    if (!s.Get4Pt(pts)) return 0;
    VRect box = CornersBox(pts);
    // Decorations are elements of their own and may reach past the text's corners, so each is
    // measured through VShapeToVRect and joined in; those without bounds are skipped.
    if (s.prm.sou != VSTRSOU_NONE) {
        VGBuff sou;
        s.GetSou(&sou);
        for (int i = 0; i < sou.GetNum(); ++i) {
            VRect r;
            if (VShapeToVRect(sou.Get(i), &r)) box = box | r;
        }
    }
    *rect = box;
    return 1;
}

// The table hangs from (origin x + offset x, origin y - offset y).
int FrameBox(const VShape& e, VRect* rect)
{
    *rect = static_cast<const VFrame&>(e).GetOuterRect();
    return 1;
}

int ItemBox(const VShape& e, VRect* rect)
{
    const auto& it = static_cast<const VItem&>(e);
    VRect r(it.p1, it.p2);
    r.Sort();
    *rect = r;
    return 1;
}

int MixBox(const VShape& e, VRect* rect)
{
    const auto& m = static_cast<const VMix&>(e);
    bool any = false;
    VRect box;
    for (int i = 0; i < m.GetElmNum(); ++i) {
        VRect r;
        if (!VShapeToVRect(m.Elm(i), &r)) continue;
        // The first box found is taken as it is. Joining it to the default rectangle would stretch
        // bounds of 10 to 20 down to 0.
        box = any ? (box | r) : r;
        any = true;
    }
    if (any) *rect = box;
    return any ? 1 : 0;
}

// Indexed by VShapeID: the bounds of each kind.
constexpr int (*kBox[])(const VShape&, VRect*) = {
    nullptr,   PointBox,  LineBox,    CircleRowBox,  Cir3PtBox, ArcRowBox, ArcAngBox, RectBox, RectAngBox,  PolyRowBox,
    SplineBox, BezierBox, EllipseBox, EllipseArcBox, StringBox, FrameBox,  ItemBox,   MixBox,  ClothoidBox,
};

} // namespace

int VShapeToVRect(const VShape* elm, VRect* rect)
{
    if (!elm) return 0;
    const auto row = VShapeKindRow(kBox, elm);
    return row ? row(*elm, rect) : 0;
}

// An element without bounds gives the same zero rectangle as a point at the origin; callers that
// must tell them apart need the two-argument form.
VRect VShapeToVRect(const VShape* elm)
{
    VRect r;
    VShapeToVRect(elm, &r);
    return r;
}

namespace {

int PointPoly(const VShape& e, VPoly* poly)
{
    poly->AddPt(static_cast<const VPoint&>(e).pt);
    poly->closed = 0;
    return 1;
}

int LinePoly(const VShape& e, VPoly* poly)
{
    const auto& l = static_cast<const VLine&>(e);
    poly->AddPt(l.start);
    poly->AddPt(l.end);
    poly->closed = 0;
    return 1;
}

// Two vertices at the ends of the horizontal diameter and two half-way points make two half
// circles: centre (0, 0) and radius 5 give (5, 0) through (0, 5) to (-5, 0) and back through (0,
// -5).
int CirclePoly(const VCircle& c, VPoly* poly)
{
    const double cx = c.center.x, cy = c.center.y, r = c.radius;
    poly->closed = 1;
    // At radius zero both vertices and both half-way points would coincide, and three equal points
    // define no arc, so one vertex stands for the circle.
    if (VIsZero(r)) {
        poly->AddPt(c.center);
        return 1;
    }
    const int a = poly->AddPt(cx + r, cy);
    const int b = poly->AddPt(cx - r, cy);
    poly->SetHalf(a, VPt{cx, cy + r});
    poly->SetHalf(b, VPt{cx, cy - r});
    return 1;
}

int CircleRowPoly(const VShape& e, VPoly* poly) { return CirclePoly(static_cast<const VCircle&>(e), poly); }
int Cir3PtPoly(const VShape& e, VPoly* poly) { return CirclePoly(VCircle(static_cast<const VCir3Pt&>(e)), poly); }

// The half-way point is stored with the vertex that begins the segment, so the polyline keeps a
// true arc and not chords.
int ArcPoly(const VArc& a, VPoly* poly)
{
    const int s = poly->AddPt(a.start);
    poly->AddPt(a.end);
    poly->SetHalf(s, a.mid);
    poly->closed = 0;
    return 1;
}

int ArcRowPoly(const VShape& e, VPoly* poly) { return ArcPoly(static_cast<const VArc&>(e), poly); }
int ArcAngPoly(const VShape& e, VPoly* poly) { return ArcPoly(VArc(static_cast<const VArcAng&>(e)), poly); }

int RectPoly(const VShape& e, VPoly* poly)
{
    const auto& r = static_cast<const VRect&>(e);
    poly->AddPt(r.GetLeft(), r.GetBottom());
    poly->AddPt(r.GetRight(), r.GetBottom());
    poly->AddPt(r.GetRight(), r.GetTop());
    poly->AddPt(r.GetLeft(), r.GetTop());
    poly->closed = 1;
    return 1;
}

int RectAngRowPoly(const VShape& e, VPoly* poly)
{
    const auto& r = static_cast<const VRectAng&>(e);
    RectAngPoly(r.corner1, r.corner2, r.angle, poly);
    return 1;
}

int PolyRowPoly(const VShape& e, VPoly* poly)
{
    const auto& p = static_cast<const VPoly&>(e);
    if (p.GetPtNum() == 0) return 0;
    *poly = p;
    return 1;
}

int SplinePoly(const VShape& e, VPoly* poly)
{
    const auto& s = static_cast<const VSpline&>(e);
    if (s.GetPtNum() == 0) return 0;
    for (int i = 0; i < s.GetPtNum(); ++i) {
        poly->AddPt(*s.Pt(i));
        const VPtBuff* d = s.DivPtBuff(i);
        for (int k = 0; k < d->GetNum(); ++k) poly->AddPt(*d->Get(k));
    }
    poly->closed = s.closed;
    return 1;
}

int BezierPoly(const VShape& e, VPoly* poly)
{
    const auto& b = static_cast<const VBezier&>(e);
    if (b.GetPtNum() == 0) return 0;
    // Division points trace the curve; the control points, which can lie off it, stand in only
    // when there are none.
    const VPtBuff* src = b.DivPtBuff()->GetNum() > 0 ? b.DivPtBuff() : b.PtBuff();
    for (int i = 0; i < src->GetNum(); ++i) poly->AddPt(*src->Get(i));
    poly->closed = b.closed;
    return 1;
}

// Ellipses, elliptic arcs and clothoids as the chords of their own pitch.
template <class T> int PitchPoly(const VShape& e, VPoly* poly)
{
    const auto& c = static_cast<const T&>(e);
    return c.GetPolyPitch(poly, c.pitch);
}

int BoxPoly(const VShape& e, VPoly* poly)
{
    VRect r;
    if (!VShapeToVRect(&e, &r)) return 0;
    // VRect is itself an element, so this call finds RectPoly in the table and goes no deeper.
    return VShapeToVPoly(&r, poly);
}

int StringPoly(const VShape& e, VPoly* poly)
{
    VPt pts[4];
    if (!static_cast<const VString&>(e).Get4Pt(pts)) return 0;
    poly->Clear();
    for (const VPt& p : pts) poly->AddPt(p);
    poly->closed = 1;
    return 1;
}

int MixPoly(const VShape& e, VPoly* poly)
{
    const auto& m = static_cast<const VMix&>(e);
    poly->Clear();
    poly->closed = 1;
    for (int i = 0; i < m.GetElmNum(); ++i) VGPolyPlusVShape(poly, m.Elm(i));
    const BYTE* last = m.Mode(m.GetElmNum() - 1);
    const int n = poly->GetPtNum();
    // A closed polyline already joins its last vertex to the first, so a repeated start would add
    // a side of zero length: A, B, C, D, A becomes A, B, C, D.
    if (last && (*last & 0x02) && n >= 2 && *poly->Pt(n - 1) == *poly->Pt(0)) poly->DelPt(n - 1);
    return poly->GetPtNum() > 0 ? 1 : 0;
}

// Indexed by VShapeID: the polyline each kind is taken as.
constexpr int (*kPoly[])(const VShape&, VPoly*) = {
    nullptr,
    PointPoly,
    LinePoly,
    CircleRowPoly,
    Cir3PtPoly,
    ArcRowPoly,
    ArcAngPoly,
    RectPoly,
    RectAngRowPoly,
    PolyRowPoly,
    SplinePoly,
    BezierPoly,
    PitchPoly<VEllipse>,
    PitchPoly<VEllipseArc>,
    StringPoly,
    BoxPoly,
    BoxPoly,
    MixPoly,
    PitchPoly<VClothoid>,
};

} // namespace

int VShapeToVPoly(const VShape* elm, VPoly* poly)
{
    const auto row = VShapeKindRow(kPoly, elm);
    return row ? row(*elm, poly) : 0;
}

VPoly VShapeToVPoly(const VShape* elm)
{
    VPoly p;
    VShapeToVPoly(elm, &p);
    return p;
}

namespace {

double ArcLength(const VArc& a)
{
    // On a full circle the start and end coincide and the angle between them says nothing, so 2 pi
    // is used directly. Otherwise the middle point tells which way round the arc goes. Half a
    // circle of radius 10 sweeps pi and measures about 31.4.
    const double sweep =
        a.IsCircle() ? VGetPi(2.0) : VGetInAngle(a.start.x, a.start.y, a.end.x, a.end.y, a.mid.x, a.mid.y);
    return a.GetR() * sweep;
}

double PolyLength(const VPoly& p)
{
    const int n = p.GetPtNum();
    if (n < 2) return 0.0;
    double sum = 0.0;
    // A closed polyline has one segment more, from the last vertex back to the first through the
    // modulo: a square of side 10 measures 40 closed and 30 open.
    const int segs = p.closed ? n : n - 1;
    for (int i = 0; i < segs; ++i) {
        VArc a;
        if (p.GetArc(i, &a)) {
            sum += ArcLength(a);
            continue;
        }
        const VPt* s = p.Pt(i);
        const VPt* e = p.Pt((i + 1) % n);
        if (s && e) sum += VGetDist(s->x, s->y, e->x, e->y);
    }
    return sum;
}

double RunLength(const VPtBuff& b, bool closing)
{
    const int n = b.GetNum();
    if (n < 2) return 0.0;
    double sum = 0.0;
    const int segs = closing ? n : n - 1;
    for (int i = 0; i < segs; ++i) {
        const VPt* s = b.Get(i);
        const VPt* e = b.Get((i + 1) % n);
        if (s && e) sum += VGetDist(s->x, s->y, e->x, e->y);
    }
    return sum;
}

double SplineLength(const VSpline& s)
{
    const int n = s.GetPtNum();
    if (n < 2) return 0.0;
    double sum = 0.0;
    const int spans = s.closed ? n : n - 1;
    for (int i = 0; i < spans; ++i) {
        // Each span is walked from its vertex over its division points to the next vertex; without
        // division points only the straight chord is counted.
        VPt prev = *s.Pt(i);
        const VPtBuff* d = s.DivPtBuff(i);
        for (int k = 0; k < d->GetNum(); ++k) {
            const VPt& q = *d->Get(k);
            sum += VGetDist(prev.x, prev.y, q.x, q.y);
            prev = q;
        }
        const VPt& e = *s.Pt((i + 1) % n);
        sum += VGetDist(prev.x, prev.y, e.x, e.y);
    }
    return sum;
}

double NoLength(const VShape&) { return 0.0; }

double LineLength(const VShape& e)
{
    const auto& l = static_cast<const VLine&>(e);
    return VGetDist(l.start.x, l.start.y, l.end.x, l.end.y);
}

double CircleLength(const VShape& e) { return VGetPi(2.0) * static_cast<const VCircle&>(e).radius; }
double Cir3PtLength(const VShape& e) { return VGetPi(2.0) * static_cast<const VCir3Pt&>(e).GetR(); }
double ArcRowLength(const VShape& e) { return ArcLength(static_cast<const VArc&>(e)); }
double ArcAngLength(const VShape& e) { return ArcLength(VArc(static_cast<const VArcAng&>(e))); }

double RectLength(const VShape& e)
{
    const auto& r = static_cast<const VRect&>(e);
    return 2.0 * std::fabs(r.x2 - r.x1) + 2.0 * std::fabs(r.y2 - r.y1);
}

double RectAngLength(const VShape& e)
{
    const auto& r = static_cast<const VRectAng&>(e);
    return 2.0 * r.GetDx() + 2.0 * r.GetDy();
}

double PolyRowLength(const VShape& e) { return PolyLength(static_cast<const VPoly&>(e)); }
double SplineRowLength(const VShape& e) { return SplineLength(static_cast<const VSpline&>(e)); }

double BezierLength(const VShape& e)
{
    const auto& b = static_cast<const VBezier&>(e);
    if (b.DivPtBuff()->GetNum() > 0) return RunLength(*b.DivPtBuff(), false);
    return RunLength(*b.PtBuff(), b.closed != 0);
}

double EllipseLength(const VShape& e)
{
    const auto& el = static_cast<const VEllipse&>(e);
    const double r1 = el.GetR1(), r2 = el.GetR2();
    if (VIsZero(r1) || VIsZero(r2)) return 0.0;
    // An approximation from the mean of the squared radii, exact for a circle. Radii 10 and 5 give
    // about 49.67, where the true perimeter is about 48.44.
    return VGetPi(2.0) * std::sqrt((r1 * r1 + r2 * r2) / 2.0);
}

double EllipseArcLength(const VShape& e)
{
    const auto& el = static_cast<const VEllipseArc&>(e);
    VPoly p;
    el.GetPolyPitch(&p, el.pitch);
    return PolyLength(p);
}

// Serves text, frames and items, whose polyline is a closed outline of four corners, so the result
// is the perimeter of that outline.
double OutlineLength(const VShape& e)
{
    VPoly p;
    if (!VShapeToVPoly(&e, &p)) return 0.0;
    return PolyLength(p);
}

double ClothoidLength(const VShape& e) { return static_cast<const VClothoid&>(e).GetL(); }

// Runs of joined members measure as one polyline each; other members by themselves.
double MixLength(const VShape& e)
{
    double sum = 0.0;
    VGForMixParts(static_cast<const VMix&>(e), [&sum](const VShape* part) {
        sum += VGGetLength(part);
        return false;
    });
    return sum;
}

// Indexed by VShapeID: the length of each kind.
constexpr double (*kLength[])(const VShape&) = {
    NoLength,      NoLength,      LineLength,    CircleLength,    Cir3PtLength,   ArcRowLength,  ArcAngLength,
    RectLength,    RectAngLength, PolyRowLength, SplineRowLength, BezierLength,   EllipseLength, EllipseArcLength,
    OutlineLength, OutlineLength, OutlineLength, MixLength,       ClothoidLength,
};

} // namespace

double VGGetLength(const VShape* elm) { return elm ? VShapeKindRow(kLength, elm, NoLength)(*elm) : 0.0; }

int VStringBoundsAt(const VString& s, const VPt& p1, const VPt& p2, VRect* rect)
{
    if (!rect || s.prm.sou != VSTRSOU_NONE) return -1;
    VPt pts[4];
    const int ok = VStringGet4PtAt(s, p1, p2, pts);
    // 0 and -1 pass through unchanged, so the caller can tell a text without an outline from one
    // that needs the moved copy; *rect is untouched in both cases.
    if (ok <= 0) return ok;
    *rect = CornersBox(pts);
    return 1;
}
