#pragma once
// The row a click on a calculation's figure means: the one whose point lies nearest to it.

#include "VGeom.h"
#include "VPt.h"

#include <functional>
#include <limits>

// What distance() gives for a row with no point to offer.
constexpr double kVCmdCalcNoPoint = std::numeric_limits<double>::quiet_NaN();

// Of rows 0 to count-1, the one whose distance(row) is smallest, the first of equal ones; rows
// giving kVCmdCalcNoPoint are passed over. -1 when no row offers a point.
int VCmdCalcNearestRow(int count, const std::function<double(int)>& distance);

// A row that offers several points lies as near as the nearest of them: the distance from at to
// the nearest of point(0) to point(count-1), kVCmdCalcNoPoint for none.
double VCmdCalcNearestOf(int count, const std::function<VPt(int)>& point, const VPt& at);

// Of rows (IsDone(), x, y), the computed one whose point lies nearest to at.
template <class Rows> int VCmdCalcNearestDone(const Rows& rows, const VPt& at)
{
    return VCmdCalcNearestRow(static_cast<int>(rows.size()), [&](int i) {
        const auto& r = rows[static_cast<size_t>(i)];
        return r.IsDone() ? VGetDist(at.x, at.y, r.x, r.y) : kVCmdCalcNoPoint;
    });
}
