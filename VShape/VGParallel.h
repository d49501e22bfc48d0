#pragma once
// Parallels at a signed distance: positive moves a straight segment to its left and an arc
// segment away from its centre, and grows rectangles and ellipses on every side. Neighbouring
// offset segments of a polyline are joined where their unbounded lines (or circles) meet; the F
// forms join them only where the offset segments themselves cross. The output may be the input.

class VShape;
class VLine;
class VArc;
class VArcAng;
class VCircle;
class VCir3Pt;
class VRect;
class VRectAng;
class VEllipse;
class VEllipseArc;
class VPoly;
class VSpline;
class VBezier;

void VGParallel(const VLine& in, const double& d, VLine* out);
void VGParallel(const VArc& in, const double& d, VArc* out);
void VGParallel(const VArcAng& in, const double& d, VArcAng* out);
void VGParallel(const VCircle& in, const double& d, VCircle* out);
void VGParallel(const VCir3Pt& in, const double& d, VCir3Pt* out);
void VGParallel(const VRect& in, const double& d, VRect* out);
// The shape grown by d on its four sides: for the ellipses both semi-axes grow by d.
void VGParallel(const VRectAng& in, const double& d, VRectAng* out);
void VGParallel(const VEllipse& in, const double& d, VEllipse* out);
void VGParallel(const VEllipseArc& in, const double& d, VEllipseArc* out);
void VGParallel(const VPoly& in, const double& d, VPoly* out);
void VGParallelF(const VPoly& in, const double& d, VPoly* out);
// One distance per segment: n - 1 entries for an open polyline, n for a closed one.
void VGParallelPoly(const VPoly& in, const double* d, VPoly* out);
void VGParallelPolyF(const VPoly& in, const double* d, VPoly* out);
// The control polygon moved; the division points rebuilt when rebuild is non-zero.
void VGParallel(const VSpline& in, const double& d, VSpline* out, int rebuild);
void VGParallel(const VBezier& in, const double& d, VBezier* out, int rebuild);
// A new offset copy owned by the caller; null for points, texts, frames, items, mixes and clothoids.
VShape* VGParallelElm(const VShape* elm, const double& d);
VShape* VGParallelElmF(const VShape* elm, const double& d);
