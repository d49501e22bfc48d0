/*
 * Places compass stations in plan by reducing each sight to a horizontal distance and a direction
 * in radians, then adding leg after leg. Each calculation leaves the caller's rows alone and works
 * on the copy in its result, clearing the computed mark on a row before setting it again. The two
 * closing traverses chain the whole line uncorrected first, because the misclosure is known only
 * at its end, and then shift the stations in a second loop. Plain sights and free-station sights
 * share one helper and get no adjustment.
 */
#include "TravCalcCP.h"

#include "VGMenseki.h"
#include "VGeom.h"
#include "VPoly.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr BYTE kNotCalc = static_cast<BYTE>(~TRAVOBS_CALC);

bool Observed(const TravObsRec& r) { return (r.flags & TRAVOBS_INPUT) != 0; }

// Nothing computed: the rows as they came, the last one no longer marked computed.
VTravResult NotComputed(const std::vector<TravObsRec>& rows)
{
    VTravResult res;
    res.status = VTRAV_NONE;
    res.rows = rows;
    if (!res.rows.empty()) res.rows.back().flags &= kNotCalc;
    return res;
}

} // namespace

// Writes dist, dh and dirAngle but leaves slope, elev and hAngle as typed, so reducing a row twice
// gives the same values. The radians switch concerns the azimuth alone; elev is read in degrees
// either way. A slope of 10 at 30 degrees gives dist 8.66 and dh 5.
void VTravReduceCompass(TravObsRec& r, bool radians)
{
    const double e = VDegToRad(r.elev);
    r.dist = std::cos(e) * r.slope;
    // The cosine of a quarter turn less e equals sin e, so a downward sight gives a negative dh.
    r.dh = std::cos(VGetPi(0.5) - e) * r.slope;
    r.dirAngle = radians ? r.hAngle : VDegToRad(r.hAngle);
}

VTravResult VTravCalcClosedCP(const TravPtRec* known, BYTE, const std::vector<TravObsRec>& rows, int n)
{
    // Clamping to the rows present keeps the indexing in range, and the zero exit below protects
    // the divisions by n.
    n = std::max(0, std::min(n, static_cast<int>(rows.size())));
    if (n == 0) return NotComputed(rows);
    VTravResult res;
    res.rows = rows;
    res.rows.back().flags &= kNotCalc;
    std::vector<TravObsRec>& r = res.rows;
    const VPt k{known[0].x, known[0].y};
    res.start = k;
    VPt p = k;
    res.points.push_back(p);
    for (int i = 0; i < n; ++i) {
        TravObsRec& row = r[i];
        row.flags &= kNotCalc;
        VTravReduceCompass(row);
        // Both coordinates are built from the old p before it is replaced. p stays uncorrected, so
        // its last value is the computed closing point.
        p = VPt{std::cos(row.dirAngle) * row.dist + p.x, std::sin(row.dirAngle) * row.dist + p.y};
        row.x = row.chainX = p.x;
        row.y = row.chainY = p.y;
        res.distSum += row.dist;
        row.flags |= TRAVOBS_CALC;
        res.points.push_back(p);
    }
    res.end = p;
    res.closure = std::hypot(p.x - k.x, p.y - k.y);
    const double dx = k.x - p.x, dy = k.y - p.y;
    res.xCorr = dx / n;
    res.yCorr = dy / n;
    VPoly poly;
    for (int j = 0; j < n; ++j) {
        TravObsRec& row = r[j];
        if (!Observed(row)) continue;
        // The last row takes the known coordinates directly, which leaves no rounding remainder at
        // the closure.
        if (j == n - 1) {
            row.x = k.x;
            row.y = k.y;
        } else {
            // The row index sets the share, so an unobserved row still uses up its step. With n =
            // 4 and dx = 0.08 the first three rows move by 0.02, 0.04 and 0.06.
            row.x += dx / n * (j + 1);
            row.y += dy / n * (j + 1);
        }
        poly.AddPt(row.x, row.y);
    }
    // The absolute value makes the area independent of the sense in which the loop was walked.
    res.area = std::fabs(VGMenseki(poly, 1));
    res.precision = VTravPrecision(res.distSum, res.closure);
    res.status = VTRAV_OK;
    return res;
}

VTravResult VTravCalcLinkCP(const TravPtRec* known, BYTE, const std::vector<TravObsRec>& rows, int count)
{
    const int n = std::max(0, std::min(count, static_cast<int>(rows.size())));
    if (n < 2) return NotComputed(rows);
    VTravResult res;
    res.rows = rows;
    res.rows.back().flags &= kNotCalc;
    std::vector<TravObsRec>& r = res.rows;
    const VPt start{known[0].x, known[0].y};
    const VPt end{known[1].x, known[1].y};
    res.start = start;
    const int m = n - 1; // legs
    for (int i = 0; i < n; ++i) {
        TravObsRec& row = r[i];
        row.flags &= kNotCalc;
        VTravReduceCompass(row);
        if (i == 0) {
            row.x = start.x;
            row.y = start.y;
        } else {
            // The previous row was reduced and placed one turn earlier in this loop, and its
            // position is still uncorrected here.
            const TravObsRec& prev = r[i - 1];
            row.x = std::cos(prev.dirAngle) * prev.dist + prev.x;
            row.y = std::sin(prev.dirAngle) * prev.dist + prev.y;
        }
        row.chainX = row.x;
        row.chainY = row.y;
        if (i < m) res.distSum += row.dist;
        row.flags |= TRAVOBS_CALC;
        res.points.push_back(VPt{row.x, row.y});
    }
    res.end = VPt{r[m].x, r[m].y};
    res.closure = std::hypot(end.x - r[m].x, end.y - r[m].y);
    // At least two rows means m is 1 or more. With four rows and a total x misclosure of 0.09, dx
    // is 0.03 and the inner stations move by 0.03 and 0.06.
    const double dx = (end.x - r[m].x) / m, dy = (end.y - r[m].y) / m;
    res.xCorr = dx;
    res.yCorr = dy;
    for (int j = 1; j < m; ++j) {
        if (!Observed(r[j])) continue;
        r[j].x += dx * j;
        r[j].y += dy * j;
    }
    r[0].x = start.x;
    r[0].y = start.y;
    r[m].x = end.x;
    r[m].y = end.y;
    res.precision = VTravPrecision(res.distSum, res.closure);
    res.status = VTRAV_OK;
    return res;
}

namespace {

VTravResult Sights(const VPt& from, const std::vector<TravObsRec>& rows, bool walks, bool radians)
{
    VTravResult res;
    res.rows = rows;
    res.start = from;
    VPt s = from;
    for (TravObsRec& r : res.rows) {
        r.flags &= kNotCalc;
        if (!Observed(r)) continue;
        VTravReduceCompass(r, radians);
        r.x = std::cos(r.dirAngle) * r.dist + s.x;
        r.y = std::sin(r.dirAngle) * r.dist + s.y;
        r.flags |= TRAVOBS_CALC;
        res.distSum += r.dist;
        // A side shot is placed and counted in distSum, but the next sight still starts from the
        // station it was taken from.
        if (walks && !(r.flags & TRAVOBS_SIDE)) s = VPt{r.x, r.y};
    }
    res.status = VTRAV_OK;
    return res;
}

} // namespace

VTravResult VTravCalcSightsCP(const TravPtRec& station, const std::vector<TravObsRec>& rows, bool walks)
{
    return Sights(VPt{station.x, station.y}, rows, walks, false);
}

VTravResult VTravCalcFreeCP(const TravPtRec* known, const std::vector<TravObsRec>& rows)
{
    if (!(known[2].flags & TRAVPT_GIVEN)) {
        VTravResult res;
        res.status = VTRAV_NOSTATION;
        res.rows = rows;
        return res;
    }
    return Sights(VPt{known[2].x, known[2].y}, rows, false, true);
}
