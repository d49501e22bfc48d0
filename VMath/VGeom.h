/*
 * Declares the shared plane geometry as free functions: coordinates come in by const reference,
 * and results leave through the return value or through pointers. The VIsCross functions take the
 * same shapes as their VGetCross partners but have no outputs for the points. The zero tolerance
 * is state shared by the whole process, so VSetZero affects later callers everywhere. VMatrix
 * builds its scales and angle on VGetDist, VGetAngle2Pi, VGetPi and VGetZero.
 */
#pragma once
// The process-wide zero tolerance and the plane geometry on plain doubles that every library shares.
// Angles are radians from +x toward +y; null output pointers are never written.

// Tolerance and constants.
const double& VGetZero();
// VMatrix::GetAngle tests the gap between its two axis directions against this value with a strict
// comparison, so a tolerance of 0 would turn that branch off.
void VSetZero(const double& v);
int VIsZero(const double& v);
double VGetPi();
double VGetPi(const double& k);
double VRadToDeg(const double& a);
double VDegToRad(const double& a);

// Angles.
double VGetAngle2Pi(const double& a);
double VGetAngle(const double& x1, const double& y1, const double& x2, const double& y2);
// Two directions bound two sweeps, so ccw has to choose one: between 0 and pi/2 lies a quarter
// turn one way and three quarters of a turn the other way.
double VGetInAngle(const double& start, const double& end, int ccw);
double VGetInAngle(const double& x1, const double& y1, const double& x2, const double& y2, const double& cx,
                   const double& cy, int ccw);
double VGetInAngle(const double& x1, const double& y1, const double& x2, const double& y2, const double& x3,
                   const double& y3);
// Comparing start <= a <= end is not enough, because a sweep may pass the +x direction:
// counter-clockwise from 3pi/2 to pi/2 contains 0, which is below both ends.
int VIsInAngle(const double& start, const double& end, int ccw, const double& a);

// Distances.
double VGetDistSQ(const double& x1, const double& y1, const double& x2, const double& y2);
double VGetDist(const double& x1, const double& y1, const double& x2, const double& y2);
double VGetDistLine(const double& x1, const double& y1, const double& x2, const double& y2, const double& x,
                    const double& y);
double VGetDistStraight(const double& x1, const double& y1, const double& x2, const double& y2, const double& x,
                        const double& y);

// Intersections: S an unbounded line, L a segment, C a circle.
int VIsCrossSS(const double& x1, const double& y1, const double& x2, const double& y2, const double& x3,
               const double& y3, const double& x4, const double& y4);
// Parallel lines have no single crossing point, so a caller must not count on x and y having been
// set.
int VGetCrossSS(const double& x1, const double& y1, const double& x2, const double& y2, const double& x3,
                const double& y3, const double& x4, const double& y4, double* x, double* y);
int VIsCrossLL(const double& x1, const double& y1, const double& x2, const double& y2, const double& x3,
               const double& y3, const double& x4, const double& y4);
// Segments can miss each other where their lines cross: (0,0)-(1,0) and (2,-1)-(2,1) do not meet,
// though the unbounded lines cross at (2,0).
int VGetCrossLL(const double& x1, const double& y1, const double& x2, const double& y2, const double& x3,
                const double& y3, const double& x4, const double& y4, double* x, double* y);
int VIsCrossSC(const double& x1, const double& y1, const double& x2, const double& y2, const double& cx,
               const double& cy, const double& r);
int VGetCrossSC(const double& x1, const double& y1, const double& x2, const double& y2, const double& cx,
                const double& cy, const double& r, double* xa, double* ya, double* xb, double* yb);
int VIsCrossLC(const double& x1, const double& y1, const double& x2, const double& y2, const double& cx,
               const double& cy, const double& r);
int VGetCrossLC(const double& x1, const double& y1, const double& x2, const double& y2, const double& cx,
                const double& cy, const double& r, double* xa, double* ya, double* xb, double* yb);
int VIsCrossCC(const double& cx1, const double& cy1, const double& r1, const double& cx2, const double& cy2,
               const double& r2);
int VGetCrossCC(const double& cx1, const double& cy1, const double& r1, const double& cx2, const double& cy2,
                const double& r2, double* xa, double* ya, double* xb, double* yb);

// Feet, nearest points, moves, sides and centres. Pass the three-point VGetCirCenter doubles: with int
// literals for the last coordinates the radius-and-side form is the better match.
int VGetVert(const double& x1, const double& y1, const double& x2, const double& y2, const double& x, const double& y,
             double* fx, double* fy);
void VGetVertS(const double& x1, const double& y1, const double& x2, const double& y2, const double& x, const double& y,
               double* fx, double* fy);
void VGetNear(const double& x1, const double& y1, const double& x2, const double& y2, const double& x, const double& y,
              double* nx, double* ny);
void VMove(const double& x, const double& y, const double& dist, const double& angle, double* ox, double* oy);
void VMove(const double& x1, const double& y1, const double& x2, const double& y2, const double& dist,
           const double& turn, double* ox1, double* oy1, double* ox2, double* oy2);
void VMoveC(const double& cx, const double& cy, const double& x, const double& y, const double& arc, double* ox,
            double* oy);
int VJudgePos(const double& x1, const double& y1, const double& x2, const double& y2, const double& x, const double& y);
int VGetCirCenter(const double& x1, const double& y1, const double& x2, const double& y2, const double& x3,
                  const double& y3, double* cx, double* cy);
// Two centres fit while the points are closer than 2r, one at exactly 2r and none beyond: (0,0)
// and (6,0) with r = 5 give (3,4) and (3,-4).
int VGetCirCenter(const double& x1, const double& y1, const double& x2, const double& y2, const double& r, double* cx1,
                  double* cy1, double* cx2, double* cy2);
// Shares its argument count with the three-point form, so the type of the sixth argument decides:
// 1 selects this form as a side, 1.0 selects the other as y3.
int VGetCirCenter(const double& x1, const double& y1, const double& x2, const double& y2, const double& r, int side,
                  double* cx, double* cy);
