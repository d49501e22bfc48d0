#include "VClo.h"

#include "VClothoidSeries.h"
#include "VDecimal.h"
#include "VDocMgr.h"
#include "VGeom.h"
#include "VPoly.h"
#include "VRound.h"

#include <cmath>
#include <cstdlib>

namespace {

// The guard lets a distance that is a whole number of intervals up to rounding count as that number.
// A quotient beyond the station numbers (a zero interval, a distance read from a damaged block)
// takes the nearest one there is, never an undefined conversion.
int StationNo(const double& interval, const double& distance)
{
    const double q = distance / interval + 1e-7;
    if (std::isnan(q)) return 0;
    if (q >= 2147483647.0) return 2147483647;
    if (q <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(q);
}

} // namespace

CString VCloCreateSokuten(VDocMgr* manager, const double& interval, const double& distance)
{
    // The chainage is rounded to the digits it is shown with before it is split, so 59.9996 at
    // 20 m is 3+0 and not 2+20 (the remainder alone would round up to a whole interval).
    const VRound fixed(3, 5, 1);
    auto text = [&](const double& v) {
        CString t;
        if (manager)
            t = manager->DRndText(v, 0);
        else if (std::isfinite(v))
            fixed.ToText(v, &t);
        return t;
    };
    const CString shown = text(distance);
    const double rounded = shown.IsEmpty() ? distance : VDecStrtod(shown.GetString());
    const int k = StationNo(interval, rounded);
    const double r = rounded - k * interval;
    const CString plus = VRoundTextDelete0(text(r));
    CString out;
    out.Format("%d+%s", k, plus.GetString());
    return out;
}

CString VCloCreateSokuten2(VDocMgr* /*manager*/, const double& interval, const double& distance)
{
    CString out;
    out.Format("%d", StationNo(interval, distance));
    return out;
}

CString VCloCreateQSokuten(const CString& station)
{
    const int a = station.Find('+');
    if (a < 0) return station;
    if (VIsZero(std::atof(station.Mid(a + 1).GetString()))) return station.Left(a);
    return station;
}

double VCloKyoriL(double interval, const CString& station, double* n, double* plus)
{
    double vn = 0.0;
    double vp = 0.0;
    if (!station.IsEmpty()) {
        const int a = station.Find('+');
        if (a < 0) {
            vn = std::atof(station.GetString());
        } else {
            vn = std::atof(station.Left(a).GetString());
            vp = std::atof(station.Mid(a + 1).GetString());
        }
    }
    if (n) *n = vn;
    if (plus) *plus = vp;
    return vn * interval + vp;
}

// Six terms of the series are enough only up to about L = 1.5 A (17 mm off at 2.5 A for A = 100);
// the series converges for every tau, so it is taken as far as it needs.
double VCloX(double A, double tau)
{
    double fx = 0.0, fy = 0.0;
    VClothoidUnitXY(tau, &fx, &fy);
    return A * std::sqrt(2.0 * tau) * fx;
}

double VCloY(double A, double tau)
{
    double fx = 0.0, fy = 0.0;
    VClothoidUnitXY(tau, &fx, &fy);
    return A * std::sqrt(2.0 * tau) * fy;
}

double VCloKaku(double A, double L, double sign, double& px, double& py, double& x, double& y, double& dist)
{
    const double tau = L * L / A / A * 0.5;
    double h = tau * 180.0 / M_PI;
    x = VCloX(A, tau);
    y = VCloY(A, tau);
    if (sign < 0.0) {
        y = -y;
        h = 360.0 - h;
    }
    const double a = VRadToDeg(VGetAngle(x, y, px, py));
    dist = VGetDist(x, y, px, py);
    double result = a - h;
    if (result < 0.0) result += 360.0;
    return result;
}

void VCloLine(double A, double sign, double L, double dir, double x0, double y0, double pitch, VPoly* poly)
{
    if (!poly) return;
    poly->AddPt(x0, y0);
    // A negative length or pitch (and a NaN from a zero pitch) leaves only the start point.
    const double q = L / pitch;
    if (!(q >= 0.0) || !std::isfinite(q)) return;
    int n = static_cast<int>(q);
    if (n == 0) n = 1;
    const double step = L / n;
    const double c = std::cos(dir);
    const double s = std::sin(dir);
    for (int i = 1; i <= n; ++i) {
        const double len = step * i;
        const double tau = len * len / A / A / 2.0;
        const double X = VCloX(A, tau);
        const double Y = VCloY(A, tau) * sign;
        poly->AddPt(x0 + c * X - s * Y, y0 + s * X + c * Y);
    }
}

double VCloEnC(const double& x0, const double& y0, const double& L, const double& R, const double& dir,
               const double& sign, double* x, double* y)
{
    const double d = VRadToDeg(dir);
    const double cx = x0 + R * std::cos(VDegToRad(d + sign * 90.0));
    const double cy = y0 + R * std::sin(VDegToRad(d + sign * 90.0));
    const double e = sign * (L / R * 180.0 / M_PI);
    double t = e + d;
    if (t < 0.0) t += 360.0;
    if (t >= 360.0) t -= 360.0;
    const double ang = VDegToRad(d - sign * 90.0 + e);
    if (x) *x = cx + R * std::cos(ang);
    if (y) *y = cy + R * std::sin(ang);
    return VDegToRad(t);
}
