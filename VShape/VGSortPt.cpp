/*
 * Reorders a point buffer in place through one pairwise exchange sort, which each overload
 * supplies with its own key: squared distance or swept angle. A null buffer is left alone.
 */
#include "VGSortPt.h"

#include "VGeom.h"
#include "VPtBuff.h"

namespace {

// An exchange sort over the pointers; keys are recomputed from the points at every comparison.
template <typename Key> void ExchangeSort(VPtBuff* pts, Key key)
{
    if (!pts) return;
    const int n = pts->GetNum();
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            VPt* a = pts->Get(i);
            VPt* b = pts->Get(j);
            // The strict test leaves equal keys unswapped; both pointers are read before either
            // slot is overwritten.
            if (key(*a) > key(*b)) {
                pts->Set(i, b, 0);
                pts->Set(j, a, 0);
            }
        }
    }
}

} // namespace

void VGSortPt(const double& x, const double& y, VPtBuff* pts)
{
    ExchangeSort(pts, [&](const VPt& p) { return VGetDistSQ(x, y, p.x, p.y); });
}

void VGSortPt(const double& x, const double& y, const double& cx, const double& cy, int ccw, VPtBuff* pts)
{
    ExchangeSort(pts, [&](const VPt& p) { return VGetInAngle(x, y, p.x, p.y, cx, cy, ccw ? 1 : 0); });
}
