#pragma once
// Where two elements meet, whether they meet, and where an element meets an unbounded straight
// line. Points, segments, circles and arcs are solved exactly; polylines, splines and Bezier
// curves are taken apart into their pieces, mixes into chains, and the other kinds through their
// polylines. Points are appended to out (null: count only) in the order the pieces meet them;
// a run of equal points from one polyline, spline or Bezier curve is reported once.

struct VPt;
class VShape;
class VPtBuff;
class VPoly;

int VGGetCross(const VShape* a, const VShape* b, VPtBuff* out);
// b is the polyline through pts (borrowed, not copied), closed when the low byte of closed is set.
int VGGetCross(const VShape* a, const VPtBuff* pts, int closed, VPtBuff* out);
// 1 exactly when VGGetCross would find a point; stops at the first one.
int VGIsCross(const VShape* a, const VShape* b);
int VGIsCross(const VShape* a, const VPtBuff* pts, int closed);

// The unbounded lines p1-p2 and p3-p4: 1 and the meeting point appended, 0 when parallel.
int VGGetCrossST(const VPt& p1, const VPt& p2, const VPt& p3, const VPt& p4, VPtBuff* out);
int VGIsCrossST(const VPt& p1, const VPt& p2, const VPt& p3, const VPt& p4);
// An element against the unbounded line through p1 and p2.
int VGGetCrossST(const VShape* e, const VPt& p1, const VPt& p2, VPtBuff* out);
int VGIsCrossST(const VShape* e, const VPt& p1, const VPt& p2);

// Two sides of the closed ring through the n corners pts that cross each other: side k runs from
// pts[k] to pts[(k + 1) % n]. 1 with the two sides' indexes (a < b), 0 when no two sides cross
// (sides that only touch, meet at a corner or run along one line do not). Of several crossings,
// the one met first sweeping from the least x is named.
int VGGetRingCross(const VPt* pts, int n, int* a, int* b);
// The same for a closed polyline whose sides may be arcs: an arc side crosses where the arc
// itself passes through another side, wherever its chord lies.
int VGGetRingCross(const VPoly& ring, int* a, int* b);
