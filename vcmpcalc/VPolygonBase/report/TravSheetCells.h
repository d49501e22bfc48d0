#pragma once
// What the traverse sheets' record builders share: a known point's position test, a correction
// brought into a half turn, cells that leave an empty text (or a column the sheet lacks) out, a
// point as where sights are observed from, and widening by the printed cells.

#include "TravCalcHA.h"
#include "TravRec.h"
#include "TravSheet.h"
#include "VCalcSheet.h"
#include "VGeom.h"

#include <vector>

namespace {

// Into (-pi, pi]: a correction is small, never the explement of an angle.
// A stored angle of any size (a damaged block's too) comes back at once, not turn by turn.
inline double Reduce(double a) { return VTravReduceHalfTurn(a); }

using Cells = VCalcSheetCells;

inline VPt PosOf(const TravPtRec& p) { return VPt{p.x, p.y}; }
inline VTravSightFrom FromPoint(const TravPtRec& p) { return {p.name, PosOf(p), p.height}; }

// Every value and name the sheet prints, labels aside, widens its column's group.
inline void WidenByCells(std::vector<double>& w, const double& h, const VCalcSheet& sheet,
                         void (*cell)(std::vector<double>&, const double&, int, const CString&))
{
    for (const VCalcSheetForm& form : sheet.forms)
        for (const auto& record : form.records)
            for (const VCalcSheetCell& c : record)
                if (c.style != VCALCSHEET_LABEL) cell(w, h, c.col, c.text);
}

} // namespace
