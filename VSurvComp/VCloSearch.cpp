#include "VCloSearch.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Enough for any length in steps bounded below by the figures' own sizes; a search that runs
// past it reports nothing rather than loop on.
constexpr int kCloSearchMaxSteps = 1000000;
constexpr int kCloSearchMaxHalvings = 200;

bool CloSameSide(double a, double b) { return (a < 0.0) == (b < 0.0); }

// Halves [a, b] down to rounding around a change of sign of f; fa is f(a).
template <class F> double CloBisect(const F& f, double a, double b, double fa)
{
    for (int i = 0; i < kCloSearchMaxHalvings; ++i) {
        const double m = 0.5 * (a + b);
        if (!(m > a && m < b)) break;
        const double fm = f(m);
        if (fm == 0.0) return m;
        if (CloSameSide(fm, fa)) {
            a = m;
            fa = fm;
        } else {
            b = m;
        }
    }
    return std::fabs(f(a)) <= std::fabs(f(b)) ? a : b;
}

} // namespace

VCloHit VCloSearchFirst(const std::function<VCloGap(double)>& gap, double lmax, double step, double touch,
                        bool skipStart)
{
    VCloHit out;
    if (!(lmax > 0.0) || !(step > 0.0) || !std::isfinite(lmax) || !std::isfinite(step)) return out;
    out.L = lmax;
    auto g = [&](double l) { return gap(l).g; };
    auto dg = [&](double l) { return gap(l).dg; };
    double L = 0.0;
    VCloGap at = gap(L);
    if (!std::isfinite(at.g) || !std::isfinite(at.dg)) return out;
    if (std::fabs(at.g) <= touch) {
        // A start on the figure that does not cross it there still meets it.
        if (!skipStart && (at.g == 0.0 || at.g * at.dg >= 0.0)) {
            out.found = true;
            out.L = 0.0;
            return out;
        }
        // Passed over: the gap takes the side the curve heads to, so only a later crossing counts.
        if (skipStart) at.g = std::copysign(std::numeric_limits<double>::min(), at.dg);
    }
    for (int n = 0; n < kCloSearchMaxSteps && L < lmax; ++n) {
        // Far from the figure the gap itself is a safe step: it cannot close over a shorter walk,
        // and with the margin it cannot come within the touch either.
        const double safe = std::fabs(at.g) - 2.0 * touch;
        const bool fine = safe < step;
        const double next = std::min(lmax, L + (fine ? step : safe));
        const VCloGap to = gap(next);
        if (!std::isfinite(to.g) || !std::isfinite(to.dg)) return out;
        if (to.g == 0.0 || !CloSameSide(at.g, to.g)) {
            out.found = true;
            out.L = to.g == 0.0 ? next : CloBisect(g, L, next, at.g);
            return out;
        }
        // Closing in at the start and drawing away at the end: the gap is smallest in between,
        // where it may cross twice or only touch.
        if (fine && at.g * at.dg < 0.0 && at.g * to.dg > 0.0) {
            const double le = CloBisect(dg, L, next, at.dg);
            const double ge = g(le);
            if (!CloSameSide(ge, at.g) || ge == 0.0) {
                out.found = true;
                out.L = ge == 0.0 ? le : CloBisect(g, L, le, at.g);
                return out;
            }
            if (std::fabs(ge) <= touch) {
                out.found = true;
                out.L = le;
                return out;
            }
        }
        L = next;
        at = to;
    }
    // The end of the searched length within the touch of the figure.
    if (L >= lmax && std::fabs(at.g) <= touch) {
        out.found = true;
        out.L = lmax;
    }
    return out;
}
