#pragma once
// A DXF spline given by control points is the B-spline curve of its degree, knots and weights.
// Each of its knot spans is one Bezier piece, so the curve is the drawing's chain of cubic Bezier
// pieces: exactly for the splines of degree 1 to 3 without weights that most programs write, and
// for rational or higher ones cubic pieces that keep within a tolerance of the curve, a span cut
// in halves only where it bends too much for one. The chain is as small as the file's spline: a
// piece for each span, not a point for each millimetre.

#include "VPt.h"

#include <vector>

class VDxfSpline;

// The control points of the pieces (3 per piece plus the first) with the height of each, the
// pieces within tol of the curve; false and nothing appended when degree, knots and control
// points make no curve, or when the curve would need more pieces than the drawing holds well.
bool VDxfSplineBezierPoints(const VDxfSpline& spline, double tol, std::vector<VPt>* pts, std::vector<double>* z);

// The spline carried by the affine map that takes its pieces (as VDxfSplineBezierPoints gives them
// at tol) onto now, the control points of the drawing's curve that was made of it and may have
// been moved, turned, scaled or mirrored since. False when no map takes every piece point within
// a hair of its place, as after an edit of the curve.
bool VDxfSplineFollowing(const VDxfSpline& spline, const std::vector<VPt>& now, double tol, VDxfSpline* out);
