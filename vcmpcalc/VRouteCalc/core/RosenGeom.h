#pragma once
// Positions along the elements of a route and the classic quantities of its arcs and clothoids.
// Survey coordinates: X north, Y east, directions clockwise from +X. The clothoid series are the
// calculation framework's (VCloX, VCloY); the arc end is VCloEnC.

#include "RosenRec.h"

class VCalcFig;
struct VPt;

// A point on an entry clothoid section (curvature growing along the route) at distance s from its
// start (x0, y0) with direction dir0 in degrees and radius R at the start (0 on the tangent);
// sign +1 turns right. The direction out is in degrees.
void RosenCloInPos(const double& x0, const double& y0, const double& s, const double& R, const double& dir0,
                   const double& A, const double& sign, double* x, double* y, double* dir);
// The same on an exit clothoid section that leaves radius R and runs out to the tangent; sign -1
// turns right (the caller's table), so that the direction keeps turning the way of the curve.
void RosenCloOutPos(const double& x0, const double& y0, const double& s, const double& R, const double& dir0,
                    const double& A, const double& sign, double* x, double* y, double* dir);

// Arc quantities from radius, arc length, start direction (radians), the two ends and the side.
// IA is in radians; the last three outputs may be null.
void RosenCircSpec(const double& R, const double& CL, const double& dir, const double& xs, const double& ys,
                   const double& xe, const double& ye, int left, double* oR, double* SL, double* TL, double* oCL,
                   double* cx, double* cy, double* IA, double* chord, double* M);
// Clothoid quantities of parameter A and length L from its origin; the last three may be null.
void RosenCloSpec(const double& A, const double& L, double* oA, double* oL, double* R, double* tau, double* X,
                  double* Y, double* S, double* dR, double* T, double* sigma, double* XM, double* YM, double* TK,
                  double* N, double* U);

// The derived clothoid value of the row's input mode (kinds 2 and 3 only).
void RosenDeriveClothoid(RosenElmRec* row);
// The radius a clothoid row's section starts with: an entry clothoid always leaves the tangent,
// whatever was typed (its R is the radius it reaches); an exit clothoid leaves its R.
double RosenCloStartR(const RosenElmRec& row);
// The position and direction (radians) at distance m from the start of the element of row.
void RosenElmPos(const RosenElmRec& row, const double& m, double* x, double* y, double* dir);

// A route element's arc (through its middle) or clothoid (over the distances d1..d2 from its
// origin, starting at radius r0) from at to to, as a part of the centre line in fig.
void RouteFigCurve(VCalcFig* fig, BYTE kind, const VPt& at, const VPt& to, const double& len, const double& R,
                   const double& dir, const double& A, bool left, const double& d1, const double& d2, const double& r0,
                   int tag);
