#pragma once
// A free station: the instrument stands on no known point and is fixed by the horizontal
// distances measured from it to two known points A and B, on the side of the line A→B that the
// surveyor names. Every free-station calculation (plane, 3D, azimuth or compass traverse) solves
// its station here. X is the northing and Y the easting: a point to the right of A→B, seen from A
// towards B on a north-up map, has a positive cross product (B − A) × (P − A) taken as X·Y − Y·X.

#include "VPt.h"

// Nothing within this of zero counts: coincident references, a zero distance, circles that miss
// each other by less than this touch.
constexpr double VFREESTATION_TOL = 1e-6;

enum VFreeStationSide : int {
    VFREESTATION_RIGHT = 0, // 右
    VFREESTATION_LEFT = 1,  // 左
};

// The intersections of the circle of radius distA about a with the circle of radius distB about
// b: 0 when there is none (coincident centres, a radius below the tolerance, circles apart or one
// inside the other), 1 when they touch (p1), 2 when they cross (p1, p2 in no particular order).
int VFreeStationCircles(const VPt& a, const double& distA, const VPt& b, const double& distB, VPt* p1, VPt* p2);

// The station on the given side: 0 (station unchanged) when the circles do not meet; a touching
// point whatever the side; of two crossings the one on the side asked for (a first crossing on the
// line itself counts as right). Returns the number of intersections found.
int VFreeStationSolve(const VPt& a, const double& distA, const VPt& b, const double& distB, int side, VPt* station);

// -1 left of a→b, 1 right, 0 within the tolerance of the line (north-up, X north, Y east).
int VFreeStationSideOf(const VPt& a, const VPt& b, const VPt& p);
