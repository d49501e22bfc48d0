#include "TravCalc.h"

#include "VGeom.h"

#include <algorithm>
#include <cmath>

namespace {

// Slope to horizontal: every sight the adjustment takes becomes a plan distance.
std::vector<TravObsRec> Reduced(const std::vector<TravObsRec>& rows, int n)
{
    std::vector<TravObsRec> out = rows;
    for (int i = 0; i < n && i < static_cast<int>(out.size()); ++i)
        out[i].dist = out[i].slope * std::sin(out[i].zenith);
    return out;
}

// A station inside the traverse without observation would enter it with zero values and bend it
// silently; the first such row is named to the user instead.
int FirstEmptyRow(const std::vector<TravObsRec>& rows, int n)
{
    for (int i = 0; i < n && i < static_cast<int>(rows.size()); ++i)
        if (!(rows[i].flags & TRAVOBS_INPUT)) return i;
    return -1;
}

// Instrument and target heights hold on from the last row that gave them.
struct HeightCarry {
    double ih = 0.0;
    double th = 0.0;
    double Next(const TravObsRec& r, const double& from)
    {
        if (r.flags & TRAVOBS_IH) ih = r.ih;
        if (r.flags & TRAVOBS_TH) th = r.th;
        return std::cos(r.zenith) * r.slope - th + from + ih;
    }
};

VTravResult Failed(VTravResult res, int status, int badRow, const std::vector<TravObsRec>& rows, int n)
{
    res.status = status;
    res.badRow = badRow;
    res.rows = rows;
    for (int i = 0; i < n && i < static_cast<int>(res.rows.size()); ++i)
        res.rows[i].flags &= static_cast<BYTE>(~TRAVOBS_CALC);
    return res;
}

} // namespace

VTravResult VTravCalcClosed3D(const TravPtRec known[2], int ccw, const std::vector<TravObsRec>& rows, int n)
{
    n = std::max(0, std::min(n, static_cast<int>(rows.size())));
    const int bad = FirstEmptyRow(rows, n);
    if (bad >= 0) return Failed(VTravResult{}, VTRAV_EMPTYROW, bad, rows, n);

    VTravResult res = VTravCalcClosed(known, ccw, Reduced(rows, n), n);
    if (res.status != VTRAV_OK) return res;

    const double base = known[1].height;
    res.heights.assign(n + 1, base);
    HeightCarry carry;
    double h = base;
    for (int j = 1; j <= n; ++j) {
        h = carry.Next(rows[j - 1], h);
        res.rows[j % n].height = h;
        res.heights[j] = h;
    }
    res.zCorr = (base - res.rows[0].height) / n;
    for (int j = 1; j < n; ++j)
        if (res.rows[j].flags & TRAVOBS_INPUT) res.rows[j].height += j * res.zCorr;
    res.endZ = res.rows[0].height;
    res.rows[0].height = base;
    res.heights[0] = base;
    for (int j = 0; j < n; ++j)
        if (!std::isfinite(res.rows[j].height)) return Failed(res, VTRAV_NOTFINITE, -1, rows, n);
    return res;
}

VTravResult VTravCalcLink3D(const TravPtRec known[4], const std::vector<TravObsRec>& rows, int count)
{
    count = std::max(0, std::min(count, static_cast<int>(rows.size())));
    if (count >= 2) {
        const int bad = FirstEmptyRow(rows, count);
        if (bad >= 0) return Failed(VTravResult{}, VTRAV_EMPTYROW, bad, rows, count);
    }

    VTravResult res = VTravCalcLink(known, Reduced(rows, count), count);
    if (res.status != VTRAV_OK) return res;

    const int n = count - 1;
    // The end station's sight leads nowhere: its horizontal distance is not a leg.
    res.rows[n].dist = 0.0;
    const double start = known[1].height;
    const double end = known[3].height;
    res.heights.assign(count, start);
    HeightCarry carry;
    double h = start;
    res.rows[0].height = start;
    for (int j = 0; j < n; ++j) {
        h = carry.Next(rows[j], h);
        res.rows[j + 1].height = h;
        res.heights[j + 1] = h;
    }
    res.zCorr = (end - res.rows[n].height) / n;
    for (int k = 1; k < n; ++k)
        if (res.rows[k].flags & TRAVOBS_INPUT) res.rows[k].height += k * res.zCorr;
    res.endZ = res.rows[n].height;
    res.rows[n].height = end;
    for (int j = 0; j < count; ++j)
        if (!std::isfinite(res.rows[j].height)) return Failed(res, VTRAV_NOTFINITE, -1, rows, count);
    return res;
}

namespace {

// One pass of the 3D reduction from station (x, y, z) oriented on alpha; a walking pass moves the
// station to every row that is not a side shot and orients it back on the station it left.
VTravResult Sights3D(double x, double y, double z, double alpha, const std::vector<TravObsRec>& rows, bool walks)
{
    VTravResult res;
    res.status = VTRAV_OK;
    res.start = VPt{x, y};
    res.rows = rows;
    HeightCarry carry;
    for (TravObsRec& r : res.rows) {
        r.flags &= static_cast<BYTE>(~TRAVOBS_CALC);
        if (!(r.flags & TRAVOBS_INPUT)) continue;
        const double h = carry.Next(r, z);
        r.dist = r.slope * std::sin(r.zenith);
        r.x = x + r.dist * std::cos(alpha + r.hAngle);
        r.y = y + r.dist * std::sin(alpha + r.hAngle);
        r.height = h;
        r.dirAngle = VGetAngle(x, y, r.x, r.y);
        if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.height) || !std::isfinite(r.dist)) {
            res.status = VTRAV_NOTFINITE;
            continue;
        }
        r.flags |= TRAVOBS_CALC;
        if (walks && !(r.flags & TRAVOBS_SIDE)) {
            alpha = VGetAngle(r.x, r.y, x, y);
            x = r.x;
            y = r.y;
            z = r.height;
        }
    }
    // No stale or infinite result survives a failure.
    if (res.status != VTRAV_OK)
        for (TravObsRec& r : res.rows) r.flags &= static_cast<BYTE>(~TRAVOBS_CALC);
    return res;
}

} // namespace

double VTravRefDirection(const double& x, const double& y, const double& d)
{
    return VGetAngle(x, y, x + 10.0 * std::cos(d), y + 10.0 * std::sin(d));
}

VTravResult VTravCalcOpen3D(const TravPtRec known[2], const std::vector<TravObsRec>& rows)
{
    const TravPtRec& s = known[1];
    return Sights3D(s.x, s.y, s.height, VTravRefDirection(s.x, s.y, known[0].angle), rows, true);
}

VTravResult VTravCalcRadial3D(const TravPtRec known[2], const std::vector<TravObsRec>& rows)
{
    const TravPtRec& s = known[1];
    return Sights3D(s.x, s.y, s.height, VTravRefDirection(s.x, s.y, known[0].angle), rows, false);
}

VTravResult VTravCalcFreeRadial3D(const TravPtRec known[3], const std::vector<TravObsRec>& rows)
{
    const TravPtRec& s = known[2];
    if (!(s.flags & TRAVPT_GIVEN)) {
        VTravResult res;
        res.status = VTRAV_NOSTATION;
        res.rows = rows;
        return res;
    }
    return Sights3D(s.x, s.y, s.height, VGetAngle(s.x, s.y, known[0].x, known[0].y), rows, false);
}
