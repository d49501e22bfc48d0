#pragma once
// The closed outline around a seed point, traced over the lines, arcs and outlines of the
// drawing's elements, for fills and area checks. The outline is a closed polyline in paper
// coordinates whose arc segments carry their mid-points.

#include "VPt.h"

class VCElm;
class VCadSrch;
class VGdbRec;
class VGdbTbl;
class VPoly;
class VShape;

// 0 makes the finder ignore the record.
typedef int (*VCExInAreaFilter)(const VGdbRec* rec, void* user);
// Called before every step with the outline so far and the current piece; 0 stops the attempt.
typedef int (*VCExInAreaStep)(VPoly* outline, const VShape* piece, void* user);

// 1 when a closed outline around the seed was found.
int VCExGetInArea(const VGdbTbl* root, VCadSrch* srch, const VPt& seed, VPoly* outline, const double& tol,
                  VCExInAreaFilter filter, VCExInAreaStep step, void* user);
// Traces the closed outline that runs through the start element near pt, turning right; 1 when
// one closed.
int VCExGetOutLine(const VGdbTbl* root, VCadSrch* srch, const VCElm* start, const VPt& pt, VPoly* outline,
                   const double& tol, VCExInAreaFilter filter, VCExInAreaStep step, void* user);
