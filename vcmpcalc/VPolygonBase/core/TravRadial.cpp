/*
 * Computes points seen from one station, either from angle and distance to position or the
 * reverse. The entry points take the station and reference direction from the known points and
 * hand a copy of the rows to one of two shared loops, so the caller's rows are never changed. A
 * free station has to be placed first, because its entry points test the flag that placing sets.
 */
#include "TravRadial.h"

#include "VFreeStation.h"
#include "VGeom.h"

#include <cmath>

namespace {

constexpr double kTurnTol = 1e-9;
// Closer to its station than this, a point has no direction from it (a tenth of a millimetre).
constexpr double kTravNoDist = 1e-4;

void TravZeroDist(VTravResult& res, int row)
{
    // The first short row keeps badRow; later ones are skipped without replacing it.
    if (res.status != VTRAV_OK) return;
    res.status = VTRAV_ZERODIST;
    res.badRow = row;
}

VPt Pos(const TravPtRec& p) { return VPt{p.x, p.y}; }

bool Input(const TravObsRec& r) { return (r.flags & TRAVOBS_INPUT) != 0; }

// A station and an orientation; every row with input reduced from them.
VTravResult Radial(const VPt& s, const double& orient, const std::vector<TravObsRec>& rows)
{
    VTravResult res;
    res.status = VTRAV_OK;
    res.start = s;
    res.rows = rows;
    for (size_t i = 0; i < res.rows.size(); ++i) {
        TravObsRec& r = res.rows[i];
        // Cleared before any test, so a row skipped below cannot keep a computed flag from an
        // earlier run.
        r.flags &= static_cast<BYTE>(~TRAVOBS_CALC);
        if (!Input(r)) continue;
        // Written as a negated comparison so that a NaN distance is refused too; a negative
        // distance passes.
        if (!(std::fabs(r.dist) >= kTravNoDist)) {
            TravZeroDist(res, static_cast<int>(i));
            continue;
        }
        const double t = orient + r.hAngle;
        r.x = s.x + r.dist * std::cos(t);
        r.y = s.y + r.dist * std::sin(t);
        // Taken from the coordinates, not from t, which can pass a full turn and points the wrong
        // way when the distance is negative.
        r.dirAngle = VGetAngle(s.x, s.y, r.x, r.y);
        if (!std::isfinite(r.x) || !std::isfinite(r.y)) {
            res.status = VTRAV_NOTFINITE;
            continue;
        }
        r.flags |= TRAVOBS_CALC;
    }
    return res;
}

// s and from are passed by value because a chain moves them from row to row.
void Inverse(VTravResult& res, VPt s, double from, bool chain)
{
    for (size_t i = 0; i < res.rows.size(); ++i) {
        TravObsRec& r = res.rows[i];
        r.flags &= static_cast<BYTE>(~TRAVOBS_CALC);
        if (!Input(r)) continue;
        const VPt t{r.x, r.y};
        r.hAngle = VTravHAngle(s, from, t);
        r.dist = std::hypot(t.x - s.x, t.y - s.y);
        r.dirAngle = VGetAngle(s.x, s.y, t.x, t.y);
        r.flags |= TRAVOBS_CALC;
        if (chain) {
            // The instrument moves on to the target and looks back at where it stood.
            from = VGetAngle(t.x, t.y, s.x, s.y);
            // Must follow the backsight above, which still needs the old station.
            s = t;
        }
    }
}

} // namespace

double VTravHAngle(const VPt& s, const double& from, const VPt& t)
{
    // With from at 350° and the target at 10° the difference is -340°, which one added turn brings
    // to 20°.
    double a = VGetAngle(s.x, s.y, t.x, t.y) - VGetAngle2Pi(from);
    const double turn = VGetPi(2.0);
    while (a < 0.0) a += turn;
    while (a >= turn) a -= turn;
    if (a < kTurnTol || turn - a < kTurnTol) a = 0.0;
    return a;
}

VTravResult VTravCalcRadial(const TravPtRec known[2], const std::vector<TravObsRec>& rows)
{
    return Radial(Pos(known[1]), VGetAngle2Pi(known[0].angle), rows);
}

VTravResult VTravCalcInverse(const TravPtRec known[2], const std::vector<TravObsRec>& rows, bool chain)
{
    VTravResult res;
    res.status = VTRAV_OK;
    res.start = Pos(known[1]);
    res.rows = rows;
    Inverse(res, res.start, known[0].angle, chain);
    return res;
}

VTravResult VTravCalcFreeRadial(const TravPtRec known[3], const std::vector<TravObsRec>& rows)
{
    if (!(known[2].flags & TRAVPT_GIVEN)) {
        VTravResult res;
        res.status = VTRAV_NOSTATION;
        res.rows = rows;
        return res;
    }
    const VPt s = Pos(known[2]);
    // The direction comes from the positions, since a reference point's angle field holds its
    // measured distance.
    return Radial(s, VGetAngle(s.x, s.y, known[0].x, known[0].y), rows);
}

VTravResult VTravCalcFreeInverse(const TravPtRec known[3], const std::vector<TravObsRec>& rows)
{
    VTravResult res;
    res.rows = rows;
    if (!(known[2].flags & TRAVPT_GIVEN)) {
        res.status = VTRAV_NOSTATION;
        return res;
    }
    res.status = VTRAV_OK;
    res.start = Pos(known[2]);
    Inverse(res, res.start, VGetAngle(known[2].x, known[2].y, known[0].x, known[0].y), false);
    return res;
}

bool VTravPlaceFreeStation(TravPtRec known[3], int side, bool keepUnfixed)
{
    TravPtRec& st = known[2];
    // A station that may be typed keeps standing where it was typed, picked or last solved; one
    // never placed stands nowhere, not at the origin.
    const bool placed = (st.flags & TRAVPT_GIVEN) != 0;
    // Cleared up front, after placed has been read, so a failed solve below leaves the station
    // invalid with its old coordinates.
    st.flags &= static_cast<BYTE>(~TRAVPT_GIVEN);
    const bool fixed = (known[0].flags & TRAVPT_GIVEN) && (known[1].flags & TRAVPT_GIVEN);
    if (!fixed) {
        if (keepUnfixed && placed) st.flags |= TRAVPT_GIVEN;
        return keepUnfixed && placed;
    }
    VPt at;
    if (!VFreeStationSolve(Pos(known[0]), known[0].angle, Pos(known[1]), known[1].angle, side, &at)) return false;
    st.x = at.x;
    st.y = at.y;
    st.flags |= TRAVPT_GIVEN;
    return true;
}
