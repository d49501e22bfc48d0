/*
 * Measures from a point to a segment or an element, giving the distance, the perpendicular foot or
 * the nearest point. The three element questions share one search: a Best holds the question, the
 * point and the best answer so far, Search picks a row by the element's kind, and the row breaks
 * the element into points, segments, arcs and circles that make offers to Best. The public
 * functions then read the result or report that nothing was found. The angle and distance helpers
 * for point pairs and the rounding to device coordinates stand apart from that search.
 */
#include "VGDist.h"

#include "VArc.h"
#include "VBezier.h"
#include "VCircle.h"
#include "VClothoid.h"
#include "VEllipse.h"
#include "VGBounds.h"
#include "VGInside.h"
#include "VGPieces.h"
#include "VGeom.h"
#include "VLine.h"
#include "VPoint.h"
#include "VPoly.h"
#include "VPtBuff.h"
#include "VShapeKinds.h"
#include "VSpline.h"

#include <cmath>
#include <limits>
#include <vector>

double VGGetAngle(const VPt& a, const VPt& b) { return VGetAngle(a.x, a.y, b.x, b.y); }
double VGGetAngle(const VPt& a, const double& x, const double& y) { return VGetAngle(a.x, a.y, x, y); }
double VGGetInAngle(const VPt& start, const VPt& end, const VPt& mid)
{
    return VGetInAngle(start.x, start.y, end.x, end.y, mid.x, mid.y);
}
double VGGetInAngle(const VPt& p1, const VPt& p2, const VPt& center, int ccw)
{
    return VGetInAngle(p1.x, p1.y, p2.x, p2.y, center.x, center.y, ccw);
}
double VGGetDist(const VPt& a, const VPt& b) { return VGetDist(a.x, a.y, b.x, b.y); }
double VGGetDist(const VPt& a, const double& x, const double& y) { return VGetDist(a.x, a.y, x, y); }
double VGGetDistSQ(const VPt& a, const VPt& b) { return VGetDistSQ(a.x, a.y, b.x, b.y); }
double VGGetDistSQ(const VPt& a, const double& x, const double& y) { return VGetDistSQ(a.x, a.y, x, y); }

double VGDClampDevice(double v)
{
    // Comparisons with not-a-number are false, so without this test it would slip past both limits
    // and be returned.
    if (std::isnan(v)) return 0.0;
    if (v > VGD_DEVICE_LIMIT) return VGD_DEVICE_LIMIT;
    if (v < -VGD_DEVICE_LIMIT) return -VGD_DEVICE_LIMIT;
    return v;
}

int VGDtoI(const double& v)
{
    const double c = VGDClampDevice(v);
    // The cast drops the fraction, so adding half with the value's sign rounds 2.5 to 3 and -2.5
    // to -3; zero takes the second branch, and -0.5 still becomes 0.
    return c > 0.0 ? static_cast<int>(c + 0.5) : static_cast<int>(c - 0.5);
}

namespace {

const double kInf = std::numeric_limits<double>::infinity();

void Put(double* fx, double* fy, const VPt& p)
{
    if (fx) *fx = p.x;
    if (fy) *fy = p.y;
}

// The foot on the line through a and b; 1 when it falls within the segment.
int SegFoot(const VPt& a, const VPt& b, const VPt& p, VPt* foot)
{
    // A segment without length would make l2 zero and spoil the division below, so its single
    // point is the foot.
    if (a == b) {
        *foot = a;
        return 1;
    }
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double l2 = dx * dx + dy * dy;
    // t is the projection scaled by the squared length, so it is compared with l2 and not with 1.
    // For a (0,0), b (10,0) and p (12,4), t is 120 and l2 is 100: the foot (12,0) is written and
    // the answer is 0.
    const double t = (p.x - a.x) * dx + (p.y - a.y) * dy;
    *foot = VPt{a.x + dx * t / l2, a.y + dy * t / l2};
    return (t < VGetZero() || t > l2) ? 0 : 1;
}

VPt SegNear(const VPt& a, const VPt& b, const VPt& p)
{
    if (a == b) return a;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double l2 = dx * dx + dy * dy;
    const double t = (p.x - a.x) * dx + (p.y - a.y) * dy;
    // Beyond either end the end itself is nearest: the point (12,4) against the segment (0,0) to
    // (10,0) gives (10,0).
    if (t < VGetZero()) return a;
    if (t > l2) return b;
    return VPt{a.x + dx * t / l2, a.y + dy * t / l2};
}

double SegDist(const VPt& a, const VPt& b, const VPt& p) { return VGetDistLine(a.x, a.y, b.x, b.y, p.x, p.y); }

// What a search asks for: the distance, the foot, or the nearest point.
enum class Ask { Dist, Vert, Near };

// The best answer so far over the pieces of an element.
struct Best {
    // The question decides the unit of value, so the rules use Offer for distances and OfferPoint
    // for the other two questions.
    Ask ask;
    VPt p;
    double value = kInf; // distance, or squared distance of the kept point
    VPt point;
    bool found = false;

    // A distance of zero cannot be beaten, so walks over pieces stop there.
    bool Done() const { return found && VIsZero(value); }
    void Offer(double d)
    {
        if (d < value || !found) {
            value = d;
            found = true;
        }
    }
    void OfferPoint(const VPt& q)
    {
        const double d2 = VGetDistSQ(p.x, p.y, q.x, q.y);
        // Strictly less, so on equal distances the piece offered earlier keeps its point.
        if (!found || d2 < value) {
            value = d2;
            point = q;
            found = true;
        }
    }
};

// The circle rule: distance to the circle, the point of the circle towards p.
void CircleRule(Best& best, const VPt& c, double r)
{
    if (best.ask == Ask::Dist) {
        // The absolute value serves points inside and outside alike: with r = 5, a point 2 from
        // the centre and one 8 from it are both 3 away.
        best.Offer(std::fabs(VGetDist(best.p.x, best.p.y, c.x, c.y) - r));
        return;
    }
    if (VIsZero(r)) {
        best.OfferPoint(c);
        return;
    }
    const double a = VGetAngle(c.x, c.y, best.p.x, best.p.y);
    best.OfferPoint(VPt{c.x + r * std::cos(a), c.y + r * std::sin(a)});
}

// An arc piece given by its circle, its end angles and its turning direction.
void ArcRule(Best& best, const VPt& c, double r, double sa, double ea, int ccw, bool full, const VPt& s, const VPt& e)
{
    if (full) {
        CircleRule(best, c, r);
        return;
    }
    if (best.ask != Ask::Dist && VIsZero(r)) {
        best.OfferPoint(c);
        return;
    }
    // Seen from the centre, p lies either within the arc's sweep, where the arc behaves like its
    // full circle, or outside it, where the switch below decides by the ends.
    const double a = VGetAngle(c.x, c.y, best.p.x, best.p.y);
    if (VIsInAngle(sa, ea, ccw, a)) {
        CircleRule(best, c, r);
        return;
    }
    switch (best.ask) {
    case Ask::Dist:
        best.Offer(std::fmin(VGetDist(best.p.x, best.p.y, s.x, s.y), VGetDist(best.p.x, best.p.y, e.x, e.y)));
        return;
    // No offer is made, so an arc on its own leaves found false and the caller gets 0.
    case Ask::Vert: return;
    case Ask::Near:
        // On equal distances the end wins.
        best.OfferPoint(VGetDistSQ(best.p.x, best.p.y, s.x, s.y) < VGetDistSQ(best.p.x, best.p.y, e.x, e.y) ? s : e);
        return;
    }
}

void ArcPiece(Best& best, const VArc& arc)
{
    const VPt c = arc.GetCenter();
    ArcRule(best, c, arc.GetR(), arc.GetSAngle(), arc.GetEAngle(), arc.IsTurnLeft(), arc.IsCircle() != 0, arc.start,
            arc.end);
}

void SegPiece(Best& best, const VPt& a, const VPt& b)
{
    switch (best.ask) {
    case Ask::Dist: best.Offer(SegDist(a, b, best.p)); return;
    case Ask::Vert: {
        VPt f;
        // A foot beyond the ends is not on the element and is not offered.
        if (SegFoot(a, b, best.p, &f)) best.OfferPoint(f);
        return;
    }
    case Ask::Near: best.OfferPoint(SegNear(a, b, best.p)); return;
    }
}

void OnePoint(Best& best, const VPt& v)
{
    if (best.ask == Ask::Dist)
        best.Offer(VGetDist(best.p.x, best.p.y, v.x, v.y));
    else
        best.OfferPoint(v);
}

void PolySearch(Best& best, const VPoly& poly)
{
    const int n = poly.GetPtNum();
    if (n == 0) return;
    if (n == 1) {
        if (const VPt* v = poly.Pt(0)) OnePoint(best, *v);
        return;
    }
    // A closed outline has one more segment, from the last vertex back to the first: four vertices
    // give 4 segments closed and 3 open.
    const int segs = poly.closed ? n : n - 1;
    for (int i = 0; i < segs && !best.Done(); ++i) {
        VArc a;
        if (poly.GetArc(i, &a)) {
            ArcPiece(best, a);
            continue;
        }
        VLine l;
        if (poly.GetLine(i, &l)) SegPiece(best, l.start, l.end);
    }
}

// A walk of straight pieces from point to point.
void PathSearch(Best& best, const std::vector<VPt>& path)
{
    for (size_t i = 1; i < path.size() && !best.Done(); ++i) SegPiece(best, path[i - 1], path[i]);
}

void SplineSearch(Best& best, const VSpline& s)
{
    const int n = s.GetPtNum();
    if (n == 0) return;
    if (n == 1) {
        OnePoint(best, *s.Pt(0));
        return;
    }
    // The path puts the division points between their control points, so the curve is searched as
    // the straight pieces it is divided into; the modulo brings a closed spline back to point 0.
    std::vector<VPt> path{*s.Pt(0)};
    const int spans = s.closed ? n : n - 1;
    for (int i = 0; i < spans; ++i) {
        const VPtBuff* d = s.DivPtBuff(i);
        for (int k = 0; k < d->GetNum(); ++k) path.push_back(*d->Get(k));
        path.push_back(*s.Pt((i + 1) % n));
    }
    PathSearch(best, path);
}

void BezierSearch(Best& best, const VBezier& b)
{
    const int n = b.GetPtNum();
    if (n == 0) return;
    if (n == 1) {
        OnePoint(best, *b.Pt(0));
        return;
    }
    std::vector<VPt> path;
    const VPtBuff* d = b.DivPtBuff();
    // Fewer than two division points make no piece, so the control points stand in, with the first
    // repeated to close them.
    if (d->GetNum() >= 2) {
        for (int k = 0; k < d->GetNum(); ++k) path.push_back(*d->Get(k));
    } else {
        for (int i = 0; i < n; ++i) path.push_back(*b.Pt(i));
        if (b.closed) path.push_back(*b.Pt(0));
    }
    PathSearch(best, path);
}

void OutlineSearch(Best& best, const VShape* elm)
{
    VPoly p;
    if (VShapeToVPoly(elm, &p)) PolySearch(best, p);
}

void Search(Best& best, const VShape* elm);

// The rows cast without checking, which holds because the table is indexed by the element's own
// ID.
void PointRow(Best& best, const VShape& e) { OnePoint(best, static_cast<const VPoint&>(e).pt); }
void LineRow(Best& best, const VShape& e)
{
    const auto& l = static_cast<const VLine&>(e);
    SegPiece(best, l.start, l.end);
}
void CircleRow(Best& best, const VShape& e)
{
    const auto& c = static_cast<const VCircle&>(e);
    CircleRule(best, c.center, c.radius);
}
void Cir3PtRow(Best& best, const VShape& e)
{
    const auto& c = static_cast<const VCir3Pt&>(e);
    CircleRule(best, c.GetCenter(), c.GetR());
}
void ArcRow(Best& best, const VShape& e) { ArcPiece(best, static_cast<const VArc&>(e)); }
void ArcAngRow(Best& best, const VShape& e)
{
    const auto& a = static_cast<const VArcAng&>(e);
    ArcRule(best, a.center, a.radius, a.sa, a.ea, a.ccw, a.IsCircle() != 0, a.GetStart(), a.GetEnd());
}
void OutlineRow(Best& best, const VShape& e) { OutlineSearch(best, &e); }
void PolyRow(Best& best, const VShape& e) { PolySearch(best, static_cast<const VPoly&>(e)); }
void SplineRow(Best& best, const VShape& e) { SplineSearch(best, static_cast<const VSpline&>(e)); }
void BezierRow(Best& best, const VShape& e) { BezierSearch(best, static_cast<const VBezier&>(e)); }
// A point inside the outline of a text or item touches it, unlike a rectangle of that outline.
void FilledOutlineRow(Best& best, const VShape& e)
{
    VPoly outline;
    if (!VShapeToVPoly(&e, &outline)) return;
    // VGAreaIn calls VGGetDist again, but on the lines and arcs of the outline, so the calls do
    // not circle. The foot and nearest questions skip this test and look for a point on the
    // outline.
    if (best.ask == Ask::Dist && VGAreaIn(&best.p, &outline)) {
        best.Offer(0.0);
        return;
    }
    PolySearch(best, outline);
}
void MixRow(Best& best, const VShape& e)
{
    VGForMixParts(static_cast<const VMix&>(e), [&best](const VShape* part) {
        Search(best, part);
        // True ends the walk, so parts after a touch are not measured.
        return best.Done();
    });
}

// Indexed by VShapeID: how the nearest point of each kind is searched.
constexpr void (*kSearch[])(Best&, const VShape&) = {
    nullptr,          PointRow,   LineRow,          CircleRow, Cir3PtRow,  ArcRow,     ArcAngRow,
    OutlineRow,       OutlineRow, PolyRow,          SplineRow, BezierRow,  OutlineRow, OutlineRow,
    FilledOutlineRow, OutlineRow, FilledOutlineRow, MixRow,    OutlineRow,
};

void Search(Best& best, const VShape* elm)
{
    // A kind without a row makes no offer, which the callers see as found being false.
    if (const auto row = VShapeKindRow(kSearch, elm)) row(best, *elm);
}

} // namespace

int VGGetVert(const VPt& a, const VPt& b, const double& x, const double& y, double* fx, double* fy)
{
    VPt f;
    const int r = SegFoot(a, b, VPt{x, y}, &f);
    Put(fx, fy, f);
    return r;
}

int VGGetVertST(const VPt& a, const VPt& b, const double& x, const double& y, double* fx, double* fy)
{
    VPt f;
    // The foot on the endless line is wanted here, so the verdict of SegFoot is dropped and the
    // answer is 1 even outside the segment.
    SegFoot(a, b, VPt{x, y}, &f);
    Put(fx, fy, f);
    return 1;
}

int VGGetVertST(const VPt& a, const VPt& b, const VPt& p, VPt* foot)
{
    return VGGetVertST(a, b, p.x, p.y, &foot->x, &foot->y);
}

int VGGetNear(const VPt& a, const VPt& b, const double& x, const double& y, double* fx, double* fy)
{
    Put(fx, fy, SegNear(a, b, VPt{x, y}));
    return 1;
}

double VGGetDist(const VShape* elm, const double& x, const double& y)
{
    Best best{Ask::Dist, VPt{x, y}, kInf, VPt{}, false};
    Search(best, elm);
    // An infinite or not-a-number result is reported in the same way as nothing found.
    return best.found && std::isfinite(best.value) ? best.value : kInf;
}

double VGGetDist(const VShape* elm, const VPt& p) { return VGGetDist(elm, p.x, p.y); }
double VGGetDist(const VShape* elm, const VPoint& point) { return VGGetDist(elm, point.pt.x, point.pt.y); }

int VGGetVert(const VShape* elm, const double& x, const double& y, double* fx, double* fy)
{
    // A segment writes its foot even when it falls outside.
    if (elm && elm->GetID() == VShapeIDLine) {
        const VLine* l = static_cast<const VLine*>(elm);
        return VGGetVert(l->start, l->end, x, y, fx, fy);
    }
    Best best{Ask::Vert, VPt{x, y}, kInf, VPt{}, false};
    Search(best, elm);
    // fx and fy keep their old values when no foot was found.
    if (!best.found) return 0;
    Put(fx, fy, best.point);
    return 1;
}

// The foot pointer must not be null, unlike fx and fy of the coordinate form, which Put skips when
// they are null.
int VGGetVert(const VShape* elm, const VPt& p, VPt* foot) { return VGGetVert(elm, p.x, p.y, &foot->x, &foot->y); }

int VGGetNear(const VShape* elm, const double& x, const double& y, double* fx, double* fy)
{
    Best best{Ask::Near, VPt{x, y}, kInf, VPt{}, false};
    Search(best, elm);
    if (!best.found) return 0;
    Put(fx, fy, best.point);
    return 1;
}

int VGGetNear(const VShape* elm, const VPt& p, VPt* nearest)
{
    return VGGetNear(elm, p.x, p.y, &nearest->x, &nearest->y);
}
