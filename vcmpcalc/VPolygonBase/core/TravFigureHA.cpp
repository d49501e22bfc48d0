#include "TravFigure.h"

#include "VCmdCalcPrintElmJkn.h"
#include "VCmdCalcPrintJkn.h"

#include <cmath>

namespace {

VPt Pos(const TravPtRec& p) { return VPt{p.x, p.y}; }
VPt Pos(const TravObsRec& r) { return VPt{r.x, r.y}; }

// A known station: its point (only where no row of the same name marks it already) under the
// tag the dialog selects the known row by, and its reference line due north. A closing
// traverse prints the station's mark only while it has no rows (its first row's mark stands
// there); its name it prints all the same.
void Station(VCalcFig& fig, const TravPtRec& p, int k, bool shown, bool printMark, const double& len)
{
    if (shown) fig.Point(p.name, Pos(p), VTRAVFIG_KNOWN_TAG + k).printMark = printMark;
    fig.Line(Pos(p), VPt{p.x + len, p.y}, VCMDCALCPRINT_LINE2);
}

double NorthLength(const std::vector<TravObsRec>& rows, const double& markSize)
{
    double len = 5.0 * markSize;
    if (!rows.empty() && VTravIsCalc(rows[0]) && rows[0].dist < len) len = rows[0].dist;
    return len;
}

void Leg(VCalcFig& fig, const TravObsRec& r, int idx, const VPt& from, const VPt& to)
{
    fig.Point(r.name, Pos(r), idx);
    fig.Leg(from, to, r.dist, r.dirAngle, idx);
}

// Sights from a station; an open traverse walks on to each row that is not a side shot.
VCalcFig Sights(const TravPtRec* known, const std::vector<TravObsRec>& rows, const double& markSize, bool walks)
{
    VCalcFig fig;
    Station(fig, known[0], 0, true, true, NorthLength(rows, markSize));
    VPt s = Pos(known[0]);
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const TravObsRec& r = rows[i];
        if (!VTravIsCalc(r)) continue;
        Leg(fig, r, i, s, Pos(r));
        if (walks && !(r.flags & TRAVOBS_SIDE)) s = Pos(r);
    }
    return fig;
}

} // namespace

VCalcFig VTravFigureClosedHA(const TravPtRec* known, BYTE, const std::vector<TravObsRec>& rows, const double& markSize)
{
    VCalcFig fig;
    const int n = static_cast<int>(rows.size());
    const TravPtRec& k = known[0];
    Station(fig, k, 0, n == 0 || k.name != rows[0].name, n == 0, NorthLength(rows, markSize));
    // Legs from row i - 1 to row i mod n, the first from the known point; a target not computed
    // is passed over, a source not computed draws nothing.
    int b = 0;
    VPt p = Pos(k);
    for (int i = 1; i <= n; ++i) {
        const int c = i % n;
        if (!VTravIsCalc(rows[c])) continue;
        if (VTravIsCalc(rows[b])) {
            Leg(fig, rows[b], b, p, Pos(rows[c]));
            p = Pos(rows[c]);
        }
        b = c;
    }
    return fig;
}

VCalcFig VTravFigureLinkHA(const TravPtRec* known, BYTE, const std::vector<TravObsRec>& rows, const double& markSize)
{
    VCalcFig fig;
    const int n = static_cast<int>(rows.size());
    int last = 0;
    for (int i = 0; i < n; ++i)
        if (VTravIsCalc(rows[i])) last = i;
    const double len = NorthLength(rows, markSize);
    for (int s = 0; s < 2; ++s) {
        const TravPtRec& p = known[s];
        const int compared = s == 0 ? 0 : last;
        Station(fig, p, s, n == 0 || p.name != rows[compared].name, n == 0, len);
        fig.Line(Pos(p), VPt{p.x + len / 2.0, p.y}, VCMDCALCPRINT_LINE2);
    }
    if (n == 0) return fig;
    int b = 0;
    VPt p = Pos(known[0]);
    for (int i = 1; i <= n; ++i) {
        const TravObsRec& cur = rows[i % n];
        if (!VTravIsCalc(cur)) continue;
        if (!VTravIsCalc(rows[b])) {
            b = i % n;
            continue;
        }
        if (b == last) {
            fig.Point(rows[b].name, Pos(rows[b]), b);
            break;
        }
        Leg(fig, rows[b], b, p, Pos(cur));
        p = Pos(cur);
        b = i % n;
    }
    return fig;
}

VCalcFig VTravFigureOpenHA(const TravPtRec* known, BYTE, const std::vector<TravObsRec>& rows, const double& markSize)
{
    return Sights(known, rows, markSize, true);
}

VCalcFig VTravFigureRadialHA(const TravPtRec* known, BYTE, const std::vector<TravObsRec>& rows, const double& markSize)
{
    return Sights(known, rows, markSize, false);
}

// The free station draws as every free station does: references, station, its lines to them.
VCalcFig VTravFigureRadialFreeHA(const TravPtRec* known, BYTE flags, const std::vector<TravObsRec>& rows,
                                 const double& markSize)
{
    return VTravFigureRadialFree(known, flags, rows, markSize);
}
