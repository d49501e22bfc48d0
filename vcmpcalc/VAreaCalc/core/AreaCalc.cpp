#include "AreaCalc.h"

#include "VGeom.h"

#include <cmath>

VAreaHeronResult VAreaHeron(const double& a, const double& b, const double& c)
{
    VAreaHeronResult out;
    out.base = a;
    if (b > out.base) out.base = b;
    if (c > out.base) out.base = c;
    const double s = (b + a + c) * 0.5;
    const double q = (s - a) * s * (s - b) * (s - c);
    if (!(q >= 0.0) || !std::isfinite(q)) return out;
    // Three zero sides (a row with a name only) have no base to stand the height on.
    if (out.base == 0.0) return out;
    const double area = std::sqrt(q);
    const double height = area * 2.0 / out.base;
    if (!std::isfinite(area) || !std::isfinite(height)) return out;
    out.area = area;
    out.height = height;
    out.done = true;
    return out;
}

double VAreaRokuProduct(const double& a, const double& b, const double& c, const double& d, const double& h)
{
    return (2.0 * c * d + a * d + b * c + 2.0 * a * b) * h;
}
