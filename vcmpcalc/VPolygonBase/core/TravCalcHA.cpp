/*
 * Computes traverses whose sights carry an azimuth, a slope distance and a zenith angle. The
 * closing traverses chain the legs twice: once with the observed azimuths, to find how far the
 * last leg points away from the known point, and again with every leg turned by an equal share of
 * that angle. What remains is a linear misclosure, spread over the stations in proportion to their
 * position in the line. Open, radial and free-station sights use one pass without correction.
 * Results that are not finite are dropped and the caller's rows returned without their computed
 * marks.
 */
#include "TravCalcHA.h"

#include "TravDesc.h"
#include "VGeom.h"

#include <algorithm>
#include <cmath>

namespace {

VPt Pos(const TravPtRec& p) { return VPt{p.x, p.y}; }
VPt Pos(const TravObsRec& r) { return VPt{r.x, r.y}; }
// Direction 0 runs along +x and a quarter turn along +y, with dir in radians.
VPt Along(const VPt& from, const double& dir, const double& len)
{
    return VPt{from.x + len * std::cos(dir), from.y + len * std::sin(dir)};
}
// The zenith angle is measured from the vertical, so a level sight at a quarter turn keeps its
// full slope distance.
double Horizontal(const TravObsRec& r) { return r.slope * std::sin(r.zenith); }

void Uncompute(std::vector<TravObsRec>& rows, int n)
{
    for (int i = 0; i < n && i < static_cast<int>(rows.size()); ++i) rows[i].flags &= static_cast<BYTE>(~TRAVOBS_CALC);
}

// Reads the first n rows without a bounds check, so n must not exceed the row count; both callers
// clamp it first.
bool Finite(const VTravResult& res, int n)
{
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(res.rows[i].x) || !std::isfinite(res.rows[i].y) || !std::isfinite(res.rows[i].dirAngle))
            return false;
    return std::isfinite(res.precision) && std::isfinite(res.angleMis);
}

// Nothing computed: the rows as they came, those taken no longer marked computed.
VTravResult Failed(int status, const std::vector<TravObsRec>& rows, int n)
{
    VTravResult res;
    res.status = status;
    res.rows = rows;
    Uncompute(res.rows, n);
    return res;
}

} // namespace

double VTravReduceHalfTurn(const double& a)
{
    const double turn = VGetPi(2.0);
    // fmod keeps the sign of a and stays within one turn, so a single added or subtracted turn is
    // enough. The difference of directions 0.01 and 6.27 is -6.26, which becomes about 0.023, the
    // small angle really between them.
    double r = std::fmod(a, turn);
    if (r <= -VGetPi(1.0)) r += turn;
    if (r > VGetPi(1.0)) r -= turn;
    return r;
}

// Row i carries the sight that leaves station i, and row 0 is the known point itself, so the sight
// of row n - 1 closes the loop.
VTravResult VTravCalcClosedHA(const TravPtRec* known, BYTE flags, const std::vector<TravObsRec>& rows, int n)
{
    n = std::max(0, std::min(n, static_cast<int>(rows.size())));
    if (n < 1) return Failed(VTRAV_NONE, rows, n);
    VTravResult res;
    res.rows = rows;
    std::vector<TravObsRec>& r = res.rows;
    const VPt k = Pos(known[0]);
    res.start = k;

    // First chaining with the azimuths as observed.
    std::vector<VPt> first(n + 1, k);
    for (int i = 0; i < n; ++i) {
        r[i].flags &= static_cast<BYTE>(~TRAVOBS_CALC);
        r[i].dist = Horizontal(r[i]);
        res.distSum += r[i].dist;
        first[i + 1] = Along(first[i], r[i].hAngle, r[i].dist);
    }
    // The angle that turns the computed last leg onto the known point.
    double share = 0.0;
    // With a single row the last station is the known point, and there is no direction from a
    // point to itself to compare.
    if (n >= 2 && !(flags & TRAV_FLAG_NOCORR)) {
        const VPt& last = first[n - 1];
        res.angleMis = VTravReduceHalfTurn(VGetAngle(last.x, last.y, k.x, k.y) -
                                           VGetAngle(last.x, last.y, first[n].x, first[n].y));
        share = res.angleMis / n;
    }
    res.angleCorr = share;

    // Second chaining with the corrected directions; row 0 receives the computed closing point.
    res.points.assign(n + 1, k);
    VPt q = k;
    // The wrap j % n sends the last leg's end to row 0. The chain runs on q rather than on the
    // stored rows, so overwriting row 0 does no harm to it.
    for (int j = 1; j <= n; ++j) {
        TravObsRec& from = r[j - 1];
        TravObsRec& to = r[j % n];
        from.dirAngle = from.hAngle + share;
        q = Along(q, from.dirAngle, from.dist);
        to.x = q.x;
        to.y = q.y;
        to.flags |= TRAVOBS_CALC;
        res.points[j] = q;
    }
    res.end = q;
    res.xCorr = (k.x - q.x) / n;
    res.yCorr = (k.y - q.y) / n;
    // With n = 4 and an x misclosure of -0.04, xCorr is -0.01 and rows 1 to 3 move by -0.01, -0.02
    // and -0.03.
    for (int i = 1; i < n; ++i)
        if (r[i].flags & TRAVOBS_INPUT) {
            r[i].x += i * res.xCorr;
            r[i].y += i * res.yCorr;
        }
    // Row 0 held the computed closing point until here; res.end and the last entry of res.points
    // still keep it.
    r[0].x = k.x;
    r[0].y = k.y;
    // xCorr and yCorr are shares per leg, so multiplying by n restores the full misclosure.
    res.precision = VTravPrecision(res.distSum, std::hypot(res.xCorr * n, res.yCorr * n));
    res.status = VTRAV_OK;
    if (!Finite(res, n)) return Failed(VTRAV_NOTFINITE, rows, n);
    return res;
}

VTravResult VTravCalcLinkHA(const TravPtRec* known, BYTE flags, const std::vector<TravObsRec>& rows, int count)
{
    count = std::max(0, std::min(count, static_cast<int>(rows.size())));
    if (count < 2) return Failed(VTRAV_NONE, rows, count);
    const int n = count - 1;
    VTravResult res;
    res.rows = rows;
    std::vector<TravObsRec>& r = res.rows;
    const VPt s = Pos(known[0]);
    const VPt e = Pos(known[1]);
    res.start = s;

    std::vector<VPt> first(count, s);
    for (int i = 0; i < count; ++i) {
        r[i].flags &= static_cast<BYTE>(~TRAVOBS_CALC);
        r[i].dist = Horizontal(r[i]);
        // The end station's own sight leads nowhere: it is no leg of the traverse.
        if (i < n) res.distSum += r[i].dist;
        // Uses the previous row's dist, which this loop reduced one turn earlier.
        if (i > 0) first[i] = Along(first[i - 1], r[i - 1].hAngle, r[i - 1].dist);
    }
    double share = 0.0;
    if (!(flags & TRAV_FLAG_NOCORR)) {
        const VPt& last = first[n - 1];
        res.angleMis = VTravReduceHalfTurn(VGetAngle(last.x, last.y, e.x, e.y) -
                                           VGetAngle(last.x, last.y, first[n].x, first[n].y));
        // The divisor counts stations, not legs: with four rows and a misclosure of 0.0004, each
        // of the three legs turns by 0.0001.
        share = res.angleMis / count;
    }
    res.angleCorr = share;

    res.points.assign(count, s);
    r[0].x = s.x;
    r[0].y = s.y;
    for (int j = 0; j < n; ++j) {
        r[j].dirAngle = r[j].hAngle + share;
        // Starts from the stored position of row j, so the linear correction has to wait until
        // this loop has ended.
        const VPt q = Along(Pos(r[j]), r[j].dirAngle, r[j].dist);
        r[j + 1].x = q.x;
        r[j + 1].y = q.y;
        r[j + 1].flags |= TRAVOBS_CALC;
        res.points[j + 1] = q;
    }
    // Takes the computed end before row n is overwritten with the known one.
    res.end = Pos(r[n]);
    res.xCorr = (e.x - r[n].x) / n;
    res.yCorr = (e.y - r[n].y) / n;
    for (int j = 1; j < n; ++j)
        if (r[j].flags & TRAVOBS_INPUT) {
            r[j].x += j * res.xCorr;
            r[j].y += j * res.yCorr;
        }
    // The chaining loop marks the row each leg arrives at, which leaves out the start.
    r[0].flags |= TRAVOBS_CALC;
    r[n].x = e.x;
    r[n].y = e.y;
    res.precision = VTravPrecision(res.distSum, std::hypot(res.xCorr * n, res.yCorr * n));
    res.status = VTRAV_OK;
    if (!Finite(res, count)) return Failed(VTRAV_NOTFINITE, rows, count);
    return res;
}

VTravResult VTravCalcSightsHA(const TravPtRec& station, const std::vector<TravObsRec>& rows, bool walks)
{
    VTravResult res;
    res.status = VTRAV_OK;
    res.rows = rows;
    VPt s = Pos(station);
    res.start = s;
    for (TravObsRec& r : res.rows) {
        r.flags &= static_cast<BYTE>(~TRAVOBS_CALC);
        if (!(r.flags & TRAVOBS_INPUT)) continue;
        r.dist = Horizontal(r);
        const VPt p = Along(s, r.hAngle, r.dist);
        r.x = p.x;
        r.y = p.y;
        r.dirAngle = r.hAngle;
        // One sight that is not finite voids the whole calculation, including the rows already
        // placed.
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return Failed(VTRAV_NOTFINITE, rows, static_cast<int>(rows.size()));
        r.flags |= TRAVOBS_CALC;
        if (walks && !(r.flags & TRAVOBS_SIDE)) s = p;
    }
    return res;
}

VTravResult VTravCalcFreeHA(const TravPtRec* known, const std::vector<TravObsRec>& rows)
{
    // Passing 0 rows to Failed leaves the computed marks as they came in.
    if (!(known[2].flags & TRAVPT_GIVEN)) return Failed(VTRAV_NOSTATION, rows, 0);
    return VTravCalcSightsHA(known[2], rows, false);
}
