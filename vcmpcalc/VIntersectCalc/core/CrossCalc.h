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
    // The direction of the tangent there.
    double Dir(const double& L) const;
    // A usable model: a finite positive parameter and finite start and direction.
    bool IsValid() const;
};

// The longest curve length the calculations follow, in units of A.
constexpr double VCROSSCLO_LMAX = 2.5;
// A clothoid that only touches the other figure meets it where the gap is within this.
constexpr double VCROSSCLO_TOUCH = 1e-6;

struct VCrossCloResult {
    bool found = false;
    // The curve length reached (the searched length when not found) and the intersection when found.
    double L = 0.0;
    VPt pt;
};

// The first meeting along the clothoid, up to VCROSSCLO_LMAX * A, with the line through q at
// direction beta.
VCrossCloResult VCrossCloLine(const VCrossCloModel& clo, const VPt& q, const double& beta);
// The same with the circle about centre of radius R.
VCrossCloResult VCrossCloCircle(const VCrossCloModel& clo, const VPt& centre, const double& R);
