#pragma once
// Orders a buffer of points in place: by distance from a point, or by the angle swept about a
// centre from a start point. Points with equal keys are not reordered among themselves directly,
// but the order is not stable.

class VPtBuff;

void VGSortPt(const double& x, const double& y, VPtBuff* pts);
// ccw non-zero sweeps counter-clockwise; a point at the start direction has angle 0.
void VGSortPt(const double& x, const double& y, const double& cx, const double& cy, int ccw, VPtBuff* pts);
