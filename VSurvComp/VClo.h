#pragma once
// Station names and clothoid helpers shared by the road-alignment calculations.
// A clothoid is taken in its own frame: origin where its curvature is 0, +X along the tangent
// there, bending toward +Y; a negative sign mirrors it. tau = L^2 / (2 A^2).

#include "CString.h"

class VDocMgr;
class VPoly;

CString VCloCreateSokuten(VDocMgr* manager, const double& interval, const double& distance);
CString VCloCreateSokuten2(VDocMgr* manager, const double& interval, const double& distance);
CString VCloCreateQSokuten(const CString& station);
double VCloKyoriL(double interval, const CString& station, double* n, double* plus);

double VCloX(double A, double tau);
double VCloY(double A, double tau);
double VCloKaku(double A, double L, double sign, double& px, double& py, double& x, double& y, double& dist);
void VCloLine(double A, double sign, double L, double dir, double x0, double y0, double pitch, VPoly* poly);
double VCloEnC(const double& x0, const double& y0, const double& L, const double& R, const double& dir,
               const double& sign, double* x, double* y);
