#pragma once
// Whether a point, or a whole element, lies inside an area: a rectangle, a circle, or a closed
// outline (a polyline, a point buffer, or the polylines of a spline, a Bezier curve or an
// ellipse). Outlines count as inside; 1 inside, 0 outside.

struct VPt;
class VShape;
class VRect;
class VCircle;
class VPoly;
class VPtBuff;
class VSpline;
class VBezier;
class VEllipse;

int VGAreaIn(const VPt* pt, const VRect* area);
int VGAreaIn(const VPt* pt, const VCircle* area);
// A polyline without arcs, like a point buffer, is taken as closed whatever its closed byte.
int VGAreaIn(const VPt* pt, const VPoly* area);
int VGAreaIn(const VPt* pt, const VPtBuff* area);
int VGAreaIn(const VPt* pt, const VSpline* area);
int VGAreaIn(const VPt* pt, const VBezier* area);
int VGAreaIn(const VPt* pt, const VEllipse* area);

int VGAreaIn(const VShape* elm, const VRect* area);
int VGAreaIn(const VShape* elm, const VCircle* area);
int VGAreaIn(const VShape* elm, const VPoly* area);
int VGAreaIn(const VShape* elm, const VPtBuff* area);
int VGAreaIn(const VShape* elm, const VSpline* area);
int VGAreaIn(const VShape* elm, const VBezier* area);
int VGAreaIn(const VShape* elm, const VEllipse* area);
