#pragma once
// The arc constructions of the arc commands: an arc of a given radius between two points, the
// sector of an arc, and the arc concentric with another whose ends lie on the other's chord line.

#include "VArc.h"
#include "VPoly.h"

// The arc of radius |r| from s to e: counter-clockwise for r > 0, clockwise for r < 0, the short
// one or (large) the long one. 0, with the chord's midpoint as mid, when no such arc exists (a
// zero radius, equal ends, or ends more than 2|r| apart).
int VCurveArcBySER(const VPt& s, const VPt& e, double r, int large, VArc* out);

// The closed sector: centre, start, end, with the arc on the segment from start to end.
VPoly VCurveSector(const VArc& arc);

// The arc about the same centre at radius R + d whose ends are where that circle meets the line
// through the source's ends, the new start on the start's side. 0 when the circle does not cross
// the line twice, or when the new radius would not be positive.
int VCurveArcParallel(const VArc& source, double d, VArc* out);
