#pragma once
// The intersection computations, pure functions of their inputs: two circles, two lines, a line
// and a circle, and a clothoid with a line or a circle. The line is one description for every line
// command: a base point and either its IP or its direction. The clothoid is one point model for
// both clothoid commands: start point, parameter A, start direction and turn side.

#include "CrossRec.h"
#include "VPt.h"

// The intersections of two circles: 0, 1 (touching) or 2 points, in the order of VGetCrossCC.
struct VCrossCCResult {
    int count = 0;
    VPt p[2];
};
VCrossCCResult VCrossCircles(const VPt& c1, const double& r1, const VPt& c2, const double& r2);

// A line of the line intersections: from its base point a through b, b being its IP or, for a
// typed direction, the point 10 units along it.
struct VCrossLine {
    VPt a;
    VPt b;
    // Two finite, distinct points: a line with a direction.
    bool IsValid() const;
};
// The distance along a direction that stands for a line's second point.
constexpr double VCROSSLINE_STEP = 10.0;
// The line of a base row: by its typed direction, or through the IP row, whose direction is then
// written back into the base row's angle (in [0, 2π); 0 when the two points coincide).
VCrossLine VCrossLineOf(CrossLinePtRec& base, const CrossLinePtRec& ip, bool byDirection);

struct VCrossPtResult {
    bool found = false;
    VPt p;
};
// Two unbounded lines (VGetCrossSS): none when they are parallel within the zero tolerance or
// either is not a line.
VCrossPtResult VCrossLines(const VCrossLine& l1, const VCrossLine& l2);
// A line and a circle (VGetCrossSC): first the intersection ahead of the foot of the perpendicular
// from the centre (in the direction a to b), then the one behind it; the foot alone when the line
// touches; none when the line is not a line.
VCrossCCResult VCrossLineCircle(const VCrossLine& line, const VPt& centre, const double& r);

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
