#pragma once
// The Japanese plane rectangular coordinate systems I to XIX (Gauss–Krüger about each zone's
// origin, x north and y east in metres) and the conversions to and from latitude/longitude and
// geocentric X, Y, Z. Angles in radians.

#include "VTypes.h"

// The parameters of one coordinate system, stored whole (48 bytes) in documents and settings.
struct VCalcKeiPrm {
    BYTE datum = 1; // non-zero GRS80 ("世界測地系"); 0 Bessel ("日本測地系")
    BYTE padding[7] = {};
    double B0 = 0;      // latitude of the origin
    double L0 = 0;      // longitude of the origin (central meridian)
    double m0 = 0.9999; // scale factor on the central meridian
    double reserved1 = 0;
    double reserved2 = 0;
};
static_assert(sizeof(VCalcKeiPrm) == 48, "VCalcKeiPrm is stored as 48 bytes");

// Fills B0 and L0 for zones 1 to 19 and gives 1; any other zone gives 0 and writes nothing.
int VCalcGetKeiPrm(BYTE zone, VCalcKeiPrm* prm);

// Null outputs are not written. The convergence is negative east of the central meridian.
int VCalcBLtoXY(const VCalcKeiPrm& prm, const double& B, const double& L, double* x, double* y, double* convergence,
                double* scale);
int VCalcXYtoBL(const VCalcKeiPrm& prm, const double& x, const double& y, double* B, double* L, double* convergence,
                double* scale);
// Use only the datum of prm. A point on the polar axis leaves the outputs of VCalcXYZtoBLH unwritten.
int VCalcBLHtoXYZ(const VCalcKeiPrm& prm, const double& B, const double& L, const double& H, double* X, double* Y,
                  double* Z);
int VCalcXYZtoBLH(const VCalcKeiPrm& prm, const double& X, const double& Y, const double& Z, double* B, double* L,
                  double* H);
