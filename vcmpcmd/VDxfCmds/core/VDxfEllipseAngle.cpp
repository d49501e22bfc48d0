/*
 * Converts between ellipse parameters and directions from the centre, using atan2 to keep the
 * quadrant.
 */
#include "VDxfEllipseAngle.h"

#include <cmath>

namespace {

constexpr double kTwoPi = 6.283185307179586476925286766559;

double Wrap(double v)
{
    v = std::fmod(v, kTwoPi);
    return v < 0 ? v + kTwoPi : v;
}

} // namespace

double VDxfEllipseDirOfParam(double a, double b, double tilt, double u)
{
    return Wrap(tilt + std::atan2(b * std::sin(u), a * std::cos(u)));
}

double VDxfEllipseParamOfDir(double a, double b, double tilt, double phi)
{
    // With a = 2, b = 1, a direction 45° from the axis gives parameter 63.4°.
    const double d = phi - tilt;
    return Wrap(std::atan2(a * std::sin(d), b * std::cos(d)));
}
