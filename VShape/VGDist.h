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
// A device coordinate as drawing surfaces take it: not-a-number is 0, and values beyond
// ±VGD_DEVICE_LIMIT stop there, far inside int so that a caller may still add a few pixels.
constexpr double VGD_DEVICE_LIMIT = 1073741824.0; // 2^30
double VGDClampDevice(double v);
// Halves go away from zero; the value is clamped as above first, since a stored coordinate of
// 1e300 must not reach an int conversion.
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
