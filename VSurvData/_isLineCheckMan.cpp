/*
 * Detects repeats by a linear scan of everything registered so far, matching coordinates within a
 * tolerance.
 */
#include "_isLineCheckMan.h"

#include <cmath>

namespace {

// Offsets of 0.000009 in both axes still match; 0.00002 in either does not.
bool Same(const VPt& a, const VPt& b) { return std::fabs(a.x - b.x) < 1e-5 && std::fabs(a.y - b.y) < 1e-5; }

} // namespace

int _isLineCheckMan::CheckLine(const VPt& p, const VPt& q)
{
    for (size_t k = 0; k < StartPts.size(); ++k)
        if ((Same(StartPts[k], p) && Same(EndPts[k], q)) || (Same(StartPts[k], q) && Same(EndPts[k], p))) return 0;
    // Both lists grow together, because index k pairs a start with its end.
    StartPts.push_back(p);
    EndPts.push_back(q);
    return 1;
}

int _isLineCheckMan::CheckPoint(const VPt& p)
{
    for (const VPt& d : DrawnPts)
        if (Same(d, p)) return 0;
    DrawnPts.push_back(p);
    return 1;
}
