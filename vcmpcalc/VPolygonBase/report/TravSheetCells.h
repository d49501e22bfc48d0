#pragma once
// What the traverse sheets' line builders share: a correction brought into a half turn, a known
// point's position, and a known point as where sights are observed from.

#include "TravCalcHA.h"
#include "TravRec.h"
#include "TravSheet.h"
#include "VGeom.h"

namespace {

// Into (-pi, pi]: a correction is small, never the explement of an angle.
// A stored angle of any size (a damaged block's too) comes back at once, not turn by turn.
inline double Reduce(double a) { return VTravReduceHalfTurn(a); }

inline VPt PosOf(const TravPtRec& p) { return VPt{p.x, p.y}; }
inline VTravSightFrom FromPoint(const TravPtRec& p) { return {p.name, PosOf(p), p.height}; }

} // namespace
