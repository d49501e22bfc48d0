#pragma once
// What the traverse sheets' record builders share: a known point's position test, a correction
// brought into a half turn, and cells that leave an empty text (or a column the sheet lacks) out.

#include "TravCalcHA.h"
#include "TravRec.h"
#include "VCalcSheet.h"
#include "VGeom.h"

#include <vector>

namespace {

inline bool HasXY(const TravPtRec& p) { return (p.flags & (TRAVPT_X | TRAVPT_Y)) == (TRAVPT_X | TRAVPT_Y); }

// Into (-pi, pi]: a correction is small, never the explement of an angle.
// A stored angle of any size (a damaged block's too) comes back at once, not turn by turn.
inline double Reduce(double a) { return VTravReduceHalfTurn(a); }

using Cells = VCalcSheetCells;

} // namespace
