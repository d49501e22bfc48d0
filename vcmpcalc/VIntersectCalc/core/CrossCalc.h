#pragma once
// The intersection computations, pure functions of their inputs: two circles, and a clothoid with
// a line or a circle. The clothoid is one point model for both clothoid commands: start point,
// parameter A, start direction and turn side.

#include "VPt.h"

// The intersections of two circles: 0, 1 (touching) or 2 points, in the order of VGetCrossCC.
struct VCrossCCResult {
    int count = 0;
    VPt p[2];
};
VCrossCCResult VCrossCircles(const VPt& c1, const double& r1, const VPt& c2, const double& r2);

// A clothoid from its start (where the radius is infinite): the tangent there points along
// alpha; sign +1 turns right (towards alpha + 90 degrees), -1 left.
struct VCrossCloModel {
    VPt start;
    double A = 0.0;
    double alpha = 0.0;
    double sign = 1.0;

    // The point at curve length L from the start.
    VPt At(const double& L) const;
    // A usable model: a finite positive parameter and finite start and direction.
    bool IsValid() const;
};

// The longest curve length the calculations follow, in units of A.
constexpr double VCROSSCLO_LMAX = 2.5;
// An iteration counts as found when its error is within this.
constexpr double VCROSSCLO_TOL = 2e-4;
constexpr int VCROSSCLO_MAXITER = 10000;

struct VCrossCloResult {
    bool found = false;
    // The curve length reached (also when not found) and the intersection when found.
    double L = 0.0;
    VPt pt;
};

// The first meeting of the clothoid with the line through q at direction beta, stepping along the
// curve by the distance to the line; not found when the curve moves away from it.
VCrossCloResult VCrossCloLine(const VCrossCloModel& clo, const VPt& q, const double& beta);
// The meeting of the clothoid with the circle about centre of radius R that the iteration reaches
// from its start value.
VCrossCloResult VCrossCloCircle(const VCrossCloModel& clo, const VPt& centre, const double& R);
