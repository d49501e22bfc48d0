#include "TravCalc.h"

#include "VGeom.h"

#include <algorithm>
#include <cmath>

namespace {

// The station's reference direction is taken through a point 10 away rather than by reducing the
// sum, so the value is the same one the figure measures.
double StationDir(const TravPtRec& station, const double& dir)
{
    const double rx = station.x + 10.0 * std::cos(dir);
    const double ry = station.y + 10.0 * std::sin(dir);
    return VGetAngle(station.x, station.y, rx, ry);
}

// Rows with the computed flag cleared on the first n: what a failed or skipped run leaves.
std::vector<TravObsRec> Cleared(const std::vector<TravObsRec>& rows, int n)
{
    std::vector<TravObsRec> out = rows;
    for (int i = 0; i < n; ++i) out[i].flags &= static_cast<BYTE>(~TRAVOBS_CALC);
    return out;
}

int AllFinite(const std::vector<TravObsRec>& rows, int n)
{
    for (int i = 0; i < n; ++i) {
        if (!(rows[i].flags & TRAVOBS_CALC)) continue;
        if (!std::isfinite(rows[i].x) || !std::isfinite(rows[i].y) || !std::isfinite(rows[i].dirAngle)) return 0;
    }
    return 1;
}

double Precision(const double& legSum, int legs, const double& dx, const double& dy)
{
    return VTravPrecision(legSum, std::sqrt(dx * dx + dy * dy) * legs);
}

int Taken(const std::vector<TravObsRec>& rows, int n)
{
    return std::max(0, std::min(n, static_cast<int>(rows.size())));
}

} // namespace

double VTravPrecision(const double& legSum, const double& closure)
{
    // The chain of an exactly closing traverse misses by its rounding residue (some 1e-14 m on
    // 400 m), which must not pass for a measured precision of 1/10^16.
    if (!(closure > 1e-12 * std::fabs(legSum)) || VIsZero(closure)) return 0.0;
    return legSum / closure;
}

int VTravInputCount(const std::vector<TravObsRec>& rows)
{
    int n = static_cast<int>(rows.size());
    if (n > 0 && !(rows[n - 1].flags & TRAVOBS_INPUT)) --n;
    return n;
}

int VTravCalcCount(const std::vector<TravObsRec>& rows)
{
    return static_cast<int>(std::count_if(rows.begin(), rows.end(), VTravIsCalc));
}

VTravResult VTravCalcClosed(const TravPtRec known[2], int ccw, const std::vector<TravObsRec>& rows, int n)
{
    VTravResult res;
    n = Taken(rows, n);
    if (n == 0) {
        res.rows = rows;
        return res;
    }

    const VPt S{known[1].x, known[1].y};
    res.start = S;
    double a = StationDir(known[1], known[0].angle + known[1].angle);

    res.rows = Cleared(rows, n);
    for (int j = 0; j < n; ++j) {
        res.angleSum += rows[j].hAngle;
        res.distSum += rows[j].dist;
    }
    const double required = VGetPi(ccw ? n - 2.0 : n + 2.0);
    res.angleMis = required - res.angleSum;
    // A misclosure past half a turn means the loop was entered in the wrong turn direction (or an
    // angle is off by a turn); distributing it would bend every leg, so it is refused.
    if (res.angleMis <= -VGetPi() || res.angleMis > VGetPi()) {
        res.status = VTRAV_WHOLETURN;
        return res;
    }
    res.angleCorr = res.angleMis / n;

    // The rows are computed in the copy returned; a failure clears them again from the input.
    std::vector<TravObsRec>& work = res.rows;
    res.points.assign(n + 1, VPt{});
    res.points[0] = S;
    VPt p = S;
    for (int j = 1; j <= n; ++j) {
        const double t = VGetAngle2Pi(a + rows[j - 1].hAngle + res.angleCorr);
        work[j - 1].dirAngle = t;
        TravObsRec& target = work[j % n];
        target.x = p.x + rows[j - 1].dist * std::cos(t);
        target.y = p.y + rows[j - 1].dist * std::sin(t);
        target.flags |= TRAVOBS_CALC;
        res.points[j] = VPt{target.x, target.y};
        a = VGetAngle(target.x, target.y, p.x, p.y);
        p = VPt{target.x, target.y};
    }

    res.xCorr = (S.x - work[0].x) / n;
    res.yCorr = (S.y - work[0].y) / n;
    for (int j = 1; j < n; ++j) {
        if (work[j].flags & TRAVOBS_INPUT) {
            work[j].x += j * res.xCorr;
            work[j].y += j * res.yCorr;
        }
    }
    res.end = VPt{work[0].x, work[0].y};
    work[0].x = S.x;
    work[0].y = S.y;
    res.precision = Precision(res.distSum, n, res.xCorr, res.yCorr);

    if (!AllFinite(work, n) || !std::isfinite(res.precision)) {
        res.rows = Cleared(rows, n);
        res.status = VTRAV_NOTFINITE;
        return res;
    }
    res.status = VTRAV_OK;
    return res;
}

VTravResult VTravCalcLink(const TravPtRec known[4], const std::vector<TravObsRec>& rows, int count)
{
    VTravResult res;
    count = Taken(rows, count);
    const VPt S{known[1].x, known[1].y};
    const VPt E{known[3].x, known[3].y};
    res.start = S;
    if (count < 2) {
        res.rows = rows;
        return res;
    }
    const double a0 = StationDir(known[1], known[0].angle + known[1].angle);
    const double aE = StationDir(known[3], known[2].angle + known[3].angle);
    const int n = count - 1;

    res.rows = Cleared(rows, count);
    double u = a0;
    double v = 0.0;
    for (int i = 0; i < count; ++i) {
        v = VGetAngle2Pi(u + rows[i].hAngle);
        u = VGetAngle2Pi(VGetPi() + u + rows[i].hAngle);
        res.angleSum += rows[i].hAngle;
    }
    // The end station's distance leads nowhere, so only the legs count.
    for (int i = 0; i < n; ++i) res.distSum += rows[i].dist;

    // Both directions lie in [0, 2pi); their difference is brought to the short way round, so a
    // closing error across north is not distributed as a whole turn.
    double w = aE - v;
    if (w > VGetPi())
        w -= VGetPi(2.0);
    else if (w <= -VGetPi())
        w += VGetPi(2.0);
    res.angleMis = w;
    res.angleCorr = w / count;

    std::vector<TravObsRec>& work = res.rows;
    work[n].dist = 0.0;
    res.points.assign(count, VPt{});
    res.points[0] = S;
    double a = a0;
    VPt p = S;
    for (int j = 0; j < n; ++j) {
        const double beta = rows[j].hAngle + res.angleCorr;
        const double t = VGetAngle2Pi(a + beta);
        work[j].dirAngle = t;
        TravObsRec& next = work[j + 1];
        next.x = p.x + rows[j].dist * std::cos(t);
        next.y = p.y + rows[j].dist * std::sin(t);
        next.flags |= TRAVOBS_CALC;
        res.points[j + 1] = VPt{next.x, next.y};
        p = VPt{next.x, next.y};
        a = VGetPi() + a + beta;
    }

    res.xCorr = (E.x - work[n].x) / n;
    res.yCorr = (E.y - work[n].y) / n;
    for (int k = 1; k < n; ++k) {
        if (work[k].flags & TRAVOBS_INPUT) {
            work[k].x += k * res.xCorr;
            work[k].y += k * res.yCorr;
        }
    }
    work[0].x = S.x;
    work[0].y = S.y;
    work[0].flags |= TRAVOBS_CALC;
    res.end = VPt{work[n].x, work[n].y};
    work[n].x = E.x;
    work[n].y = E.y;
    work[n].flags |= TRAVOBS_CALC;
    res.precision = Precision(res.distSum, n, res.xCorr, res.yCorr);

    if (!AllFinite(work, count) || !std::isfinite(res.precision)) {
        res.rows = Cleared(rows, count);
        res.status = VTRAV_NOTFINITE;
        return res;
    }
    res.status = VTRAV_OK;
    return res;
}

VTravResult VTravCalcOpen(const TravPtRec known[2], const std::vector<TravObsRec>& rows)
{
    VTravResult res;
    const int n = static_cast<int>(rows.size());
    const VPt S{known[1].x, known[1].y};
    res.start = S;
    res.rows = Cleared(rows, n);

    // One copy of the rows, computed in place: a second per run doubled what each run wrote, and
    // at 100,000 rows the allocator handed both back to the system after every run.
    std::vector<TravObsRec>& work = res.rows;
    VPt p = S;
    double a = StationDir(known[1], known[0].angle);
    for (TravObsRec& r : work) {
        if (!(r.flags & TRAVOBS_INPUT)) continue;
        r.x = p.x + r.dist * std::cos(a + r.hAngle);
        r.y = p.y + r.dist * std::sin(a + r.hAngle);
        r.dirAngle = VGetAngle(p.x, p.y, r.x, r.y);
        r.flags |= TRAVOBS_CALC;
        // A side shot is seen from the station without moving on.
        if (!(r.flags & TRAVOBS_SIDE)) {
            a = VGetAngle(r.x, r.y, p.x, p.y);
            p = VPt{r.x, r.y};
        }
    }

    if (!AllFinite(work, n)) {
        res.rows = Cleared(rows, n);
        res.status = VTRAV_NOTFINITE;
        return res;
    }
    res.status = VTRAV_OK;
    return res;
}

const char* VTravStatusText(int status)
{
    switch (status) {
    case VTRAV_NONE:
        return "計算に必要な点と観測値が足りないため、計算できません。既知点の座標と観測点の行を入力してください。";
    case VTRAV_WHOLETURN:
        return "角度の閉合差が180度を超えています。観測方向（右回り・左回り）と水平角を確かめてください。";
    case VTRAV_NOTFINITE: return "観測値から座標を計算できません。水平角と距離を確かめてください。";
    case VTRAV_EMPTYROW: return "観測値のない測点があります。水平角・斜距離・鉛直角を入力してください。";
    case VTRAV_ZERODIST: return "器械点からの距離が0の点は、方向が決まらないため計算できません。";
    case VTRAV_NOKNOWN:
        return "既知点の座標が入力されていないため、計算できません。既知点のX座標とY座標を入力してください。";
    case VTRAV_NOSTATION:
        return "器械点が求まりません。A点・B点の座標と器械点からの距離を確かめてください（二つの距離の円が交わりません"
               "）。";
    default: return "";
    }
}
