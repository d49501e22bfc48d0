/*
 * Computes the survey reductions in place on their row lists, with angles in radians. The two
 * eccentric corrections share one row loop and the same triangle formulas, and name refused rows
 * in a message. The resection intersects two circles, and levelling runs down the list carrying an
 * elevation and an instrument height. A row's done or set flag is cleared before it is solved, so
 * a failure leaves no old result marked as current.
 */
#include "MiscCalc.h"

#include "VGeom.h"

#include <cmath>

// With c = 1, e = 2 and phi = 0 the true point lies beyond the far end: atan2(0, -1) gives 180°,
// an arcsine 0°.
double VMiscEccOffset(const double& c, const double& e, const double& phi)
{
    return std::atan2(e * std::sin(phi), c - e * std::cos(phi));
}

double VMiscEccDist(const double& c, const double& e, const double& phi)
{
    // Law of cosines: c = 4, e = 3 and phi = 90° give 5. Rounding can push a vanishing sum just
    // below zero; NoDirection refuses the NaN that follows.
    return std::sqrt(c * c + e * e - 2.0 * c * e * std::cos(phi));
}

void VMiscTellRow(VMiscOutcome* out, size_t i, const CString& name, const char* why, const CString& todo)
{
    CString line;
    if (name.IsEmpty())
        line.Format("%d行目は%s、計算できません。", static_cast<int>(i) + 1, why);
    else
        line.Format("%d行目( %s )は%s、計算できません。", static_cast<int>(i) + 1, name.GetString(), why);
    line += todo;
    out->message += (out->message.IsEmpty() ? "" : "\n") + line;
}

namespace {

// A reduced length this short (against the lengths it comes from) gives no direction.
bool NoDirection(const double& d, const double& c, const double& e)
{
    // The added 1.0 keeps the limit above zero when both lengths are zero.
    return !std::isfinite(d) || !(d > 1e-12 * (std::fabs(c) + std::fabs(e) + 1.0));
}

// Each row in use reduced by reduce, its results current where it gives 1; a row it refuses has
// no direction and is named.
template <class Rec, class Reduce> VMiscOutcome ReduceRows(std::vector<Rec>* rows, Reduce reduce)
{
    VMiscOutcome out;
    out.ran = 1;
    for (size_t i = 0; i < rows->size(); ++i) {
        Rec& r = (*rows)[i];
        r.flags &= static_cast<BYTE>(~MISC_ROW_DONE);
        if (!r.IsUsed()) continue;
        if (reduce(r.v))
            r.flags |= MISC_ROW_DONE;
        else
            VMiscTellRow(&out, i, r.name, "補正距離が０のため");
    }
    return out;
}

} // namespace

VMiscOutcome VHensinKReduce(std::vector<HensinKRec>* rows)
{
    return ReduceRows(rows, [](double* v) {
        const double e = v[HENSINK_ECC_DIST], phi = v[HENSINK_ECC_ANG];
        const double c = v[HENSINK_DIST_A], c2 = v[HENSINK_DIST_B];
        const double psi = phi - v[HENSINK_ANG_B];
        const double dA = VMiscEccDist(c, e, phi), dB = VMiscEccDist(c2, e, psi);
        // Both legs are tested before anything is written, so a refused row keeps its earlier
        // values, unmarked.
        if (NoDirection(dA, c, e) || NoDirection(dB, c2, e)) return false;
        const double xA = VMiscEccOffset(c, e, phi), xB = VMiscEccOffset(c2, e, psi);
        v[HENSINK_RES_DIST_A] = dA;
        v[HENSINK_RES_DIST_B] = dB;
        // What one angle loses another gains, so the sum holds: xA = 2° and xB = 1° turn 120°,
        // 120°, 120° into 118°, 121°, 121°.
        v[HENSINK_RES_A] = v[HENSINK_ANG_A] - xA;
        v[HENSINK_RES_B] = v[HENSINK_ANG_B] + xA - xB;
        v[HENSINK_RES_C] = v[HENSINK_ANG_C] + xB;
        return true;
    });
}

VMiscOutcome VHensinMCorrect(std::vector<HensinMRec>* rows)
{
    return ReduceRows(rows, [](double* v) {
        const double a = v[HENSINM_DIST], e = v[HENSINM_ECC_DIST], h = v[HENSINM_ECC_ANG];
        const double d = VMiscEccDist(a, e, h);
        if (NoDirection(d, a, e)) return false;
        v[HENSINM_RES_DIST] = d;
        v[HENSINM_RES_ANG] = v[HENSINM_ANG] - VMiscEccOffset(a, e, h);
        return true;
    });
}

int VKouhoCalcStation(std::vector<KouhoRec>* rows, BYTE side)
{
    if (rows->size() < KOUHO_ROWS) return 0;
    KouhoRec& p = (*rows)[KOUHO_P];
    p.flags &= static_cast<BYTE>(~KOUHO_ROW_SET);
    const KouhoRec& a = (*rows)[KOUHO_A];
    const KouhoRec& b = (*rows)[KOUHO_B];
    if (!a.IsSet() || !b.IsSet()) return 0;
    // The circles around A and B meet in no point, one (touching) or two: of two, the one on the
    // asked side of the line from A to B.
    double x[2] = {}, y[2] = {};
    const int n = VGetCrossCC(a.x, a.y, a.dist, b.x, b.y, b.dist, &x[0], &y[0], &x[1], &y[1]);
    if (n != 1 && n != 2) return 0;
    const bool left = (side & KOUHO_SIDE_LEFT) != 0;
    // A touching point is taken whatever the side; of two, the second is taken only when the first
    // is not on the asked side.
    const int k = n == 2 && (VJudgePos(a.x, a.y, b.x, b.y, x[0], y[0]) == 1) != left ? 1 : 0;
    if (!std::isfinite(x[k]) || !std::isfinite(y[k])) return 0;
    p.x = x[k];
    p.y = y[k];
    p.flags |= KOUHO_ROW_SET;
    return 1;
}

void VSuijunLevel(std::vector<SuijunRec>* rows, const double& p)
{
    double h = 0.0, e = 0.0;
    for (size_t i = 0; i < rows->size(); ++i) {
        SuijunRec& r = (*rows)[i];
        r.flags &= static_cast<BYTE>(~MISC_ROW_DONE);
        // Row 0 is worked as a backsight whatever its flags, because it starts e and h for the
        // rows below.
        if (i > 0 && !r.IsUsed()) continue;
        const double vertical = r.dist * std::cos(r.angle);
        if (i > 0 && r.IsFore()) {
            r.foresight = vertical;
            r.elevation = h - p + vertical;
        } else {
            if (i == 0) {
                e = r.elevation;
            } else {
                for (size_t j = 1; j < i; ++j) {
                    const SuijunRec& f = (*rows)[j];
                    if (f.IsUsed() && f.IsFore() && f.IsDone() && f.name == r.name) {
                        e = f.elevation;
                        break;
                    }
                }
            }
            r.backsight = vertical;
            // With e = 10, p = 1.5 and vertical = 2, h is 9.5; a foresight with vertical = 3 then
            // gets 9.5 - 1.5 + 3 = 11.
            h = e + p - vertical;
            r.height = h;
        }
        r.flags |= MISC_ROW_DONE;
    }
}
