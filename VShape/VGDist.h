#pragma once
// Distances, perpendicular feet and nearest points between a point and a segment or an element.
// Nothing measurable gives the distance +infinity and the foot and nearest forms 0.

#include "VPt.h"

class VShape;
class VPoint;

double VGGetAngle(const VPt& a, const VPt& b);
double VGGetAngle(const VPt& a, const double& x, const double& y);
double VGGetInAngle(const VPt& start, const VPt& end, const VPt& mid);
double VGGetInAngle(const VPt& p1, const VPt& p2, const VPt& center, int ccw);
double VGGetDist(const VPt& a, const VPt& b);
double VGGetDist(const VPt& a, const double& x, const double& y);
double VGGetDistSQ(const VPt& a, const VPt& b);
double VGGetDistSQ(const VPt& a, const double& x, const double& y);
// Halves go away from zero.
int VGDtoI(const double& v);

// Segment forms. The foot is written whether or not it lies within the segment.
int VGGetVert(const VPt& a, const VPt& b, const double& x, const double& y, double* fx, double* fy);
int VGGetVertST(const VPt& a, const VPt& b, const double& x, const double& y, double* fx, double* fy);
int VGGetVertST(const VPt& a, const VPt& b, const VPt& p, VPt* foot);
int VGGetNear(const VPt& a, const VPt& b, const double& x, const double& y, double* fx, double* fy);

// Element forms.
double VGGetDist(const VShape* elm, const double& x, const double& y);
double VGGetDist(const VShape* elm, const VPt& p);
double VGGetDist(const VShape* elm, const VPoint& point);
int VGGetVert(const VShape* elm, const double& x, const double& y, double* fx, double* fy);
int VGGetVert(const VShape* elm, const VPt& p, VPt* foot);
int VGGetNear(const VShape* elm, const double& x, const double& y, double* fx, double* fy);
int VGGetNear(const VShape* elm, const VPt& p, VPt* nearest);
