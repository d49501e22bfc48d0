#pragma once
// The feet of perpendiculars on the three base alignments, as pure functions of survey coordinates
// (X north, Y east; directions from X towards Y). The distance runs along the alignment from its
// start, the offset is positive on the right of the direction of travel.

#include "VPt.h"
#include "VertAlign.h"

struct VVertFoot {
    bool found = false;
    VPt foot;
    double dist = 0.0;
    double offset = 0.0;
};

// The straight line through start in direction dir: every point has its foot.
VVertFoot VVertFootOnLine(const VPt& start, double dir, const VPt& p);

// The circle that leaves start in direction dir with radius R, turning right (side +1) or left
// (-1), about VVertCircleCentre. The radial foot; the distance in [0, 2πR). A point at the centre
// has none.
VVertFoot VVertFootOnCircle(const VPt& start, double dir, double R, double side, const VPt& p);
// The point of the circle at distance len along it from start.
VPt VVertCircleAt(const VPt& start, double dir, double R, double side, double len);

// The clothoid of parameter A that leaves start with curvature 0 in direction dir, turning right
// (+1) or left (-1). The point at curve length L and the tangent direction there (in [0, 2π)).
VPt VVertClothoidAt(const VPt& start, double dir, double A, double side, double L, double* tangent = nullptr);
// The foot nearest the start along the curve: the first length from 0 at which the point stops
// lying ahead (the component of p - C(L) along the tangent changes sign), searched up to
// VVertClothoidSearchLength. A point behind the start has none; one square to the start tangent
// within the angle tolerance has its foot at 0.
VVertFoot VVertFootOnClothoid(const VPt& start, double dir, double A, double side, const VPt& p);
// The searched length: one whole turn of the tangent.
double VVertClothoidSearchLength(double A);
// The angle in degrees within which a direction counts as square to the tangent.
constexpr double VVERT_ANGLE_TOL_DEG = 0.0001;
