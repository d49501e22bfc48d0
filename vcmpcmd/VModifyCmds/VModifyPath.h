#pragma once
// Walking a polyline by path length, for the commands that cut an element between points on it:
// where a point lies along the path, and the open polyline between two such places, arc segments
// cut on their own circle.

#include "VPoly.h"

// The path length from the first vertex to p and the segment p lies on (the first whose distance
// to p is zero within the tolerance); 0 when p is on none.
int VModifyPathPos(const VPoly& poly, const VPt& p, double* s, int* seg);
// One segment as a shape: a three-point arc or a line.
std::unique_ptr<VShape> VModifySegment(const VPoly& poly, int k);
// The open polyline from the first vertex to p on segment k.
VPoly VModifyPathTo(const VPoly& poly, const VPt& p, int k);
// The open polyline from p on segment k to the end (for a closed one, back to the first vertex).
VPoly VModifyPathFrom(const VPoly& poly, const VPt& p, int k);
