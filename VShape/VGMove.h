#pragma once
// Points found by travelling a distance: from a point, sideways for a segment, or along a line,
// an arc or a polyline from one of its ends (fromStart 0 measures back from the end).

#include "VPt.h"

class VLine;
class VArc;
class VArcAng;
class VPoly;

void VGMove(const VPt& p, const double& dist, const double& angle, VPt* out);
// Both ends moved by dist in the direction of a to b turned by angleOffset; null outputs skipped.
void VGMove(const VPt& a, const VPt& b, const double& dist, const double& angleOffset, VPt* outA, VPt* outB);
void VGMove(const VLine& line, const double& dist, int fromStart, VPt* out);
void VGMove(const VArc& arc, const double& dist, int fromStart, VPt* out);
void VGMove(const VArcAng& arc, const double& dist, int fromStart, VPt* out);
// 1 when the point lies on the polyline; 0 for an empty one (nothing written), a one-vertex
// one, and a closed one without length (its first vertex is written).
int VGMove(const VPoly& poly, const double& dist, int fromStart, VPt* out);
