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

// The quantities of the arc of row, from its start to end (the next row's start). IA is in
// radians.
struct RosenArc {
    double R = 0, SL = 0, TL = 0, CL = 0, cx = 0, cy = 0, IA = 0, chord = 0, M = 0;
};
RosenArc RosenArcOf(const RosenElmRec& row, const RosenElmRec& end);
// The quantities of a clothoid of parameter A at tangent angle tau (radians) from its origin; the
// curve-element calculation shows the same ones.
struct RosenClo {
    double A = 0, L = 0, R = 0, tau = 0, X = 0, Y = 0, S = 0, dR = 0, T = 0, sigma = 0, XM = 0, YM = 0, TK = 0, N = 0,
           U = 0;
};
RosenClo RosenCloAt(const double& A, const double& tau);
// The same at length L from the origin.
RosenClo RosenCloOf(const double& A, const double& L);

// The derived clothoid value of the row's input mode (kinds 2 and 3 only).
void RosenDeriveClothoid(RosenElmRec* row);
// The radius a clothoid row's section starts with: an entry clothoid always leaves the tangent,
// whatever was typed (its R is the radius it reaches); an exit clothoid leaves its R.
double RosenCloStartR(const RosenElmRec& row);
// The position and direction (radians) at distance m from the start of the element of row.
void RosenElmPos(const RosenElmRec& row, const double& m, double* x, double* y, double* dir);

// The arc (through its middle) or clothoid (over the distances d1..d2 from its origin, starting at
// radius r0) of row, from its start to to, as a part of the centre line in fig.
void RouteFigCurve(VCalcFig* fig, const RosenElmRec& row, const VPt& to, const double& d1, const double& d2,
                   const double& r0, int tag);
