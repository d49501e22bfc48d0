#pragma once
// Angles for drawing by series instead of the library, within a few units of the last place of
// the library's own: for walks that take the exact angle wherever such a difference could show.

#include <cmath>

// atan of t in [0, 1], within some 4e-16 of it.
inline double VQuickAtan01(double t)
{
    constexpr double kQuarterPi = 0.78539816339744830962;
    // Above tan(pi / 8) the angle is a quarter turn's half less that of (t - 1) / (t + 1).
    const bool upper = t > 0.41421356237309504880;
    const double z = upper ? (t - 1) / (t + 1) : t;
    // One halving, atan z = 2 atan(z / (1 + sqrt(1 + z^2))), leaves |h| under 0.2 for the series.
    const double h = z / (1 + std::sqrt(1 + z * z));
    const double h2 = h * h;
    double p = 1.0 / 23;
    constexpr double kTerms[] = {-1.0 / 21, 1.0 / 19, -1.0 / 17, 1.0 / 15, -1.0 / 13, 1.0 / 11,
                                 -1.0 / 9,  1.0 / 7,  -1.0 / 5,  1.0 / 3,  -1.0};
    for (double c : kTerms) p = p * h2 + c;
    // p now holds -(1 - h2 / 3 + ...): the series of atan h over h, negated.
    const double a = -2 * h * p;
    return upper ? kQuarterPi + a : a;
}

// atan2(y, x) in (-pi, pi], for x and y not both zero, within some 1e-15 of the library's.
inline double VQuickAtan2(double y, double x)
{
    constexpr double kPi = 3.14159265358979323846, kHalfPi = 1.57079632679489661923;
    const double ax = std::fabs(x), ay = std::fabs(y);
    const bool steep = ay > ax;
    double a = steep ? kHalfPi - VQuickAtan01(ax / ay) : VQuickAtan01(ay / ax);
    if (x < 0) a = kPi - a;
    return y < 0 ? -a : a;
}

// The cosine and sine of x for |x| <= 0.8, within some 2e-16 of them.
inline void VQuickCosSin(double x, double* c, double* s)
{
    const double x2 = x * x;
    // cos x = sum (-1)^k x^2k / (2k)!, sin x = x sum (-1)^k x^2k / (2k + 1)!, to k = 9.
    double pc = 1.0 / 6402373705728000.0, ps = -1.0 / 121645100408832000.0;
    constexpr double kCos[] = {-1.0 / 20922789888000.0,
                               1.0 / 87178291200.0,
                               -1.0 / 479001600.0,
                               1.0 / 3628800.0,
                               -1.0 / 40320.0,
                               1.0 / 720.0,
                               -1.0 / 24.0,
                               1.0 / 2.0,
                               -1.0};
    constexpr double kSin[] = {1.0 / 355687428096000.0,
                               -1.0 / 1307674368000.0,
                               1.0 / 6227020800.0,
                               -1.0 / 39916800.0,
                               1.0 / 362880.0,
                               -1.0 / 5040.0,
                               1.0 / 120.0,
                               -1.0 / 6.0,
                               1.0};
    for (double k : kCos) pc = pc * x2 + k;
    for (double k : kSin) ps = ps * x2 + k;
    *c = -pc;
    *s = x * ps;
}
