#pragma once
// The chord polygon of a device circle, straight into device points: the points the measured arc
// walk gives the circle's two halves, made from one turning step instead of an angle each.

#include "CPoint.h"
#include "VPt.h"

// The polygon of the circle at c of radius r, its chords pitch long, into out (room points):
// the count written; 0 where the measured walk must decide (a radius of 10000 or more, a centre
// 1e6 or more away, a chord count or a point within 1e-7 of a rounding boundary); the room needed,
// negated, where room is short.
int VCircleChordPolygon(const VPt& c, double r, double pitch, POINT* out, int room);

// The same polygon at the drawing's own pitch for the radius, the chords' sagitta half a unit
// (2 pi r over 2 pi / acos((r - 0.5) / r)), its count told without the angle; 0 also where the
// count lies too near a step to be told so, and the pitch's own count decides.
int VCircleChordPolygonOfRadius(const VPt& c, double r, POINT* out, int room);
