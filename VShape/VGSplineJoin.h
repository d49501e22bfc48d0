#pragma once
// Joining geometry to the end of a spline's control points; every point appended rebuilds the
// division points around it.

class VSpline;
class VShape;
struct VPt;

// Appends pt unless it coincides with the last control point.
void VGSplinePlusVPt(VSpline* spline, const VPt* pt);
// Appends elm's points; a first point equal to the last control point is not repeated. Nothing
// happens when spline and elm are the same object.
void VGSplinePlusVShape(VSpline* spline, const VShape* elm);
