#include "VCmdCalcNearestRow.h"

#include <limits>

int VCmdCalcNearestRow(int count, const std::function<double(int)>& distance)
{
    int best = -1;
    double bestDist = std::numeric_limits<double>::infinity();
    for (int i = 0; i < count; ++i) {
        const double d = distance(i);
        if (d < bestDist) {
            best = i;
            bestDist = d;
        }
    }
    return best;
}
