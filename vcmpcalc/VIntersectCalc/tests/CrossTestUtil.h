#pragma once
// What the intersection tests share: a clothoid point written independently of the series (the
// Fresnel integrals by Simpson's rule), a bisection for a sign change, and rows as typed.

#include "CrossRec.h"
#include "VPt.h"

#include <cmath>
#include <functional>

namespace crosstest {

const double kPi = std::acos(-1.0);

// The clothoid point at curve length L: the integrals of cos and sin of s^2 / (2 A^2), turned by
// alpha and mirrored by sign.
inline VPt FresnelPoint(const VPt& start, double A, double alpha, double sign, double L)
{
    const int n = 2000;
    const double h = L / n;
    double u = 0, v = 0;
    for (int i = 0; i <= n; ++i) {
        const double s = i * h;
        const double w = (i == 0 || i == n) ? 1 : (i % 2 ? 4 : 2);
        const double t = s * s / (2 * A * A);
        u += w * std::cos(t);
        v += w * std::sin(t);
    }
    u *= h / 3;
    v *= h / 3;
    v *= sign;
    return VPt{start.x + u * std::cos(alpha) - v * std::sin(alpha), start.y + u * std::sin(alpha) + v * std::cos(alpha)};
}

// A root of g in [a, b] where g changes sign, to 1e-12.
inline double Bisect(const std::function<double(double)>& g, double a, double b)
{
    double ga = g(a);
    for (int i = 0; i < 200 && b - a > 1e-12; ++i) {
        const double m = 0.5 * (a + b);
        const double gm = g(m);
        if ((gm < 0) == (ga < 0)) {
            a = m;
            ga = gm;
        } else {
            b = m;
        }
    }
    return 0.5 * (a + b);
}

// The first sign change of g from 0 on, in steps; -1 when none before the end.
inline double FirstRoot(const std::function<double(double)>& g, double end, double step)
{
    double prev = g(0.0);
    if (prev == 0.0) return 0.0;
    for (double l = step; l <= end + 1e-9; l += step) {
        const double cur = g(l);
        if ((cur < 0) != (prev < 0)) return Bisect(g, l - step, l);
        prev = cur;
    }
    return -1.0;
}

inline CrossPtRec Circle(const char* name, double x, double y, double r)
{
    CrossPtRec c;
    c.name = name;
    c.X = x;
    c.Y = y;
    c.radius = r;
    return c;
}

} // namespace crosstest
