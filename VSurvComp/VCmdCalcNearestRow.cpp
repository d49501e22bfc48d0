/*
 * Finds the nearest row or point by one pass over caller-supplied functions, with NaN standing for
 * nothing to offer.
 */
#include "VCmdCalcNearestRow.h"

#include <cmath>
#include <limits>

int VCmdCalcNearestRow(int count, const std::function<double(int)>& distance)
{
    int best = -1;
    double bestDist = std::numeric_limits<double>::infinity();
    for (int i = 0; i < count; ++i) {
        const double d = distance(i);
        // A comparison with NaN is false, so rows without a point drop out here; the strict test
        // keeps the first of equals.
        if (d < bestDist) {
            best = i;
            bestDist = d;
        }
    }
    return best;
}

double VCmdCalcNearestOf(int count, const std::function<VPt(int)>& point, const VPt& at)
{
    double best = kVCmdCalcNoPoint;
    for (int k = 0; k < count; ++k) {
        const VPt p = point(k);
        const double d = VGetDist(at.x, at.y, p.x, p.y);
        if (std::isnan(best) || d < best) best = d;
    }
    return best;
}
