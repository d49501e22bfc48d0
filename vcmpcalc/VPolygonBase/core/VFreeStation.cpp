/*
 * Finds a station from its distances to two points by intersecting two circles, then picks the
 * crossing on the requested side by a signed offset from the line a→b. One tolerance, in
 * coordinate units, decides coincidence, touching and lying on the line.
 */
#include "VFreeStation.h"

#include <cmath>

int VFreeStationCircles(const VPt& a, const double& distA, const VPt& b, const double& distB, VPt* p1, VPt* p2)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double d = std::hypot(dx, dy);
    // The negated comparisons also turn away NaN distances.
    if (!std::isfinite(d) || d < VFREESTATION_TOL || !(distA >= VFREESTATION_TOL) || !(distB >= VFREESTATION_TOL))
        return 0;
    if (d > distA + distB + VFREESTATION_TOL || d < std::fabs(distA - distB) - VFREESTATION_TOL) return 0;
    // Along a→b to the chord's foot, then across it.
    const double along = (distA * distA - distB * distB + d * d) / (2.0 * d);
    // Distances 6 and 8 with centres 10 apart give along 3.6, h2 23.04 and a half chord of 4.8.
    const double h2 = distA * distA - along * along;
    const double ux = dx / d, uy = dy / d;
    const VPt foot{a.x + along * ux, a.y + along * uy};
    // The h2 test also keeps rounding from passing a negative value to the square root.
    const bool touch = std::fabs(d - (distA + distB)) <= VFREESTATION_TOL ||
                       std::fabs(d - std::fabs(distA - distB)) <= VFREESTATION_TOL || h2 <= 0.0;
    if (touch) {
        if (p1) *p1 = foot;
        return 1;
    }
    const double h = std::sqrt(h2);
    if (p1) *p1 = VPt{foot.x - h * uy, foot.y + h * ux};
    if (p2) *p2 = VPt{foot.x + h * uy, foot.y - h * ux};
    return 2;
}

int VFreeStationSideOf(const VPt& a, const VPt& b, const VPt& p)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len = std::hypot(dx, dy);
    if (len < VFREESTATION_TOL) return 0;
    // The signed distance from the line; X north and Y east make the positive side the right.
    const double off = (dx * (p.y - a.y) - dy * (p.x - a.x)) / len;
    if (std::fabs(off) <= VFREESTATION_TOL) return 0;
    return off > 0.0 ? 1 : -1;
}

int VFreeStationSolve(const VPt& a, const double& distA, const VPt& b, const double& distB, int side, VPt* station)
{
    VPt p1, p2;
    const int n = VFreeStationCircles(a, distA, b, distB, &p1, &p2);
    if (n == 1 && station) *station = p1;
    if (n == 2 && station) {
        // An offset of 0 is not left, so p1 then answers a request for the right and p2 one for
        // the left.
        const bool firstLeft = VFreeStationSideOf(a, b, p1) < 0;
        const bool wantLeft = side == VFREESTATION_LEFT;
        *station = firstLeft == wantLeft ? p1 : p2;
    }
    return n;
}
