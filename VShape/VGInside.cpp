/*
 * Decides whether a point or an element lies inside an area, with points on the border counted as
 * inside. Points go to a range test, a radius test or, for outlines, a count of how often a ray
 * crosses them. Elements in a rectangle use one table of rules by kind; circles and outlines share
 * a second table, whose rows split an element into points, lines, arcs and circles and put them to
 * an Area object. Splines, Beziers and ellipses used as areas are turned into an outline polyline
 * first.
 */
#include "VGInside.h"

#include "VEllipse.h"
#include "VGBounds.h"
#include "VGCross.h"
#include "VGDist.h"
#include "VGPieces.h"
#include "VGSortPt.h"
#include "VGeom.h"
#include "VPoint.h"
#include "VRect.h"
#include "VShapeKinds.h"

#include <cmath>
#include <vector>

namespace {

// The crossing ray: nearly vertical, slanted so that it misses vertices stacked above each other.
constexpr double kRayDx = 0.4321843;
// The ray has a finite end, so crossings more than about 10000000 units away from the point are
// not counted.
constexpr double kRayDy = 10000000.0;

int PtInRect(const VPt& p, const VRect& r)
{
    // The corners may come in any order, hence the smaller and larger of each pair; the edges
    // count as inside.
    return std::fmin(r.x1, r.x2) <= p.x && p.x <= std::fmax(r.x1, r.x2) && std::fmin(r.y1, r.y2) <= p.y &&
                   p.y <= std::fmax(r.y1, r.y2)
               ? 1
               : 0;
}

int Within(const VPt& p, const VPt& c, double r) { return VGetDist(c.x, c.y, p.x, p.y) <= r ? 1 : 0; }

// One segment of an outline: straight, or an arc.
struct OutlineSeg {
    bool isArc = false;
    VLine line;
    VArc arc;
    // Both branches yield a reference to a member, so no copy is made and the result is good while
    // the segment lives.
    const VShape& Shape() const { return isArc ? static_cast<const VShape&>(arc) : line; }
};

// A ray that grazes an outline vertex, or touches an arc, would count one crossing twice or a
// touch as a crossing.
bool Grazes(const OutlineSeg& s, const VLine& ray, const VPtBuff& hits)
{
    const VPt a = s.isArc ? s.arc.start : s.line.start;
    const VPt b = s.isArc ? s.arc.end : s.line.end;
    // A vertex belongs to two neighbouring segments, so a hit on it could be counted by both and
    // turn an odd count even.
    for (int i = 0; i < hits.GetNum(); ++i) {
        if (*hits.Get(i) == a || *hits.Get(i) == b) return true;
    }
    if (s.isArc) {
        const VPt c = s.arc.GetCenter();
        // The ray's line touches the arc's circle when its distance from the centre equals the
        // radius.
        const double d = VGetDistStraight(ray.start.x, ray.start.y, ray.end.x, ray.end.y, c.x, c.y);
        return VIsZero(d - s.arc.GetR()) != 0;
    }
    return false;
}

// Crossing parity; a point on the outline counts as inside. The ray is nearly vertical, slanted
// so that it misses vertices stacked above each other; when it still grazes a vertex or touches
// an arc, the count is taken along another direction.
int PtInSegs(const VPt& p, const std::vector<OutlineSeg>& segs)
{
    // This has to come before the counting: a ray that starts on the outline could count its own
    // start as a crossing.
    for (const OutlineSeg& s : segs) {
        if (VIsZero(VGGetDist(&s.Shape(), p))) return 1;
    }
    const double base = std::atan2(kRayDy, kRayDx);
    const double len = std::hypot(kRayDx, kRayDy);
    int count = 0;
    for (int attempt = 0; attempt < 8; ++attempt) {
        VPt end{p.x + kRayDx, p.y + kRayDy};
        if (attempt > 0) {
            // The direction turns by 0.7 radians per attempt; the seventh retry is 4.9 radians on,
            // still short of a full turn of about 6.28, so the eight directions differ.
            const double a = base + 0.7 * attempt;
            end = VPt{p.x + len * std::cos(a), p.y + len * std::sin(a)};
        }
        const VLine ray(p, end);
        // A grazed attempt leaves a partial count behind, so the next one starts again from zero.
        count = 0;
        bool grazed = false;
        for (const OutlineSeg& s : segs) {
            VPtBuff hits;
            count += VGGetCross(&s.Shape(), &ray, &hits);
            if (Grazes(s, ray, hits)) {
                grazed = true;
                break;
            }
        }
        if (!grazed) break;
    }
    // A ray from inside a square crosses it once, while one from outside crosses it twice or not
    // at all.
    return (count % 2) ? 1 : 0;
}

int PtInPts(const VPt& p, const VPtBuff* pts)
{
    const int n = pts ? pts->GetNum() : 0;
    if (n < 3) return 0;
    std::vector<OutlineSeg> segs(static_cast<size_t>(n));
    // The modulo adds the closing segment: with 4 points the last one runs from point 3 to point
    // 0.
    for (int i = 0; i < n; ++i) segs[static_cast<size_t>(i)].line = VLine(*pts->Get(i), *pts->Get((i + 1) % n));
    return PtInSegs(p, segs);
}

int PtInPoly(const VPt& p, const VPoly& a)
{
    if (!a.IsRPoly()) return PtInPts(p, a.PtBuff());
    const int n = a.GetPtNum();
    // Two vertices are enough here, since two arcs between them can enclose an area, whereas
    // PtInPts needs three points.
    if (n < 2) return 0;
    std::vector<OutlineSeg> segs(static_cast<size_t>(a.closed ? n : n - 1));
    for (size_t i = 0; i < segs.size(); ++i) {
        const int k = static_cast<int>(i);
        // A segment counts as an arc when its arc could also be read; otherwise the straight form
        // is loaded.
        segs[i].isArc = a.IsArc(k) && a.GetArc(k, &segs[i].arc);
        if (!segs[i].isArc) a.GetLine(k, &segs[i].line);
    }
    return PtInSegs(p, segs);
}

// ---- elements in a rectangle

int RectInRect(const VRect& e, const VRect& r)
{
    // Two opposite corners suffice because the sides of both rectangles run parallel to the axes.
    return PtInRect(VPt{e.x1, e.y1}, r) && PtInRect(VPt{e.x2, e.y2}, r) ? 1 : 0;
}

int AllIn(const VPtBuff* pts, const VRect& r)
{
    // A missing or empty list passes, which suits spans without division points; callers that need
    // at least one point test for it themselves.
    for (int i = 0; pts && i < pts->GetNum(); ++i) {
        if (!PtInRect(*pts->Get(i), r)) return 0;
    }
    return 1;
}

int PointInRect(const VShape& e, const VRect& r) { return PtInRect(static_cast<const VPoint&>(e).pt, r); }
int RectRowInRect(const VShape& e, const VRect& r) { return RectInRect(static_cast<const VRect&>(e), r); }

int PolyInRect(const VShape& e, const VRect& r)
{
    const auto& p = static_cast<const VPoly&>(e);
    if (p.GetPtNum() < 1 || !AllIn(p.PtBuff(), r)) return 0;
    // Vertices inside do not keep an arc inside. In a rectangle up to y = 10, an arc from (2,9)
    // over (5,12) to (8,9) has both ends in, but its bounds reach y = 12 and fail.
    const VPolyHalfBuff* halfs = p.HalfBuff();
    for (int j = 0; halfs && j < halfs->GetNum(); ++j) {
        VArc arc;
        VRect box;
        if (p.GetArc(halfs->Get(j)->idx, &arc) && (!VShapeToVRect(&arc, &box) || !RectInRect(box, r))) return 0;
    }
    return 1;
}

int SplineInRect(const VShape& e, const VRect& r)
{
    const auto& s = static_cast<const VSpline&>(e);
    if (s.GetPtNum() < 1 || !AllIn(s.PtBuff(), r)) return 0;
    for (int i = 0; i < s.GetPtNum(); ++i) {
        if (!AllIn(s.DivPtBuff(i), r)) return 0;
    }
    return 1;
}

int BezierInRect(const VShape& e, const VRect& r)
{
    const auto& b = static_cast<const VBezier&>(e);
    const VPtBuff* div = b.DivPtBuff();
    if (div && div->GetNum() > 0) return AllIn(div, r);
    return b.GetPtNum() >= 1 && AllIn(b.PtBuff(), r) ? 1 : 0;
}

int BoxInRect(const VShape& e, const VRect& r)
{
    VRect box;
    return VShapeToVRect(&e, &box) && RectInRect(box, r) ? 1 : 0;
}

// Indexed by VShapeID: whether an element of the kind lies in a rectangle; the kinds without a
// rule of their own by their bounds.
constexpr int (*kInRect[])(const VShape&, const VRect&) = {
    nullptr,       PointInRect, BoxInRect,  BoxInRect,    BoxInRect,    BoxInRect, BoxInRect,
    RectRowInRect, BoxInRect,   PolyInRect, SplineInRect, BezierInRect, BoxInRect, BoxInRect,
    BoxInRect,     BoxInRect,   BoxInRect,  BoxInRect,    BoxInRect,
};

int ElmInRect(const VShape* e, const VRect& r)
{
    const auto row = VShapeKindRow(kInRect, e);
    // A kind without a rule counts as not inside.
    return row ? row(*e, r) : 0;
}

// ---- the pieces of an element, for circles and outlines alike

// Answers whether each kind of piece lies in the area; the element walk below is shared.
class Area {
public:
    virtual ~Area() = default;
    virtual int Pt(const VPt& p) const = 0;
    virtual int Line(const VLine& l) const = 0;
    virtual int Circle(const VPt& c, double r) const = 0;
    virtual int Arc(const VArc& a) const = 0;
    // Straight segments between vertices within a circle are within it; an outline tests them.
    virtual bool TestsSegments() const = 0;
};

int PolyIn(const VPoly& p, const Area& area);

// The points of an arc where it meets the area's outline, with its ends, sorted along it; every
// stretch between two of them must have its mid-point inside.
int ArcStretchesIn(const VArc& a, const VShape& outline, const Area& area)
{
    VPtBuff pts;
    // Without a meeting the arc stays on one side of the outline, so one point of it settles the
    // matter.
    if (VGGetCross(&a, &outline, &pts) == 0) return area.Pt(a.mid);
    pts.Add(new VPt(a.start));
    pts.Add(new VPt(a.end));
    const VPt c = a.GetCenter();
    // Midpoints make sense between neighbours along the arc, so the meeting points and both ends
    // are put in order from the start in the arc's turning direction.
    VGSortPt(a.start.x, a.start.y, c.x, c.y, a.IsTurnLeft(), &pts);
    for (int k = 1; k < pts.GetNum(); ++k) {
        const VPt& q = *pts.Get(k - 1);
        const VPt& p = *pts.Get(k);
        // A meeting point may coincide with an end, leaving a stretch without length whose middle
        // says nothing.
        if (q == p) continue;
        VArc sub(a);
        sub.ChgStart(q);
        sub.ChgEnd(p);
        if (VIsZero(VGGetLength(&sub))) continue;
        if (!area.Pt(sub.mid)) return 0;
    }
    return 1;
}

int SplineIn(const VSpline& s, const Area& area)
{
    const int n = s.GetPtNum();
    if (n == 0) return 0;
    if (n == 1) return area.Pt(*s.Pt(0));
    // The callback answers true for a piece that fails, which ends the walk, so out means that
    // some piece is not inside.
    bool out = VGForSplinePieces(s, [&](const VGPiece& p) { return !area.Line(p.line); });
    return out ? 0 : 1;
}

// The point-list rule: every straight segment between neighbours, and the closing one when closed.
int PointListIn(const VPtBuff* pts, int closed, const Area& area)
{
    const int n = pts ? pts->GetNum() : 0;
    if (n == 0) return 0;
    if (n == 1) return area.Pt(*pts->Get(0));
    for (int i = 1; i < n; ++i) {
        if (!area.Line(VLine(*pts->Get(i - 1), *pts->Get(i)))) return 0;
    }
    if (closed && !area.Line(VLine(*pts->Get(n - 1), *pts->Get(0)))) return 0;
    return 1;
}

int ElmIn(const VShape* e, const Area& area);

int PointIn(const VShape& e, const Area& area) { return area.Pt(static_cast<const VPoint&>(e).pt); }
int LineIn(const VShape& e, const Area& area) { return area.Line(static_cast<const VLine&>(e)); }
int CircleIn(const VShape& e, const Area& area)
{
    const auto& c = static_cast<const VCircle&>(e);
    return area.Circle(c.center, c.radius);
}
int Cir3PtIn(const VShape& e, const Area& area)
{
    VPt c;
    double r;
    return VGCir3Circle(static_cast<const VCir3Pt&>(e), &c, &r) ? area.Circle(c, r) : 0;
}
int ArcIn(const VShape& e, const Area& area) { return area.Arc(static_cast<const VArc&>(e)); }
int ArcAngIn(const VShape& e, const Area& area) { return area.Arc(VArc(static_cast<const VArcAng&>(e))); }
int PolyRowIn(const VShape& e, const Area& area) { return PolyIn(static_cast<const VPoly&>(e), area); }
int SplineRowIn(const VShape& e, const Area& area)
{
    const auto& s = static_cast<const VSpline&>(e);
    // A circle is convex, so a straight piece between two points within it cannot leave it, and
    // testing the points suffices.
    if (!area.TestsSegments()) {
        if (s.GetPtNum() < 1) return 0;
        for (int i = 0; i < s.GetPtNum(); ++i) {
            if (!area.Pt(*s.Pt(i))) return 0;
            const VPtBuff* d = s.DivPtBuff(i);
            for (int k = 0; d && k < d->GetNum(); ++k) {
                if (!area.Pt(*d->Get(k))) return 0;
            }
        }
        return 1;
    }
    return SplineIn(s, area);
}
int BezierIn(const VShape& e, const Area& area)
{
    const auto& b = static_cast<const VBezier&>(e);
    const VPtBuff* pts = b.DivPtBuff();
    if (!pts || pts->GetNum() == 0) pts = b.PtBuff();
    if (!area.TestsSegments()) {
        if (!pts || pts->GetNum() < 1) return 0;
        for (int i = 0; i < pts->GetNum(); ++i) {
            if (!area.Pt(*pts->Get(i))) return 0;
        }
        return 1;
    }
    return PointListIn(pts, b.closed, area);
}
int MixIn(const VShape& e, const Area& area)
{
    // Counts the parts, since a mix without parts would otherwise pass with nothing tested.
    int tested = 0;
    const bool out = VGForMixParts(static_cast<const VMix&>(e), [&](const VShape* m) {
        ++tested;
        return !ElmIn(m, area);
    });
    return !out && tested > 0 ? 1 : 0;
}
// The other kinds are tested as the polyline of their outline.
int OutlineIn(const VShape& e, const Area& area)
{
    VPoly p;
    return VShapeToVPoly(&e, &p) ? PolyIn(p, area) : 0;
}

// Indexed by VShapeID: whether an element of each kind lies in an area.
constexpr int (*kIn[])(const VShape&, const Area&) = {
    nullptr,     PointIn,  LineIn,    CircleIn,  Cir3PtIn,  ArcIn,     ArcAngIn,  OutlineIn, OutlineIn, PolyRowIn,
    SplineRowIn, BezierIn, OutlineIn, OutlineIn, OutlineIn, OutlineIn, OutlineIn, MixIn,     OutlineIn,
};

int ElmIn(const VShape* e, const Area& area)
{
    const auto row = VShapeKindRow(kIn, e);
    return row ? row(*e, area) : 0;
}

int PolyIn(const VPoly& p, const Area& area)
{
    const int n = p.GetPtNum();
    if (!area.TestsSegments()) {
        // Within a circle: every vertex, and every arc segment by the arc rule.
        if (n < 1) return 0;
        for (int i = 0; i < n; ++i) {
            if (!area.Pt(*p.Pt(i))) return 0;
        }
        // An arc can bulge beyond the circle even when both its vertices are within it.
        for (int i = 0; i < p.GetElmNum(); ++i) {
            VArc arc;
            if (p.IsArc(i) && p.GetArc(i, &arc) && !area.Arc(arc)) return 0;
        }
        return 1;
    }
    if (!p.IsRPoly()) return PointListIn(p.PtBuff(), p.closed, area);
    if (n < 2) return 0;
    for (int i = 0; i < p.GetElmNum(); ++i) {
        VArc arc;
        if (p.IsArc(i) && p.GetArc(i, &arc)) {
            if (!area.Arc(arc)) return 0;
        } else if (!area.Line(p.GetLine(i))) {
            return 0;
        }
    }
    return 1;
}

class CircleArea : public Area {
public:
    explicit CircleArea(const VCircle& c) : m_c(c) {}
    int Pt(const VPt& p) const override { return Within(p, m_c.center, m_c.radius); }
    int Line(const VLine& l) const override { return Pt(l.start) && Pt(l.end) ? 1 : 0; }
    int Circle(const VPt& c, double r) const override
    {
        // The farthest point of the inner circle is the centre distance plus its own radius away:
        // in a circle of radius 10 at a distance of 4, r = 6 just fits and r = 7 does not.
        return VGetDist(c.x, c.y, m_c.center.x, m_c.center.y) + r <= m_c.radius ? 1 : 0;
    }
    int Arc(const VArc& a) const override { return ArcStretchesIn(a, m_c, *this); }
    bool TestsSegments() const override { return false; }

private:
    VCircle m_c;
};

class OutlineArea : public Area {
public:
    explicit OutlineArea(const VPoly& a) : m_a(a) {}
    int Pt(const VPt& p) const override { return PtInPoly(p, m_a); }
    int Line(const VLine& l) const override
    {
        const VPt mid{(l.start.x + l.end.x) / 2.0, (l.start.y + l.end.y) / 2.0};
        VPtBuff pts;
        if (VGGetCross(&l, &m_a, &pts) == 0) return Pt(mid);
        pts.Add(new VPt(l.start));
        pts.Add(new VPt(l.end));
        // An outline may have notches, so both ends inside prove nothing. A line from x = 1 to x =
        // 9 that crosses at 3 and 7 is sorted to 1, 3, 7, 9 and tested at 2, 5 and 8; if 5 lies in
        // a notch the answer is 0.
        VGSortPt(l.start.x, l.start.y, &pts);
        for (int k = 1; k < pts.GetNum(); ++k) {
            const VPt& q = *pts.Get(k - 1);
            const VPt& p = *pts.Get(k);
            if (q != p && !Pt(VPt{(q.x + p.x) / 2.0, (q.y + p.y) / 2.0})) return 0;
        }
        return 1;
    }
    int Circle(const VPt& c, double r) const override
    {
        const VCircle circle(c, r);
        VPtBuff found;
        VGGetCross(&circle, &m_a, &found);
        // Repeats (a touch reported by two outline segments) are one meeting point.
        VPtBuff pts;
        for (int i = 0; i < found.GetNum(); ++i) {
            bool dup = false;
            for (int j = 0; j < pts.GetNum() && !dup; ++j) dup = *pts.Get(j) == *found.Get(i);
            if (!dup) pts.Add(new VPt(*found.Get(i)));
        }
        if (pts.GetNum() < 2) {
            // The circle does not cross the outline: a point of the circle away from any touch
            // tells on which side it runs; its centre would not.
            double a = 0.0;
            // Measured from the touch towards the centre, the angle leads from the centre to the
            // far side, so a touch at the top tests the bottom.
            if (pts.GetNum() == 1) a = VGetAngle(pts.Get(0)->x, pts.Get(0)->y, c.x, c.y);
            return Pt(VPt{c.x + r * std::cos(a), c.y + r * std::sin(a)});
        }
        // Copied by value because the sort rearranges the buffer it came from.
        const VPt first = *pts.Get(0);
        VGSortPt(first.x, first.y, c.x, c.y, 1, &pts);
        // Repeating the first point closes the ring, so the stretch from the last meeting point
        // back to it is tested too.
        pts.Add(new VPt(first));
        for (int k = 1; k < pts.GetNum(); ++k) {
            const VPt& q = *pts.Get(k - 1);
            const VPt& p = *pts.Get(k);
            const double sweep = VGetInAngle(q.x, q.y, p.x, p.y, c.x, c.y, 1);
            if (VIsZero(sweep * r)) continue;
            // Half the sweep past q is the middle of the stretch: between 0 and 90 degrees the
            // point at 45 degrees is tested.
            const double a = VGetAngle(c.x, c.y, q.x, q.y) + sweep / 2.0;
            if (!Pt(VPt{c.x + r * std::cos(a), c.y + r * std::sin(a)})) return 0;
        }
        return 1;
    }
    int Arc(const VArc& a) const override { return ArcStretchesIn(a, m_a, *this); }
    bool TestsSegments() const override { return true; }

private:
    // Held by reference, so the polyline must outlive the area; ElmInOutline builds the area for
    // one call.
    const VPoly& m_a;
};

int ElmInOutline(const VShape* e, const VPoly& a)
{
    if (!e) return 0;
    return ElmIn(e, OutlineArea(a));
}

} // namespace

int VGAreaIn(const VPt* pt, const VRect* area) { return pt && area ? PtInRect(*pt, *area) : 0; }
int VGAreaIn(const VPt* pt, const VCircle* area) { return pt && area ? Within(*pt, area->center, area->radius) : 0; }
int VGAreaIn(const VPt* pt, const VPoly* area) { return pt && area ? PtInPoly(*pt, *area) : 0; }
// PtInPts copes with a null list itself, so the point alone is checked here.
int VGAreaIn(const VPt* pt, const VPtBuff* area) { return pt ? PtInPts(*pt, area) : 0; }

int VGAreaIn(const VPt* pt, const VSpline* area)
{
    if (!pt || !area) return 0;
    const VGBorrowedPoly a(*area);
    return PtInPoly(*pt, a.Poly());
}

int VGAreaIn(const VPt* pt, const VBezier* area)
{
    if (!pt || !area) return 0;
    const VGBorrowedPoly a(*area);
    return PtInPoly(*pt, a.Poly());
}

int VGAreaIn(const VPt* pt, const VEllipse* area)
{
    // The ellipse is tested through the polyline made of it, so the answer follows that outline
    // and not an ellipse equation; a failed conversion answers 0.
    VPoly a;
    if (!pt || !area || !VShapeToVPoly(area, &a)) return 0;
    return PtInPoly(*pt, a);
}

int VGAreaIn(const VShape* elm, const VRect* area) { return elm && area ? ElmInRect(elm, *area) : 0; }
int VGAreaIn(const VShape* elm, const VCircle* area) { return elm && area ? ElmIn(elm, CircleArea(*area)) : 0; }
int VGAreaIn(const VShape* elm, const VPoly* area) { return area ? ElmInOutline(elm, *area) : 0; }

int VGAreaIn(const VShape* elm, const VPtBuff* area)
{
    const VGBorrowedPoly a(area, 1);
    return ElmInOutline(elm, a.Poly());
}

int VGAreaIn(const VShape* elm, const VSpline* area)
{
    if (!area) return 0;
    // The borrowed outline is a local that has to stay alive until the test has returned.
    const VGBorrowedPoly a(*area);
    return ElmInOutline(elm, a.Poly());
}

int VGAreaIn(const VShape* elm, const VBezier* area)
{
    if (!area) return 0;
    const VGBorrowedPoly a(*area);
    return ElmInOutline(elm, a.Poly());
}

int VGAreaIn(const VShape* elm, const VEllipse* area)
{
    VPoly a;
    if (!area || !VShapeToVPoly(area, &a)) return 0;
    return ElmInOutline(elm, a);
}
