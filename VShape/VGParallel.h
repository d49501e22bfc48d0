#pragma once
// Parallels at a signed distance: positive moves a straight segment to its left and an arc
// segment away from its centre. Neighbouring offset segments of a polyline are joined where
// their unbounded lines (or circles) meet. The output may be the input itself.

class VLine;
class VPoly;

void VGParallel(const VLine& in, const double& d, VLine* out);
void VGParallel(const VPoly& in, const double& d, VPoly* out);
