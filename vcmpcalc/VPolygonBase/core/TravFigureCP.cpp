#include "TravFigure.h"

#include "VCmdCalcPrintElmJkn.h"

namespace {} // namespace

// The known point with its line due north (five marks, or the first leg when shorter), then the
// legs to each computed station in turn, each written with its own sight's distance and azimuth
// (a row carries the sight that arrives at it). The known point is a point of its own unless the
// first row names it; its print mark stands only while there are no rows.
VCalcFig VTravFigureClosedCP(const TravPtRec* known, BYTE, const std::vector<TravObsRec>& rows, const double& markSize)
{
    VCalcFig fig;
    const TravPtRec& k = known[0];
    const VPt kp{k.x, k.y};
    const int n = static_cast<int>(rows.size());
    double len = 5.0 * markSize;
    if (n > 0 && VTravIsCalc(rows[0]) && rows[0].dist < len) len = rows[0].dist;
    // The last station stands on the known point: in print, its name is written once.
    int last = -1;
    for (int i = 0; i < n; ++i)
        if (VTravIsCalc(rows[i])) last = i;
    if (n == 0 || k.name != rows[0].name) {
        VCalcFigPart& known = fig.Point(k.name, kp, VTRAVFIG_KNOWN_TAG);
        known.printMark = last < 0;
        known.printName = last < 0 || k.name != rows[last].name;
    }
    fig.Line(kp, VPt{k.x + len, k.y}, VCMDCALCPRINT_LINE2);
    VPt p = kp;
    for (int i = 0; i < n; ++i) {
        const TravObsRec& r = rows[i];
        if (!VTravIsCalc(r)) continue;
        const VPt at{r.x, r.y};
        fig.Point(r.name, at, i);
        fig.Leg(p, at, r.dist, r.dirAngle, i);
        p = at;
    }
    return fig;
}
