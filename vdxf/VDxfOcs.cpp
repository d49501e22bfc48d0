/*
 * Converts points and angles from an entity's extrusion system to the world's. Take gathers the
 * direction one group at a time, so a conversion is right only after the last of them. Each
 * conversion asks IsWorld first, which keeps zero or non-finite lengths out of Axes.
 */
#include "VDxfOcs.h"

#include "VDxfPair.h"

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

void Cross(const double a[3], const double b[3], double out[3])
{
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

void Normalize(double v[3])
{
    const double l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (l > 0) {
        v[0] /= l;
        v[1] /= l;
        v[2] /= l;
    }
}

} // namespace

bool VDxfOcs::Take(const VDxfPairReader& r)
{
    switch (r.Code()) {
    case 210: Nx = r.Real(); return true;
    case 220: Ny = r.Real(); return true;
    case 230: Nz = r.Real(); return true;
    default: return false;
    }
}

bool VDxfOcs::IsWorld() const
{
    const double l = std::sqrt(Nx * Nx + Ny * Ny + Nz * Nz);
    // Written as a negation so that a NaN length, which fails every comparison, also counts as the
    // world.
    if (!(l > 1e-12) || !std::isfinite(l)) return true;
    // The sign test keeps (0, 0, -1) from passing as the world.
    return std::fabs(Nx / l) < 1e-12 && std::fabs(Ny / l) < 1e-12 && Nz > 0;
}

void VDxfOcs::Axes(double ax[3], double ay[3], double n[3]) const
{
    n[0] = Nx;
    n[1] = Ny;
    n[2] = Nz;
    Normalize(n);
    // The arbitrary-axis rule: near the world's Z the X axis comes from world Y, else from Z.
    const double wy[3] = {0.0, 1.0, 0.0};
    const double wz[3] = {0.0, 0.0, 1.0};
    if (std::fabs(n[0]) < 1.0 / 64 && std::fabs(n[1]) < 1.0 / 64)
        Cross(wy, n, ax);
    else
        Cross(wz, n, ax);
    Normalize(ax);
    Cross(n, ax, ay);
    Normalize(ay);
}

void VDxfOcs::ToWorld(double& x, double& y, double& z) const
{
    if (IsWorld()) return;
    double ax[3], ay[3], n[3];
    Axes(ax, ay, n);
    // Copies, since x is overwritten before y and z are computed from it.
    const double ox = x, oy = y, oz = z;
    x = ox * ax[0] + oy * ay[0] + oz * n[0];
    y = ox * ax[1] + oy * ay[1] + oz * n[1];
    z = ox * ax[2] + oy * ay[2] + oz * n[2];
}

double VDxfOcs::AngleToWorld(double degrees) const
{
    if (IsWorld()) return degrees;
    double ax[3], ay[3], n[3];
    Axes(ax, ay, n);
    const double a = degrees * kPi / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    const double dx = c * ax[0] + s * ay[0];
    const double dy = c * ax[1] + s * ay[1];
    // For (0, 0, -1), ax is (-1, 0, 0) and ay (0, 1, 0), so 30 degrees becomes 150.
    double w = std::atan2(dy, dx) * 180.0 / kPi;
    if (w < 0) w += 360.0;
    return w;
}

bool VDxfOcs::Mirrors() const
{
    if (IsWorld()) return false;
    double ax[3], ay[3], n[3];
    Axes(ax, ay, n);
    // The Z component of ax cross ay, which is n[2]: negative when the normal points down.
    return ax[0] * ay[1] - ax[1] * ay[0] < 0;
}
