#pragma once
// What the traverse sheets' record builders share: a known point's position test, a correction
// brought into a half turn, cells that leave an empty text out (and keep one for a column the
// sheet lacks, which fails the sheet), a point as where sights are observed from, and widening by
// the printed cells.

#include "TravCalcHA.h"
#include "TravRec.h"
#include "TravSheet.h"
#include "VCalcSheet.h"
#include "VGeom.h"

#include <algorithm>
#include <vector>

namespace {

// Into (-pi, pi]: a correction is small, never the explement of an angle.
// A stored angle of any size (a damaged block's too) comes back at once, not turn by turn.
inline double Reduce(double a) { return VTravReduceHalfTurn(a); }

using Cells = VCalcSheetCells;

inline VPt PosOf(const TravPtRec& p) { return VPt{p.x, p.y}; }
inline VTravSightFrom FromPoint(const TravPtRec& p) { return {p.name, PosOf(p), p.height}; }

// Every value and name the sheet prints, labels aside, widens its column's group (the columns of a
// group keep one width; a column in no group keeps its own).
inline void WidenByCells(std::vector<double>& w, const double& h, const VCalcSheet& sheet,
                         const std::vector<std::vector<int>>& groups)
{
    for (const VCalcSheetForm& form : sheet.forms)
        for (const auto& record : form.records)
            for (const VCalcSheetCell& c : record) {
                if (c.style == VCALCSHEET_LABEL || c.col < 0) continue;
                for (const std::vector<int>& group : groups)
                    if (std::find(group.begin(), group.end(), c.col) != group.end()) {
                        VCalcSheetWidenGroup(&w, group, c.col, c.text, h);
                        break;
                    }
            }
}

} // namespace
