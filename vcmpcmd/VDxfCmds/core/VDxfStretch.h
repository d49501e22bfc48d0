#pragma once
// An insert of unequal scales, or nested inserts whose turns and scales together shear, stretch
// a block across: its circles are ellipses there and its arcs elliptic arcs, as peers draw them.
// A placing matrix takes ellipses through exactly but circles and arcs only by their points, so
// these become ellipses before it; the arcs of a polyline, which the drawing keeps circular,
// become chords along them.

class VGdbRec;
class VMatrix;

// True when m keeps every circle a circle: its linear part is one scale times a turn, a mirror or
// both.
bool VDxfIsConformal(const VMatrix& m);

// Makes the circles and arcs of the tree's elements ellipses and elliptic arcs, and the arcs of
// its polylines chords near enough that after m they stray less than tol from the arcs' images;
// a polyline's per-point heights follow its points.
void VDxfStretchCircles(VGdbRec* tree, const VMatrix& m, double tol);
