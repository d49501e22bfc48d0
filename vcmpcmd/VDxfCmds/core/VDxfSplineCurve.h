#pragma once
// A DXF spline given by control points is the B-spline curve of its degree, knots and weights.
// The drawing's spline runs through its points, so the curve is sampled closely enough that the
// spline through the samples is that curve to well under a hundredth of a millimetre.

#include <vector>

class VDxfSpline;
class VSpline;

// Appends the samples to out (closed when the curve closes on itself) and their z to z; 0 and
// nothing appended when degree, knots and control points do not make a curve.
int VDxfSplineCurvePoints(const VDxfSpline& spline, VSpline* out, std::vector<double>* z);
