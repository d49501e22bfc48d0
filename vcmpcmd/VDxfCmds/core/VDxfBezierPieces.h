#pragma once
// The drawing's Bezier curves as DXF writes smooth curves: a clamped cubic B-spline whose inner
// knots are each three times, that is the curve's cubic pieces joined end to end. Quadratic
// spans are raised to cubic ones and straight runs become cubic pieces along their line, so
// every peer draws the curve the drawing shows; such a spline reads back as a Bezier.

#include "VPt.h"

#include <vector>

class VBezier;
class VDxfSpline;

// The control points of the pieces (3 per piece plus the first), in drawing order; empty when the
// curve draws nothing.
std::vector<VPt> VDxfBezierPieces(const VBezier& curve);

// The knots of n pieces: 0 four times, 1 … n-1 three times each, n four times.
std::vector<double> VDxfBezierKnots(int pieces);

// True when the spline is such a chain of cubic pieces: degree 3, no weights other than 1, no fit
// points, and the knots of VDxfBezierKnots up to a scale and shift.
bool VDxfIsBezierSpline(const VDxfSpline& spline);
