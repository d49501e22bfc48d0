/*
 * Grows a polyline by an open element that shares one of its ends. A table row for the element's
 * kind reduces it to two end points, with a middle point for an arc, or to a polyline joined
 * segment by segment through JoinEnds. An empty polyline is handled before the table, since
 * joining reads its first and last vertex.
 */
#include "VGPolyGousei.h"

#include "VGBounds.h"
#include "VGPieces.h"
#include "VPoint.h"
#include "VShapeKinds.h"

namespace {

const VPt& First(const VPoly& p) { return *p.Pt(0); }
const VPt& Last(const VPoly& p) { return *p.Pt(p.GetPtNum() - 1); }

// Joins the ends s, e at whichever end of poly they touch; mid makes the new segment an arc.
int JoinEnds(VPoly* poly, const VPt& s, const VPt& e, const VPt* mid)
{
    // The front is tried first, so a segment touching both ends goes there: A, B joined with B-A
    // becomes B, A, B.
    const VPt* front = nullptr;
    const VPt* back = nullptr;
    if (First(*poly) == s)
        front = &e;
    else if (First(*poly) == e)
        front = &s;
    else if (Last(*poly) == s)
        back = &e;
    else if (Last(*poly) == e)
        back = &s;
    else
        return 0;
    if (front) {
        poly->InsPt(0, *front);
        if (mid) poly->halfBuff()->AddIdx(0)->mid = *mid;
    } else {
        poly->AddPt(*back);
        // The new segment starts at the old last vertex: when 3 vertices have grown to 4, its
        // index is 2.
        if (mid) poly->SetHalf(poly->GetPtNum() - 2, *mid);
    }
    return 1;
}

void JoinSegment(VPoly* poly, const VPoly& e, int i)
{
    VArc arc;
    if (e.IsArc(i) && e.GetArc(i, &arc)) {
        JoinEnds(poly, arc.start, arc.end, &arc.mid);
        return;
    }
    const VLine l = e.GetLine(i);
    JoinEnds(poly, l.start, l.end, nullptr);
}

int JoinPoly(VPoly* poly, const VPoly& e)
{
    const int n = e.GetPtNum();
    if (n == 0 || e.closed) return 0;
    const int s = n - 1;
    // For e touching with its first vertex, each segment starts where the one before it ended: A,
    // B with A, C, D grows to C, A, B and then D, C, A, B.
    auto forward = [&] {
        for (int i = 0; i < s; ++i) JoinSegment(poly, e, i);
    };
    // For e touching with its last vertex, the last segment must go in first, or the others would
    // have no end to meet.
    auto backward = [&] {
        for (int i = s - 1; i >= 0; --i) JoinSegment(poly, e, i);
    };
    if (First(*poly) == First(e)) {
        forward();
    } else if (First(*poly) == Last(e)) {
        backward();
    } else if (Last(*poly) == First(e)) {
        if (!e.IsRPoly()) {
            // Vertex 0 of e is the shared one and is already there.
            for (int i = 1; i < n; ++i) poly->AddPt(*e.Pt(i));
        } else {
            forward();
        }
    } else if (Last(*poly) == Last(e)) {
        backward();
    } else {
        return 0;
    }
    return 1;
}

} // namespace

namespace {

int JoinsNothing(VPoly*, const VShape&) { return 0; }

// A point joins when it is already an end.
int JoinPoint(VPoly* poly, const VShape& e)
{
    const VPt& p = static_cast<const VPoint&>(e).pt;
    return p == First(*poly) || p == Last(*poly) ? 1 : 0;
}

int JoinLine(VPoly* poly, const VShape& e)
{
    const auto& l = static_cast<const VLine&>(e);
    return JoinEnds(poly, l.start, l.end, nullptr);
}

int JoinArc(VPoly* poly, const VShape& e)
{
    const auto& a = static_cast<const VArc&>(e);
    return JoinEnds(poly, a.start, a.end, &a.mid);
}

int JoinArcAng(VPoly* poly, const VShape& e)
{
    const VArc a(static_cast<const VArcAng&>(e));
    return JoinEnds(poly, a.start, a.end, &a.mid);
}

int JoinPolyRow(VPoly* poly, const VShape& e) { return JoinPoly(poly, static_cast<const VPoly&>(e)); }

// Open curves join as their polylines.
int JoinCurve(VPoly* poly, const VShape& e)
{
    // Closed splines and Bezier curves reach this row too and are turned away here.
    if (!VGIsChainKind(&e)) return 0;
    VPoly tmp;
    return VShapeToVPoly(&e, &tmp) ? JoinPoly(poly, tmp) : 0;
}

// Indexed by VShapeID: how an element of the kind joins a polyline at one of its ends.
constexpr int (*kJoin[])(VPoly*, const VShape&) = {
    JoinsNothing, JoinPoint,    JoinLine,     JoinsNothing, JoinsNothing, JoinArc,      JoinArcAng,
    JoinsNothing, JoinsNothing, JoinPolyRow,  JoinCurve,    JoinCurve,    JoinsNothing, JoinCurve,
    JoinsNothing, JoinsNothing, JoinsNothing, JoinsNothing, JoinCurve,
};

} // namespace

int VGPolyGouseiVShape(VPoly* poly, const VShape* elm)
{
    // Joining a polyline to itself would read its segments while inserting them.
    if (!poly || !elm || static_cast<const VShape*>(poly) == elm) return 0;
    if (poly->GetPtNum() == 0) return VShapeToVPoly(elm, poly);
    return VShapeKindRow(kJoin, elm, JoinsNothing)(poly, *elm);
}
