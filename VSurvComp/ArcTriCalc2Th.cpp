/*
 * Works out a circular arc from two known measures: the radius R and central angle th come first,
 * and six lengths follow from them. ArcTriCalcSolvePair turns the two kinds into a row number of
 * kPairs and hands it to one of three solvers, by whether the radius, the angle or neither is
 * given. Pairs without a closed formula go through Search to one of the ArcTriCalc2Th classes,
 * whose Residual is 0 at the right angle, and Solve scans for its minimum. Angles are in radians.
 */
#include "ArcTriCalc2Th.h"

#include "VGDist.h"
#include "VGeom.h"

#include <algorithm>
#include <cmath>
#include <utility>

// Several residuals below are 0 at angle 0 whatever the lengths are, so the scan starts a little
// above it.
ArcTriCalc2Th::ArcTriCalc2Th() : lower(0.01), upper(VGetPi()) {}
ArcTriCalc2Th::~ArcTriCalc2Th() = default;

double ArcTriCalc2Th::Residual(const double*, const double*, const double*) { return 0.0; }

int ArcTriCalc2Th::Solve(const double& first, const double& second, double* angle)
{
    // Only second is tested here; Search refuses a small first before calling.
    if (std::fabs(second) < 0.0001 || upper < lower) return 0;
    double best = 0.0;
    double bestRes = 1e16;
    bool any = false;
    for (double t = lower; t <= upper; t += 0.001) {
        const double r = Residual(&first, &second, &t);
        if (r < bestRes) {
            bestRes = r;
            best = t;
            any = true;
        }
    }
    if (!any) return 0;
    // Three finer scans each cover one former step to both sides of the best angle, about 20
    // points at a time. The last has points 1e-6 apart without the whole range being scanned that
    // finely.
    const double steps[3] = {1e-4, 1e-5, 1e-6};
    double width = 0.001;
    for (double step : steps) {
        double from = best - width;
        // Keeps the start above 0, away from the false root there.
        if (from < width) from = step;
        const double to = best + width;
        if (!(from < to)) return 0;
        // Each pass picks its own minimum afresh. With the old one kept, a grid that misses the
        // earlier best point by rounding could find nothing smaller and fail.
        bestRes = 1e16;
        any = false;
        for (double t = from; t < to; t += step) {
            const double r = Residual(&first, &second, &t);
            if (r < bestRes) {
                bestRes = r;
                best = t;
                any = true;
            }
        }
        if (!any) return 0;
        width = step;
    }
    // A pair with no exact solution inside the bounds still has a least residual; it is no answer.
    const double scale = std::max({std::fabs(first), std::fabs(second), 1.0});
    if (!(bestRes <= 1e-5 * scale)) return 0;
    if (angle) *angle = best;
    return 1;
}

// Each of these formulas comes from two length formulas with R removed. Here the arc f = R t and
// the chord s = 2 R sin(t/2) give 2 f sin(t/2) = t s.
double ArcTriCalcKoGen2Th::Residual(const double* f, const double* s, const double* t)
{
    return std::fabs(2.0 * *f * std::sin(*t / 2.0) - *t * *s);
}
double ArcTriCalcKoTei2Th::Residual(const double* f, const double* s, const double* t)
{
    return std::fabs(*f * std::cos(*t) - *t * *s);
}
// For f = R t and s = R (1 - cos t). It also serves arc length with arc height, taking half the
// arc as f and half the angle as t.
double ArcTriCalcKoTei2Th2::Residual(const double* f, const double* s, const double* t)
{
    return std::fabs((1.0 - std::cos(*t)) * *f - *t * *s);
}
double ArcTriCalcKoTaka2Th::Residual(const double* f, const double* s, const double* t)
{
    return std::fabs(*f * std::sin(*t) - *t * *s);
}
double ArcTriCalcGenKoh2Th::Residual(const double* f, const double* s, const double* t)
{
    return std::fabs((1.0 - std::cos(*t / 2.0)) * *f - 2.0 * *s * std::sin(*t / 2.0));
}
double ArcTriCalcTakaKoh2Th::Residual(const double* f, const double* s, const double* t)
{
    return std::fabs((1.0 - std::cos(*t / 2.0)) * *f - *s * std::sin(*t));
}
double ArcTriCalcTei1Koh2Th::Residual(const double* f, const double* s, const double* t)
{
    return std::fabs((1.0 - std::cos(*t / 2.0)) * *f - *s * std::cos(*t));
}
double ArcTriCalcTei2Koh2Th::Residual(const double* f, const double* s, const double* t)
{
    return std::fabs((1.0 - std::cos(*t / 2.0)) * *f - (1.0 - std::cos(*t)) * *s);
}

namespace {

// The row number is the case number in the solvers, so the order must not change: rows 0 to 6 hold
// the radius, 7 to 12 the angle and 13 to 27 two lengths.
const int kPairs[28][2] = {
    {ARCTRI_R, ARCTRI_TH}, {ARCTRI_R, ARCTRI_G},  {ARCTRI_R, ARCTRI_K},  {ARCTRI_R, ARCTRI_H},  {ARCTRI_R, ARCTRI_A},
    {ARCTRI_R, ARCTRI_B},  {ARCTRI_R, ARCTRI_L},  {ARCTRI_TH, ARCTRI_G}, {ARCTRI_TH, ARCTRI_K}, {ARCTRI_TH, ARCTRI_H},
    {ARCTRI_TH, ARCTRI_A}, {ARCTRI_TH, ARCTRI_B}, {ARCTRI_TH, ARCTRI_L}, {ARCTRI_G, ARCTRI_K},  {ARCTRI_G, ARCTRI_H},
    {ARCTRI_G, ARCTRI_A},  {ARCTRI_G, ARCTRI_B},  {ARCTRI_G, ARCTRI_L},  {ARCTRI_K, ARCTRI_H},  {ARCTRI_K, ARCTRI_A},
    {ARCTRI_K, ARCTRI_B},  {ARCTRI_K, ARCTRI_L},  {ARCTRI_H, ARCTRI_A},  {ARCTRI_H, ARCTRI_B},  {ARCTRI_H, ARCTRI_L},
    {ARCTRI_A, ARCTRI_B},  {ARCTRI_A, ARCTRI_L},  {ARCTRI_B, ARCTRI_L},
};

double Dir(const double& x, const double& y) { return VGGetAngle(VPt{0.0, 0.0}, x, y); }

bool Tiny(const double& v) { return std::fabs(v) <= 1e-12; }

bool Small(const double& v) { return std::fabs(v) < 0.0001; }

// With hi at 0 or below, the solver keeps its own upper bound of pi. On failure *t is left as it
// was.
template <typename Solver>
bool Search(const double& first, const double& second, double* t, double lo = 0.01, double hi = -1.0)
{
    if (Small(first)) return false;
    Solver s;
    s.lower = lo;
    if (hi > 0.0) s.upper = hi;
    return s.Solve(first, second, t) == 1;
}

} // namespace

int ArcTriCalcPairNo(int first, int second)
{
    // Degrees count as the angle kind and either order matches, so (ARCTRI_L, ARCTRI_DEG) gives
    // 12. The same kind twice gives -1.
    if (first == ARCTRI_DEG) first = ARCTRI_TH;
    if (second == ARCTRI_DEG) second = ARCTRI_TH;
    for (int i = 0; i < 28; ++i) {
        if ((kPairs[i][0] == first && kPairs[i][1] == second) || (kPairs[i][0] == second && kPairs[i][1] == first))
            return i;
    }
    return -1;
}

namespace {

// The lengths of a pair, as given.
struct PairLengths {
    // g is the chord, k the arc length and L the height of the arc over its chord; a is R cos(th),
    // h is R sin(th) and b is R - a.
    double g, k, h, a, b, L;
};

// The pairs that give the radius (0 to 6): the central angle from it and one length.
bool SolveWithRadius(int pair, const PairLengths& in, double R, double* angle)
{
    const double g = in.g, k = in.k, h = in.h, a = in.a, b = in.b, L = in.L;
    double th = *angle;
    bool ok = true;
    switch (pair) {
    case 0: ok = std::fabs(R) > 0.0001; break;
    case 1:
        ok = R * R - (g / 2) * (g / 2) > 0.0001;
        // Half the chord, the radius and the distance from centre to chord form a right triangle,
        // so Dir gives half the angle. R 5 and g 6 give legs 4 and 3, and th about 1.287.
        if (ok) th = 2 * Dir(std::sqrt(R * R - (g / 2) * (g / 2)), g / 2);
        break;
    case 2:
        ok = std::fabs(R) > 0.0001;
        if (ok) th = k / R;
        break;
    case 3:
        ok = R * R - h * h >= 0;
        if (ok) th = Dir(std::sqrt(R * R - h * h), h);
        break;
    case 4:
        ok = R * R - a * a >= 0;
        if (ok) th = Dir(a, std::sqrt(R * R - a * a));
        break;
    case 5: {
        // b is R - R cos(th), so d is R cos(th): R 5 and b 1 give d 4 and th about 0.6435.
        const double d = R - b;
        ok = R * R - d * d >= 0;
        if (ok) th = Dir(d, std::sqrt(R * R - d * d));
        break;
    }
    case 6: {
        const double d = R - L;
        ok = R * R - d * d >= 0;
        if (ok) th = 2 * Dir(d, std::sqrt(R * R - d * d));
        break;
    }
    default: ok = false; break;
    }
    *angle = th;
    return ok;
}

// The pairs that give the central angle (7 to 12): the radius from it and one length.
bool SolveWithAngle(int pair, const PairLengths& in, double th, double* radius)
{
    const double g = in.g, k = in.k, h = in.h, a = in.a, b = in.b, L = in.L;
    double R = *radius;
    bool ok = true;
    switch (pair) {
    case 7:
        ok = !Tiny(std::sin(th / 2)) && !Small(g);
        if (ok) R = std::fabs(g / (2 * std::sin(th / 2)));
        break;
    case 8:
        ok = !Tiny(th) && !Small(k);
        if (ok) R = std::fabs(k / th);
        break;
    case 9:
        ok = !Tiny(std::sin(th)) && !Small(h);
        if (ok) R = std::fabs(h / std::sin(th));
        break;
    case 10:
        // At a quarter turn a is 0 whatever the radius, so the radius can't be found from it.
        ok = !Tiny(std::cos(th)) && !Small(a);
        if (ok) R = std::fabs(a / std::cos(th));
        break;
    case 11:
        ok = !Tiny(1 - std::cos(th)) && !Small(b);
        if (ok) R = std::fabs(b / (1 - std::cos(th)));
        break;
    case 12:
        ok = !Tiny(1 - std::cos(th / 2)) && !Small(L);
        if (ok) R = std::fabs(L / (1 - std::cos(th / 2)));
        break;
    default: ok = false; break;
    }
    *radius = R;
    return ok;
}

// The pairs of two lengths (13 to 27): radius and central angle both found.
bool SolveWithLengths(int pair, const PairLengths& in, double* radius, double* angle)
{
    const double pi = VGetPi();
    const double g = in.g, k = in.k, h = in.h, a = in.a, b = in.b, L = in.L;
    double R = *radius, th = *angle;
    double f = 0.0;
    bool ok = true;
    switch (pair) {
    case 13:
        ok = Search<ArcTriCalcKoGen2Th>(k, g, &th) && !Tiny(th);
        if (ok) R = k / th;
        break;
    case 14:
        ok = g * g - h * h > 0;
        if (ok) {
            // h is g cos(th/2), so f is half the angle. g 5 and h 4 give f about 0.6435 and R = 4
            // / 0.96, about 4.167.
            f = Dir(h, std::sqrt(g * g - h * h));
            ok = !Tiny(std::sin(2 * f));
        }
        if (ok) {
            th = 2 * f;
            R = std::fabs(h / std::sin(2 * f));
        }
        break;
    case 15: {
        // Solves g * g = 2 * R * R - 2 * a * R for R. With g * g = 10 and a = 4, q is 12 and r is
        // 5.
        const double q = std::sqrt(8 * g * g + 4 * a * a);
        double r = (2 * a + q) / 4;
        if (!(r > 0)) r = (2 * a - q) / 4;
        R = std::fabs(r);
        ok = R * R - (g / 2) * (g / 2) > 0.0001;
        if (ok) th = 2 * Dir(std::sqrt(R * R - (g / 2) * (g / 2)), g / 2);
        break;
    }
    case 16:
        ok = g * g - b * b > 0;
        if (ok) {
            const double e = std::sqrt(g * g - b * b);
            f = Dir(e, b);
            ok = !Tiny(std::sin(2 * f));
            if (ok) {
                th = 2 * f;
                R = std::fabs(e / std::sin(2 * f));
            }
        }
        break;
    case 17:
        ok = Search<ArcTriCalcGenKoh2Th>(g, L, &th, 0.1, pi - 0.1) && !Tiny(std::sin(th / 2));
        if (ok) R = (g / 2) / std::sin(th / 2);
        break;
    case 18:
        ok = Search<ArcTriCalcKoTaka2Th>(k, h, &th) && !Tiny(th);
        if (ok) R = k / th;
        break;
    case 19:
        ok = Search<ArcTriCalcKoTei2Th>(k, a, &th) && !Tiny(th);
        if (ok) R = k / th;
        break;
    case 20:
        ok = Search<ArcTriCalcKoTei2Th2>(k, b, &th) && !Tiny(th);
        if (ok) R = k / th;
        break;
    case 21:
        ok = Search<ArcTriCalcKoTei2Th2>(k / 2, L, &f) && !Tiny(f);
        if (ok) {
            th = 2 * f;
            R = k / (2 * f);
        }
        break;
    case 22:
        ok = !Small(h) && !Small(a);
        if (ok) {
            th = Dir(a, h);
            ok = !Tiny(std::sin(th));
        }
        if (ok) R = std::fabs(h / std::sin(th));
        break;
    case 23:
        ok = !Small(h) && !Small(b);
        if (ok) {
            // b / h is tan(th/2), so f is half the angle: h 3 and b 1 give R 5.
            f = Dir(h, b);
            ok = !Tiny(std::sin(2 * f));
        }
        if (ok) {
            th = 2 * f;
            R = std::fabs(h / std::sin(2 * f));
        }
        break;
    case 24:
        ok = Search<ArcTriCalcTakaKoh2Th>(h, L, &th) && !Tiny(th) && !Tiny(std::sin(th)) && !Small(h);
        if (ok) R = std::fabs(h / std::sin(th));
        break;
    case 25: {
        // The cosine parts of a and b cancel, so their sum is the radius itself.
        const double s = std::fabs(a + b);
        ok = s > 0.0001 && s * s - a * a > 0;
        if (ok) {
            th = Dir(a, std::sqrt(s * s - a * a));
            R = s;
        }
        break;
    }
    case 26:
        ok = Search<ArcTriCalcTei1Koh2Th>(a, L, &th) && !Tiny(th) && !Tiny(std::cos(th)) && !Small(a);
        if (ok) R = std::fabs(a / std::cos(th));
        break;
    case 27:
        // Both sides shrink with the square of the angle, so the scan must not start too near 0.
        // With b 1 and L 0.3 the residual at 0.01 is only about 2.5e-6, less than the coarse scan
        // leaves beside the real answer near 1.682; at 0.1 it is already about 2.5e-4.
        ok =
            Search<ArcTriCalcTei2Koh2Th>(b, L, &th, 0.1, pi - 0.1) && !Tiny(th) && !Tiny(1 - std::cos(th)) && !Small(b);
        if (ok) R = std::fabs(b / (1 - std::cos(th)));
        break;
    default: ok = false; break;
    }
    *radius = R;
    *angle = th;
    return ok;
}

} // namespace

int ArcTriCalcSolvePair(int first, int second, ArcTriCalcValues* v)
{
    // Work is done on copies, so v keeps its old values when 0 is returned. th is read in radians
    // even when ARCTRI_DEG is named.
    if (!v) return 0;
    double R = v->R, th = v->th;
    const PairLengths in{v->g, v->k, v->h, v->a, v->b, v->L};
    const int pair = ArcTriCalcPairNo(first, second);
    bool ok = false;
    if (pair >= 0 && pair <= 6)
        ok = SolveWithRadius(pair, in, R, &th);
    else if (pair >= 7 && pair <= 12)
        ok = SolveWithAngle(pair, in, th, &R);
    else
        ok = SolveWithLengths(pair, in, &R, &th);
    if (!ok || !std::isfinite(R) || !std::isfinite(th)) return 0;
    R = std::fabs(R);
    v->R = R;
    v->th = th;
    // The two given lengths are computed again along with the rest, so that all agree with the
    // positive R; they may come back slightly rounded or with another sign.
    v->a = R * std::cos(th);
    v->b = R - R * std::cos(th);
    v->h = R * std::sin(th);
    v->g = 2 * R * std::sin(th / 2);
    v->k = th * R;
    v->L = R * (1 - std::cos(th / 2));
    return 1;
}
