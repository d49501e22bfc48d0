#pragma once
// What the intersection tests share: a clothoid point written independently of the series (the
// Fresnel integrals by Simpson's rule, and a traced curve for dense scans), a bisection for a sign
// change, and rows as typed.

#include "CrossRec.h"
#include "VPt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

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
    return VPt{start.x + u * std::cos(alpha) - v * std::sin(alpha),
               start.y + u * std::sin(alpha) + v * std::cos(alpha)};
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

// The clothoid traced by integrating its tangent from the start, five Gauss-Legendre points a
// step: a model of the curve independent of the series, whose nodes are a dense scan.
class CloTrace {
public:
    CloTrace(const VPt& start, double A, double alpha, double sign, double lmax, double step)
        : m_A(A), m_alpha(alpha), m_sign(sign), m_step(lmax / std::ceil(lmax / step))
    {
        const int n = static_cast<int>(std::ceil(lmax / step));
        m_nodes.reserve(static_cast<size_t>(n) + 1);
        m_nodes.push_back(start);
        for (int k = 0; k < n; ++k) m_nodes.push_back(Walk(m_nodes.back(), k * m_step, (k + 1) * m_step));
    }
    double Dir(double L) const { return m_alpha + m_sign * L * L / (2 * m_A * m_A); }
    VPt At(double L) const
    {
        const size_t k = std::min(m_nodes.size() - 1, static_cast<size_t>(std::max(0.0, L / m_step)));
        return Walk(m_nodes[k], k * m_step, L);
    }
    // The first change of sign of gap along the curve, refined on the curve; -1 when none.
    double FirstCrossing(const std::function<double(const VPt&)>& gap) const
    {
        double prev = gap(m_nodes[0]);
        if (prev == 0.0) return 0.0;
        for (size_t k = 1; k < m_nodes.size(); ++k) {
            const double cur = gap(m_nodes[k]);
            if ((cur < 0) != (prev < 0) || cur == 0.0)
                return Bisect([&](double l) { return gap(At(l)); }, (k - 1) * m_step, k * m_step);
            prev = cur;
        }
        return -1.0;
    }

private:
    VPt Walk(VPt p, double a, double b) const
    {
        static const double x[5] = {-0.9061798459386640, -0.5384693101056831, 0.0, 0.5384693101056831,
                                    0.9061798459386640};
        static const double w[5] = {0.2369268850561891, 0.4786286704993665, 0.5688888888888889, 0.4786286704993665,
                                    0.2369268850561891};
        const double h = 0.5 * (b - a);
        for (int i = 0; i < 5; ++i) {
            const double phi = Dir(a + h * (1 + x[i]));
            p.x += h * w[i] * std::cos(phi);
            p.y += h * w[i] * std::sin(phi);
        }
        return p;
    }
    double m_A, m_alpha, m_sign, m_step;
    std::vector<VPt> m_nodes;
};

// A line row: its point and direction, flags saying which were typed.
inline CrossLinePtRec Row(const char* name, double x, double y, double angle = 0, BYTE flags = 0)
{
    CrossLinePtRec r;
    r.name = name;
    r.x = x;
    r.y = y;
    r.angle = angle;
    r.flags = flags;
    return r;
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
